#pragma once

#include <memory>

#include "platform/ui/UIView.h"

class InviteCodeHistoryView;
class UIButton;
class UIViewController;

class InviteCodeHistoryViewDelegate {
 public:
  virtual ~InviteCodeHistoryViewDelegate() = default;
  virtual void dismissCodeHistoryView(InviteCodeHistoryView& view, bool animated) = 0;
  virtual void triggerPushEventInInviteCodeHistoryViewWithViewController(
      const std::shared_ptr<UIViewController>& screen, bool animated) = 0;
};

// The panel under the home title that lists the account's unit invitation codes:
// a half-transparent black sheet; a tap beside its row closes it through the delegate.
// The list itself belongs to the invitation-code screens; the panel offers the
// way to the code-change screen ("修改邀请码").
class InviteCodeHistoryView : public UIView {
 public:
  static constexpr const char* kChangeCodeScreen = "ChangeInvitationCodeViewController";
  static constexpr const char* kChangeCodeTitle = "修改邀请码";

  explicit InviteCodeHistoryView(CGRect frame);

  void setDelegate(std::weak_ptr<InviteCodeHistoryViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<InviteCodeHistoryViewDelegate> delegate() const { return delegate_.lock(); }

  void closePressed();
  void changeCodePressed();

  UIButton& changeCodeButton() const { return *changeCodeButton_; }

 private:
  std::weak_ptr<InviteCodeHistoryViewDelegate> delegate_;
  std::shared_ptr<UIButton> closeButton_;
  std::shared_ptr<UIButton> changeCodeButton_;
};
