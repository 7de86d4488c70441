#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/account/data/CompleteInforPanel.h"

class RootHintBox;
class UIView;
class UIViewController;

// The name-completion dialog over the window: a logged-in user without a real name
// is asked for one; the name goes to the user service and, once it is accepted,
// into the stored user. A refused or failed submission leaves the dialog for
// another try. The dialog belongs to the account's screens (ScreenMakers). The
// hints go to the root's hint box; the root lends its view through a `Host`. Main
// thread, except the submission's own thread.
class RootNameCompletion : public CompleteInforDelegate, public std::enable_shared_from_this<RootNameCompletion> {
 public:
  static constexpr const char* kSubmittingText = "资料提交中，请稍候...";
  static constexpr const char* kParseErrorText = "解析数据出错，请检查您的网络";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr const char* kUpdateUserPath = "/apis/user/updateUser";
  static constexpr double kNameSubmitTimeout = 15;

  struct Host {
    std::function<UIView*()> view;                               // the root's view
  };

  RootNameCompletion(std::weak_ptr<RootHintBox> hints, Host host) : hints_(std::move(hints)), host_(std::move(host)) {}

  // Shows the dialog when the logged-in user has no real name.
  void forceCompleteUserName();
  void showUserCompleteInforView();
  void didTriggerUserInforSubmitEventWihtName(const std::string& name) override;
  void didTriggerUserInforCancelEvent() override;
  UIView* userCompleteInforView() const;

 private:
  void nameSubmissionDidEnd(bool succeeded, const std::string& name, const std::string& failureText);
  void hideUserCompleteInforView();

  std::weak_ptr<RootHintBox> hints_;
  Host host_;
  std::shared_ptr<UIViewController> inforView_;
};
