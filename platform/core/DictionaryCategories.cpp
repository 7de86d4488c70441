#include "platform/core/DictionaryCategories.h"

#include "platform/core/JsonValues.h"
#include "platform/core/NumberFormatter.h"

namespace {

// A number read by the plain-style number formatter of the device's locale; whole
// values within 64 bits become integers.
std::optional<Json> dictionaryNumberFromText(const std::string& text) {
  const std::optional<double> value = NumberFormatter::numberFromString(text);
  if (!value) return std::nullopt;
  if (const std::optional<int64_t> whole = JsonValues::wholeInteger(*value)) return Json(*whole);
  return Json(*value);
}

}  // namespace

std::optional<std::string> NSStringValueForKey(const Json& dictionary, const std::string& key) {
  const Json* value = JsonValues::member(dictionary, key);
  return value ? JsonValues::text(*value) : std::nullopt;
}

std::optional<Json> NSNumberValueForKey(const Json& dictionary, const std::string& key) {
  const Json* value = JsonValues::member(dictionary, key);
  if (!value) return std::nullopt;
  if (value->is_number()) return *value;
  if (value->is_boolean()) return Json(value->get<bool>() ? 1 : 0);
  if (value->is_string()) return dictionaryNumberFromText(value->get_ref<const std::string&>());
  return std::nullopt;
}

const Json* verifiedObjectForKey(const Json& dictionary, const std::string& key) {
  const Json* value = JsonValues::member(dictionary, key);
  return value && !value->is_null() ? value : nullptr;
}

void setNoNilObject(Json& dictionary, const std::optional<Json>& value, const std::string& key) {
  if (dictionary.is_null()) dictionary = Json::object();
  if (!dictionary.is_object()) return;
  dictionary[key] = value ? *value : Json("");
}
