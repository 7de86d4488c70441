#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/widgets/View.h"

class UIButton;

// The note editor's bottom bar: the album, camera and delete buttons spread over its
// width and, while the keyboard is up, the button at its right that hides it. The bar
// rides on the keyboard, and the list above it shrinks by the keyboard's height.
class NoteEditorBar : public View<NoteEditorBar> {
 public:
  // What a tap asks for.
  enum Item { kAlbum = 0, kCamera = 1, kDelete = 2 };
  struct Host {
    std::function<void(Item item)> tapped;
    std::function<void()> hideKeyboard;
  };
  static constexpr double kHeight = 44;
  static constexpr const char* kHideKeyboardImage = "note_disKeyBoard.png";
  static constexpr const char* kItemFormat = "note_bar_item%d.png";
  static constexpr long kAlbumTag = 10, kCameraTag = 11, kDeleteTag = 12;

  // The bar at the bottom of `area`, above which `list` ends.
  NoteEditorBar(CGRect area, UIView& list, Host host);

  // The keyboard came (`height` high) or went (0), moving over `duration`.
  void followKeyboard(double height, double duration);
  UIButton& barButton(long tag) const { return *buttons_.at(static_cast<size_t>(tag - kAlbumTag)); }
  UIButton& hideKeyboardButton() const { return *hideKeyboard_; }

 private:
  void didCreate() override;
  void layoutButtons(double width);

  Host host_;
  std::weak_ptr<UIView> list_;
  CGRect restingFrame_{}, restingListFrame_{};
  std::vector<std::shared_ptr<UIButton>> buttons_;
  std::shared_ptr<UIButton> hideKeyboard_;
};
