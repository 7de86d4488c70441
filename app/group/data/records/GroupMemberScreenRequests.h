#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// Opens "创建小组", the group creation form. The groups home's "新建小组" opens it
// plainly; a contacts department gives `fromType` 1 and its `deptIds`, which are sent
// only then.
struct CreateCircleRequest {
  static constexpr const char* kScreen = "CreateCircleViewController";

  int64_t fromType = 0;
  std::string deptIds;
  // What was wrong with the JSON it was read from ("--open-screen"); empty otherwise.
  std::vector<std::string> faults{};

  Json toJson() const { return {{"fromType", fromType}, {"deptIds", deptIds}}; }
  static CreateCircleRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    CreateCircleRequest request;
    request.fromType = fields.optionalInteger("fromType");
    request.deptIds = fields.optionalText("deptIds");
    request.faults = fields.finish();
    return request;
  }
};

// Opens "小组验证", the join-request inbox: from the groups home's summary row, the
// message centre's reminder row and a push of this kind (no fields).
struct GroupCheckListRequest {
  static constexpr const char* kScreen = "GroupCheckListViewController";

  Json toJson() const { return Json::object(); }
  static GroupCheckListRequest fromJson(const Json&) { return {}; }
};
