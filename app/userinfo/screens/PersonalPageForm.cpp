/*
 * Moves values between a person's record, the rows' controls and the form that is checked and
 * saved. isFieldEditable is the one rule for what may be typed, and both the editing look and the
 * focus order follow it. The field loops and the focus order rely on the tags running without gaps
 * from kNickTag to kDescriptionTag. The gender is kept apart in textGender_, which the two gender
 * methods set and formOfFields reads.
 */
#include "app/userinfo/screens/PersonalPageForm.h"

#include <string>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/userinfo/screens/PersonalPageLook.h"
#include "app/userinfo/screens/PersonalPageRows.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"

namespace personal_page_form_detail {

// A code other than 0, 1 and -1 gives the fallback; resetTextField passes the label's present
// text, so the label then stays as it is.
std::string genderText(int64_t code, const std::string& fallback) {
  if (code == 0) return "女";
  if (code == 1) return "男";
  if (code == -1) return "保密";
  return fallback;
}

}  // namespace personal_page_form_detail

using Rows = PersonalPageRows;

bool PersonalPageForm::isFieldEditable(long tag, const User_Infor* person) {
  // Without a person, the answers that depend on the record come from a default one; name, mail
  // and phone follow the account's settings either way.
  const User_Infor empty;
  const User_Infor& record = person ? *person : empty;
  switch (tag) {
    case Rows::kNickTag: return record.nickEditable;
    case Rows::kNameTag: return BaseUserConfigInfo::getUserAccountType() != 1;
    case Rows::kMailTag: return BaseUserConfigInfo::mailaddresEditable();
    case Rows::kPhoneTag: return BaseUserConfigInfo::phoneNumberEditable();
    case Rows::kUnitTag: return record.institutionEditabel;
    case Rows::kDescriptionTag: return record.facultyEditable;
    default: return false;
  }
}

void PersonalPageForm::enableEditingStatus(const User_Infor* person) {
  for (long tag = Rows::kNickTag; tag <= Rows::kDescriptionTag; ++tag) {
    UITextField* field = rows_.fieldWithTag(tag);
    if (!field) continue;
    const bool editable = isFieldEditable(tag, person);
    field->setUserInteractionEnabled(editable);
    field->setTextColor(editable ? PersonalPageLook::kDarkText : PersonalPageLook::kGreyText);
  }
}

void PersonalPageForm::closeEditingStatus() {
  for (long tag = Rows::kNickTag; tag <= Rows::kDescriptionTag; ++tag) {
    UITextField* field = rows_.fieldWithTag(tag);
    if (!field) continue;
    // Gives up the focus first, so the keyboard does not stay open for a field that can no longer
    // be edited.
    field->resignFirstResponder();
    field->setUserInteractionEnabled(false);
    field->setTextColor(PersonalPageLook::kGreyText);
  }
  rows_.headButton()->setUserInteractionEnabled(true);
}

void PersonalPageForm::resetTextField(const User_Infor* person) {
  const User_Infor empty;
  const User_Infor& record = person ? *person : empty;
  rows_.fieldWithTag(Rows::kMailTag)->setText(record.emailHidden ? std::string() : record.mailAddress);
  rows_.genderLable()->setText(
      personal_page_form_detail::genderText(person ? record.sexCode : -1, rows_.genderLable()->text()));
  rows_.fieldWithTag(Rows::kNameTag)->setText(record.realName);
  rows_.fieldWithTag(Rows::kNickTag)->setText(record.nickName);
  rows_.fieldWithTag(Rows::kDescriptionTag)->setText(record.facultyName);
  rows_.fieldWithTag(Rows::kUnitTag)->setText(record.facilityName);
  rows_.fieldWithTag(Rows::kPhoneTag)->setText(record.phoneNumHidden ? std::string() : record.phoneNumber);
}

void PersonalPageForm::chooseGender(int64_t sex) {
  if (sex == 0 || sex == 1 || sex == -1) {
    rows_.maleButton()->setSelected(sex == 1);
    rows_.femaleButton()->setSelected(sex == 0);
  }
  // The buttons decide before the code does. -1 clears both and is stored as -1; an unknown 5
  // leaves them alone, so it gives 1 with male selected, 0 with female selected, and 5 with
  // neither.
  textGender_ = rows_.maleButton()->isSelected() ? 1 : rows_.femaleButton()->isSelected() ? 0 : sex;
}

void PersonalPageForm::btnSeleted(bool male) {
  rows_.maleButton()->setSelected(male);
  rows_.femaleButton()->setSelected(!male);
  textGender_ = male ? 1 : 0;
}

void PersonalPageForm::GetFirstResponderWithIndex(long index) {
  // The nickname has no row: when the order lands on it no field takes the focus.
  if (index == Rows::kNickTag) return;
  if (UITextField* field = rows_.fieldWithTag(index)) field->becomeFirstResponder();
}

void PersonalPageForm::setFistResponder(const User_Infor* person) {
  for (long tag = Rows::kNickTag; tag <= Rows::kDescriptionTag; ++tag) {
    // The first editable tag ends the search, even when it is the nickname.
    if (isFieldEditable(tag, person)) return GetFirstResponderWithIndex(tag);
  }
}

void PersonalPageForm::focusAfter(long current, const User_Infor* person) {
  for (long step = 1; step < Rows::kDescriptionTag; ++step) {
    // Walks the tags as a ring starting at 1 and never returns to current. If kDescriptionTag were
    // 6, current 5 would try 6, 1, 2, 3 and 4. When none is editable, the focus stays where it is.
    const long tag = (current - 1 + step) % Rows::kDescriptionTag + 1;
    if (isFieldEditable(tag, person)) return GetFirstResponderWithIndex(tag);
  }
}

// The texts are trimmed so that stray spaces neither count as a change nor make the phone and
// e-mail checks fail.
UserInforProfileCheck::Form PersonalPageForm::formOfFields() const {
  UserInforProfileCheck::Form form;
  form.mail = Strings::trimWhitespace(rows_.fieldWithTag(Rows::kMailTag)->text());
  form.nick = Strings::trimWhitespace(rows_.fieldWithTag(Rows::kNickTag)->text());
  form.name = Strings::trimWhitespace(rows_.fieldWithTag(Rows::kNameTag)->text());
  form.institution = Strings::trimWhitespace(rows_.fieldWithTag(Rows::kUnitTag)->text());
  form.faculty = Strings::trimWhitespace(rows_.fieldWithTag(Rows::kDescriptionTag)->text());
  form.phone = Strings::trimWhitespace(rows_.fieldWithTag(Rows::kPhoneTag)->text());
  // Taken from the last choice and not from the gender label, so chooseGender or btnSeleted has to
  // run before this value reflects the person.
  form.gender = textGender_;
  return form;
}
