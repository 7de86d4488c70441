#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/home/GroupCell.h"
#include "app/group/screens/home/GroupDataOrderViewController.h"
#include "app/group/screens/home/GroupFolderCell.h"
#include "app/group/screens/home/GroupFolderOrderViewController.h"
#include "app/group/screens/home/GroupInFolderViewController.h"
#include "app/group/screens/home/GroupMoveToFolderViewController.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIAlertView.h"

class MyGroupLists;
class UIMyTableView;
class UIViewController;

// What the rows of the groups home do: one open row at a time; pinning and
// unpinning a top-level group (shown at once, undone when the service refuses);
// quitting or dismissing, asked first (the row goes at once and comes back when the
// service refuses or does not answer); moving a group to a folder; a folder's tap,
// edit, delete and long press; the folder screen, and the ordering screens of the
// rows and of the folders. The home owns it and hears from it through the host.
class MyGroupRowActions : public GroupCellDelegate,
                          public GroupFolderCellDelegate,
                          public GroupInFolderViewDelegate,
                          public GroupDataOrderViewDelegate,
                          public GroupFolderOrderViewDelegate,
                          public GroupMoveToFolderViewDelegate,
                          public GroupMoveToFolderViewDataSource,
                          public UIAlertViewDelegate,
                          public std::enable_shared_from_this<MyGroupRowActions> {
 public:
  static constexpr const char* kQuitQuestion = "真的要退出小组吗(>﹏<)";
  static constexpr const char* kDismissQuestion = "真的要解散小组吗(>﹏<)";
  // The sectioned layout's top-level groups.
  static constexpr int64_t kGroupSection = 2;

  struct Host {
    // The home: pages are pushed over it, and it takes no input while a move is out.
    std::weak_ptr<UIViewController> screen;
    std::weak_ptr<UIMyTableView> table;
    std::shared_ptr<MyGroupLists> lists;
    // The combined layout (`isFromNote`): one list of folders and groups, no pinning.
    bool combined = false;
    std::function<void(const std::string& text)> hint;
    // The rows again from the lists, the top level rebuilt.
    std::function<void()> relist;
    // A top-level group went to the end of the list (the end-of-list footer).
    std::function<void()> appended;
    // Leaving and deleting go out one after another, with the joins.
    std::shared_ptr<DispatchQueue> queue;
  };

  explicit MyGroupRowActions(Host host) : host_(std::move(host)) {}

  // Closes every open row; true when one was open.
  bool closeOpenRows();
  // The ordering screen reorders the combined layout's rows in place.
  void openOrdering();

  // The group rows.
  bool willShowOperateMenu(GroupCell& cell, const NSIndexPath& indexPath) override;
  void willHideOperateMenu(GroupCell&, const NSIndexPath&) override {}
  void topActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override { pinAt(indexPath, true); }
  void cancelTopActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override { pinAt(indexPath, false); }
  void exitActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override { askToLeave(indexPath, false); }
  void dismissActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override { askToLeave(indexPath, true); }
  void moveActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override;
  void didLongPressGestureRecognizedInGroupCell() override;
  // The folder rows.
  bool canShowEditStatus() override { return !closeOpenRows(); }
  void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& folder) override;
  void didTriggerEditFolderEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& folder) override;
  void didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& folder) override;
  void didLongPressGestureRecognizedInGroupFolderCellInfo(const std::shared_ptr<GroupFolderInfo>& folder) override;
  // The move screen.
  void didTriggerMoveEventWithParentFid(GroupMoveToFolderViewController& picker, int64_t parentFid) override;
  std::vector<std::shared_ptr<GroupFolderInfo>> folderListForGroupMoveToEvent() const override;
  // The folder screen.
  std::vector<std::shared_ptr<GroupInfo>> arrDataInAllWithGroupFolderID(const std::string& folderId) const override;
  void deleteGroupInfoInSqlite(const GroupInfo& group) override;
  void updateGroupInfoInSqlite(const GroupInfo& group) override;
  void updateGroupListSqlite(const std::vector<std::shared_ptr<GroupInfo>>& groups) override;
  void refreshGroupTabImage() override {}
  // The ordering screens' answers: redisplay; take the folders' new order.
  void didtriggerOderChangedEvent() override { reloadRows(); }
  void updateGroupFolderList(const std::vector<std::shared_ptr<GroupFolderInfo>>& folders) override;
  // The quit or dismiss question.
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  GroupInFolderViewController* folderScreen() const { return folderScreen_.get(); }
  bool isMoving() const { return moving_; }

 private:
  void pinAt(const NSIndexPath& indexPath, bool pin);
  // Pins or unpins in the lists and shows it.
  void showPinned(const std::shared_ptr<GroupInfo>& group, bool pin);
  void sendPin(const std::shared_ptr<GroupInfo>& group, bool pin);
  void askToLeave(const NSIndexPath& indexPath, bool dismiss);
  void leaveGroupAt(size_t index);
  void reloadRows();
  void push(const std::shared_ptr<UIViewController>& screen) const;

  Host host_;
  size_t alertRow_ = 0;
  bool moving_ = false;
  std::shared_ptr<GroupInFolderViewController> folderScreen_;
  std::shared_ptr<DispatchQueue> pinQueue_ = DispatchQueue::serial("topOperationQueue");
};
