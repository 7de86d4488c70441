#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/Json.h"

// Builds sources from the JSON object of a source resource, and names the
// category of a source by its site type.
class RssSiteDictInfoParser {
 public:
  static constexpr const char* kWebReadingCategory = "100000008";
  static constexpr const char* kNewspaperCategory = "100000005";
  static constexpr const char* kVideoCategory = "100000011";
  static constexpr const char* kAudioBookCategory = "100000012";

  // Each returns a new source, empty when item is not an object; jsonContent
  // holds the object written back as text.
  static std::shared_ptr<rssSiteInfo> parserRssSiteInfoInDictInfo(const Json& item);
  static std::shared_ptr<rssSiteInfo> parserRssNpInfoInDictInfo(const Json& item);
  static std::shared_ptr<rssSiteInfo> parserRssAudioInfoInDictInfo(const Json& item);
  static std::shared_ptr<rssSiteInfo> parserRssVideoInfoInDictInfo(const Json& item);

  // Category code and display name by site type: empty text for another type,
  // nothing for no source.
  static std::optional<std::string> cataIDStringOfRssSite(const rssSiteInfo* site);
  static std::optional<std::string> cataNameOfRssSite(const rssSiteInfo* site);
};
