/*
 * Names the group in the arguments of the two QR code screens; without a group record, its keys
 * are left out, not sent empty.
 */
#include "app/group/data/records/GroupQRCodeRequests.h"

#include "app/group/data/records/GroupInfo.h"

Json GroupQRCodeRequest::toJson() const {
  Json arguments{{"controllerType", controllerType}};
  if (groupInfo) arguments["groupId"] = groupInfo->groupId;
  return arguments;
}

Json GroupQRCodeJoinRequest::toJson() const {
  Json arguments = Json::object();
  if (groupInfo) {
    arguments["groupId"] = groupInfo->groupId;
    arguments["groupName"] = groupInfo->groupName;
  }
  return arguments;
}
