#pragma once

#include <optional>
#include <string>
#include <vector>

// One person of the address book, as its card holds it.
struct ABPerson {
  std::string formattedName;  // the card's display name (FN)
  std::string prefix;
  std::string firstName;
  std::string middleName;
  std::string lastName;
  std::string suffix;
  std::vector<std::string> phones;  // in card order
  std::vector<std::string> emails;  // in card order

  // The display name when the card has one; else the name parts: family name
  // first without blanks when the name is Chinese ("张" "三" -> "张三"), else
  // "prefix first middle last suffix" with blanks. Nothing without any name.
  std::optional<std::string> compositeName() const;
};
