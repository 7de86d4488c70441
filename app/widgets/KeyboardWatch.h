#pragma once

#include <functional>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/CGGeometry.h"

class UIView;

// The keyboard as the search panels and boxes follow it: its height as it comes and
// 0 as it goes, and a change animated in the keyboard's own time and curve. Stops
// watching when it is stopped or destroyed.
class KeyboardWatch {
 public:
  using Follow = std::function<void(CGFloat keyboardHeight, const Json& keyboardInfo)>;

  KeyboardWatch() = default;
  KeyboardWatch(const KeyboardWatch&) = delete;
  KeyboardWatch& operator=(const KeyboardWatch&) = delete;
  ~KeyboardWatch();

  // Calls `follow` on each coming and going of the keyboard until `stop` (a watch
  // already started is replaced).
  void start(Follow follow);
  void stop();
  bool watching() const { return !tokens_.empty(); }

  // Runs `change` from the current state over the time and with the curve that
  // `keyboardInfo` gives (the keyboard's usual ones where it gives none).
  static void animateAlong(const Json& keyboardInfo, std::function<void()> change);
  // Gives `panel` (its top `top` below the top of a host `hostHeight` high) the height
  // to the host's foot, less what a keyboard `keyboardHeight` high (0: none) would
  // cover of the words ending `wordsBottom` below the host's top; animated along.
  static void fitPanel(UIView& panel, CGFloat top, CGFloat hostHeight, CGFloat wordsBottom, CGFloat keyboardHeight,
                       const Json& keyboardInfo);

 private:
  std::vector<NSNotificationCenter::ObserverToken> tokens_;
};
