#pragma once

#include <memory>

#include "app/group/data/records/GroupAuthority.h"
#include "app/group/data/records/OperationAuthority.h"
#include "platform/core/Json.h"

// What the current user may do in a group and with its topics, exactly as the
// service said: a right is allowed only when its value is 1. A new record holds
// both parts with every right 0; a part set to nullptr refuses all its tests.
class UserAuthority {
 public:
  std::shared_ptr<GroupAuthority> groupAuth = std::make_shared<GroupAuthority>();
  std::shared_ptr<OperationAuthority> operationAuth = std::make_shared<OperationAuthority>();

  // A new record from a rights object {"groupAuth": {...}, "operationAuth": {...}};
  // anything else (or a part that is not an object) leaves those rights at 0.
  static std::shared_ptr<UserAuthority> configUserAuthority(const Json& rights);

  bool canInviteMember() const;
  bool canDeleteMember() const;
  bool canAddManager() const;
  bool canSetTopTopic() const;
  bool canEditTopic() const;
  bool canDeleteTopic() const;
  bool canShowQRCode() const;
  bool canSetExpose() const;
  bool canSetVisibleState() const;
  bool canEditName() const;
  bool canDismissGroup() const;
  bool canJoinGroup() const;
  bool canQuitGroup() const;
  bool canGroupChat() const;
  bool canSendNotice() const;
};
