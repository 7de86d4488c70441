#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/forwarding/data/records/TransmitDestination.h"
#include "app/forwarding/data/records/TransmitDestinationTypeModel.h"

class GroupFolderInfo;
class GroupInfo;

// What a list operation hands the destination picker, by the keys it reads:
// the shown list of groups and folders (`allDataList`), the folders and the flat
// group list of a group list, the notebooks, the chats. A list the operation did
// not give stays unset.
struct TransmitDestinationLists {
  std::optional<std::vector<TransmitDestination>> allDataList;
  std::optional<std::vector<std::shared_ptr<GroupFolderInfo>>> folderList;
  std::optional<std::vector<std::shared_ptr<GroupInfo>>> groupList;
  std::optional<std::vector<TransmitDestination>> noteBookList;
  std::optional<std::vector<TransmitDestination>> transmitInfoList;
};

// The destination kinds name their list operation by class and operation name;
// these names resolve here, in a fixed registry of the three operations the
// kinds use. An unknown name gives nothing.
class TransmitListRegistry {
 public:
  using Operation =
      std::function<std::optional<TransmitDestinationLists>(const TransmitDestinationTypeModel::Params& params)>;

  static const Operation* find(const std::string& className, const std::string& operationName);
  // Blocking: the operation's lists, nothing for an unknown name or a failed list.
  static std::optional<TransmitDestinationLists> call(const std::string& className, const std::string& operationName,
                                                      const TransmitDestinationTypeModel::Params& params);
};
