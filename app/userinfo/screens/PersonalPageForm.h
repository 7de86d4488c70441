#pragma once

#include <cstdint>

#include "app/userinfo/data/UserInforProfileCheck.h"

class PersonalPageRows;
class User_Infor;

// The own page's edit form over the rows' fields: which fields the user may change
// (the nickname, the unit and the description as the profile says, the name
// unless the account is of type 1, the mail and phone as the settings say), their
// look while editable, the focus order (the nickname has no row, so no field takes
// the focus there), the gender choice and the form's trimmed texts. `person` may be
// null before the profile came.
class PersonalPageForm {
 public:
  explicit PersonalPageForm(PersonalPageRows& rows) : rows_(rows) {}

  static bool isFieldEditable(long tag, const User_Infor* person);
  void enableEditingStatus(const User_Infor* person);
  void closeEditingStatus();
  // The fields and the gender text from `person` as stored.
  void resetTextField(const User_Infor* person);
  // Edit mode's gender choice from the person's (-1: neither chosen).
  void chooseGender(int64_t sex);
  void btnSeleted(bool male);
  void GetFirstResponderWithIndex(long index);
  // The first editable field takes the focus.
  void setFistResponder(const User_Infor* person);
  // The editable field after the one tagged `tag`, round the order, takes the focus.
  void focusAfter(long tag, const User_Infor* person);
  UserInforProfileCheck::Form formOfFields() const;

 private:
  PersonalPageRows& rows_;
  int64_t textGender_ = 0;
};
