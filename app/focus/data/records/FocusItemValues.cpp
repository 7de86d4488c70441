/*
 * Type-checked readers of single members, built on DictionaryValues::member, that give a neutral
 * result in place of an error.
 */
#include "app/focus/data/records/FocusItemValues.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace FocusItemValues {

const Json* object(const Json& item, const std::string& key) {
  const Json* member = DictionaryValues::member(item, key);
  return member && member->is_object() ? member : nullptr;
}

std::optional<std::string> jsonText(const Json& item, const std::string& key) {
  const Json* member = DictionaryValues::member(item, key);
  if (!member || !(member->is_array() || member->is_object() || member->is_string())) return std::nullopt;
  // A string gains quotes and escapes, so it parses back to the same string.
  return jsonCompact(*member);
}

double real(const Json& item, const std::string& key) {
  const Json* member = DictionaryValues::member(item, key);
  // A number sent as text, such as "12", gives 0.
  return member && member->is_number() ? member->get<double>() : 0;
}

}  // namespace FocusItemValues
