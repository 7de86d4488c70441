#pragma once

#include <functional>
#include <memory>
#include <string>

class LoadView;
class MessageCenterView;
class UIView;

// What the personal page says over its rows: the hint box near the bottom (a text
// held until dismissed, or gone after two seconds) and, after a failed load, the
// reload view under the title bar ("点击屏幕 重新加载"), whose tap loads again.
class PersonalPageStatus {
 public:
  static constexpr double kHintSeconds = 2;
  static constexpr const char* kReloadText = "点击屏幕 重新加载";

  // Both made hidden on `parent`, the hint box first.
  PersonalPageStatus(UIView& parent, std::function<void()> reload);
  ~PersonalPageStatus();

  void showMessage(const std::string& text);
  void showAndDismissMessage(const std::string& text);
  void dismissMessageView();
  void dismissMessageViewAfterDelay(double seconds);
  void showRefreshView();
  void hideRefreshView();

  MessageCenterView* messageView() const { return messageView_.get(); }
  LoadView* refreshView() const { return refreshView_.get(); }

 private:
  UIView& parent_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<LoadView> refreshView_;
};
