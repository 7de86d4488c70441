#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIView.h"

class DOVezuruZevoduvIred;
class NSTimer;
class UIButton;
class UIImageView;
class UILabel;
class UISwipeGestureRecognizer;
class UserStartView;

class UserStartViewDelegate {
 public:
  virtual ~UserStartViewDelegate() = default;
  // Show the login screen (for the verify kind: the older account's).
  virtual void triggerLoginEventInStartView(UserStartView& view) = 0;
  // Go on to the tabs.
  virtual void triggerTryEventInStartView(UserStartView& view) = 0;
};

// The first-start view over the tabs: the launch picture and, from below, a panel
// with "立即登录" (kind 0) or, for a user of the older library-account scheme,
// "立即验证" (kind 1), which verifies the older account on the spot, logs in with
// the result and hands the older user's data over; and "先用用看" (or an upward
// swipe) to go on without an account. A registered user sees no panel: after
// three seconds the view goes by itself.
class UserStartView : public UIView {
 public:
  static constexpr int32_t kLoginKind = 0;
  static constexpr int32_t kVerifyKind = 1;
  static constexpr double kQuitDelay = 3;
  static constexpr double kPanelDuration = 0.25;
  static constexpr const char* kNeedVerifyKey = "currentUserNeedVerify";
  static constexpr const char* kNeedTiedBackKey = "currentUserNeedTiedBack";
  static constexpr const char* kNeedPostUpdateUserKey = "currentUserNeedPostUpdateUserNotification";
  static constexpr const char* kNoNetworkText = "亲，无法连接服务器，请检查您的网络设置";
  static constexpr const char* kFailedText = "验证失败，请重新验证";

  static std::shared_ptr<UserStartView> create(CGRect frame, int32_t kind = kLoginKind);
  UserStartView(CGRect frame, int32_t kind);
  ~UserStartView() override;

  std::shared_ptr<UserStartViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UserStartViewDelegate> delegate) { delegate_ = std::move(delegate); }
  int32_t user_start_view_type() const { return kind_; }

  UIView* buttonPanel() const { return panel_.get(); }
  UIButton* mainButton() const { return mainButton_.get(); }
  UIButton* tryButton() const { return tryButton_.get(); }
  UIView* verifyingView() const { return verifyingView_.get(); }
  UILabel* promptLabel() const { return promptLabel_.get(); }
  UISwipeGestureRecognizer* swipe() const { return swipe_.get(); }
  DOVezuruZevoduvIred* spinner() const { return spinner_.get(); }
  bool panelShown() const { return panelShown_; }

  void didMoveToWindow() override;
  void showLoginComponent();
  void tryToUseFirst();
  void toVerifyThirdAccount();
  void showLoginPanel();

 private:
  struct VerifyOutcome;
  void build();
  void createImageView();
  void createVerifyView();
  void createBtnPanel();
  void addSwipeGesture();
  void addObserverForStartView();
  void removeObserverForStartView();
  void stopTimer();
  void quitShow();
  void verifyEnded(const VerifyOutcome& outcome);
  void showFailedState();
  std::shared_ptr<UserStartView> self();

  std::weak_ptr<UserStartViewDelegate> delegate_;
  int32_t kind_ = kLoginKind;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<NSTimer> controlTimer_;
  std::shared_ptr<UIView> verifyingView_;
  std::shared_ptr<UIButton> mainButton_;
  std::shared_ptr<UIButton> tryButton_;
  std::shared_ptr<DOVezuruZevoduvIred> spinner_;
  std::shared_ptr<UILabel> promptLabel_;
  std::shared_ptr<UISwipeGestureRecognizer> swipe_;
  std::shared_ptr<UIImageView> launchImage_;
  NSNotificationCenter::ObserverToken autoLoginToken_;
  bool panelShown_ = false;
  bool built_ = false;
};
