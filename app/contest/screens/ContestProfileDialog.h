#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/account/data/CompleteInforPanel.h"

class UIView;
class UIViewController;

// The submission form's complete-profile dialog: faded in over the form with the
// phone number the form holds, made once and kept; its submit gives the form the
// new phone and keeps the typed code (URL-encoded), its cancel tells the form, each
// once the dialog has faded out.
class ContestProfileDialog : public CompleteInforDelegate, public std::enable_shared_from_this<ContestProfileDialog> {
 public:
  static constexpr double kDialogFadeSeconds = 0.25;
  static constexpr int kCompleteProfilePanelType = 1;

  struct Host {
    // The form the dialog covers; null once it is gone.
    std::function<UIView*()> form;
    // The phone number the dialog starts with.
    std::function<std::string()> phone;
    // The dialog's submit, with its phone number.
    std::function<void(const std::string& phone)> submitted;
    std::function<void()> cancelled;
  };

  explicit ContestProfileDialog(Host host) : host_(std::move(host)) {}
  ~ContestProfileDialog() override;
  static std::shared_ptr<ContestProfileDialog> make(Host host) {
    return std::make_shared<ContestProfileDialog>(std::move(host));
  }

  void showUserCompleteInforView();
  UIViewController* completeInforDialog() const { return dialog_.get(); }
  const std::string& verifyCode() const { return verifyCode_; }

  void didTriggerUserInforSubmitEventWihtPhoneNumber(const std::optional<std::string>& phone,
                                                     const std::optional<std::string>& mail,
                                                     const std::optional<std::string>& code) override;
  void didTriggerUserInforCancelEvent() override;

 private:
  void closeDialog(std::function<void()> then);

  Host host_;
  std::shared_ptr<UIViewController> dialog_;
  CompleteInforPanel* panel_ = nullptr;
  std::string verifyCode_;
};
