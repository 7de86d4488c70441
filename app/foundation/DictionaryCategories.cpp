/*
 * Reads JSON dictionaries tolerantly, so that a number sent as text, or a text sent as a number,
 * still arrives in the wanted form. The readers go through member, which gives nullptr for a
 * missing key and for a value that is no dictionary. The returned pointers lead into the caller's
 * dictionary and last no longer than that entry.
 */
#include "app/foundation/DictionaryCategories.h"

#include <cmath>

#include "platform/core/NumberFormatter.h"
#include "platform/core/Strings.h"

namespace {

const Json* member(const Json& dictionary, const std::string& key) {
  if (!dictionary.is_object()) return nullptr;
  auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : &*found;
}

// The platform's text of a number: "12", "2.5", "3" for 3.0, "1" for true.
std::string numberText(const Json& number) {
  // Booleans come first because they are no numbers to the JSON type, and get<double> below
  // expects a number.
  if (number.is_boolean()) return number.get<bool>() ? "1" : "0";
  if (number.is_number_integer()) return number.dump();
  return Strings::numberDescription(number.get<double>());
}

// A number read by the plain-style number formatter of the device's locale; whole
// values become integers.
std::optional<Json> numberFromText(const std::string& text) {
  const std::optional<double> value = NumberFormatter::numberFromString(text);
  if (!value) return std::nullopt;
  // The limit lies just under the 64-bit maximum of about 9.223e18, which keeps the cast defined.
  // So "12.0" can become the integer 12, while a value of 1e19 stays a double.
  if (*value == std::trunc(*value) && std::fabs(*value) < 9.2e18) {
    return Json(static_cast<int64_t>(*value));
  }
  return Json(*value);
}

}  // namespace

std::optional<std::string> NSStringValueForKey(const Json& dictionary, const std::string& key) {
  const Json* value = member(dictionary, key);
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number() || value->is_boolean()) return numberText(*value);
  return std::nullopt;
}

std::optional<Json> NSNumberValueForKey(const Json& dictionary, const std::string& key) {
  const Json* value = member(dictionary, key);
  if (!value) return std::nullopt;
  if (value->is_number()) return *value;
  if (value->is_boolean()) return Json(value->get<bool>() ? 1 : 0);
  if (value->is_string()) return numberFromText(value->get_ref<const std::string&>());
  return std::nullopt;
}

const Json* verifiedObjectForKey(const Json& dictionary, const std::string& key) {
  const Json* value = member(dictionary, key);
  // Treats an explicit JSON null like a missing key.
  return value && !value->is_null() ? value : nullptr;
}

void setNoNilObject(Json& dictionary, const std::optional<Json>& value, const std::string& key) {
  if (dictionary.is_null()) dictionary = Json::object();
  if (!dictionary.is_object()) return;
  // A missing value is stored as an empty text, so the key exists afterwards; a null held inside
  // the optional is stored as null.
  dictionary[key] = value ? *value : Json("");
}
