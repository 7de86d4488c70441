#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIViewController.h"

class SettingsViewController;
class UITextField;

class SettingsViewControllerDelegate {
 public:
  virtual ~SettingsViewControllerDelegate() = default;
  virtual void settingsViewControllerFinished(SettingsViewController&) = 0;
};

// The example inbox's account settings: the mailbox user name and its password,
// stored in the example's own record when done.
class SettingsViewController : public UIViewController {
 public:
  static constexpr const char* kFetchFullMessageKey = "FetchFullMessageEnabled";

  SettingsViewController();
  ~SettingsViewController() override;

  void setDelegate(std::weak_ptr<SettingsViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  void viewDidLoad() override;
  void done();

  UITextField& emailTextField() const { return *email_; }
  UITextField& passwordTextField() const { return *password_; }

 private:
  std::weak_ptr<SettingsViewControllerDelegate> delegate_;
  std::shared_ptr<UITextField> email_, password_;
};
