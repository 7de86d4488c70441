#pragma once

#include <memory>
#include <string>

#include "app/account/data/InviteCodeVerifier.h"
#include "app/widgets/MessageView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIViewController.h"

class ToolbarWithTitle;
class UIButton;
class UITextField;

// The one value the apps service asks for before it accepts an invitation code:
// the screen asks for it ("title", "field" and "invitecode" of the parameters),
// sends it with the code to the same verification and applies the answer (code
// accepted, code information replaced, logged in again, a second account to
// bind, or logged out).
class UserInfoInputViewController : public UIViewController, public MessageViewDelegate {
 public:

  explicit UserInfoInputViewController(Json paramInfo);
  static std::shared_ptr<UserInfoInputViewController> initWithParamInfo(Json paramInfo);

  const Json& paramDict() const { return paramDict_; }
  UITextField* inputField() const { return inputField_.get(); }
  UIButton* saveButton() const { return saveButton_.get(); }
  MessageView* messageView() const { return messageView_.get(); }

  void viewDidLoad() override;
  void submitInfor();
  void goBack();
  void verifyCodeWithParm(const Json& params);
  void tapToCancel() override {}

 private:
  std::shared_ptr<UserInfoInputViewController> self();
  std::string field() const;
  void verifyEnded(const InviteCodeVerifier::Reply& reply);
  void logInAgain();
  void finishAtRoot();
  void showBottom(const std::string& text);

  Json paramDict_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UITextField> inputField_;
  std::shared_ptr<UIButton> saveButton_;
  std::shared_ptr<MessageView> messageView_;
};
