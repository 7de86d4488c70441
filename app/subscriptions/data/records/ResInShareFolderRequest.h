#pragma once

#include <memory>
#include <string>

#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMFolderParser.h"
#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// Opens a folder someone forwarded (`ResInShareFolderViewController`): the folder
// as its card carries it. A card holds the folder as JSON text ("cfid",
// "folderName", "pid", "subsCount"); `ofCard` reads it, and a card whose text is
// no folder gives a request without one (the screen shows its empty prompt).
struct ResInShareFolderRequest {
  static constexpr const char* kScreen = "ResInShareFolderViewController";

  std::shared_ptr<FolderInfor> folder;

  static ResInShareFolderRequest ofCard(const std::string& folderJson) {
    return ResInShareFolderRequest{QMFolderParser::parserFolderInfoInJsonInfo(folderJson)};
  }
  Json toJson() const {
    if (!folder) return Json::object();
    return Json{{"cfid", folder->cfid}, {"cfName", folder->cfName}};
  }
  // `--open-screen`: {"cfid" (required), "cfName"}; with a fault no folder.
  static ResInShareFolderRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    auto named = std::make_shared<FolderInfor>();
    named->cfid = fields.integer("cfid");
    named->cfName = fields.optionalText("cfName");
    if (!fields.logFaults()) return {};
    return ResInShareFolderRequest{std::move(named)};
  }
};
