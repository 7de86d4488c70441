#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/group/home/GroupCell.h"
#include "app/group/home/GroupDataOrderViewController.h"
#include "app/group/home/GroupFolderCell.h"
#include "app/group/home/GroupFolderOrderViewController.h"
#include "app/group/home/GroupInFolderViewController.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

class GroupFolderInfo;
class GroupInfo;
class UIActivityIndicatorView;
class LoadView;
struct GroupAPIResult;
struct MyGroupRequest;

// The groups home. In its combined layout (`isFromNote`, every host's) the user's
// top-level folders and groups in the user's order; in the sectioned layout four
// sections (folders, the join-request row, top-level groups, recommended groups
// paged 25 at a time by pulling up). Every joined group carries its unread mark;
// the empty view, the reload view and the end-of-list footer. Loads run on a global
// queue and are applied on the main thread; a load started while another runs is
// dropped.
class MyGroupViewController : public QMViewController,
                              public UIMyTableViewDataSource,
                              public UIMyTableViewDelegate,
                              public GroupCellDelegate,
                              public GroupFolderCellDelegate,
                              public GroupInFolderViewDelegate,
                              public GroupDataOrderViewDelegate,
                              public GroupFolderOrderViewDelegate {
 public:
  using Entry = GroupOrFolder;
  static constexpr const char* kEmptyTitle = "亲，您还没有加入任何小组哦";
  static constexpr const char* kEmptySubtitle = "快去添加感兴趣的小组吧";
  static constexpr const char* kReloadTitle = "点击屏幕 重新加载";
  static constexpr const char* kEndOfListTitle = "亲，已经到底啦~(>_<)~~";
  static constexpr const char* kRecommendTitle = "推荐";
  static constexpr CGFloat kFolderRowHeight = 55;
  static constexpr CGFloat kGroupRowHeight = 65;
  static constexpr int64_t kRecommendPageSize = 25;
  // The sectioned layout's sections.
  enum Section : int64_t { kFolderSection = 0, kCheckSection = 1, kGroupSection = 2, kRecommendSection = 3 };

  explicit MyGroupViewController(const MyGroupRequest& request);
  ~MyGroupViewController() override;

  bool isFromNote() const { return isFromNote_; }
  bool isFromWeb() const { return isFromWeb_; }
  bool hideRecommend() const { return isFromNote_; }
  bool useNoteFileLayer() const { return isFromNote_; }

  // The combined-list load; with `writeBack` the device store's rows become the list.
  void refreshDataListInNote(bool writeBack);
  void refreshList() {
    if (isFromNote_) refreshDataListInNote(false);
  }
  // The sectioned layout's loads: the joined groups and folders; the joined lists
  // with the first recommended page; the next recommended page (a pull-up).
  void refreshJoinedGroupList(bool writeBack);
  void getGroupInfoFromServer(bool writeBack);
  void loadMoreRecommendGroups();
  const std::vector<std::shared_ptr<GroupInfo>>& recommendGroupArray() const { return recommendGroupArray_; }
  int64_t totalRecommendDataNum() const { return totalRecommendDataNum_; }
  bool isRefreshingRecommendGroup() const { return isRefreshingRecommendGroup_; }
  bool isLoadingData() const { return isLoadingData_; }
  // Rebuilds the top-level groups and the end-of-list footer.
  void resetCurGroupArrary();
  void reloadTableList();

  const std::vector<std::shared_ptr<GroupFolderInfo>>& folderArray() const { return folderArray_; }
  const std::vector<std::shared_ptr<GroupInfo>>& groupArray() const { return groupArray_; }
  const std::vector<std::shared_ptr<GroupInfo>>& groupCurArray() const { return groupCurArray_; }
  const std::vector<Entry>& listCurDataArray() const { return *listCurDataArray_; }
  // The list object itself, for the ordering screen, which reorders it in place.
  const std::shared_ptr<std::vector<Entry>>& sharedListCurDataArray() const { return listCurDataArray_; }
  // For the folder screen.
  std::vector<std::shared_ptr<GroupInfo>> arrDataInAllWithGroupFolderID(const std::string& folderId) const override;
  std::vector<std::shared_ptr<GroupFolderInfo>> folderListForGroupMoveToEvent() const override { return folderArray_; }
  void deleteGroupInfoInSqlite(const GroupInfo& group) override;
  void updateGroupInfoInSqlite(const GroupInfo& group) override;
  void updateGroupListSqlite(const std::vector<std::shared_ptr<GroupInfo>>& groups) override;
  void refreshGroupTabImage() override {}
  bool isRefreshingJoinedGroup() const { return isRefreshingJoinedGroup_; }
  // The ordering screens' answers: redisplay; take the folders' new order.
  void didtriggerOderChangedEvent() override { reloadTableList(); }
  void updateGroupFolderList(const std::vector<std::shared_ptr<GroupFolderInfo>>& folders) override;

  UITableView& tableView() const { return myTable_->tableView(); }
  UIMyTableView& listWidget() const { return *myTable_; }
  UIView& emptyView() const { return *emptyView_; }
  LoadView& reloadView() const { return *reloadView_; }
  UIView& endOfListView() const { return *endOfList_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The list.
  int64_t numberOfSetionsInMyTableView(UITableView&) override { return isFromNote_ ? 1 : 4; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  void TableViewDidScroll(UITableView&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { loadMoreRecommendGroups(); }
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;

  // The rows: one open row at a time.
  bool willShowOperateMenu(GroupCell& cell, const NSIndexPath& indexPath) override;
  void willHideOperateMenu(GroupCell& cell, const NSIndexPath& indexPath) override;
  bool canShowEditStatus() override;

 private:
  std::weak_ptr<MyGroupViewController> weakSelf();
  // Closes every open row; true when one was open.
  bool closeOpenRows();
  void applyCombinedList(const std::optional<GroupAPIResult>& result, bool writeBack);
  // The load a layout runs on appearance and from the reload view.
  void loadForLayout();
  // The spinner when nothing is listed yet, else the status bar's indicator; the
  // returned stop undoes what was started.
  std::function<void()> startIndicator(bool quiet);
  bool hasJoinedOrRecommended() const { return !groupArray_.empty() || !recommendGroupArray_.empty(); }
  void setPullUpByTotal();
  // When the lists are empty: the reload view if nothing came, the empty view if it did.
  void showEmptyState(bool came);
  std::shared_ptr<UITableViewCell> recommendedRow(UITableView& table, const GroupInfo& group);
  bool isFromNote_;
  bool isFromWeb_;
  bool isRefreshingJoinedGroup_ = false;
  bool isLoadingData_ = false;
  bool isRefreshingRecommendGroup_ = false;
  int64_t totalRecommendDataNum_ = 0;
  std::vector<std::shared_ptr<GroupInfo>> recommendGroupArray_;
  std::vector<std::shared_ptr<GroupFolderInfo>> folderArray_;
  std::vector<std::shared_ptr<GroupInfo>> groupArray_;
  std::vector<std::shared_ptr<GroupInfo>> groupCurArray_;
  std::shared_ptr<std::vector<Entry>> listCurDataArray_ = std::make_shared<std::vector<Entry>>();
  std::weak_ptr<GroupCell> showMenuGroupCell_;

  std::shared_ptr<UIMyTableView> myTable_;
  std::shared_ptr<UIView> endOfList_;
  std::shared_ptr<UIView> emptyView_;
  std::shared_ptr<LoadView> reloadView_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
