// The one home of the JSON type's instantiations, declared `extern` in Json.h.
#include "platform/core/Json.h"

// Units that include Json.h emit no code of their own for the members declared extern there and
// rely on these definitions when linking. Keep the two lists the same: a declaration without its
// definition here can end in undefined symbols.
template class nlohmann::basic_json<nlohmann::ordered_map>;
template class nlohmann::detail::serializer<Json>;
template class nlohmann::detail::iter_impl<const Json>;
template class nlohmann::detail::json_ref<Json>;
template struct nlohmann::ordered_map<std::string, Json, std::less<>>;
template class std::vector<Json>;
template class nlohmann::detail::lexer<Json, platform_core_json::StringAdapter>;
template class nlohmann::detail::parser<Json, platform_core_json::StringAdapter>;
template class nlohmann::detail::lexer<Json, platform_core_json::PointerAdapter>;
template class nlohmann::detail::parser<Json, platform_core_json::PointerAdapter>;
template class nlohmann::detail::json_sax_dom_parser<Json>;
template class nlohmann::detail::json_sax_dom_callback_parser<Json>;
