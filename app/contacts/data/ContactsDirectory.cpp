#include "app/contacts/data/ContactsDirectory.h"

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"

namespace contacts_directory_detail {

// The persons of `from` whose uid is not in `among`.
ContactsDirectory::Persons contactsDirectoryWithout(const ContactsDirectory::Persons& from,
                                                    const ContactsDirectory::Persons& among) {
  ContactsDirectory::Persons kept;
  for (const auto& person : from)
    if (person->isContainedInObjectArray(among) == PersonInfo::kNotFound) kept.push_back(person);
  return kept;
}

template <typename List>
bool contactsDirectoryEmpty(const std::optional<List>& list) {
  return !list || list->empty();
}

}  // namespace contacts_directory_detail

ContactsDirectory ContactsDirectory::fetch(const std::string& unit, const std::string& uid) {
  ContactsDirectory load;
  load.units = ContactsAPI::getDepartmentListInfo(unit, "", "1", "99999", "unit");
  load.customs = ContactsAPI::getDepartmentListInfo(unit, "", "1", "99999", "custom");
  if (auto groups = ContactsAPI::getPersonListInfoNew(unit, "", "", uid, "1", "99999", "bycata")) {
    load.inner = (*groups)["innerUsers"];
    load.owner = (*groups)["ownerUsers"];
    load.other = (*groups)["otherUsers"];
  }
  load.friends = ContactsAPI::getFriends(1);
  return load;
}

bool ContactsDirectory::hasDepartments() const {
  using contacts_directory_detail::contactsDirectoryEmpty;
  return !contactsDirectoryEmpty(units) || !contactsDirectoryEmpty(customs);
}

bool ContactsDirectory::delivered() const {
  using contacts_directory_detail::contactsDirectoryEmpty;
  return hasDepartments() || !contactsDirectoryEmpty(inner) || !contactsDirectoryEmpty(owner) ||
         !contactsDirectoryEmpty(other);
}

ContactsDirectory::Departments ContactsDirectory::departments() const {
  Departments all = units.value_or(Departments{});
  if (customs) all.insert(all.end(), customs->begin(), customs->end());
  return all;
}

std::optional<ContactsDirectory::Persons> ContactsDirectory::listedPersons(uint64_t kind) const {
  using contacts_directory_detail::contactsDirectoryWithout;
  const Persons units = inner.value_or(Persons{});
  Persons owners = owner.value_or(Persons{});
  Persons others = other.value_or(Persons{});
  if (kind == 100) {
    owners = contactsDirectoryWithout(owners, units);
    others = contactsDirectoryWithout(others, units);
  }
  if (kind == 100 || kind == 3) others = contactsDirectoryWithout(others, owners);
  if (units.empty() && owners.empty() && others.empty()) return std::nullopt;
  if (kind == 2) return units;
  Persons persons = kind == 3 ? Persons{} : units;
  persons.insert(persons.end(), owners.begin(), owners.end());
  persons.insert(persons.end(), others.begin(), others.end());
  return persons;
}

ContactsDirectory::Persons ContactsDirectory::memberCopies() const {
  Persons persons;
  for (const auto* group : {&inner, &owner, &other})
    if (*group)
      for (const auto& person : **group) persons.push_back(person->copy());
  return persons;
}
