#include "platform/core/DictionaryValues.h"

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

const Json* DictionaryValues::member(const Json& dictionary, std::string_view key) {
  return JsonValues::member(dictionary, key);
}

const Json* DictionaryValues::present(const Json& dictionary, std::string_view key) {
  const Json* value = member(dictionary, key);
  return value && !value->is_null() ? value : nullptr;
}

std::optional<std::string> DictionaryValues::optionalText(const Json& dictionary, std::string_view key) {
  const Json* value = member(dictionary, key);
  return value ? JsonValues::text(*value) : std::nullopt;
}

std::optional<Json> DictionaryValues::number(const Json& dictionary, std::string_view key) {
  const Json* value = member(dictionary, key);
  if (!value) return std::nullopt;
  if (value->is_number()) return *value;
  if (value->is_boolean()) return Json(value->get<bool>() ? 1 : 0);
  if (value->is_string()) return dictionaryNumberFromText(value->get_ref<const std::string&>());
  return std::nullopt;
}

std::string DictionaryValues::text(const Json& dictionary, std::string_view key) {
  return optionalText(dictionary, key).value_or("");
}

int64_t DictionaryValues::integer(const Json& dictionary, std::string_view key) {
  return JsonValues::integer(number(dictionary, key).value_or(Json()));
}

bool DictionaryValues::flag(const Json& dictionary, std::string_view key) {
  return JsonValues::flag(number(dictionary, key).value_or(Json()));
}

Json DictionaryValues::nonEmptyObject(const Json& dictionary, std::string_view key) {
  const Json* found = present(dictionary, key);
  if (!found || !found->is_object() || found->empty()) return nullptr;
  return *found;
}
