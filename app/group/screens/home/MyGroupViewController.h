#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/GroupLeaving.h"
#include "app/group/screens/home/MyGroupJoining.h"
#include "app/group/data/MyGroupLists.h"
#include "app/group/screens/home/MyGroupMarketBar.h"
#include "app/group/screens/home/MyGroupRowActions.h"
#include "app/group/screens/home/MyGroupSearch.h"
#include "platform/core/DispatchQueue.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

class GroupFolderInfo;
class GroupCheckInfo;
class GroupInfo;
class UIActivityIndicatorView;
class UIButton;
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
  // The lists are loaded again when the login has been checked and when the app comes
  // back to the foreground.
  static constexpr const char* kAutoLoginThreadOver = "AutoLoginThreadOver";
  static constexpr const char* kSwitchToForeground = "SwitchToForeground";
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
  // The search band above the list and the search it lays over the home.
  MyGroupSearch& search() const { return *search_; }
  // Shown seven view heights down the list; a tap scrolls back to the top.
  UIButton& topButton() const { return *topButton_; }
  bool shouldDisplayTopButton() const { return shouldDisplayTopButton_; }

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
  // The lists loaded again as on an appearance (the login checked, back in the foreground).
  void reloadLists();
  std::weak_ptr<MyGroupViewController> weakSelf();
  void applyCombinedList(const std::optional<GroupAPIResult>& result, bool writeBack);
  // The spinner when nothing is listed yet, else the status bar's indicator; the
  // returned stop undoes what was started.
  std::function<void()> startIndicator(bool quiet);
  using GroupsRequest = std::function<std::optional<GroupAPIResult>(const std::string& uid, const std::string& fid)>;
  using GroupsAnswer = std::function<void(MyGroupViewController& home, const std::optional<GroupAPIResult>& result)>;
  // One request of the lists: the empty and reload views hidden, `busy` set while it
  // runs and the indicator on (`quiet`: the status bar's); `request(uid, fid)` on a
  // queue of `priority`, then `answered` once it stopped, when the user is still the
  // one who asked.
  void askGroups(bool MyGroupViewController::*busy, bool quiet, DispatchQueue::Priority priority,
                 GroupsRequest request, GroupsAnswer answered);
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
  bool shouldDisplayTopButton_ = false;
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
  std::shared_ptr<MyGroupSearch> search_;
  std::shared_ptr<UIButton> topButton_;
};
