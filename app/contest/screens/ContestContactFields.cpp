/*
 * Lays the contact block out at fixed offsets in a parent view, fills it from the user's stored
 * profile and then answers the keyboard callbacks of its fields. One table drives the four inputs,
 * so placeholder, value, required mark and member pointer stay together. createContactTextField
 * has to run before resign or the field accessors, which dereference those pointers.
 */
#include "app/contest/screens/ContestContactFields.h"

#include "app/contest/screens/ContactTextField.h"
#include "app/contest/screens/ContestLabels.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

void ContestContactFields::createContactTextField(UIView& parent, CGFloat width) {
  parent.addSubview(ContestLabels::label(CGRectMake(10, 198, 65, 15), kContactTitle, 14, UIColor::blackColor()));
  constexpr CGFloat hintHeight = 40;
  auto hint = ContestLabels::label(CGRectMake(10, 213, width - 10, hintHeight), kContactHint, 13, UIColor::lightGrayColor());
  hint->setNumberOfLines(2);
  parent.addSubview(hint);

  const auto asterisk = UIImage::imageNamed(kAsteriskImage);
  // The hint ends at 253, so the rows start at 258 and, 40 apart, at 298, 338 and 378.
  const CGFloat first = 213 + hintHeight + 5;
  const struct {
    std::shared_ptr<ContactTextField>* field;
    const char* placeholder;
    std::string value;
    bool required;
  } inputs[] = {
      {&nameField_, kNamePlaceholder, BaseUserConfigInfo::getUserRealName(), true},
      {&phoneField_, kPhonePlaceholder, BaseUserConfigInfo::getUserPhoneNum(), true},
      {&schoolField_, kDepartmentPlaceholder, BaseUserConfigInfo::getUserFaculty(), true},
      {&mailField_, kMailPlaceholder, OpacUserConfigInfo::getRzMailAddress(), false},
  };
  CGFloat y = first;
  for (const auto& input : inputs) {
    auto field = std::make_shared<ContactTextField>(CGRectMake(15, y, width - 30, 30));
    field->setPlaceholder(input.placeholder);
    if (!input.value.empty()) field->setText(input.value);
    // shared_from_this needs an owning shared_ptr, which make() provides.
    field->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(shared_from_this()));
    field->setEnabled(false);
    parent.addSubview(field);
    if (input.required && asterisk) {
      const CGSize mark = asterisk->size();
      // The mark ends at 12, three points left of the field, centred on its height of 30: one 10
      // high sits at y + 10.
      auto view = std::make_shared<UIImageView>(
          CGRectMake(15 - 3 - mark.width, y + (30 - mark.height) / 2, mark.width, mark.height));
      view->setImage(asterisk);
      parent.addSubview(view);
    }
    *input.field = field;
    y += 40;
  }
}

bool ContestContactFields::textFieldShouldBeginEditing(UITextField& field) {
  // The target lies 120 points above the field's top: 258 gives 138.
  if (scrollTo_) scrollTo_(field.frame().origin.y - 120);
  return true;
}

bool ContestContactFields::textFieldShouldReturn(UITextField& field) {
  field.resignFirstResponder();
  return true;
}

void ContestContactFields::resign() {
  for (auto* field : {nameField_.get(), phoneField_.get(), schoolField_.get(), mailField_.get()})
    field->resignFirstResponder();
}
