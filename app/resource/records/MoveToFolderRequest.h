#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/resource/records/ResModel.h"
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
// other subsystems: the folder the new one goes into (-1 the top level), or the
// folder to rename, and the delegate told of the folder made or renamed.
struct CreateFolderRequest {
  static constexpr const char* kScreen = "CreateFolderViewController";

  int64_t resParentID = -1;
  std::weak_ptr<CreateFolderViewDelegate> delegate;
  // Renaming: the folder resource that gets the new name.
  std::shared_ptr<QMResInfo> resInfo;
  bool isEditeStatus = false;

  Json toJson() const { return {{"resParentID", resParentID}, {"isEditeStatus", isEditeStatus}}; }
};
