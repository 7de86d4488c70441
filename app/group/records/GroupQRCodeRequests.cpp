#include "app/group/records/GroupQRCodeRequests.h"

#include "app/account/records/User_Infor.h"
#include "app/group/records/GroupInfo.h"

Json GroupQRCodeRequest::toJson() const {
  Json arguments{{"controllerType", controllerType}};
  if (groupInfo) arguments["groupId"] = groupInfo->groupId;
  if (userInfo) arguments["uid"] = userInfo->uuid;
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
