// The picking half of the contacts list: the working picks of persons (told apart by
// uid and kind) and departments, their marks, the hand-backs of the department
// levels and the search, the confirm button by purpose and the chats it opens.
#include <algorithm>

#include "app/addressbook/ContactsListParts.h"
#include "app/addressbook/ContactsPickConfirm.h"
#include "app/addressbook/MyContactsViewController.h"
#include "app/chat/sessions/ChatMemberManager.h"
#include "app/contacts/PersonListEngine.h"
#include "app/contacts/PersonListViews.h"
#include "app/contacts/records/DepartmentInfo.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/friends/PickedChats.h"
#include "platform/core/Format.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"

// Keeps the persons and departments chosen so far in two arrays, which row taps edit one entry at
// a time and the hand-backs from other screens replace whole. After a change, the marks on the
// listed rows and the number on the confirm button are worked out again from those arrays. A
// person is looked up by uid together with addPersonType, and the position found is the one a
// toggle erases. Confirming tries handOverPick() first, then the group chat branch, and otherwise
// gives the picks to the delegate and pops the screen.
int64_t MyContactsViewController::isContainsObjectInTemp(const std::shared_ptr<PersonInfo>& person) const {
  if (!person) return PersonInfo::kNotFound;
  for (size_t i = 0; i < tempSelPersonArray_.size(); ++i) {
    const auto& entry = tempSelPersonArray_[i];
    if (entry->uid == person->uid && entry->addPersonType == person->addPersonType) return static_cast<int64_t>(i);
  }
  return PersonInfo::kNotFound;
}

// The caller flips hasSelected first; the array then follows the flag. A person already picked
// with the flag set, or absent with it clear, changes neither array nor delegate, so a repeated
// call adds no duplicate.
void MyContactsViewController::setSelectedPerson(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  auto receiver = delegate.lock();
  const int64_t index = isContainsObjectInTemp(person);
  if (index == PersonInfo::kNotFound && person->hasSelected) {
    tempSelPersonArray_.push_back(person);
    if (receiver) receiver->didMyContactsAddObject(person);
  } else if (index != PersonInfo::kNotFound && !person->hasSelected) {
    tempSelPersonArray_.erase(tempSelPersonArray_.begin() + index);
    if (receiver) {
      // The pick has left the array by now, and both messages carry the person rather than its
      // position.
      receiver->didMyContactsRemoveObjectAtIndex(person);
      receiver->didMyContactsRemoveObject(person);
    }
  }
  setSelectedCount();
}

// Departments are told apart by departmentId alone. The mark is also written to the listed row
// with that id, which need not be the object passed in.
void MyContactsViewController::selectedDept(const std::shared_ptr<DepartmentInfo>& department) {
  if (!department) return;
  const auto found = std::find_if(tempSelDeptArray_.begin(), tempSelDeptArray_.end(), [&department](const auto& chosen) {
    return chosen->departmentId == department->departmentId;
  });
  if (department->hasSelected && found == tempSelDeptArray_.end()) tempSelDeptArray_.push_back(department);
  else if (!department->hasSelected && found != tempSelDeptArray_.end()) tempSelDeptArray_.erase(found);
  for (const auto& shown : departmentListArrayLev1_)
    if (shown->departmentId == department->departmentId) shown->hasSelected = department->hasSelected;
  setSelectedCount();
}

void MyContactsViewController::setSelectedCount() {
  if (!confirmButton_) return;
  size_t count = tempSelPersonArray_.size();
  // Departments count only while a pick switch is on: 3 persons and 2 departments read 5 with one,
  // 3 without. A count of zero drops the number from the title.
  if (anyPickSwitch()) count += tempSelDeptArray_.size();
  const std::string title = count != 0 ? stringWithFormat("确定(%d)", count) : std::string("    确定");
  confirmButton_->setTitle(title, UIControlStateNormal);
}

