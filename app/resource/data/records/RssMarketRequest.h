#pragma once

#include <cstdint>
#include <string>

#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// The source market of a shelf kind (`mediaViewType` 1 newspapers, 4 web reading
// sources; any other fetches nothing) under `toolbarTitle`, with its "推荐" and "导航"
// channels, or the category channel alone (`isOnlyCategoryChannel`). Openers hand it
// over as {"toolbarTitle", "mediaViewType", "isOnlyCategoryChannel"}.
struct RssMarketRequest {
  static constexpr const char* kScreen = "RssMarketViewController";

  std::string toolbarTitle;
  int32_t mediaViewType = 0;
  bool isOnlyCategoryChannel = false;

  Json toJson() const {
    return {{"toolbarTitle", toolbarTitle}, {"mediaViewType", mediaViewType},
            {"isOnlyCategoryChannel", isOnlyCategoryChannel}};
  }
  static RssMarketRequest fromJson(const Json& arguments) {
    using V = DictionaryValues;
    return {V::text(arguments, "toolbarTitle"), static_cast<int32_t>(V::integer(arguments, "mediaViewType")),
            V::flag(arguments, "isOnlyCategoryChannel")};
  }
};
