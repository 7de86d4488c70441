// The picking half of a department level: the choices of persons and departments,
// their travel between levels, select-all, the confirm button by purpose, the
// forwarding question and the chats it opens.
#include <algorithm>

#include "app/addressbook/ContactsListParts.h"
#include "app/addressbook/ContactsPickConfirm.h"
#include "app/addressbook/DepartmentViewController.h"
#include "app/chat/sessions/ChatMemberManager.h"
#include "app/contacts/PersonListEngine.h"
#include "app/contacts/PersonListViews.h"
#include "app/contacts/records/DepartmentInfo.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/friends/PickedChats.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Format.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace department_picking_detail {

// Compared with the registered names of the screens on the navigation stack to find the one to
// return to.
constexpr const char* kPickPersonAdder = "CreatePersonViewController";

}  // namespace department_picking_detail

// Returns a position in the picked list or kNotFound, and kNotFound for null as well.
int64_t DepartmentViewController::isContainsObjectInTemp(const std::shared_ptr<PersonInfo>& person) const {
  return person ? person->indexAmongPickedUsers(tempSelPersonArray_) : PersonInfo::kNotFound;
}

// Compares ids and not pointers, because the same department can be held by different objects,
// such as a listed row and a pick handed over from another level.
int64_t DepartmentViewController::isContainsDeptInTemp(const std::shared_ptr<DepartmentInfo>& department) const {
  if (!department) return PersonInfo::kNotFound;
  for (size_t i = 0; i < tempSelDeptArray_.size(); ++i)
    if (tempSelDeptArray_[i]->departmentId == department->departmentId) return static_cast<int64_t>(i);
  return PersonInfo::kNotFound;
}

// Brings the picked list in line with person->hasSelected, so the caller must set that flag first.
// Calling it twice with the same flag neither adds a duplicate nor removes anything more.
void DepartmentViewController::setSelectedPerson(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  const int64_t index = isContainsObjectInTemp(person);
  if (index == PersonInfo::kNotFound && person->hasSelected) tempSelPersonArray_.push_back(person);
  else if (index != PersonInfo::kNotFound && !person->hasSelected)
    tempSelPersonArray_.erase(tempSelPersonArray_.begin() + index);
  setSelectedCount(tempSelPersonArray_.size());
}

// Works like setSelectedPerson and also copies the flag to the listed row with the same id, since
// the object passed in need not be the one on show.
void DepartmentViewController::selectedDept(const std::shared_ptr<DepartmentInfo>& department) {
  if (!department) return;
  const int64_t index = isContainsDeptInTemp(department);
  if (index == PersonInfo::kNotFound && department->hasSelected) tempSelDeptArray_.push_back(department);
  else if (index != PersonInfo::kNotFound && !department->hasSelected)
    tempSelDeptArray_.erase(tempSelDeptArray_.begin() + index);
  for (const auto& listed : addressListArray_)
    if (listed->departmentId == department->departmentId) listed->hasSelected = department->hasSelected;
  setSelectedCount(tempSelPersonArray_.size());
}

// Callers pass the number of persons only; chosen departments are added here when a pick switch is
// on. Two persons and one department then give "确定(3)", while zero shows the title without a
// number.
void DepartmentViewController::setSelectedCount(size_t count) {
  if (!confirmButton_) return;
  if (anyPickSwitch()) count += tempSelDeptArray_.size();
  const std::string title = count != 0 ? stringWithFormat("确定(%d)", count) : std::string("    确定");
  confirmButton_->setTitle(title, UIControlStateNormal);
}

// Department flags are worked out from tempSelDeptArray_, so that list must be up to date before
// the call. Person flags are copied from the entries of the selection, matched by uid.
void DepartmentViewController::resetSectionPersonObjects(const Persons& selection) {
  for (const auto& department : addressListArray_)
    department->hasSelected = isContainsDeptInTemp(department) != PersonInfo::kNotFound;
  for (const auto& chosen : selection) {
    // Typed addresses, phone-book entries, departments and groups never stand for a
    // listed person, whatever their uid says.
    if (chosen->addPersonType != PersonInfo::kUser) continue;
    // The creator row is held apart from the sections, so it is checked on its own, and the search
    // through the sections still follows.
    if (creatorRow_ && creatorRow_->uid == chosen->uid) {
      creatorRow_->hasSelected = chosen->hasSelected;
      creatorRow_->alwaysSelected = chosen->alwaysSelected;
    }
    for (const auto& section : engine_->personSectionArray) {
      const auto found = std::find_if(section.begin(), section.end(),
                                      [&chosen](const auto& person) { return person->uid == chosen->uid; });
      if (found == section.end()) continue;
      (*found)->hasSelected = chosen->hasSelected;
      (*found)->alwaysSelected = chosen->alwaysSelected;
      // Stops at the first section that holds the uid.
      break;
    }
  }
}

void DepartmentViewController::selectAll() {
  isSelectedAll_ = !isSelectedAll_;
  // The title names what the next tap will do, the opposite of what has just been done.
  if (selectAllButton_) selectAllButton_->setTitle(isSelectedAll_ ? kUnselectAllTitle : kSelectAllTitle, UIControlStateNormal);
  selectAllInfo(isSelectedAll_);
}

