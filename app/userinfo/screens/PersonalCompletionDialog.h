#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/account/data/CompleteInforPanel.h"

class UIView;
class UIViewController;

// The profile-completion dialog a save can be asked for: the account screens'
// phone panel with its SMS code, made once and reused, faded in over the page and
// out again. A submit hands the phone and the encoded code to the host, which then
// saves again; a cancel lets the host take up editing.
class PersonalCompletionDialog : public CompleteInforDelegate,
                                 public std::enable_shared_from_this<PersonalCompletionDialog> {
 public:
  static constexpr double kFadeSeconds = 0.25;

  struct Host {
    // The page's view, which the dialog covers.
    UIView* parent = nullptr;
    std::function<void(const std::string& phone)> phoneChanged;
    // After the fade out: the code (encoded) to save with, or nothing after a cancel.
    std::function<void(const std::string& code)> submitted;
    std::function<void()> cancelled;
    // The panel could not be made.
    std::function<void()> unavailable;
    std::function<bool()> left;
  };

  explicit PersonalCompletionDialog(Host host) : host_(std::move(host)) {}

  // Shows the panel with `phone` in its field.
  void showUserCompleteInforView(const std::string& phone);
  void didTriggerUserInforSubmitEventWihtPhoneNumber(const std::optional<std::string>& phone,
                                                     const std::optional<std::string>& mail,
                                                     const std::optional<std::string>& code) override;
  void didTriggerUserInforCancelEvent() override;

  // The dialog while it has been made.
  UIViewController* inforScreen() const { return inforScreen_.get(); }
  UIView* inforView() const;

 private:
  // Fades the dialog out, takes it away, then runs `then`.
  void closeCompletionDialog(std::function<void()> then);

  Host host_;
  std::shared_ptr<UIViewController> inforScreen_;
};
