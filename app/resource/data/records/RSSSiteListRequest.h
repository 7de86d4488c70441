#pragma once

#include <cstdint>
#include <string>

#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// The source list of one market category, one newspaper area or one search, by the
// category's kind (`cateType`: 0 web reading sources, 1 an area's newspapers, 2
// video series, 9 the newspaper search, 10 the audio-book search; any other lists
// nothing). Openers hand it over as {"cateType", "cataID", "cataName", "areaId",
// "areaName", "searchWords", "backButtontitle"}.
struct RSSSiteListRequest {
  static constexpr const char* kScreen = "RSSSiteListViewController";

  int32_t cateType = 0;
  std::string cataID;
  std::string cataName;
  std::string areaId;
  std::string areaName;
  std::string searchWords;
  std::string backButtontitle;

  Json toJson() const {
    return {{"cateType", cateType}, {"cataID", cataID},           {"cataName", cataName},
            {"areaId", areaId},     {"areaName", areaName},       {"searchWords", searchWords},
            {"backButtontitle", backButtontitle}};
  }
  static RSSSiteListRequest fromJson(const Json& arguments) {
    using V = DictionaryValues;
    return {static_cast<int32_t>(V::integer(arguments, "cateType")), V::text(arguments, "cataID"),
            V::text(arguments, "cataName"),   V::text(arguments, "areaId"), V::text(arguments, "areaName"),
            V::text(arguments, "searchWords"), V::text(arguments, "backButtontitle")};
  }
};
