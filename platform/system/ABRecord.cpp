/*
 * Reads names, phones and emails from a person by property id, with an empty answer for a null
 * person or an id that matches nothing.
 */
#include "platform/system/ABRecord.h"

std::optional<std::string> ABRecordCopyCompositeName(const ABRecordRef& person) {
  if (!person) return std::nullopt;
  return person->compositeName();
}

std::optional<std::string> ABRecordCopyValue(const ABRecordRef& person, ABTextProperty property) {
  if (!person) return std::nullopt;
  const std::string* value = nullptr;
  if (property.id == kABPersonFirstNameProperty.id) value = &person->firstName;
  if (property.id == kABPersonLastNameProperty.id) value = &person->lastName;
  // An empty stored name counts as none, so a returned text has at least one character.
  if (!value || value->empty()) return std::nullopt;
  return *value;
}

std::vector<std::string> ABRecordCopyValue(const ABRecordRef& person, ABMultiValueProperty property) {
  if (!person) return {};
  if (property.id == kABPersonPhoneProperty.id) return person->phones;
  if (property.id == kABPersonEmailProperty.id) return person->emails;
  return {};
}
