#pragma once

#include <string>

#include "platform/core/Json.h"

// The projector's screens as other subsystems open them (`ScreenMakers`).

// The PC list for screen mirroring (task 0), which the web apps' "CLIENT_BEGIN_PROJECTOR" opens.
struct ProjectorSelectRequest {
  static constexpr const char* kScreen = "ProjectorSelectViewController";
  int projectorTask = 0;
  Json toJson() const { return Json{{"projectorTask", projectorTask}}; }
  static ProjectorSelectRequest fromJson(const Json& arguments) {
    ProjectorSelectRequest request;
    if (arguments.is_object() && arguments.contains("projectorTask") && arguments["projectorTask"].is_number_integer())
      request.projectorTask = arguments["projectorTask"].get<int>();
    return request;
  }
};

// The presentation remote on a downloaded file ("CLIENT_PROJECTOR_FILE").
struct ProjectorPPTRequest {
  static constexpr const char* kScreen = "ProjectorPPTViewController";
  std::string pptFilePath;
  Json toJson() const { return Json{{"pptFilePath", pptFilePath}}; }
  static ProjectorPPTRequest fromJson(const Json& arguments) {
    ProjectorPPTRequest request;
    if (arguments.is_object() && arguments.contains("pptFilePath") && arguments["pptFilePath"].is_string())
      request.pptFilePath = arguments["pptFilePath"].get<std::string>();
    return request;
  }
};
