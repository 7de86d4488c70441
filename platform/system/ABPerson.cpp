/*
 * Gives a person one display name: the trimmed card name wins, and the separate name parts are
 * joined only when that is blank.
 */
#include "platform/system/ABPerson.h"

#include "platform/core/Strings.h"

namespace ab_person {

bool hasHan(const std::string& text) {
  for (const char16_t unit : Strings::toUtf16(text)) {
    // U+20000 arrives as the pair D840 DC00, so its first unit alone settles the match.
    if ((unit >= 0x3400 && unit <= 0x9FFF) || (unit >= 0xF900 && unit <= 0xFAFF) ||
        (unit >= 0xD840 && unit <= 0xD87F)) {  // lead surrogates of U+20000 to U+2FFFF
      return true;
    }
  }
  return false;
}

}  // namespace ab_person

std::optional<std::string> ABPerson::compositeName() const {
  const std::string display = Strings::trimWhitespace(formattedName);
  if (!display.empty()) return display;

  std::string name;
  if (ab_person::hasHan(firstName) || ab_person::hasHan(lastName)) {
    name = lastName + middleName + firstName;
  } else {
    for (const std::string* part : {&prefix, &firstName, &middleName, &lastName, &suffix}) {
      if (part->empty()) continue;
      // The blank goes in only between parts: "Ann", an empty middle name and "Lee" give "Ann
      // Lee".
      if (!name.empty()) name += ' ';
      name += *part;
    }
  }
  if (name.empty()) return std::nullopt;
  return name;
}