// This level only: its creator row, its sub-departments as units (when departments
// can be chosen) and its persons; nothing below it. Unchoosing leaves the persons
// that are chosen for good (the chat's present members).
void DepartmentViewController::selectAllInfo(bool state) {
  // The flag is set before setSelectedPerson because that method decides from it whether to add or
  // remove.
  const auto apply = [this, state](const std::shared_ptr<PersonInfo>& person) {
    if (!state && person->alwaysSelected) return;
    person->hasSelected = state;
    setSelectedPerson(person);
  };
  if (creatorRow_) apply(creatorRow_);
  if (canSelectDept) {
    // selectedDept goes through this same list again but changes only flags in it, so the loop
    // stays valid.
    for (const auto& department : addressListArray_) {
      department->hasSelected = state;
      selectedDept(department);
    }
  }
  for (const auto& section : engine_->personSectionArray)
    for (const auto& person : section) apply(person);
  table_->reloadData();
}

// Sends copies of both lists to the delegate, by the invitation callback or the general one.
// Nothing happens when the delegate is gone; type is passed on unchanged.
void DepartmentViewController::setAllTempSelected(int64_t type) {
  auto receiver = delegate.lock();
  if (!receiver) return;
  DepartmentPick pick{tempSelPersonArray_, tempSelDeptArray_};
  if (isFromInviteGroup) receiver->didSubmitAllSelectedMemberInfo(pick, type);
  else receiver->didSubmitAllSelectedInfo(pick, type);
}

// Takes over the choices made on another screen. Both lists are stored before the rows are
// refreshed, because the refresh reads the department list. The pick then goes on to this level's
// own delegate, so with levels stacked it climbs through each of them.
void DepartmentViewController::didSubmitAllSelectedInfo(const DepartmentPick& pick, int64_t type) {
  tempSelPersonArray_ = pick.personinfolist;
  tempSelDeptArray_ = pick.deptinfolist;
  setSelectedCount(tempSelPersonArray_.size());
  resetSectionPersonObjects(tempSelPersonArray_);
  if (table_) table_->reloadData();
  if (auto receiver = delegate.lock()) receiver->didSubmitAllSelectedInfo(pick, type);
}

// Passes the persons upwards only; this level's own choices and rows stay as they are.
void DepartmentViewController::didSubmitAllSelectedObject(const Persons& persons) {
  if (auto receiver = delegate.lock()) receiver->didSubmitAllSelectedObject(persons);
}

void DepartmentViewController::didDepartmentAddAllSelectedObject(const Persons& persons) {
  // An empty list is ignored and does not clear the present choices.
  if (persons.empty()) return;
  tempSelPersonArray_ = persons;
  setSelectedCount(tempSelPersonArray_.size());
}

void DepartmentViewController::didSearchContactsAddAllSelected(const Persons& persons) {
  didSearchContactsAddAllSelected(persons, false);
}

// The search result replaces the chosen persons and leaves the chosen departments. With
// directToFromVc the combined pick is also submitted at once, after the rows have been updated.
void DepartmentViewController::didSearchContactsAddAllSelected(const Persons& persons, bool directToFromVc) {
  tempSelPersonArray_ = persons;
  setSelectedCount(tempSelPersonArray_.size());
  resetSectionPersonObjects(tempSelPersonArray_);
  if (table_) table_->reloadData();
  if (directToFromVc) setAllTempSelected(1);
}

// --- confirming ---

void DepartmentViewController::submitInvitePersons() {
  namespace d = department_picking_detail;
  // When handOverPick reports that it has dealt with the pick, none of the steps below may run.
  if (handOverPick()) return;
  if (actionCreateGroupChat) {
    // An ordinary group chat is created straight away; a forwarded message asks for confirmation
    // first.
    if (!ChatMemberManager::sharedManager().isFromTransmit) {
      createGroupChat();
      return;
    }
    showTransmitConfirmAlert(transmitConfirmText(tempSelDeptArray_, tempSelPersonArray_));
    return;
  }
  // Submitted before any pop, since leaving the stack may release this screen along with its
  // lists.
  setAllTempSelected(1);
  UINavigationController* stack = navigationController();
  if (!stack) return;
  const std::string target = isFromGroup ? ContactsPickConfirm::kGroupInviter : d::kPickPersonAdder;
  // Goes back past all the levels in between when the target is on the stack; otherwise the last
  // line goes back a single screen.
  for (const auto& screen : stack->viewControllers()) {
    if (ScreenMakers::nameOf(*screen) != target) continue;
    stack->popToViewController(screen.get(), true);
    return;
  }
  stack->popViewControllerAnimated(true);
}

// Names at most three choices, departments first. Departments A and B with persons x and y give
// "A、B、x...", followed by the group mark.
std::string DepartmentViewController::transmitConfirmText(const Departments& departments, const Persons& persons) {
  std::string text;
  size_t names = 0;
  const auto add = [&text, &names](const std::string& label) {
    text += names == 0 ? label : "、" + label;
    ++names;
  };
  for (const auto& department : departments) {
    if (names == 3) break;
    add(department->departmentName);
  }
  for (size_t i = 0; i < persons.size(); ++i) {
    if (names == 3) {
      text += "...";
      break;
    }
    add(persons[i]->pickLabel());
  }
  // Only a single person without any department goes without the mark.
  if (!departments.empty() || persons.size() != 1) text += kGroupChatMark;
  return text;
}

void DepartmentViewController::showTransmitConfirmAlert(const std::string& text) {
  if (text.empty()) return;
  // Shares the question used for deleting; the tag is what sets this one apart.
  askToDelete(text, kTransmitAlertTag);
}

void DepartmentViewController::createGroupChat() {
  PickedChats::createGroupChat(*this, tempSelDeptArray_, tempSelPersonArray_, toastError());
}

// Uses the person passed in and leaves the picked lists out of it.
void DepartmentViewController::createSingleChat(const std::shared_ptr<PersonInfo>& person) {
  PickedChats::createSingleChat(*this, person);
}
