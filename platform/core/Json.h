#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// JSON values and dictionaries of the whole client. Keys keep the order in which
// they were inserted, which is the order a dictionary's members are read in.
using Json = nlohmann::ordered_json;

// The JSON type's own code is compiled once, in JsonTemplates.cpp, instead of in
// every translation unit that uses it (most of a build's time is code generation):
// these declarations keep its member functions, serializer, object map and array
// from being instantiated here. Only the conversions from and to other types (member
// templates) are still instantiated where they are used.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class nlohmann::detail::serializer<Json>;
extern template class nlohmann::detail::iter_impl<const Json>;
extern template class nlohmann::detail::json_ref<Json>;
extern template struct nlohmann::ordered_map<std::string, Json, std::less<>>;
extern template class std::vector<Json>;
// The reader behind Json::parse for texts held in a std::string, a std::string_view
// or a character pointer: about half a megabyte of code in every batch that parses.
namespace platform_core_json {
using StringAdapter = nlohmann::detail::iterator_input_adapter<std::string::const_iterator>;
using PointerAdapter = nlohmann::detail::iterator_input_adapter<const char*>;
}  // namespace platform_core_json
extern template class nlohmann::detail::lexer<Json, platform_core_json::StringAdapter>;
extern template class nlohmann::detail::parser<Json, platform_core_json::StringAdapter>;
extern template class nlohmann::detail::lexer<Json, platform_core_json::PointerAdapter>;
extern template class nlohmann::detail::parser<Json, platform_core_json::PointerAdapter>;
extern template class nlohmann::detail::json_sax_dom_parser<Json>;
extern template class nlohmann::detail::json_sax_dom_callback_parser<Json>;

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
