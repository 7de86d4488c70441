/*
 * Checks typed contact details and keeps the accepted ones as persons. `add` relies on
 * `verifyMailPhoneWithText` for the verdict, then uses the same all-digits test to choose between
 * phone and e-mail, so both agree on what an entry is.
 */
#include "app/messages/data/picker/ChatMemberEntries.h"

#include <algorithm>

#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "platform/core/Format.h"
#include "platform/core/Regex.h"

namespace {

// An empty text is not a number; without that test `all_of` would accept it.
bool entryAllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

ChatMemberEntries::Verdict ChatMemberEntries::verifyMailPhoneWithText(const std::string& text) {
  static const Regex mobile(ContactsAddressBook::kMobilePattern);
  static const Regex email(ContactsAddressBook::kEmailPattern);
  if (text.empty()) return {0, kEmptyEntryText};
  // Digits alone decide the branch: "12345" gives -2 with 5 in the alert, while "+12345" is
  // checked as an e-mail address.
  if (entryAllDigits(text)) {
    const int digits = static_cast<int>(text.size());
    if (digits < 11) return {-2, stringWithFormat(kShortPhoneFormat, digits)};
    if (digits > 11) return {-3, stringWithFormat(kLongPhoneFormat, digits)};
    // The length is settled first, so -1 is given to 11-digit numbers only.
    if (!mobile.matchesEntirely(text)) return {-1, kWrongPhoneText};
    return {1, ""};
  }
  if (!email.matchesEntirely(text)) return {2, kWrongEmailText};
  return {1, ""};
}

ChatMemberEntries::Verdict ChatMemberEntries::add(const std::string& text) {
  Verdict verdict = verifyMailPhoneWithText(text);
  if (verdict.result != 1) return verdict;
  auto person = std::make_shared<PersonInfo>();
  if (entryAllDigits(text)) {
    person->addPersonType = PersonInfo::kTypedPhone;
    person->mphone = text;
  } else {
    person->addPersonType = PersonInfo::kTypedEmail;
    person->email = text;
  }
  persons_.insert(persons_.begin(), person);
  return verdict;
}

bool ChatMemberEntries::remove(size_t index) {
  if (index >= persons_.size()) return false;
  persons_.erase(persons_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

std::string ChatMemberEntries::groupConfirmText() const {
  std::string names;
  for (size_t i = 0; i < persons_.size(); ++i) {
    // Reaching index 4 means a fifth entry exists: five entries show four labels and then "...",
    // while exactly four show no dots.
    if (i == 4) {
      names += "...";
      break;
    }
    const std::string label = !persons_[i]->mphone.empty() ? persons_[i]->mphone : persons_[i]->email;
    names += i == 0 ? label : "、" + label;
  }
  return stringWithFormat(kGroupChatFormat, names);
}
