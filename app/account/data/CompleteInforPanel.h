#pragma once

#include <memory>
#include <optional>
#include <string>

// The profile-completion dialog's answers (every one optional).
class CompleteInforDelegate {
 public:
  virtual ~CompleteInforDelegate() = default;
  // Panel types 0 to 2: the trimmed phone, e-mail and code of the fields the panel has.
  virtual void didTriggerUserInforSubmitEventWihtPhoneNumber(const std::optional<std::string>& phone,
                                                             const std::optional<std::string>& mail,
                                                             const std::optional<std::string>& code) {
    (void)phone;
    (void)mail;
    (void)code;
  }
  virtual void didTriggerUserInforSubmitEventWihtName(const std::string& name) { (void)name; }
  virtual void didTriggerUserInforCancelEvent() {}
};

// What the root needs of the profile-completion dialog, which the login subsystem
// makes through the screen registry (`UserCompleteInforRequest`
// with panel type 3, or 2 for the academic search's document delivery) as a controller whose view is the dialog: the screen the
// registry makes implements this when it is the real dialog.
class CompleteInforPanel {
 public:
  virtual ~CompleteInforPanel() = default;
  virtual void setCompleteInforDelegate(std::weak_ptr<CompleteInforDelegate> delegate) = 0;
  virtual void setUserRealName(const std::string& name) = 0;
  // Panel type 2 (document delivery): the known address, locked when not empty, and
  // a fresh image code.
  virtual void setMailAddress(const std::string& address) { (void)address; }
  virtual void resetVerifyInput() {}
  // The phone number the phone panel starts with.
  virtual void setPhoneNumber(const std::string& phone) { (void)phone; }
};
