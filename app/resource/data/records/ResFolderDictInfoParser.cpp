/*
 * Copies the known keys of one folder object into a new `ResFolderInfo` and keeps the whole object
 * with them as compact text.
 */
#include "app/resource/data/records/ResFolderDictInfoParser.h"

#include "app/resource/data/records/ResFolderInfo.h"
#include "platform/core/DictionaryValues.h"

std::shared_ptr<ResFolderInfo> ResFolderDictInfoParser::parserResFolderInfoInDictInfo(const Json& folder) {
  auto info = std::make_shared<ResFolderInfo>();
  if (!folder.is_object()) return info;
  info->resName = DictionaryValues::text(folder, "folderName");
  info->resUID = DictionaryValues::text(folder, "id");
  info->resPID = DictionaryValues::text(folder, "pid");
  info->resLogoURL = DictionaryValues::text(folder, "logopath");
  info->hasSubItem = DictionaryValues::flag(folder, "hasSubItem");
  info->toolbarType = DictionaryValues::integer(folder, "useClientTool");
  info->resURL = DictionaryValues::text(folder, "resurl");
  // Even `{}` gives non-empty text here, so an empty `resJsonContent` marks a folder built from
  // something else.
  info->resJsonContent = jsonCompact(folder);
  return info;
}
