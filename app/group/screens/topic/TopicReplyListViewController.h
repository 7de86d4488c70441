#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/topic/NewTopicReplyBar.h"
#include "app/group/screens/topic/ReplyPageFrame.h"
#include "app/group/data/TopicActions.h"
#include "app/group/screens/topic/TopicFloatingButtons.h"
#include "app/group/data/TopicPageLoading.h"
#include "app/group/data/TopicReplyList.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

struct GroupAPIResult;
class GroupInfo;
class MessageCenterView;
class MessageView;
class ReplyInfo;
class TopicInfo;
class TopicPageActions;
class TopicPageRows;
class TopicPageTitle;
class TopicPraiseBar;
class TopicReplyComposing;
class UserAuthority;
struct NSNotification;

// A topic's page: the topic (section 0) and its top-level replies with their
// sub-replies (section 1, ten a page, pulled up page by page) under the praise
// bar with the reply order, the bottom reply bar, and the way in at a given
// reply (its floor looked up first for "-100"). Loading runs group, floor,
// rights, topic, first reply page; only the last reply page asked for is merged,
// so a quick order switch never mixes two lists. Opened by name
// (`kScreen`) with the opening values as JSON; in code also with records.
// The page lays out, loads its reply pages and binds; its parts do the rest: the
// way in up to the topic (`loading()`), the rows' taps and the reply search
// (`rows()`), praise, pinning, deleting and friends (`actions()`), the reply
// composer (`composing()`), the praise bar (`praiseHeader()`) and the title bar
// (`title()`). The parts are made when the view loads.
class TopicReplyListViewController : public QMViewController,
                                     public UIMyTableViewDataSource,
                                     public UIMyTableViewDelegate {
 public:
  static constexpr const char* kScreen = "TopicReplyListViewController";
  static constexpr const char* kTopicCell = "TopicCell";
  static constexpr const char* kReplyCell = "ReplyCell";
  static constexpr const char* kDefaultTitle = "话题";
  static constexpr const char* kUserTitleFormat = "%@的话题";
  static constexpr const char* kNoteShareIcon = "note_shareTo.png";
  static constexpr const char* kLoadingText = TopicPageLoading::kLoadingText;
  static constexpr const char* kFailedText = TopicPageLoading::kFailedText;
  static constexpr const char* kNoMoreText = "没有更多评论了";
  static constexpr const char* kLoadAllTitle = "   之前的评论...";
  static constexpr const char* kSearchPlaceholder = "搜索";
  static constexpr const char* kLookupFloor = TopicPageLoading::kLookupFloor;
  static constexpr double kHintSeconds = 2;
  // Notifications.
  static constexpr const char* kUpdateTopicFinished = "UpdateTopicFinished";
  static constexpr const char* kUpdateReplyFinished = "UpdateReplyFinished";
  static constexpr const char* kRefreshReadCount = "RefreshTopicListReadCountNotification";
  static constexpr const char* kPopMenuHidden = "popMenuHiddenNotification";
  static constexpr const char* kRefreshSingleTopic = "NOTIFICATION_REFRESH_SINGLE_TOPIC";
  static constexpr const char* kRefreshLastReplyOnly = "RefreshLastReplyOnlyNotification";
  static constexpr const char* kAddTopReplyFinished = "AddTopReplyFinished";
  static constexpr const char* kAddSubReplyFinished = "AddSubReplyFinished";
  static constexpr const char* kPraiseOrReplyFinished = "PraiseOrReplyFinished";
  static constexpr const char* kPraiseSearchReplyFinished = "PraiseSearchReplyFinished";
  static constexpr const char* kAddTopState = TopicActions::kPinnedNotification;
  static constexpr const char* kCancelTopState = TopicActions::kUnpinnedNotification;
  static constexpr const char* kTopSetLocally = "SetTopTopicFinishedUpdateLocal";
  static constexpr const char* kCancelTopicFinished = TopicActions::kDeletedNotification;
  static constexpr const char* kWebRefresh = "WebRefreshWhenTopicPublishOrDeleteOrModify";
  static constexpr const char* kCancelTopReplyFinished = "CancelTopReplyFinished";
  static constexpr const char* kCancelSubReplyFinished = "CancelSubReplyFinished";
  // Texts of the actions.
  static constexpr const char* kReplyToFormat = "回复 %@";
  static constexpr const char* kNoUnitText = "暂无单位";
  static constexpr const char* kDeleteTopicQuestion = TopicActions::kDeleteQuestion;
  static constexpr const char* kDeleteFloorQuestion = "亲，删除回复后评论也会被删除哦，真的要删除回复吗？";
  static constexpr const char* kDeleteReplyQuestion = "确定删除此回复吗？";
  static constexpr const char* kDeletingTopicText = TopicActions::kDeletingText;
  static constexpr const char* kDeletingReplyText = "正在删除回复...";
  static constexpr const char* kTopicDeletedText = TopicActions::kDeletedText;
  static constexpr const char* kTopicDeleteFailedText = TopicActions::kDeleteFailedText;
  static constexpr const char* kReaderListTitle = "阅读详情";
  // Screens opened by name.
  static constexpr const char* kComposerScreen = "CreateTopicViewController";
  static constexpr const char* kTransmitScreen = "TransmitCenterViewController";
  static constexpr const char* kPersonScreen = "UserInforViewController";
  static constexpr const char* kCheckMessageScreen = "SendCheckMessageViewController";
  static constexpr const char* kSharedFolderScreen = "ResInShareFolderViewController";
  static constexpr const char* kNoteScreen = "NoteReplyViewController";
  static constexpr const char* kNoticeScreen = "NoticeReplyListViewController";
  static constexpr const char* kShareNotesScreen = "ShareNoteListViewController";

  // Registers the page's maker under `kScreen`.
  static void install();
  // A page with the opening values of its request.
  static std::shared_ptr<TopicReplyListViewController> fromRequest(const TopicReplyListRequest& request);

  TopicReplyListViewController();
  ~TopicReplyListViewController() override;

  // Opening values, set before the page is shown.
  std::string topicId, groupID, groupBBSID, groupName, orderReplyId, orderReplyFloor, showUserName, showUserID,
      toolbarTitle;
  std::shared_ptr<GroupInfo> groupInfo;
  std::shared_ptr<UserAuthority> userAuth;
  bool needGetUserAuthority = false, isReply = false, isTopTopic = false, canOperateTopicTopState = false,
       isFromTopicList = true, showOrderReply = false, isFromNewNoteAndTopic = false, loadAllOnPraiseBarBottom = true;
  int32_t sortOrderType = 0;
  int32_t fromType = 1;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // One reply page: order (1 newest first), spinner in place of the hint,
  // restart (page 1 or the floor's page), the topic row showing for the first time.
  void getTopicReplyListDataWithSortOrder(int32_t order, bool spinner, bool restart, bool firstShowing);
  void toggleNormalTopicView();
  // The reply order from the praise bar or the topic row (`wasSelected`: newest first before).
  void orderbyBtnPressedInTopicDetailViewCell(bool wasSelected);
  void refreshOrderSectionHeader();
  void calculateTopicCellHeight();
  void toGoBack();

  // What the page shows, for tests.
  const std::shared_ptr<TopicInfo>& topicInfor() const { return topicInfor_; }
  // The replies and their pages.
  TopicReplyList& replies() { return replies_; }
  const std::vector<std::shared_ptr<ReplyInfo>>& replyDataArray() const { return replies_.rows(); }
  bool isFirstPage() const { return isFirstPage_; }
  bool isLoadingFriendIds() const { return isLoadingFriendIds_; }
  bool isOrderbySelected() const { return isOrderbySelected_; }
  UIMyTableView& table() const { return *table_; }
  // The reply bar, the hint layer and the spinner over the list, the list's footer.
  const ReplyPageFrame& frame() const { return frame_; }
  NewTopicReplyBar& replyBar() const { return *frame_.replyBar; }
  MessageView& hintLayer() const { return *frame_.messageView; }
  MessageCenterView& hintBox() const { return *hintBox_; }
  const TopicFloatingButtons& floatingButtons() const { return floating_; }
  // The parts.
  TopicPageLoading& loading() const { return *loading_; }
  TopicPageRows& rows() const { return *rows_; }
  TopicPageActions& actions() const { return *actions_; }
  TopicReplyComposing& composing() const { return *composing_; }
  TopicPraiseBar& praiseHeader() const { return *praiseHeader_; }
  TopicPageTitle& title() const { return *title_; }

  // The table.
  int64_t numberOfSetionsInMyTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  void willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) override;
  void TableViewDidScroll(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // The list index of a reply row, scrolled to the top or the bottom of the screen.
  void tableViewScrollToRowAtIndex(int64_t index, bool toTop, bool animated);
  void tableviewReloadRowsAtIndex(int64_t index);
  void tableviewReloadRowsAtIndex(int64_t row, int64_t section);
  // The footer's "no more" line, once the last page is in.
  void updateNoMoreFooter();
  // A short hint at the bottom of the hint layer; a hint in the box for two seconds.
  void showBottomHint(const std::string& text);
  void showHint(const std::string& text);

 private:
  std::weak_ptr<TopicReplyListViewController> weakPage();
  void buildTable();
  void observe();
  void startLoading();
  void topicReplied(const std::optional<GroupAPIResult>& result);
  void replyPageReplied(const std::optional<GroupAPIResult>& result, int64_t page, int32_t order, bool restart,
                        bool firstShowing);
  void getMyFriendUids();
  void updateFloatingButtons();
  void refreshTopicInfo(const NSNotification& note);
  void refreshReplyInfo(const NSNotification& note);

  // Page state.
  std::shared_ptr<TopicInfo> topicInfor_;
  TopicReplyList replies_;
  bool isFirstPage_ = false, isOrderbySelected_ = false, isAddAllClicked_ = false, isLoadingFriendIds_ = false;
  double topicCellHeight_ = 0;

  std::shared_ptr<TopicPageLoading> loading_;
  std::shared_ptr<TopicPageRows> rows_;
  std::shared_ptr<TopicPageActions> actions_;
  std::shared_ptr<TopicReplyComposing> composing_;
  std::shared_ptr<TopicPraiseBar> praiseHeader_;
  std::shared_ptr<TopicPageTitle> title_;
  ReplyPageFrame frame_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<MessageCenterView> hintBox_;
  TopicFloatingButtons floating_;
};
