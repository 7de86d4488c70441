/*
 * Builds and edits the list of people and departments to invite, and turns it into request
 * parameters. Typed contacts are checked by contactRefusal and made into entries by typedEntry,
 * while picker results are merged by takeContactsChoice and mergeDepartments. Entries of different
 * kinds share one list, told apart by addPersonType, and new ones go to the front. The methods
 * that add entries skip null pointers, which the later loops rely on when they read entries
 * without a check.
 */
#include "app/group/data/InviteSelection.h"

#include <algorithm>

#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Regex.h"
#include "platform/core/Strings.h"

namespace {

bool inviteIsPhone(const std::string& text) {
  static const Regex phone("^(1)\\d{10}$");
  return phone.matchesEntirely(text);
}

// The whole text has to match and the last label is limited to two to four letters, so an address
// ending in ".info" passes and one ending in ".museum" does not.
bool inviteIsMail(const std::string& text) {
  static const Regex mail("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
  return mail.matchesEntirely(text);
}

// Empty text is not a number here, which sends it down the mail path in typedEntry.
bool inviteAllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name as the service reads it: the marks escaped, then every backslash doubled
// (the escaping ones too).
std::string inviteEscapedName(std::string name) {
  // Doubling has to come last. The name a,b becomes a\,b and then a\\,b, which a JSON reader turns
  // back into a\,b; doubling first would leave the added backslashes single.
  for (const char* mark : {"[", "]", "{", "}", ",", ":", "\""})
    name = Strings::replaceAll(name, mark, std::string("\\") + mark);
  return Strings::replaceAll(name, "\\", "\\\\");
}

// Id and type must both match, so a department and a user with the same id do not hide each other.
bool inviteHolds(const InviteSelection::Persons& list, const std::string& uid, int64_t type) {
  return std::any_of(list.begin(), list.end(),
                     [&](const auto& p) { return p && p->uid == uid && p->addPersonType == type; });
}

}  // namespace

std::optional<std::string> InviteSelection::contactRefusal(const std::string& contact) {
  if (contact.empty()) return std::string(kNoContactText);
  // Text made of digits alone is judged as a phone number, anything else as mail. Ten digits get
  // the short text with 10 filled in, eleven digits starting with 2 get the bad phone text, and a
  // number containing a dash gets the mail text. The contact is not trimmed here, so a trailing
  // space also leads to the mail check.
  if (inviteAllDigits(contact)) {
    const int digits = static_cast<int>(contact.size());
    if (digits < 11) return stringWithFormat(kShortPhoneText, digits);
    if (digits > 11) return stringWithFormat(kLongPhoneText, digits);
    if (!inviteIsPhone(contact)) return std::string(kBadPhoneText);
    return std::nullopt;
  }
  if (!inviteIsMail(contact)) return std::string(kBadMailText);
  return std::nullopt;
}

std::string InviteSelection::typedContact(const std::string& typed) { return Strings::trimSpacesAndTabs(typed); }

std::shared_ptr<PersonInfo> InviteSelection::typedEntry(const std::string& name, const std::string& typed) {
  const std::string contact = typedContact(typed);
  auto person = std::make_shared<PersonInfo>();
  person->name = Strings::prefixUtf16(Strings::trimSpacesAndTabs(name), kNameLimit);
  if (inviteAllDigits(contact)) {
    person->addPersonType = PersonInfo::kTypedPhone;
    person->mphone = contact;
  } else {
    person->addPersonType = PersonInfo::kTypedEmail;
    person->email = contact;
  }
  // The contact doubles as the id, giving a typed entry something to be compared by. Nothing is
  // validated here; contactRefusal does that separately.
  person->uid = contact;
  return person;
}

std::shared_ptr<PersonInfo> InviteSelection::postedPerson(const Json& posted) {
  // Content of another type, or without an object inside, yields null, which addEntry ignores.
  if (!posted.is_object() || DictionaryValues::integer(posted, "type") != 1) return nullptr;
  const Json* found = DictionaryValues::member(posted, "object");
  if (!found || !found->is_object()) return nullptr;
  auto person = std::make_shared<PersonInfo>();
  person->addPersonType = PersonInfo::kUser;
  person->puid = DictionaryValues::text(*found, "puid");
  person->uid = DictionaryValues::text(*found, "uid");
  person->name = DictionaryValues::text(*found, "name");
  person->uname = DictionaryValues::text(*found, "uname");
  person->email = DictionaryValues::text(*found, "email");
  person->mphone = DictionaryValues::text(*found, "phone");
  return person;
}

std::map<std::string, std::string> InviteSelection::getParamPersonJsonString(const Persons& selection) {
  std::string uids, dids, items;
  const auto join = [](std::string& list, const std::string& value) {
    if (!list.empty()) list += ",";
    list += value;
  };
  for (const auto& person : selection) {
    if (!person) continue;
    switch (person->addPersonType) {
      case PersonInfo::kUser: join(uids, person->uid); break;
      case PersonInfo::kDepartment: join(dids, person->uid); break;
      case PersonInfo::kTypedEmail:
      case PersonInfo::kTypedPhone:
      case PersonInfo::kAddressBookEntry: {
        // An address book entry is sent by phone when it has one and by mail otherwise; typed
        // entries follow their own type.
        const bool mail = person->addPersonType == PersonInfo::kTypedEmail ||
                          (person->addPersonType == PersonInfo::kAddressBookEntry && person->mphone.empty());
        join(items, "{\"data\":\"" + (mail ? person->email : person->mphone) + "\",\"name\":\"" +
                        inviteEscapedName(person->name) + "\"}");
        break;
      }
      default: break;
    }
  }
  // With no contacts, mpids is an empty string rather than "[]".
  return {{"uids", uids}, {"mpids", items.empty() ? std::string() : "[" + items + "]"}, {"dids", dids}};
}

Json InviteSelection::getParamClassMemberJsonString(const Persons& selection) {
  Json students = Json::array();
  for (const auto& person : selection) {
    // Entries without a puid are left out, which covers the typed contacts and departments created
    // in this class. The puid is what goes out under the key "uid".
    if (!person || person->puid.empty()) continue;
    students.push_back(Json{{"uid", person->puid},
                            {"uname", person->uname},
                            {"name", person->name},
                            {"email", person->email},
                            {"phone", person->mphone}});
  }
  return Json{{"userArray", students}};
}

// One switch decides which id identifies a person, so holdsUser and the adding methods compare the
// same field.
const std::string& InviteSelection::idOf(const PersonInfo& person) const {
  return byPassport_ ? person.puid : person.uid;
}

bool InviteSelection::holdsUser(const std::string& id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& p) { return p && p->addPersonType == PersonInfo::kUser && idOf(*p) == id; });
}

