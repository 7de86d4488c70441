#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/forwarding/data/records/TransmitDestination.h"

// One kind of destination the forwarding centre offers (notebooks, groups,
// chats), or one recently used destination of that kind: its name and icon, the
// list operation that fetches the user's destinations of the kind (named by
// class and operation, with its arguments in order) and the row content that
// draws one destination.
class TransmitDestinationTypeModel {
 public:
  static constexpr int64_t kNotebooks = 1;
  static constexpr int64_t kGroups = 2;
  static constexpr int64_t kChats = 4;

  // The operation's arguments by name, in the order of its parameters.
  using Params = std::vector<std::pair<std::string, std::string>>;

  int64_t destinationType = 0;
  std::string destinationTypeName;
  std::string destinationTypeImageName;
  std::string destinationTypeApiClassName;
  std::string destinationTypeApiFuntionName;
  Params destinationTypeApiFuntionParamsDic;
  std::string destinationTypeTableCellContainViewClassName;
  TransmitDestination destinationObject;
  std::string destinationName;

  static std::shared_ptr<TransmitDestinationTypeModel> configDestinationTypeModel(
      int64_t type, std::string name, std::string imageName, std::string apiClassName, std::string apiFunctionName,
      Params params, std::string containViewClassName, TransmitDestination object = {}, std::string destinationName = "");

  // The three kinds as the centre describes them, for the user and unit given.
  static std::shared_ptr<TransmitDestinationTypeModel> notebooks(const std::string& uid);
  static std::shared_ptr<TransmitDestinationTypeModel> groups(const std::string& uid, const std::string& fid);
  static std::shared_ptr<TransmitDestinationTypeModel> chats(const std::string& uid);
};
