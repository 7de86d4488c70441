/*
 * Keeps the picked people and answers questions about them by comparing ids, so separate copies of
 * one record count as the same. Rows come in as a variant holding a person or a student, and each
 * kind has its own list. The caller sets the mark on the record first, then take brings the list
 * into line with it.
 */
#include "app/friends/screens/groups/GMemberChoice.h"

#include <algorithm>

bool GMemberChoice::contains(const PersonRowRecord& record) const {
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record); person && *person)
    return holdsPerson((*person)->uid);
  const Students& students = chosen_.classpersoninfolist;
  if (const auto* student = std::get_if<std::shared_ptr<Student>>(&record); student && *student)
    return std::any_of(students.begin(), students.end(),
                       [&](const auto& chosen) { return chosen && chosen->userid == (*student)->userid; });
  return false;
}

bool GMemberChoice::holdsPerson(const std::string& uid) const {
  const Persons& persons = chosen_.grouppersoninfolist;
  return std::any_of(persons.begin(), persons.end(), [&](const auto& chosen) { return chosen && chosen->uid == uid; });
}

size_t GMemberChoice::take(const PersonRowRecord& record) {
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record); person && *person) {
    Persons& persons = chosen_.grouppersoninfolist;
    // The search goes by uid and not by pointer, so a reloaded copy of a person still finds the
    // entry picked earlier.
    const auto at = std::find_if(persons.begin(), persons.end(),
                                 [&](const auto& chosen) { return chosen && chosen->uid == (*person)->uid; });
    if ((*person)->hasSelected && at == persons.end()) persons.push_back(*person);
    else if (!(*person)->hasSelected && at != persons.end()) persons.erase(at);
    return persons.size();
  }
  Students& students = chosen_.classpersoninfolist;
  if (const auto* student = std::get_if<std::shared_ptr<Student>>(&record); student && *student) {
    const auto at = std::find_if(students.begin(), students.end(),
                                 [&](const auto& chosen) { return chosen && chosen->userid == (*student)->userid; });
    if ((*student)->isSelected && at == students.end()) students.push_back(*student);
    else if (!(*student)->isSelected && at != students.end()) students.erase(at);
  }
  return students.size();
}

size_t GMemberChoice::shownCount(size_t picked, bool classMode) const {
  // A whole group counts as one, whatever its size: 2 picked members and 1 chosen group give 3.
  return picked + (classMode ? chosen_.classinfolist.size() : chosen_.groupinfolist.size());
}

void GMemberChoice::chatMembers(Persons& members, Persons& noUid) const {
  for (const auto& group : chosen_.groupinfolist) {
    // The group id travels in the uid field, so addPersonType is what tells such an entry from a
    // user.
    auto entry = std::make_shared<PersonInfo>();
    entry->addPersonType = PersonInfo::kGroup;
    entry->uid = group->groupId;
    entry->name = group->groupName;
    members.push_back(std::move(entry));
  }
  for (const auto& person : chosen_.grouppersoninfolist) {
    // A person of any other type goes into neither list.
    if (person->addPersonType == PersonInfo::kUser) members.push_back(person);
    else if (person->addPersonType == PersonInfo::kAddressBookEntry) noUid.push_back(person);
  }
}
