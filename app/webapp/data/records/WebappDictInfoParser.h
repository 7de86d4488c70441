#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/core/Json.h"

// The one place where an app object of the apps server becomes a web-app record.
class WebappDictInfoParser {
 public:
  static constexpr const char* kFunctionLinkPrefix = "vesk://webapp_";

  // A new record, or nullptr when item is not an object or lacks a non-empty
  // "appid" or "aid".
  static std::shared_ptr<RssAppInfo> parserRssAppInfoInDictInfo(const Json& item);

  // The display name of a record's category, or nothing for an unknown code.
  static std::optional<std::string> cataNameOfRssAppInfo(const RssAppInfo& app);
  static std::optional<std::string> cataNameOfRssAppInfo(const std::string& cateIdStr);
};
