#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/CGGeometry.h"

class MemberInfo;
class UIButton;
class UIView;

// What a member row with these buttons asks and tells its owner; each answer is the
// one of an owner that does not give it.
class MemberRowDelegate {
 public:
  virtual ~MemberRowDelegate() = default;
  // 2 may appoint and remove managers, 1 may remove members, else no rights.
  virtual int64_t OPLevelForUser() { return 0; }
  virtual bool canShowEditStatus() { return true; }
  virtual bool canCloseEditStatu() { return true; }
  virtual void didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>&) {}
  virtual void didTriggerSetAdminEventInCellWithInfo(const std::shared_ptr<MemberInfo>&) {}
  virtual void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>&) {}
  virtual void didClickStarFlower(const std::shared_ptr<MemberInfo>&) {}
};

// The buttons behind a member row's left swipe, on the row's control panel: "删除"
// (70 points, red) and the manager button (85, orange, "设置管理员" or
// "取消管理员"), both at the right edge.
class MemberSwipeButtons {
 public:
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kSetAdminTitle = "设置管理员";
  static constexpr const char* kCancelAdminTitle = "取消管理员";
  static constexpr CGFloat kDeleteWidth = 70;
  static constexpr CGFloat kAdminWidth = 85;

  MemberSwipeButtons(UIView& controls, std::function<void()> onDelete, std::function<void()> onAdmin);

  // Lays the buttons out for the viewer's level (1 may remove, 2 may also give and
  // take the manager role) and answers the panel's x when open: 0, all hidden, for a
  // row that takes no action or a level below 1; "删除" at level 1 or with
  // `canDeleteMember`; the manager button at level 2, titled by `isManager`.
  CGFloat layout(bool actionable, int64_t level, bool canDeleteMember, bool isManager);

  UIButton& deleteButton() const { return *delete_; }
  UIButton& adminButton() const { return *admin_; }

 private:
  UIView& controls_;
  std::shared_ptr<UIButton> delete_;
  std::shared_ptr<UIButton> admin_;
};
