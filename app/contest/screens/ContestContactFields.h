#pragma once

#include <functional>
#include <memory>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UITextField.h"

class ContactTextField;
class UIView;

// The submission form's contact data: "联系方式" with its hint, and the name, the
// phone, the department and the mail of the user's profile in four fields (shown,
// not editable; the first three marked as required). A field that takes the keyboard
// scrolls the form up to it through `scrollTo`.
class ContestContactFields : public UITextFieldDelegate, public std::enable_shared_from_this<ContestContactFields> {
 public:
  static constexpr const char* kAsteriskImage = "eb_takepart_asterisk.png";
  static constexpr const char* kContactTitle = "联系方式";
  static constexpr const char* kContactHint = "为了保证您能快速准确的接收活动获奖信息，请填写真实信息。";
  static constexpr const char* kNamePlaceholder = "姓名";
  static constexpr const char* kPhonePlaceholder = "电话";
  static constexpr const char* kDepartmentPlaceholder = "部门/院系";
  static constexpr const char* kMailPlaceholder = "邮箱";

  explicit ContestContactFields(std::function<void(CGFloat top)> scrollTo) : scrollTo_(std::move(scrollTo)) {}
  static std::shared_ptr<ContestContactFields> make(std::function<void(CGFloat top)> scrollTo) {
    return std::make_shared<ContestContactFields>(std::move(scrollTo));
  }

  // The title, the hint and the fields in `parent`, `width` wide.
  void createContactTextField(UIView& parent, CGFloat width);
  void resign();

  ContactTextField& nameTextField() const { return *nameField_; }
  ContactTextField& phoneTextField() const { return *phoneField_; }
  ContactTextField& schoolTextField() const { return *schoolField_; }
  ContactTextField& mailTextField() const { return *mailField_; }

  bool textFieldShouldBeginEditing(UITextField& field) override;
  bool textFieldShouldReturn(UITextField& field) override;

 private:
  std::function<void(CGFloat top)> scrollTo_;
  std::shared_ptr<ContactTextField> nameField_, phoneField_, schoolField_, mailField_;
};
