#pragma once

#include <cstdint>

#include "app/group/screens/home/GroupDetailInfoViewController.h"

// The details of a group just created, in the creation form's place: the details
// screen with "确定" for the way on to the group's page, only the name and invite-code
// rows, "添加成员" below them, and members listed at once only for a department's
// group (`fromType` 1).
class CreateGroupDetailViewController : public GroupDetailInfoViewController {
 public:
  static constexpr const char* kScreen = "CreateGroupDetailViewController";

  explicit CreateGroupDetailViewController(int64_t fromType) {
    newGroupMode_ = true;
    fromType_ = fromType;
  }

  int64_t fromType() const { return fromType_; }
  void togglTopicListViewWithGroupID() { openGroupPage(); }
};
