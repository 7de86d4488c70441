#include "app/group/data/records/GroupQRCodeRequests.h"

#include "app/group/data/records/GroupInfo.h"

Json GroupQRCodeJoinRequest::toJson() const {
  Json arguments = Json::object();
  if (groupInfo) {
    arguments["groupId"] = groupInfo->groupId;
    arguments["groupName"] = groupInfo->groupName;
  }
  return arguments;
}
