#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

// Readings of the focus feeds' items beyond the tolerant dictionary access.
namespace FocusItemValues {

// The member when it is an object, else nullptr.
const Json* object(const Json& item, const std::string& key);
// The member as JSON text: a list or object written compactly, a text as a JSON
// string literal; nothing for null, a number, a flag or a missing member.
std::optional<std::string> jsonText(const Json& item, const std::string& key);
// The member as a real (0 when missing or no number).
double real(const Json& item, const std::string& key);

}  // namespace FocusItemValues
