#include "app/group/members/JoinGroupCheckView.h"

#include "platform/ui/UITextField.h"

void JoinGroupCheckDialog::showForGroup(const std::string& groupId) {
  groupId_ = groupId;
  alert_ = UIAlertView::create(kTitle, kPrompt, shared_from_this(), std::string("取消"), {"确定"});
  alert_->setAlertViewStyle(UIAlertViewStylePlainTextInput);
  alert_->show();
}

void JoinGroupCheckDialog::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  const UITextField* field = alert.textFieldAtIndex(0);
  const std::string message = field ? field->text() : std::string();
  auto delegate = delegate_.lock();
  if (!delegate) return;
  if (buttonIndex == 1) delegate->confirmJoinGroupCheck(message, groupId_);
  else delegate->cancelJoinGroupCheck(message, groupId_);
}
