#pragma once

#include <memory>
#include <string>

// The profile-completion dialog's answers (every one optional).
class CompleteInforDelegate {
 public:
  virtual ~CompleteInforDelegate() = default;
  virtual void didTriggerUserInforSubmitEventWihtName(const std::string& name) { (void)name; }
  virtual void didTriggerUserInforCancelEvent() {}
};

// What the root needs of the profile-completion dialog, which the login subsystem
// makes through the screen registry (ScreenMakers::kUserCompleteInfor, arguments
// {"panelType": 3}) as a controller whose view is the dialog: the screen the
// registry makes implements this when it is the real dialog.
class CompleteInforPanel {
 public:
  virtual ~CompleteInforPanel() = default;
  virtual void setCompleteInforDelegate(std::weak_ptr<CompleteInforDelegate> delegate) = 0;
  virtual void setUserRealName(const std::string& name) = 0;
};
