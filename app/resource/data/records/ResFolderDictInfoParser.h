#pragma once

#include <memory>

#include "platform/core/Json.h"

class ResFolderInfo;

// Builds market folders from the service's folder objects.
class ResFolderDictInfoParser {
 public:
  // Always a folder: "folderName", "id", "pid", "logopath", "hasSubItem",
  // "useClientTool" and "resurl" when the argument is an object, the created
  // values otherwise.
  static std::shared_ptr<ResFolderInfo> parserResFolderInfoInDictInfo(const Json& folder);
};
