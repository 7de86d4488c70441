/*
 * Forwards the older read names to DictionaryValues and adds one write that fills in for missing
 * values.
 */
#include "platform/core/DictionaryCategories.h"

#include "platform/core/DictionaryValues.h"

std::optional<std::string> NSStringValueForKey(const Json& dictionary, const std::string& key) {
  return DictionaryValues::optionalText(dictionary, key);
}

std::optional<Json> NSNumberValueForKey(const Json& dictionary, const std::string& key) {
  return DictionaryValues::number(dictionary, key);
}

const Json* verifiedObjectForKey(const Json& dictionary, const std::string& key) {
  return DictionaryValues::present(dictionary, key);
}

void setNoNilObject(Json& dictionary, const std::optional<Json>& value, const std::string& key) {
  // A null dictionary becomes an object first; any other non-object is left unchanged and nothing
  // is stored. An existing value under the key is replaced.
  if (dictionary.is_null()) dictionary = Json::object();
  if (!dictionary.is_object()) return;
  dictionary[key] = value ? *value : Json("");
}
