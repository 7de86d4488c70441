#pragma once

#include <cstdint>
#include <string>

#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// The video market (`cateType` 2) or the audio-book market (3); any other kind
// fetches nothing. Openers hand it over as {"cataName", "cateDescription", "cateType"}.
struct VideoCateRequest {
  static constexpr const char* kScreen = "VideoCateViewController";

  std::string cataName;
  std::string cateDescription;
  int32_t cateType = 0;

  Json toJson() const { return {{"cataName", cataName}, {"cateDescription", cateDescription}, {"cateType", cateType}}; }
  static VideoCateRequest fromJson(const Json& arguments) {
    using V = DictionaryValues;
    return {V::text(arguments, "cataName"), V::text(arguments, "cateDescription"),
            static_cast<int32_t>(V::integer(arguments, "cateType"))};
  }
};
