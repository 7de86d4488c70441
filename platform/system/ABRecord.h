#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/ABPerson.h"

// Reading persons of the address book by property.
using ABRecordRef = std::shared_ptr<const ABPerson>;

struct ABTextProperty {
  int id;
};
struct ABMultiValueProperty {
  int id;
};

inline constexpr ABTextProperty kABPersonFirstNameProperty{0};
inline constexpr ABTextProperty kABPersonLastNameProperty{1};
inline constexpr ABMultiValueProperty kABPersonPhoneProperty{3};
inline constexpr ABMultiValueProperty kABPersonEmailProperty{4};

// The person's display name (ABPerson::compositeName); nothing for no person.
std::optional<std::string> ABRecordCopyCompositeName(const ABRecordRef& person);
// The text of a name property; nothing when the person has none.
std::optional<std::string> ABRecordCopyValue(const ABRecordRef& person, ABTextProperty property);
// All values of a multi-value property, in the card's order; empty when none.
std::vector<std::string> ABRecordCopyValue(const ABRecordRef& person, ABMultiValueProperty property);
