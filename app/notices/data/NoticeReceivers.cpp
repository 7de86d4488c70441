/*
 * Keeps one flat list of receivers in step with the source lists the pickers work from. A picker's
 * broadcast enters through an observer that holds only a weak pointer, its handler copies the
 * payload's lists, drops the old rows of those kinds and appends new ones, and then `changed`
 * tells the owner. Deleting a row goes the other way, from the flat list back to the matching
 * source. The object must be owned by a shared_ptr before `observePickers` is called, or its
 * observers find nothing to lock.
 */
#include "app/notices/data/NoticeReceivers.h"

#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Student.h"
#include "app/friends/data/records/SelectClassFinished.h"
#include "app/friends/data/records/SelectGroupFinished.h"
#include "app/friends/data/records/SelectPersonFinished.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notices/data/records/SelectReceiverFinished.h"

namespace {

// The nickname stands in only when the name is empty.
std::string receiverPersonName(const PersonInfo& person) { return person.name.empty() ? person.nick : person.name; }

// Removes every receiver of `kind`, from the end to the front.
void dropKind(std::vector<ReceiverInfo>& receivers, int64_t kind) {
  // Going backwards keeps the indexes still to be visited valid after an erase: with matches at 0
  // and 2, row 2 goes first and row 0 has not moved. The test before the decrement ends the loop
  // at 0 without wrapping the unsigned index, and an empty list is never entered.
  for (size_t i = receivers.size(); i-- > 0;)
    if (receivers[i].rType == kind) receivers.erase(receivers.begin() + static_cast<long>(i));
}

}  // namespace

std::shared_ptr<NoticeReceivers> NoticeReceivers::make(std::function<void()> changed) {
  return std::make_shared<NoticeReceivers>(std::move(changed));
}

// The tokens are handed back here, so the center does not keep handlers for a released object.
NoticeReceivers::~NoticeReceivers() {
  auto& center = NSNotificationCenter::defaultCenter();
  for (const auto& token : observers_) center.removeObserver(token);
}

// Meant to be called once: each call registers all four handlers again, and an answer would then
// be handled twice.
void NoticeReceivers::observePickers() {
  std::weak_ptr<NoticeReceivers> weak = weak_from_this();
  auto& center = NSNotificationCenter::defaultCenter();
  const auto observe = [&](const char* name, void (NoticeReceivers::*handler)(const NSNotification&)) {
    // Capturing a shared_ptr here would let the center keep the object alive, and the destructor
    // that removes the observers would never run.
    observers_.push_back(center.addObserverForName(name, nullptr, [weak, handler](const NSNotification& note) {
      if (auto receivers = weak.lock()) ((*receivers).*handler)(note);
    }));
  };
  observe(SelectReceiverFinished::kName, &NoticeReceivers::addReceiverFinished);
  observe(SelectGroupFinished::kName, &NoticeReceivers::addGroupFinished);
  observe(SelectPersonFinished::kName, &NoticeReceivers::addPersonFinished);
  observe(SelectClassFinished::kName, &NoticeReceivers::addClassFinished);
}

void NoticeReceivers::takeClasses(const Classes& classes) {
  receivers_.clear();
  classes_.clear();
  for (const auto& clazz : classes) {
    if (!clazz) continue;
    // The `Clazz` objects are shared with the caller, so the selection mark shows there too.
    clazz->isSelected = true;
    classes_.push_back(clazz);
    receivers_.push_back(ReceiverInfo::make(ReceiverInfo::kCourseClass, clazz->ID, clazz->name, clazz->chatID));
  }
}

void NoticeReceivers::setReceiverWithArray(const std::vector<ReceiverInfo>& receivers) {
  receivers_ = receivers;
  for (const ReceiverInfo& receiver : receivers_) {
    // Only persons get a source object, built with just an id and a name; receivers of other kinds
    // enter the flat list alone.
    if (receiver.rType != ReceiverInfo::kPerson) continue;
    auto person = std::make_shared<PersonInfo>();
    person->uid = receiver.receiverId;
    person->name = receiver.receiverName;
    persons_.push_back(std::move(person));
  }
  changed();
}

// Does not run `changed`, unlike the picker handlers.
void NoticeReceivers::append(ReceiverInfo receiver) { receivers_.push_back(std::move(receiver)); }

