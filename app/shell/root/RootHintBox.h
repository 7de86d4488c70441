#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"

class MessageCenterView;
class UIView;

// The process-wide hint box of the root tab bar: a 200 x 60 box in the middle of
// the key window. While it shows, the root's view takes no touches; a timed hint
// fades after two seconds, and a hint shown during the fade stays. Main thread.
class RootHintBox : public std::enable_shared_from_this<RootHintBox> {
 public:
  static constexpr double kMessageSeconds = 2;

  // `screenView` gives the root's view (touches off while a hint shows).
  explicit RootHintBox(std::function<UIView*()> screenView) : screenView_(std::move(screenView)) {}
  ~RootHintBox();

  void createMessageView();
  void showMessage(const std::string& text);
  void dismissMessageView();
  void showAndDismissMessage(const std::string& text);
  void dismissMessageWithNoAnimate();
  MessageCenterView* messageView() const { return messageView_.get(); }

 private:
  std::function<UIView*()> screenView_;
  std::shared_ptr<MessageCenterView> messageView_;
  PerformToken pendingDismissal_;
};
