#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// JSON values and dictionaries of the whole client. Keys keep the order in which
// they were inserted, which is the order a dictionary's members are read in.
using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects the reader accepts, as common JSON
// libraries do: everything that walks a value recurses once per level.
inline constexpr size_t kMaxJsonDepth = 512;

// Reads a JSON text the way the client reads service answers: bytes that are not
// valid UTF-8 become U+FFFD, only an object or an array is accepted at the top,
// and nothing nested deeper than kMaxJsonDepth. Nothing when the text does not
// parse. Never throws.
std::optional<Json> parseJsonLenient(std::string_view text);

// Writers: UTF-8 output (non-ASCII kept as it is), invalid UTF-8 inside strings
// replaced by U+FFFD. Never throw.
std::string jsonCompact(const Json& value);
std::string jsonPretty(const Json& value, int indent = 2);