// The check runs against the growing list, so a user repeated within persons is added once. Front
// insertion reverses the order: A, B added to an empty list gives B, A.
void InviteSelection::addPersons(const Persons& persons) {
  for (const auto& person : persons)
    if (person && !holdsUser(idOf(*person))) entries_.insert(entries_.begin(), person);
}

void InviteSelection::addEntry(const std::shared_ptr<PersonInfo>& entry) {
  if (entry) entries_.insert(entries_.begin(), entry);
}

void InviteSelection::takeContactsChoice(const Persons& persons) {
  Persons users, book;
  for (const auto& person : persons) {
    if (!person) continue;
    if (person->addPersonType == PersonInfo::kUser) users.push_back(person);
    if (person->addPersonType == PersonInfo::kAddressBookEntry) book.push_back(person);
  }
  // The picker's whole choice: what it no longer holds leaves the selection.
  const auto prune = [this](const Persons& given, int64_t type) {
    // An empty part removes nothing, so a choice with address book entries alone keeps the users
    // already selected.
    if (given.empty()) return;
    std::erase_if(entries_, [&](const auto& p) { return p->addPersonType == type && !inviteHolds(given, p->uid, type); });
  };
  prune(users, PersonInfo::kUser);
  prune(book, PersonInfo::kAddressBookEntry);
  for (const auto* part : {&users, &book})
    for (const auto& person : *part) {
      const std::string& id = idOf(*person);
      // Users and address book entries are compared together. Since users are handled first, an
      // address book entry with the same id as a chosen user is not added.
      const bool held = std::any_of(entries_.begin(), entries_.end(), [&](const auto& p) {
        return (p->addPersonType == PersonInfo::kUser || p->addPersonType == PersonInfo::kAddressBookEntry) &&
               idOf(*p) == id;
      });
      if (!held) entries_.insert(entries_.begin(), person);
    }
}

void InviteSelection::mergeDepartments(const Departments& departments) {
  // Unlike the contacts choice, an empty department list removes every department entry.
  // Departments still chosen keep their existing entry and position, and their name and count are
  // not refreshed.
  std::erase_if(entries_, [&](const auto& p) {
    return p->addPersonType == PersonInfo::kDepartment &&
           std::none_of(departments.begin(), departments.end(),
                        [&p](const auto& d) { return d && d->departmentId == p->uid; });
  });
  for (const auto& department : departments) {
    if (!department || inviteHolds(entries_, department->departmentId, PersonInfo::kDepartment)) continue;
    auto entry = std::make_shared<PersonInfo>();
    entry->addPersonType = PersonInfo::kDepartment;
    entry->uid = department->departmentId;
    entry->name = department->departmentName;
    entry->custom = department->custom;
    entry->count = department->memberCount;
    entries_.insert(entries_.begin(), entry);
  }
}

// Returns the same person objects the selection holds, in list order, so changing one changes the
// selection too.
InviteSelection::Persons InviteSelection::users() const {
  Persons users;
  for (const auto& entry : entries_)
    if (entry->addPersonType == PersonInfo::kUser) users.push_back(entry);
  return users;
}

InviteSelection::Departments InviteSelection::departments() const {
  Departments departments;
  for (const auto& entry : entries_) {
    if (entry->addPersonType != PersonInfo::kDepartment) continue;
    // Builds new records by reversing the field mapping of mergeDepartments, so edits to them do
    // not reach the selection.
    auto department = std::make_shared<DepartmentInfo>();
    department->departmentId = entry->uid;
    department->departmentName = entry->name;
    department->custom = entry->custom;
    department->memberCount = entry->count;
    department->hasSelected = true;
    departments.push_back(department);
  }
  return departments;
}
