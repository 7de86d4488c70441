/*
 * Writes the plain values of each folder screen request as JSON; the weak data source and delegate
 * pointers are not part of it.
 */
#include "app/resource/data/records/FolderScreenRequests.h"

#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/ResFolderInfo.h"

Json MyResInFolderRequest::toJson() const {
  if (!folderInfo) return Json::object();
  return {{"cfid", folderInfo->cfid}, {"cfName", folderInfo->cfName}};
}

Json UserResInFolderRequest::toJson() const {
  Json arguments{{"showUserName", showUserName}, {"showUserUID", showUserUID}};
  // Without a folder the user's name and uid still go out, whereas the other two requests give an
  // empty object.
  if (folderInfo) {
    arguments["cfid"] = folderInfo->cfid;
    arguments["cfName"] = folderInfo->cfName;
  }
  return arguments;
}

Json UserRecoInFolderRequest::toJson() const {
  if (!resFolderInfor) return Json::object();
  return {{"resFolderInfor",
           {{"resUID", resFolderInfor->resUID}, {"resPID", resFolderInfor->resPID}, {"resName", resFolderInfor->resName}}}};
}
