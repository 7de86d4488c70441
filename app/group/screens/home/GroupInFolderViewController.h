#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/home/GroupCell.h"
#include "app/group/screens/home/GroupDataOrderViewController.h"
#include "app/group/screens/home/GroupMoveToFolderViewController.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

class DispatchQueue;
class GroupFolderInfo;
class GroupInfo;
class MessageCenterView;
class ToolbarWithTitle;
class UIButton;

// What the folder screen asks of the groups home, which holds every joined group.
class GroupInFolderViewDelegate {
 public:
  virtual ~GroupInFolderViewDelegate() = default;
  virtual std::vector<std::shared_ptr<GroupInfo>> arrDataInAllWithGroupFolderID(const std::string& folderId) const = 0;
  virtual std::vector<std::shared_ptr<GroupFolderInfo>> folderListForGroupMoveToEvent() const = 0;
  virtual void deleteGroupInfoInSqlite(const GroupInfo& group) = 0;
  virtual void updateGroupInfoInSqlite(const GroupInfo& group) = 0;
  virtual void updateGroupListSqlite(const std::vector<std::shared_ptr<GroupInfo>>& groups) = 0;
  virtual void refreshGroupTabImage() = 0;
};

// The groups the user filed in one folder, taken from the home at the first
// appearance: the same records, so a change here shows in the home at once. A tap
// opens a group's page; quit and dismiss take the row out at once and put it back
// at its index when the service refuses or does not answer. A move goes through
// the folder picker and waits for the service; in the note-file layout a long
// press orders the folder's groups.
class GroupInFolderViewController : public QMViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    public GroupCellDelegate,
                                    public UIAlertViewDelegate,
                                    public GroupMoveToFolderViewDataSource,
                                    public GroupMoveToFolderViewDelegate,
                                    public GroupDataOrderViewDelegate {
 public:
  static constexpr const char* kEmptyText = "亲，文件夹还没有内容哦";
  static constexpr const char* kQuitQuestion = "真的要退出小组吗(>﹏<)";
  static constexpr const char* kDismissQuestion = "真的要解散小组吗(>﹏<)";
  static constexpr const char* kNoReplyText = "解析返回状态码失败!";
  static constexpr CGFloat kRowHeight = 65;

  GroupInFolderViewController(std::shared_ptr<GroupFolderInfo> folder, bool useNoteFileLayer);
  ~GroupInFolderViewController() override;

  void setDelegate(std::weak_ptr<GroupInFolderViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<GroupFolderInfo>& groupFolderInfo() const { return folder_; }
  const std::vector<std::shared_ptr<GroupInfo>>& groups() const { return groups_; }
  bool useNoteFileLayer() const { return useNoteFileLayer_; }
  bool isLeaving() const { return pendingLeaves_ > 0; }
  bool isMoving() const { return moving_; }

  UITableView& tableView() const { return *table_; }
  UIView& emptyView() const { return *emptyView_; }
  MessageCenterView& messageView() const { return *messageView_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  void scrollViewWillBeginDragging(UIScrollView&) override;

  bool willShowOperateMenu(GroupCell& cell, const NSIndexPath& indexPath) override;
  void willHideOperateMenu(GroupCell& cell, const NSIndexPath& indexPath) override;
  void exitActionInGroupCell(GroupCell& cell, const NSIndexPath& indexPath) override;
  void dismissActionInGroupCell(GroupCell& cell, const NSIndexPath& indexPath) override;
  void moveActionInGroupCell(GroupCell& cell, const NSIndexPath& indexPath) override;
  void didLongPressGestureRecognizedInGroupCell() override;

  // The picker's folders are the home's.
  std::vector<std::shared_ptr<GroupFolderInfo>> folderListForGroupMoveToEvent() const override;
  void didTriggerMoveEventWithParentFid(GroupMoveToFolderViewController& picker, int64_t parentFid) override;
  void didtriggerOderChangedEvent() override;

  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::weak_ptr<GroupInFolderViewController> weakSelf();
  void askToLeave(const NSIndexPath& indexPath, const char* question);
  void leaveGroupAt(size_t index);
  void moveGroup(const std::shared_ptr<GroupInfo>& group, const std::string& folderId);
  void showMessage(const std::string& text);
  void redraw();

  std::shared_ptr<GroupFolderInfo> folder_;
  bool useNoteFileLayer_;
  std::weak_ptr<GroupInFolderViewDelegate> delegate_;
  std::vector<std::shared_ptr<GroupInfo>> groups_;
  std::weak_ptr<GroupCell> openRow_;
  bool firstAppearance_ = true;
  int pendingLeaves_ = 0;
  bool moving_ = false;
  // The list the ordering screen works on while it is open.
  std::shared_ptr<GroupDataOrderViewController::List> orderList_;
  size_t alertRow_ = 0;
  std::shared_ptr<DispatchQueue> operationQueue_;

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIView> emptyView_;
  std::shared_ptr<MessageCenterView> messageView_;
};
