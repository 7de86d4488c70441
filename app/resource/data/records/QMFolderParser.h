#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"

class FolderInfor;

// Builds user folders from the service's folder objects.
class QMFolderParser {
 public:
  // "folderName", "cfid", "pid" (the holder: a missing one reads 0) and
  // "subsCount"; nothing when the argument is no object.
  static std::shared_ptr<FolderInfor> parserFolderInfoInDictInfo(const Json& folder);
  // The same from a folder's JSON text (invalid UTF-8 tolerated).
  static std::shared_ptr<FolderInfor> parserFolderInfoInJsonInfo(const std::string& text);
};