// The two passes over the person rows depend on their order: the first ticks each row found among
// the picks, the second overwrites that tick with the pick's own hasSelected and alwaysSelected,
// so the pick's flags win. Department rows are assigned both ways, so one no longer picked loses
// its tick.
void MyContactsViewController::restoreMarks() {
  for (const auto& section : engine_->personSectionArray)
    for (const auto& person : section)
      if (isContainsObjectInTemp(person) != PersonInfo::kNotFound) person->hasSelected = true;
  for (const auto& chosen : tempSelPersonArray_)
    for (const auto& section : engine_->personSectionArray) {
      // A pick is its uid with its kind: a typed address never ticks the user with that uid.
      const auto found = std::find_if(section.begin(), section.end(), [&chosen](const auto& person) {
        return person->uid == chosen->uid && person->addPersonType == chosen->addPersonType;
      });
      if (found == section.end()) continue;
      (*found)->hasSelected = chosen->hasSelected;
      (*found)->alwaysSelected = chosen->alwaysSelected;
    }
  for (const auto& shown : departmentListArrayLev1_)
    shown->hasSelected = std::any_of(tempSelDeptArray_.begin(), tempSelDeptArray_.end(), [&shown](const auto& chosen) {
      return chosen->departmentId == shown->departmentId;
    });
}

// --- hand-backs ---

void MyContactsViewController::didSubmitAllSelectedInfo(const DepartmentPick& pick, int64_t type) {
  // Both arrays are replaced before marks and count, since those are derived from them.
  tempSelPersonArray_ = pick.personinfolist;
  tempSelDeptArray_ = pick.deptinfolist;
  restoreMarks();
  setSelectedCount();
  if (table_) table_->reloadData();
  // Type 1 also passes the pick on to the delegate; other types stop at this screen.
  if (type == 1)
    if (auto receiver = delegate.lock()) receiver->didMyContactsAddAllSelectedInfo(pick);
}

// Goes straight to the delegate; the working picks here stay as they are.
void MyContactsViewController::didSubmitAllSelectedObject(const Persons& persons) {
  if (auto receiver = delegate.lock()) receiver->didMyContactsAddAllSelectedObject(persons);
}

void MyContactsViewController::didDepartmentAddAllSelectedObject(const Persons& persons) {
  // An empty list keeps the current picks, whereas the search hand-back below takes an empty list
  // as no picks.
  if (persons.empty()) return;
  tempSelPersonArray_ = persons;
  setSelectedCount();
  restoreMarks();
}

void MyContactsViewController::didSearchContactsAddAllSelected(const Persons& persons) {
  tempSelPersonArray_ = persons;
  restoreMarks();
  setSelectedCount();
  if (table_) table_->reloadData();
  if (auto receiver = delegate.lock()) receiver->didMyContactsAddAllSelectedObject(tempSelPersonArray_);
}

// The flag makes no difference here: the search sends false on going back and true on confirming,
// and both replace the picks.
void MyContactsViewController::didSearchContactsAddAllSelected(const Persons& persons, bool) {
  didSearchContactsAddAllSelected(persons);
}

void MyContactsViewController::setAllTempSelected() {
  auto receiver = delegate.lock();
  if (!receiver) return;
  // Departments travel only in the DepartmentPick form; without isFromGroup the delegate receives
  // the persons alone.
  if (isFromGroup) receiver->didMyContactsAddAllSelectedInfo(DepartmentPick{tempSelPersonArray_, tempSelDeptArray_});
  else receiver->didMyContactsAddAllSelectedObject(tempSelPersonArray_);
}

// --- confirming ---

void MyContactsViewController::submitInvitePersons() {
  UINavigationController* stack = navigationController();
  // A true answer ends the confirm here, with no chat, no delegate call and no pop.
  if (handOverPick()) return;
  if (actionCreateGroupChat) {
    if (!ChatMemberManager::sharedManager().isFromTransmit) {
      createGroupChat();
      return;
    }
    const std::string text = DepartmentViewController::transmitConfirmText(tempSelDeptArray_, tempSelPersonArray_);
    // With an empty text no question is asked. In either case this branch leaves the screen on the
    // stack.
    if (!text.empty()) askToDelete(DepartmentViewController::kTransmitTitle, text, DepartmentViewController::kTransmitAlertTag);
    return;
  }
  setAllTempSelected();
  if (stack) stack->popViewControllerAnimated(true);
}

void MyContactsViewController::createGroupChat() {
  PickedChats::createGroupChat(*this, tempSelDeptArray_, tempSelPersonArray_, toastError());
}

void MyContactsViewController::createSingleChat(const std::shared_ptr<PersonInfo>& person) {
  PickedChats::createSingleChat(*this, person);
}
