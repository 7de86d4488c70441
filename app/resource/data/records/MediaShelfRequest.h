#pragma once

#include <cstdint>

#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// The media shelf of one kind: 1 newspapers, 2 videos, 3 audio books, 4 web
// reading sources, 5 journals (0 books, which lists nothing). The function links
// ("vesk://webapp_baozhi" …) hand it over as {"mediaViewType": n}.
struct MediaShelfRequest {
  static constexpr const char* kScreen = "MediaShelfViewController";
  int32_t mediaViewType = 0;
  Json toJson() const { return Json{{"mediaViewType", mediaViewType}}; }
  static MediaShelfRequest fromJson(const Json& arguments) {
    return {static_cast<int32_t>(DictionaryValues::integer(arguments, "mediaViewType"))};
  }
};
