#include "platform/core/Json.h"

#include "platform/core/Strings.h"

std::optional<Json> parseJsonLenient(std::string_view text) {
  const std::string clean = Strings::sanitizeUtf8(text);
  Json value = Json::parse(clean, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded() || !(value.is_object() || value.is_array())) return std::nullopt;
  return value;
}

std::string jsonCompact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string jsonPretty(const Json& value, int indent) {
  return value.dump(indent < 0 ? 0 : indent, ' ', false, Json::error_handler_t::replace);
}
