#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/resource/data/records/ResModel.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

class MoveToFolderViewController;
class QMResInfo;

// Told of a subscription folder that was made or given a new name.
class CreateFolderViewDelegate {
 public:
  virtual ~CreateFolderViewDelegate() = default;
  virtual void didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>&) {}
  virtual void didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>&) {}
};

// The opener of the folder picker; every operation is optional. The new-folder
// screen's two reports are passed on unchanged.
class MoveToFolderViewDelegate : public CreateFolderViewDelegate {
 public:
  // The chosen folder (-1 the top level); the delegate reads the picker's
  // `dataInfo` and `eventType` and files the data.
  virtual void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&, int64_t) {}
  // The user left without choosing.
  virtual void moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&, const std::string&) {}
};

// What opens the folder picker (`MoveToFolderViewController`) for screens of other
// subsystems (made through `ScreenMakers::make(request)`): the data to file, the
// event type (0 moves subscribed resources, 1 picks the folder of a new
// subscription) and the delegate told of the choice.
struct MoveToFolderRequest {
  static constexpr const char* kScreen = "MoveToFolderViewController";

  // A resource, a list of resources, or for type 1 anything.
  using Data = std::variant<std::monostate, std::shared_ptr<QMResInfo>, std::vector<std::shared_ptr<QMResInfo>>,
                            ResModel>;
  Data dataInfo;
  int64_t eventType = 0;
  std::weak_ptr<MoveToFolderViewDelegate> delegate;

  Json toJson() const { return {{"eventType", eventType}}; }
};

// What opens the new-folder screen (`CreateFolderViewController`) for screens of
// other subsystems. A subscription folder (type 1): the folder the new one goes
// into (-1 the top level), or the folder to rename, and the delegate told of the
// folder made or renamed. A folder of groups (type 2, the groups home, also by
// name): the folder to rename (its id and name), told by notification.
struct CreateFolderRequest {
  static constexpr const char* kScreen = "CreateFolderViewController";
  static constexpr int64_t kSubscriptionFolder = 1;
  static constexpr int64_t kGroupFolder = 2;

  int64_t folderType = kSubscriptionFolder;
  int64_t resParentID = -1;
  std::weak_ptr<CreateFolderViewDelegate> delegate{};
  // Renaming: the folder resource that gets the new name.
  std::shared_ptr<QMResInfo> resInfo{};
  // Renaming a folder of groups.
  std::string groupFolderId{};
  std::string groupFolderName{};
  bool isEditeStatus = false;

  Json toJson() const {
    Json arguments{{"folderType", folderType}, {"resParentID", resParentID}, {"isEditeStatus", isEditeStatus}};
    if (folderType == kGroupFolder && isEditeStatus) {
      arguments["groupFolderId"] = groupFolderId;
      arguments["groupFolderName"] = groupFolderName;
    }
    return arguments;
  }
  static CreateFolderRequest fromJson(const Json& arguments) {
    CreateFolderRequest request;
    if (DictionaryValues::integer(arguments, "folderType") == kGroupFolder) request.folderType = kGroupFolder;
    if (arguments.is_object() && arguments.contains("resParentID"))
      request.resParentID = DictionaryValues::integer(arguments, "resParentID");
    request.isEditeStatus = DictionaryValues::flag(arguments, "isEditeStatus");
    request.groupFolderId = DictionaryValues::text(arguments, "groupFolderId");
    request.groupFolderName = DictionaryValues::text(arguments, "groupFolderName");
    return request;
  }
};
