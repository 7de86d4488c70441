#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/forwarding/data/records/TransmitDestinationTypeModel.h"
#include "platform/core/Json.h"

class GroupInfo;

// What the destination picker tells its opener (the forwarding centre).
class TransmitViewControllerDelegate {
 public:
  virtual ~TransmitViewControllerDelegate() = default;
  // A chat was opened with the item: the recent destinations changed.
  virtual void refreshAllCellDataInTransmitViewController() {}
};

// Opens the destination picker for one kind of destination: the list operation
// and row content by name (from the kind's TransmitDestinationTypeModel), the
// forwarded item (a forwarding source), and how the picker came: `isJumpBack`
// when it took the centre's place on the stack, `tag` for the outcome broadcasts
// (none below 0). A folder picker (`isfromGroup`) shows the groups it is given.
struct TransmitViewRequest {
  static constexpr const char* kScreen = "TransmitViewController";

  std::string apiClassName;
  std::string apiFuntionName;
  TransmitDestinationTypeModel::Params paramsDic;
  std::string cellContainViewClassName;
  Json transmitedObject = Json::object();
  int64_t transmitDestinationType = 0;
  bool canTransmitToMultiDestination = false;
  std::weak_ptr<TransmitViewControllerDelegate> delegate;
  int64_t fromType = 1;
  bool isJumpBack = true;
  int64_t tag = -1;
  bool isfromGroup = false;
  std::vector<std::shared_ptr<GroupInfo>> isfromGroupArray;
  std::vector<std::shared_ptr<GroupInfo>> allGroupListArray;
  std::string folderName;

  // The picker of a destination kind.
  static TransmitViewRequest forType(const TransmitDestinationTypeModel& model, Json item) {
    TransmitViewRequest request;
    request.apiClassName = model.destinationTypeApiClassName;
    request.apiFuntionName = model.destinationTypeApiFuntionName;
    request.paramsDic = model.destinationTypeApiFuntionParamsDic;
    request.cellContainViewClassName = model.destinationTypeTableCellContainViewClassName;
    request.transmitDestinationType = model.destinationType;
    request.transmitedObject = std::move(item);
    return request;
  }

  Json toJson() const {
    Json params = Json::array();
    for (const auto& [name, value] : paramsDic) params.push_back(Json::array({name, value}));
    return Json{{"apiClassName", apiClassName},
                {"apiFuntionName", apiFuntionName},
                {"paramsDic", params},
                {"cellContainViewClassName", cellContainViewClassName},
                {"transmitedObject", transmitedObject},
                {"transmitDestinationType", transmitDestinationType},
                {"canTransmitToMultiDestination", canTransmitToMultiDestination},
                {"fromType", fromType},
                {"isJumpBack", isJumpBack},
                {"tag", tag},
                {"isfromGroup", isfromGroup}};
  }
};