bool NoticeReceivers::didDelete(int64_t index) {
  // The negative test must come first, because -1 cast to `size_t` would be a huge number.
  if (index < 0 || static_cast<size_t>(index) >= receivers_.size()) return false;
  const ReceiverInfo receiver = receivers_[static_cast<size_t>(index)];
  const auto dropFirst = [&](auto& list, auto idOf) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (idOf(**it) == receiver.receiverId) {
        // The erase invalidates `it`, so the search must stop here; a second object with the same
        // id stays.
        list.erase(it);
        return;
      }
  };
  // The kind picks the source list, since an id is compared only within its own kind.
  switch (receiver.rType) {
    case ReceiverInfo::kGroup: dropFirst(groups_, [](const GroupInfo& g) { return g.groupId; }); break;
    case ReceiverInfo::kDepartment: dropFirst(departments_, [](const DepartmentInfo& d) { return d.departmentId; }); break;
    case ReceiverInfo::kPerson: dropFirst(persons_, [](const PersonInfo& p) { return p.uid; }); break;
    case ReceiverInfo::kGroupMember: dropFirst(groupPersons_, [](const PersonInfo& p) { return p.uid; }); break;
    default: break;
  }
  receivers_.erase(receivers_.begin() + index);
  changed();
  return true;
}

// Rows of other kinds keep their order, and the new ones go to the end, members before groups. A
// list of person P and group G1, answered with member M and group G2, becomes P, M, G2.
void NoticeReceivers::addGroupFinished(const NSNotification& note) {
  if (!note.object) return;
  const auto& payload = *static_cast<const SelectGroupFinished*>(note.object);
  groupPersons_ = payload.grouppersoninfolist;
  dropKind(receivers_, ReceiverInfo::kGroupMember);
  for (const auto& person : groupPersons_)
    receivers_.push_back(ReceiverInfo::make(ReceiverInfo::kGroupMember, person->uid, receiverPersonName(*person)));
  groups_ = payload.groupinfolist;
  dropKind(receivers_, ReceiverInfo::kGroup);
  for (const auto& group : groups_)
    receivers_.push_back(ReceiverInfo::make(ReceiverInfo::kGroup, group->groupId, group->groupName));
  changed();
}

void NoticeReceivers::addPersonFinished(const NSNotification& note) {
  if (!note.object) return;
  // The cast is unchecked, so whoever posts under this name must pass a `SelectPersonFinished` as
  // the object.
  const auto& payload = *static_cast<const SelectPersonFinished*>(note.object);
  persons_ = payload.personinfolist;
  dropKind(receivers_, ReceiverInfo::kPerson);
  for (const auto& person : persons_)
    receivers_.push_back(ReceiverInfo::make(ReceiverInfo::kPerson, person->uid, receiverPersonName(*person)));
  // An answer for persons only says nothing about departments, so their source list and rows stay
  // untouched.
  if (!payload.onlyPerson) {
    departments_ = payload.deptinfolist;
    dropKind(receivers_, ReceiverInfo::kDepartment);
    for (const auto& department : departments_)
      receivers_.push_back(
          ReceiverInfo::make(ReceiverInfo::kDepartment, department->departmentId, department->departmentName));
  }
  changed();
}

void NoticeReceivers::addClassFinished(const NSNotification& note) {
  if (!note.object) return;
  const auto& payload = *static_cast<const SelectClassFinished*>(note.object);
  classPersons_ = payload.classpersoninfolist;
  dropKind(receivers_, ReceiverInfo::kClassMember);
  for (const auto& student : classPersons_)
    receivers_.push_back(ReceiverInfo::make(ReceiverInfo::kClassMember, student->userid, student->username));
  classes_ = payload.classinfolist;
  dropKind(receivers_, ReceiverInfo::kCourseClass);
  // The chat id goes along because `courseGroupChatCards` later skips class receivers without one.
  for (const auto& clazz : classes_)
    receivers_.push_back(ReceiverInfo::make(ReceiverInfo::kCourseClass, clazz->ID, clazz->name, clazz->chatID));
  changed();
}

void NoticeReceivers::addReceiverFinished(const NSNotification& note) {
  if (!note.object) return;
  const auto& payload = *static_cast<const SelectReceiverFinished*>(note.object);
  groups_ = payload.groupinfolist;
  groupPersons_ = payload.grouppersoninfolist;
  persons_ = payload.personinfolist;
  departments_ = payload.deptinfolist;
  // The whole list is emptied here, not just some kinds, so the order is rebuilt as groups, group
  // members, persons, departments.
  receivers_.clear();
  for (const auto& group : groups_)
    receivers_.push_back(ReceiverInfo::make(ReceiverInfo::kGroup, group->groupId, group->groupName));
  for (const auto& person : groupPersons_)
    receivers_.push_back(ReceiverInfo::make(ReceiverInfo::kGroupMember, person->uid, person->name));
  for (const auto& person : persons_)
    receivers_.push_back(ReceiverInfo::make(ReceiverInfo::kPerson, person->uid, person->name));
  for (const auto& department : departments_)
    receivers_.push_back(ReceiverInfo::make(ReceiverInfo::kDepartment, department->departmentId, department->departmentName));
  changed();
}
