#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/contacts/screens/ContactsFormSubmit.h"
#include "platform/core/Json.h"
#include "platform/ui/UIViewController.h"

class DepartmentInfo;
class PersonListViews;
class UIButton;
class UITextField;
class UITextFieldDelegate;
class ToolbarWithTitle;

// Creates an own-made contact list (at the top, or inside `departmentInfo`) or
// renames `modifyDepartmentInfo`, through the contacts service, and announces a
// change with "CreateDeptFinished".
class CreateDeptViewController : public UIViewController {
 public:
  static constexpr const char* kFinishedNotification = "CreateDeptFinished";
  static constexpr const char* kCreateTitle = "创建部门";
  static constexpr const char* kModifyTitle = "修改部门名称";
  static constexpr const char* kPlaceholder = "请输入部门名称";
  static constexpr const char* kEmptyNameText = "亲，请输入部门名称";
  static constexpr const char* kInvalidNameText = "亲，请输入有效的部门名称";
  static constexpr const char* kSubmittingText = ContactsFormSubmit::kSubmittingText;
  static constexpr const char* kNoAnswerText = ContactsFormSubmit::kNoAnswerText;
  static constexpr const char* kTopParentId = "-1";
  static constexpr double kHintSeconds = ContactsFormSubmit::kHintSeconds;
  static constexpr double kCloseDelay = ContactsFormSubmit::kCloseDelay;

  CreateDeptViewController();
  ~CreateDeptViewController() override;

  // Its place in the registry of screen makers (CreateDeptRequest).
  static void install();

  std::shared_ptr<DepartmentInfo> departmentInfo;
  std::shared_ptr<DepartmentInfo> modifyDepartmentInfo;

  // A name the service is not to get: empty after trimming, or one of "nil",
  // "null", "(nil)", "(null)" and their full-width forms in any case. The alert
  // text, or nothing for a good name.
  static std::optional<std::string> refusalOf(const std::string& trimmedName);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void okBtnAction();
  void cancelBtnAction();

  UITextField* nameField() const { return field_.get(); }
  UIButton* okButton() const { return okButton_.get(); }
  ToolbarWithTitle* titleBar() const { return titleBar_.get(); }
  PersonListViews* hints() const { return hints_.get(); }

 private:
  std::shared_ptr<CreateDeptViewController> self();
  void goCreateDept(const std::string& name);

  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> okButton_;
  std::shared_ptr<UITextField> field_;
  std::unique_ptr<PersonListViews> hints_;
  std::shared_ptr<UITextFieldDelegate> fieldAnswer_;
};
