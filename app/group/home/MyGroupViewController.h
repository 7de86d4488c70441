#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/home/GroupLeaving.h"
#include "app/group/home/MyGroupJoining.h"
#include "app/group/home/MyGroupLists.h"
#include "app/group/home/MyGroupMarketBar.h"
#include "app/group/home/MyGroupRowActions.h"
#include "platform/core/DispatchQueue.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

class GroupFolderInfo;
class GroupCheckInfo;
class GroupInfo;
class UIActivityIndicatorView;
class LoadView;
class MessageCenterView;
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
                              public UIMyTableViewDelegate {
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
  static constexpr const char* kNoReplyText = GroupLeaving::kNoReplyText;
  static constexpr const char* kQuitQuestion = MyGroupRowActions::kQuitQuestion;
  static constexpr const char* kDismissQuestion = MyGroupRowActions::kDismissQuestion;
  static constexpr const char* kMyGroupsTitle = MyGroupMarketBar::kMyGroupsTitle;
  static constexpr const char* kMarketTitle = MyGroupMarketBar::kMarketTitle;
  static constexpr const char* kNewFolderTitle = MyGroupMarketBar::kNewFolderTitle;
  static constexpr const char* kNewGroupTitle = MyGroupMarketBar::kNewGroupTitle;
  static constexpr const char* kOrderTitle = MyGroupMarketBar::kOrderTitle;
  static constexpr const char* kAddGroupFinished = "AddGroupFinished";
  static constexpr const char* kEscapeGroupFinished = "EscapeGroupFinished";
  static constexpr const char* kFolderRenamed = "didUpdateNewFolder";
  static constexpr double kMessageSeconds = 1;
  // The sectioned layout's sections.
  enum Section : int64_t { kFolderSection = 0, kCheckSection = 1, kGroupSection = MyGroupRowActions::kGroupSection, kRecommendSection = 3 };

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
  bool isRefreshingRecommendGroup() const { return isRefreshingRecommendGroup_; }
  bool isLoadingData() const { return isLoadingData_; }
  bool isRefreshingJoinedGroup() const { return isRefreshingJoinedGroup_; }
  // Rebuilds the top-level groups and the end-of-list footer.
  void resetCurGroupArrary();
  void reloadTableList();

  // What the home lists, and its parts: the rows' actions, the web host's bar with
  // the market and the pop menu, the joining of recommended groups.
  const MyGroupLists& lists() const { return *lists_; }
  MyGroupRowActions& rows() const { return *rows_; }
  MyGroupMarketBar& bar() const { return *bar_; }
  MyGroupJoining& joining() const { return *joining_; }

  UITableView& tableView() const { return myTable_->tableView(); }
  UIMyTableView& listWidget() const { return *myTable_; }
  UIView& emptyView() const { return *emptyView_; }
  LoadView& reloadView() const { return *reloadView_; }
  UIView& endOfListView() const { return *endOfList_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  MessageCenterView& messageBox() const { return *messageBox_; }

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
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  void TableViewWillBeginDragging(UITableView&) override { rows_->closeOpenRows(); }
  // Opens a group from the lists: its mark cleared, its page, its row written to the store.
  void openGroup(const std::shared_ptr<GroupInfo>& group);

 private:
  void makeParts();
  void showMessage(const std::string& text);
  // A top-level group went to the end of the list.
  void footerAfterAppend();
  // A login change: a logged-in user's lists are loaded anew, a logout empties them.
  void userDidChanged();
  void folderRenamed(const NSNotification& notification);
  std::weak_ptr<MyGroupViewController> weakSelf();
  void applyCombinedList(const std::optional<GroupAPIResult>& result, bool writeBack);
  // The spinner when nothing is listed yet, else the status bar's indicator; the
  // returned stop undoes what was started.
  std::function<void()> startIndicator(bool quiet);
  void setPullUpByTotal();
  // When the lists are empty: the reload view if nothing came, the empty view if it did.
  void showEmptyState(bool came);
  std::shared_ptr<UITableViewCell> recommendedRow(UITableView& table, const GroupInfo& group, int64_t row);
  // The join-request summary row: shown while the service tells of a request.
  void refreshGroupCheckMask();
  bool isFromNote_;
  bool isFromWeb_;
  bool isRefreshingGroupCheckMask_ = false;
  bool isRefreshingJoinedGroup_ = false;
  bool isLoadingData_ = false;
  bool isRefreshingRecommendGroup_ = false;
  std::shared_ptr<MyGroupLists> lists_ = std::make_shared<MyGroupLists>();
  // Leaving, deleting and joining go out one after another.
  std::shared_ptr<DispatchQueue> groupOperationQueue_ = DispatchQueue::serial("groupOperationQueue");
  std::shared_ptr<MyGroupRowActions> rows_;
  std::shared_ptr<MyGroupMarketBar> bar_;
  std::shared_ptr<MyGroupJoining> joining_;
  std::shared_ptr<MessageCenterView> messageBox_;

  std::shared_ptr<UIMyTableView> myTable_;
  std::shared_ptr<UIView> endOfList_;
  std::shared_ptr<UIView> emptyView_;
  std::shared_ptr<LoadView> reloadView_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};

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
  bool needShowGroupCheckMaskCell() const { return needShowGroupCheckMaskCell_; }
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
  void topActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override;
  void cancelTopActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override;
  void exitActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override { askToLeave(indexPath, false); }
  void dismissActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override { askToLeave(indexPath, true); }
  void moveActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override;
  void didLongPressGestureRecognizedInGroupCell() override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  void TableViewWillBeginDragging(UITableView&) override { closeOpenRows(); }
  // The folder rows.
  void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& folder) override;
  void didTriggerEditFolderEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& folder) override;
  void didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& folder) override;
  void didLongPressGestureRecognizedInGroupFolderCellInfo(const std::shared_ptr<GroupFolderInfo>& folder) override;
  // The move screen.
  void didTriggerMoveEventWithParentFid(GroupMoveToFolderViewController& picker, int64_t parentFid) override;
  // The quit or dismiss question.
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  // Joining from the recommendations, and the verification dialog.
  void didJoinCircleSelected(int64_t index) override;
  void cancelJoinGroupCheck(const std::string& message, const std::string& groupId) override;
  void confirmJoinGroupCheck(const std::string& message, const std::string& groupId) override;
  JoinGroupCheckView* checkView() const { return checkView_.get(); }
  // The market segment and the market's search.
  void segmentedControlDidChange(UISegmentedControl& control);
  void JoinCircleSearchBarDidTap() override;
  void didDismissSearchViewCompletion() override;
  void didToggleTopicListWith(const std::shared_ptr<GroupInfo>& group) override;
  JoinCircleCategoryViewController* market() const { return market_.get(); }
  SearchCircleView* marketSearch() const { return marketSearch_.get(); }
  ToolbarWithTitle* toolbar() const { return toolbar_.get(); }
  UISegmentedControl* segment() const { return segment_.get(); }
  UIButton* addButton() const { return addButton_.get(); }
  // The pop menu ("新建文件夹", "新建小组", "排序").
  void showOrHideSheetView();
  void setPopMenuViewShowRect(CGRect rect) { popMenuViewShowRect_ = rect; }
  PopMenuView* popMenu() const { return popMenu_.get(); }
  MessageCenterView& messageBox() const { return *messageBox_; }
  // Opens a group from the lists: its mark cleared, its page, its row written to the store.
  void openGroup(const std::shared_ptr<GroupInfo>& group);

 private:
  void buildToolbar();
  void showMessage(const std::string& text);
  void askToLeave(const NSIndexPath& indexPath, bool dismiss);
  void leaveGroupAt(size_t index);
  void putPinned(const std::shared_ptr<GroupInfo>& group);
  void putUnpinned(const std::shared_ptr<GroupInfo>& group);
  void footerAfterAppend();
  void syncTopLevelOrder();
  void sendPin(const std::shared_ptr<GroupInfo>& group, bool pin);
  void addJoinedGroup(const std::shared_ptr<GroupInfo>& group);
  void sendJoin(const std::shared_ptr<GroupInfo>& group);
  // A login change: a logged-in user's lists are loaded anew, a logout empties them.
  void userDidChanged();
  void joinedElsewhere(const NSNotification& notification);
  void folderRenamed(const NSNotification& notification);
  void popMenuChose(int64_t index);
  void openOrdering();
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
  std::shared_ptr<UITableViewCell> recommendedRow(UITableView& table, const GroupInfo& group, int64_t row);
  // The join-request summary row: shown while the service tells of a request.
  void refreshGroupCheckMask();
  bool isFromNote_;
  bool isFromWeb_;
  bool needShowGroupCheckMaskCell_ = false;
  bool isRefreshingGroupCheckMask_ = false;
  std::shared_ptr<GroupCheckInfo> lastestGroupCheckInfo_;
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
  std::shared_ptr<DispatchQueue> topOperationQueue_ = DispatchQueue::serial("topOperationQueue");
  std::shared_ptr<DispatchQueue> groupOperationQueue_ = DispatchQueue::serial("groupOperationQueue");
  size_t alertRow_ = 0;
  bool moving_ = false;
  std::shared_ptr<GroupInFolderViewController> folderScreen_;
  std::shared_ptr<GroupDataOrderViewController::List> orderList_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UISegmentedControl> segment_;
  std::shared_ptr<UIButton> addButton_, activityButton_;
  std::shared_ptr<JoinCircleCategoryViewController> market_;
  std::shared_ptr<SearchCircleView> marketSearch_;
  std::shared_ptr<JoinGroupCheckView> checkView_;
  std::shared_ptr<PopMenuView> popMenu_;
  std::shared_ptr<MessageCenterView> messageBox_;
  CGRect popMenuViewShowRect_ = CGRectZero;

  std::shared_ptr<UIMyTableView> myTable_;
  std::shared_ptr<UIView> endOfList_;
  std::shared_ptr<UIView> emptyView_;
  std::shared_ptr<LoadView> reloadView_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
