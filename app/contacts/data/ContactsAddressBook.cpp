#include "app/contacts/data/ContactsAddressBook.h"

#include <future>

#include "app/contacts/data/records/PersonInfo.h"
#include "platform/core/Format.h"
#include "platform/core/Pinyin.h"
#include "platform/core/Regex.h"
#include "platform/core/Strings.h"
#include "platform/system/ABAddressBook.h"

namespace contacts_address_book_detail {

constexpr const char* kNoBreakSpace = "\xC2\xA0";

// The length of the UTF-8 sequence that starts with the byte.
size_t addressBookCharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The syllable of one character, "" when the converter gives it none.
std::string addressBookSyllable(const std::string& character) {
  if (character.size() < 2) return "";  // letters, digits and signs have no syllable
  std::string syllable = Pinyin::fromChinese(character);
  if (syllable == character) return "";
  std::string kept;
  for (size_t i = 0; i < syllable.size();) {
    const size_t length = addressBookCharLength(static_cast<unsigned char>(syllable[i]));
    const std::string piece = syllable.substr(i, length);
    if (piece != " ") kept += piece;
    i += length;
  }
  return kept;
}

}  // namespace contacts_address_book_detail

std::string ContactsAddressBook::cleanedPhone(const std::string& phone) {
  using contacts_address_book_detail::kNoBreakSpace;
  std::string cleaned = Strings::replaceAll(phone, "-", "");
  cleaned = Strings::replaceAll(cleaned, " ", "");
  cleaned = Strings::replaceAll(cleaned, std::string(kNoBreakSpace) + "(", "");
  cleaned = Strings::replaceAll(cleaned, std::string(")") + kNoBreakSpace, "");
  return Strings::replaceAll(cleaned, "+86", "");
}

std::string ContactsAddressBook::mobileOf(const std::vector<std::string>& phones) {
  static const Regex mobile(kMobilePattern);
  for (const auto& phone : phones) {
    const std::string cleaned = cleanedPhone(phone);
    if (mobile.matchesEntirely(cleaned)) return cleaned;
  }
  return "";
}

std::string ContactsAddressBook::emailOf(const std::vector<std::string>& addresses) {
  static const Regex email(kEmailPattern);
  for (const auto& address : addresses)
    if (email.matchesEntirely(address)) return address;
  return "";
}

ContactsAddressBook::Spelling ContactsAddressBook::spell(const std::string& name) {
  using namespace contacts_address_book_detail;
  Spelling spelling;
  for (size_t i = 0; i < name.size();) {
    const size_t length = addressBookCharLength(static_cast<unsigned char>(name[i]));
    const std::string syllable = Strings::lowercase(addressBookSyllable(name.substr(i, length)));
    if (!syllable.empty()) {
      spelling.pinyin += syllable;
      spelling.simPin += syllable.substr(0, addressBookCharLength(static_cast<unsigned char>(syllable[0])));
    }
    i += length;
  }
  if (spelling.pinyin.empty()) spelling.pinyin = "#";
  return spelling;
}

std::optional<ContactsAddressBook::Persons> ContactsAddressBook::readPersons() {
  auto book = ABAddressBookCreateWithOptions();
  if (!book) return std::nullopt;
  // The answer comes on a worker queue, so this wait ends on the main thread too.
  std::promise<bool> answer;
  auto granted = answer.get_future();
  ABAddressBookRequestAccessWithCompletion(book, [&answer](bool ok) { answer.set_value(ok); });
  if (!granted.get()) return std::nullopt;
  Persons persons;
  const auto people = ABAddressBookCopyArrayOfAllPeople(book);
  for (size_t k = 0; k < people.size(); ++k) {
    const auto& record = people[k];
    auto person = std::make_shared<PersonInfo>();
    person->addPersonType = PersonInfo::kAddressBookEntry;
    std::string name = ABRecordCopyCompositeName(record).value_or("");
    if (name.empty()) {
      name = ABRecordCopyValue(record, kABPersonFirstNameProperty).value_or("") +
             ABRecordCopyValue(record, kABPersonLastNameProperty).value_or("");
    }
    person->name = name;
    if (!name.empty()) {
      const Spelling spelling = spell(name);
      person->pinyin = spelling.pinyin;
      person->simPin = spelling.simPin;
    } else {
      person->pinyin = "#";
    }
    person->mphone = mobileOf(ABRecordCopyValue(record, kABPersonPhoneProperty));
    person->email = emailOf(ABRecordCopyValue(record, kABPersonEmailProperty));
    if (person->mphone.empty() && person->email.empty()) continue;
    person->uid = stringWithFormat("%ld", static_cast<long>(k));
    persons.push_back(std::move(person));
  }
  return persons;
}
