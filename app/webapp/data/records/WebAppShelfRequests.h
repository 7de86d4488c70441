#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The web-app shelf of one kind (`WebAppShelfViewController`): its bar's title and
// the kind of apps it lists. `--open-screen` hands the same fields over as JSON.
struct WebAppShelfRequest {
  static constexpr const char* kScreen = "WebAppShelfViewController";
  std::string toolbarTitle;
  int64_t appType = 0;
  std::vector<std::string> faults;

  Json toJson() const { return Json{{"toolbarTitle", toolbarTitle}, {"appType", appType}}; }
  static WebAppShelfRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    WebAppShelfRequest request;
    request.toolbarTitle = fields.optionalText("toolbarTitle");
    request.appType = fields.optionalInteger("appType");
    request.faults = fields.finish();
    return request;
  }
};

// The app market of one kind (`AppMarketViewController`): its bar's title and the
// kind of apps on offer (0 all, 1 the apps, 3 the other web apps).
struct AppMarketRequest {
  static constexpr const char* kScreen = "AppMarketViewController";
  std::string toolbarTitle;
  int64_t webAppType = 0;
  std::vector<std::string> faults;

  Json toJson() const { return Json{{"toolbarTitle", toolbarTitle}, {"webAppType", webAppType}}; }
  static AppMarketRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    AppMarketRequest request;
    request.toolbarTitle = fields.optionalText("toolbarTitle");
    request.webAppType = fields.optionalInteger("webAppType");
    request.faults = fields.finish();
    return request;
  }
};
