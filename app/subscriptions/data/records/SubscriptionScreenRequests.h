#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/records/QMResInfo.h"
#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The publishing screen of one of the user's folders (`CreateResAreaViewController`):
// the folder as the shelf holds it. `--open-screen` hands over its "resUID"
// (required), "cateIdStr" and "resJsonContent", read with RequestFields.
struct CreateResAreaRequest {
  static constexpr const char* kScreen = "CreateResAreaViewController";

  std::shared_ptr<QMResInfo> folder;
  std::vector<std::string> faults;

  Json toJson() const {
    if (!folder) return Json::object();
    return Json{{"resUID", folder->resUID}, {"cateIdStr", folder->cateIdStr}, {"resJsonContent", folder->resJsonContent}};
  }
  static CreateResAreaRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    CreateResAreaRequest request;
    request.folder = std::make_shared<QMResInfo>();
    request.folder->resUID = fields.text("resUID");
    request.folder->cateIdStr = fields.optionalText("cateIdStr");
    request.folder->resJsonContent = fields.optionalText("resJsonContent");
    request.faults = fields.finish();
    return request;
  }
};

// The resources the user opened last (`MyResRecentlyViewController`).
struct MyResRecentlyRequest {
  static constexpr const char* kScreen = "MyResRecentlyViewController";
  Json toJson() const { return Json::object(); }
  static MyResRecentlyRequest fromJson(const Json&) { return {}; }
};
