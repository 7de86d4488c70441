#pragma once

#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// "资源市场" or one of its folders (`MySubscribeMarket`): the bar's title and the
// folder whose level shows ("" for the top level). The home tab's page asks for it
// with the folder it stands on ("CLIENT_SUBSCRIPTION_MARKET": "folderId",
// "folderName", "hasSubItem", each optional), read by `fromJson`: a folder with
// items below it opens as its own level, anything else the top level.
struct MySubscribeMarketRequest {
  static constexpr const char* kScreen = "MySubscribeMarket";
  static constexpr const char* kTopTitle = "资源市场";

  std::string resTitle = kTopTitle;
  std::string resPID;
  std::vector<std::string> faults;

  Json toJson() const {
    Json arguments{{"resTitle", resTitle}};
    if (!resPID.empty()) arguments["resPID"] = resPID;
    return arguments;
  }
  static MySubscribeMarketRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    MySubscribeMarketRequest request;
    const std::string folderId = fields.optionalText("folderId");
    const std::string folderName = fields.optionalText("folderName");
    const bool hasSubItem = fields.optionalFlag("hasSubItem");
    if (!folderId.empty() && hasSubItem) {
      request.resTitle = folderName;
      request.resPID = folderId;
    }
    request.faults = fields.finish();
    return request;
  }
};
