/*
 * A plain record that pairs a category's texts with a numeric cateType; a new record has empty
 * texts and kRss until its reader fills it in.
 */
#pragma once

#include <cstdint>
#include <string>

// One category of a source market.
class rssCatagoryInfo {
 public:
  // cateType
  static constexpr int32_t kRss = 0;
  static constexpr int32_t kAreaNewspapers = 1;
  static constexpr int32_t kVideo = 2;
  static constexpr int32_t kAudioBook = 3;
  static constexpr int32_t kApp = 4;
  static constexpr int32_t kNewspaperSearch = 9;
  static constexpr int32_t kAudioBookSearch = 10;

  std::string cataID;
  std::string cataName;
  std::string childUrl;
  std::string cataOrder;
  std::string cateDescription;
  std::string cataLogoUrl;
  int32_t cateType = kRss;
};
