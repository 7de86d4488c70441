/*
 * Copies a folder object's name, ids and subscription count into a FolderInfor; the text variant
 * parses first and then goes through the object variant.
 */
#include "app/resource/data/records/QMFolderParser.h"

#include "app/resource/data/records/FolderInfor.h"
#include "platform/core/DictionaryValues.h"

std::shared_ptr<FolderInfor> QMFolderParser::parserFolderInfoInDictInfo(const Json& folder) {
  if (!folder.is_object()) return nullptr;
  auto info = std::make_shared<FolderInfor>();
  info->cfName = DictionaryValues::text(folder, "folderName");
  info->cfid = DictionaryValues::integer(folder, "cfid");
  info->parentFid = DictionaryValues::integer(folder, "pid");
  info->cfSubCount = DictionaryValues::integer(folder, "subsCount");
  return info;
}

std::shared_ptr<FolderInfor> QMFolderParser::parserFolderInfoInJsonInfo(const std::string& text) {
  // Text that does not parse gives nullptr here; parsed text that is no object, such as "[]",
  // gives it in the call.
  const auto json = parseJsonLenient(text);
  return json ? parserFolderInfoInDictInfo(*json) : nullptr;
}
