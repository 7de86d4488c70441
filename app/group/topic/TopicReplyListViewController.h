/*
 * Declares a page that acts as data source and delegate for one table and as delegate for the
 * rows, reply bar, composer, search view and alerts, so their events arrive as calls on a single
 * object. Requests go out from the loading and action methods; answers come back later through
 * separate handlers, which work on the shared topic record, reply vector and page counters. Rows
 * are addressed by position and replies by id, so code that changes the vector has to keep the
 * table and any stored index in step with it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/composer/NewTopicReplyViewDelegate.h"
#include "app/group/topic/NewTopicReplyBar.h"
#include "app/group/topic/SearchDetailTopicsView.h"
#include "app/group/topic/TopicActions.h"
#include "app/group/topic/TopicDetailTableViewCell.h"
#include "app/group/topic/TopicReplyTableViewCell.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"

// Forward declarations are enough here because these types appear only behind pointers or
// references, or as template arguments of them. A source file that reads their members has to
// include their headers itself.
struct GroupAPIResult;
class GroupInfo;
class MessageCenterView;
class MessageView;
class NewTopicReplyView;
class QMDiscoverySearchBar;
class ReplyInfo;
class ToolbarWithTitle;
class TopicInfo;
class UIActivityIndicatorView;
class UIButton;
class UILabel;
class UserAuthority;
struct NSNotification;

// A topic's page: the topic (section 0) and its top-level replies with their
// sub-replies (section 1, ten a page, pulled up page by page) under the praise
// bar with the reply order, the bottom reply bar, and the way in at a given
// reply (its floor looked up first for "-100"). Loading runs group, floor,
// rights, topic, first reply page; only the last reply page asked for is merged,
// so a quick order switch never mixes two lists. Opened by name
// (`kScreen`) with the opening values as JSON; in code also with records.
class TopicReplyListViewController : public QMViewController,
                                     public UIMyTableViewDataSource,
                                     public UIMyTableViewDelegate,
                                     public TopicDetailTableViewCellDelegate,
                                     public TopicReplyTableViewCellDelegate,
                                     public NewTopicReplyBarDelegate,
                                     public NewTopicReplyViewDelegate,
                                     public SearchDetailTopicsViewss,
                                     public UIAlertViewDelegate {
 public:
  static constexpr const char* kScreen = "TopicReplyListViewController";
  // Reuse names for the two kinds of row. They must stay different, or a recycled reply row could
  // be handed out where the topic row is expected.
  static constexpr const char* kTopicCell = "TopicCell";
  static constexpr const char* kReplyCell = "ReplyCell";
  static constexpr const char* kDefaultTitle = "话题";
  // `%@` is the Cocoa object placeholder, not a printf one, so the text has to go through
  // formatting that knows it: the name "Li" gives "Li的话题".
  static constexpr const char* kUserTitleFormat = "%@的话题";
  static constexpr const char* kNoteShareIcon = "note_shareTo.png";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kFailedText = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kNoMoreText = "没有更多评论了";
  // The three leading spaces belong to the displayed text; trimming them moves the words on the
  // button.
  static constexpr const char* kLoadAllTitle = "   之前的评论...";
  static constexpr const char* kSearchPlaceholder = "搜索";
  // Kept as text because `orderReplyFloor` is a string. It marks a floor that is still unknown, so
  // it must be replaced by a looked-up floor before a page is worked out from it.
  static constexpr const char* kLookupFloor = "-100";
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
  // Several names here are aliases of the `TopicActions` constants instead of second literals, so
  // both classes use the same text by construction. Notification names match by content: a literal
  // that drifted apart would still compile, and the observer would just never be called.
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
  // Two questions for two cases: this one warns that the comments under the reply go with it,
  // while `kDeleteReplyQuestion` speaks of the single reply alone. Swapping them would hide or
  // invent that loss.
  static constexpr const char* kDeleteFloorQuestion = "亲，删除回复后评论也会被删除哦，真的要删除回复吗？";
  static constexpr const char* kDeleteReplyQuestion = "确定删除此回复吗？";
  static constexpr const char* kDeletingTopicText = TopicActions::kDeletingText;
  static constexpr const char* kDeletingReplyText = "正在删除回复...";
  static constexpr const char* kTopicDeletedText = TopicActions::kDeletedText;
  static constexpr const char* kTopicDeleteFailedText = TopicActions::kDeleteFailedText;
  static constexpr const char* kReaderListTitle = "阅读详情";
  // Screens opened by name.
  static constexpr const char* kComposerScreen = "CreateTopicViewController";
  // Screen names are looked up at run time, so the compiler can't tell when one stops matching its
  // page. Rename a page's registered name and these strings together.
  static constexpr const char* kTransmitScreen = "TransmitCenterViewController";
  static constexpr const char* kPersonScreen = "UserInforViewController";
  static constexpr const char* kPraiseListScreen = "NotePraiseListViewController";
  static constexpr const char* kCheckMessageScreen = "SendCheckMessageViewController";
  static constexpr const char* kSharedFolderScreen = "ResInShareFolderViewController";
  static constexpr const char* kNoteScreen = "NoteReplyViewController";
  static constexpr const char* kNoticeScreen = "NoticeReplyListViewController";
  static constexpr const char* kShareNotesScreen = "ShareNoteListViewController";

  // Registers the page's maker under `kScreen`.
  static void install();
  // A page with the opening values of a JSON opener.
  static std::shared_ptr<TopicReplyListViewController> fromJson(const Json& arguments);

  TopicReplyListViewController();
  // Defined out of line, which keeps teardown in a source file where the forward-declared member
  // types can be complete.
  ~TopicReplyListViewController() override;

  // Opening values, set before the page is shown.
  std::string topicId, groupID, groupBBSID, groupName, orderReplyId, orderReplyFloor, showUserName, showUserID,
      toolbarTitle;
  // Both records start null, and a page opened from JSON may have just the id strings to begin
  // with. Check them before use until the loading chain has filled them.
  std::shared_ptr<GroupInfo> groupInfo;
  std::shared_ptr<UserAuthority> userAuth;
  // The defaults describe a plain visit from the topic list. `canOperateTopicTopState` starts
  // false, so the right to pin is absent until something grants it.
  bool needGetUserAuthority = false, isReply = false, isTopTopic = false, canOperateTopicTopState = false,
       isFromTopicList = true, showOrderReply = false, isFromNewNoteAndTopic = false, loadAllOnPraiseBarBottom = true;
  // Uses the same numbering as the `order` argument of the reply loader: 1 is newest first, so the
  // default 0 is the other order.
  int32_t sortOrderType = 0;
  int32_t fromType = 1;

  void viewDidLoad() override;

  // The loading chain.
  void getGroupInfoWithGroupID(const std::string& groupId, const std::string& bbsid);
  void getTopicAndOtherInfo();
  // Has to finish before the first reply request, because a restart goes to the floor's page and
  // that page can't be chosen while the floor is unknown.
  void getReplyFloorFromServer();
  void getUserAuthority();
  void getTopicDetailInfor();
  // One reply page: order (1 newest first), spinner in place of the hint,
  // restart (page 1 or the floor's page), the topic row showing for the first time.
  void getTopicReplyListDataWithSortOrder(int32_t order, bool spinner, bool restart, bool firstShowing);
  void toggleNormalTopicView();
  void refreshOrderSectionHeader();
  // Returns nothing; the result is kept in `topicCellHeight_`. Run it again when the topic's
  // content changes, or a height measured for the old content stays in use.
  void calculateTopicCellHeight();
  void toGoBack();

  // What the page shows, for tests.
  const std::shared_ptr<TopicInfo>& topicInfor() const { return topicInfor_; }
  // Gives a reference to the live vector, not a snapshot. Later pages and deletions show through
  // it and may invalidate iterators, so copy the vector, or the record's shared pointer, to keep
  // something across a reload.
  const std::vector<std::shared_ptr<ReplyInfo>>& replyDataArray() const { return replyDataArray_; }
  int64_t currPageNum() const { return currPageNum_; }
  int64_t totalPage() const { return totalPage_; }
  bool isFirstPage() const { return isFirstPage_; }
  bool isLoadingReplyData() const { return isLoadingReplyData_; }
  bool isLoadAuthority() const { return isLoadAuthority_; }
  bool isLoadingFriendIds() const { return isLoadingFriendIds_; }
  bool isOrderbySelected() const { return isOrderbySelected_; }
  bool orderbyEnabled() const { return orderbyEnabled_; }
  bool needShowOrderBy() const { return needShowOrderBy_; }
  // Writes the counter as given, with no range check, and leaves the reply vector and
  // `totalResult_` alone. Setting 3 doesn't remove three rows.
  void setDeleteTopReplyNum(int64_t count) { deleteTopReplyNum_ = count; }
  // Reply-page answers that reached the page, merged or dropped as out of date.
  uint64_t replyPagesAnswered() const { return replyPagesAnswered_; }
  // Replies removed by the page's own actions (the list patch of a deletion).
  std::vector<std::shared_ptr<ReplyInfo>>& mutableReplies() { return replyDataArray_; }
  // The accessors that return references dereference their member without a check, so they may be
  // called only once that view has been built. Those that return pointers hand back nullptr for a
  // view that doesn't exist yet.
  UIMyTableView& table() const { return *table_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  // The group's name in the title bar (opened from a shared-note feed); nullptr otherwise.
  UIButton* groupNameButton() const { return groupNameButton_.get(); }
  NewTopicReplyBar& replyBar() const { return *replyBar_; }
  MessageView& hintLayer() const { return *hintLayer_; }
  MessageCenterView& hintBox() const { return *hintBox_; }
  UIView& spinnerLayer() const { return *spinnerLayer_; }
  UIView* praiseBar() const { return praiseBar_.get(); }
  UIButton* orderButton() const { return orderButton_.get(); }
  UIButton* loadAllButton() const { return loadAllButton_.get(); }
  UILabel* praiseCountLabel() const { return praiseCountLabel_.get(); }
  UILabel* footerLabel() const { return footerLabel_.get(); }
  UIButton& scrollTopButton() const { return *scrollTopButton_; }

  // The table.
  int64_t numberOfSetionsInMyTableView(UITableView&) override { return 2; }
  // There are always two sections, even before anything has loaded, so the count has to be right
  // for a null topic and an empty reply vector. It must also agree with `replyDataArray_` whenever
  // rows are inserted, removed or reloaded.
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  // Dispatch on the section first: row 0 of section 0 is the topic, while row 0 of section 1 is
  // the first reply.
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  // The table asks for a header's height and its view in separate calls. Both must follow the same
  // condition, or a header gets space without a view, or a view without space.
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  void willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) override;
  void TableViewDidScroll(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // The rows. Replying, praise, menus and the viewer are the page's actions.
  void orderbyBtnPressedInTopicDetailViewCell(bool wasSelected) override;

  // --- Replying (TopicReplyInput.cpp) ---
  void didTriggerReplyEventInReplyBar() override;
  void didTriggerAddImageEventInReplyBar() override;
  void didTriggerPariseEventInReplyBar() override;
  void didTriggerTransmitEventInReplyBar() override;
  void publicationBtnAction();
  void replyTopicDetailInTopicDetailViewCell() override;
  void addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  void editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  // Style 1 a new reply, 3 an edit; the composer is made and shown unless the bar is off.
  void toggleTopicReplyView(int64_t style, const std::string& content, const std::string& placeholder,
                            const Json& images, bool imageMode, bool replyMainTopic);
  // `info` can be empty, so it needs a check apart from `success`. `style` tells which path the
  // answer belongs to: 3 is an edit and 1 a new reply, and each has its own success handler below.
  void didPublishedInNewTopicReplyView(bool success, const std::optional<Json>& info, int64_t style) override;
  void didSaveInfoCacheInNewTopicReplyView(const std::string& text) override;
  // Takes the optional as it arrived. The record builder `newReplyFromAnswer` wants a real `Json`,
  // so an empty answer has to be sorted out here first.
  void submitReplySuccedWithResponseInfo(const std::optional<Json>& info);
  // An edit concerns a reply that is already in the list, so unlike a new reply it must update the
  // existing row and not add one.
  void submitUpdateReplySuccedWithResponseInfo(const std::optional<Json>& info);
  // The unsent reply of the group as the bar's placeholder.
  void lastReplyCacheData();
  void dismissReplyInputView();
  // Runs again each time the page comes back from a screen opened over it, so work done here must
  // bear repetition. One-time setup belongs in `viewDidLoad`.
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- Actions (TopicReplyActions.cpp) ---
  void praiseBtnPressedInTopicDetailViewCell() override { triggerPariseEvent(); }
  // The caller passes no direction, so whether this is praise or its withdrawal has to come from
  // the page's own state before `praiseTopic` is given 1 or 0.
  void triggerPariseEvent();
  // 1 praise, 0 withdraw.
  void praiseTopic(int64_t action);
  void didTopicReplyTableViewCellPraisePressedWithReplyInfo(const std::shared_ptr<ReplyInfo>& reply,
                                                            int64_t index) override;
  // The id names the reply for the request; the index names its row for the redraw. An index can
  // go stale while a request is under way: if a reply is inserted at 0, the one at 4 moves to 5.
  void topicReplyPraiseWithAction(int64_t action, const std::string& replyId, int64_t index);
  // The row's pin and unpin events only forward. `changeTopState` carries the direction as a bool,
  // so the two cases can share one path.
  void topTopicInTopicDetailViewCell() override { addTopicTopState(); }
  void cancelTopTopicInTopicDetailViewCell() override { cancelTopicTopState(); }
  void addTopicTopState();
  void cancelTopicTopState();
  // Pins the topic (`pin`) or unpins it.
  void changeTopState(bool pin);
  void cancelTopicInTopicDetailViewCell() override;
  void cancelTopic();
  // The row hands over both ids, but `cancelReply` takes the reply id alone and relies on the page
  // for the topic.
  void cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string& topicId) override;
  void cancelReply(const std::string& replyId);
  void editTopicInTopicDetailViewCell() override;
  void reportTopicInTopicDetailViewCell() override;
  void reportReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  // Source type 0 the topic, 1 a reply.
  void toggleReportView(const std::string& sourceId, uint64_t sourceType);
  // Forwards to the method without a row in its name, so that sharing doesn't depend on which
  // control asked for it.
  void transmitTopicInTopicDetailViewCell() override { transmitAction(); }
  void transmitAction();
  // The title bar's name buttons: the author's page, the group's page.
  void toggleUserInfoVc();
  void toggleTopicListView();
  void praiseViewTapActionWithIndex(int64_t index) override;
  void sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic) override;
  void headImgTapActionWithIndex(int64_t index) override;
  void showUserInfoInTopicDetailTableViewCell(const std::string& uid) override;
  void didTopicDetailSelectAddressWithComponents(const Json& components) override;
  void didTopicReplyTableViewCellSelectAddressWithComponents(const Json& components) override;
  void didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t index) override;
  void didTopicReplyTableViewCellSelectLinkWithURL(const std::string& url, int64_t index) override;
  void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                             bool showSubViews) override;
  void topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                            bool showSubViews) override;
  void didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) override;
  void didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) override;
  void toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name, const std::string& pic) override;
  void toggleWebBrowserWithLinkUrl(const std::string& url, bool hideTabbar);
  // The friend button of the reply row `btnTag`.
  void addUserFriend(int64_t btnTag);
  // Receives just the alert and the button, not what was being asked about. The subject of the
  // question therefore has to be kept in members from the time the alert is shown until this call.
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;
  // The in-topic reply search over the page.
  void showSectionSearchView();
  // Null while no search view is held, so test the pointer before using it.
  SearchDetailTopicsView* searchDetailView() const { return searchView_.get(); }
  void dismissSearchDetailTopicsWithSearchWords(const std::string& words) override;
  void didTapHeadImageInSearchDetailTopicsView(const std::shared_ptr<TopicInfo>& topic) override;
  void didTopicDetailTableViewCellSelectLinkWithURL(const std::string& url) override;
  // No index comes with this call, because a position in the search results says nothing about the
  // page's own list. The matching reply has to be found by id and may not be among the pages
  // loaded so far.
  void topicReplyPraiseInSearchDetailViewWithAction(int64_t action, const std::string& replyId) override;
  void addSubReplyInTopicReplyTableViewCell1(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  // Forwards to the page's normal reply action, so replying from the search view and from the
  // topic row can't drift apart.
  void replyTopicDetailInTopicDetailViewCell1() override { replyTopicDetailInTopicDetailViewCell(); }

  // Reply and action state, for tests.
  int64_t replyLevel() const { return replyLevel_; }
  const std::string& replyID() const { return replyID_; }
  int64_t subRelyCellIndex() const { return subRelyCellIndex_; }
  const std::string& replyUUID() const { return replyUUID_; }
  bool isEditReplyMode() const { return isEditReplyMode_; }
  int64_t totalResult() const { return totalResult_; }
  int64_t deleteTopReplyNum() const { return deleteTopReplyNum_; }
  bool isPraising() const { return isPraising_; }
  bool isReplyPraising() const { return isReplyPraising_; }
  bool isChangingTopicTopState() const { return isChangingTopicTopState_; }
  bool isDeleting() const { return isDeleting_; }
  bool isAddingFriend() const { return isAddingFriend_; }
  // The composer last opened, while it is shown.
  std::shared_ptr<NewTopicReplyView> replyComposer() const { return composer_.lock(); }
  // A borrowed pointer: the page owns the alert, and the result is null when none is held.
  UIAlertView* deleteAlert() const { return deleteAlert_.get(); }

  // The list index of a reply row, scrolled to the top or the bottom of the screen.
  void tableViewScrollToRowAtIndex(int64_t index, bool toTop, bool animated);
  // Takes a position in the reply list alone; use the overload below when the row is in the topic
  // section.
  void tableviewReloadRowsAtIndex(int64_t index);
  // The row comes first and the section second. Both are `int64_t`, so swapped arguments compile:
  // (0, 1) is the first reply, while (1, 0) asks for a second row in the topic section.
  void tableviewReloadRowsAtIndex(int64_t row, int64_t section);

 private:
  // For callbacks that may outlive the page: a weak pointer doesn't keep it alive, so lock it and
  // stop if the result is null. It can't give a live page inside the constructor, as no shared
  // pointer owns the object yet.
  std::weak_ptr<TopicReplyListViewController> weakPage();
  void buildTable();
  void buildSearchRow();
  void buildTitleBar();
  void buildReplyBar();
  void buildLayers();
  void buildFloatingButtons();
  void observe();
  // Const, so it only works out the text. Putting it in the title bar is a separate step, to be
  // repeated if the values it is built from change.
  std::string computedTitle() const;
  void addGroupNameTitle();
  void styleUserNameInTitle();
  void showSpinner();
  void hideSpinner();
  // Lets callers ask about the spinner without keeping a flag of their own that could disagree
  // with the view.
  bool spinning() const;
  void showHint(const std::string& text);
  double headerHeight() const;
  bool loadAllLineShown() const;
  void buildPraiseBar();
  // An empty optional has to be handled as well as a result that reports failure; neither may be
  // read as a topic.
  void topicReplied(const std::optional<GroupAPIResult>& result);
  // `page`, `order`, `restart` and `firstShowing` are the values the request was made with. Use
  // them and not the members, which may have changed by the time the answer arrives: a page 3
  // asked for in one order mustn't be read as page 3 of the other.
  void replyPageReplied(const std::optional<GroupAPIResult>& result, int64_t page, int32_t order, bool restart,
                        bool firstShowing);
  void getMyFriendUids();
  void updateFloatingButtons();
  void refreshTopicInfo(const NSNotification& note);
  void refreshReplyInfo(const NSNotification& note);
  // Replying and actions.
  void beginReplyOnRow(int64_t index);
  // Expects a finished record, so a server answer goes through `newReplyFromAnswer` first.
  // Sub-replies belong under their parent and don't come this way.
  void placeNewTopReply(const std::shared_ptr<ReplyInfo>& reply);
  void afterReplyListChange();
  void updateNoMoreFooter();
  void scrollRowIntoViewAtBottom(int64_t index);
  void showBottomHint(const std::string& text);
  // Const: it builds a record from the answer and leaves the list and counters untouched, so the
  // caller still has to place the reply and update what depends on the list.
  std::shared_ptr<ReplyInfo> newReplyFromAnswer(const Json& info) const;
  // Takes the base controller type, so any page can be passed, whether made by name or in code.
  void openScreen(const std::shared_ptr<UIViewController>& screen);
  void openPersonPage(const std::string& uid, const std::string& name, const std::string& pic);
  void openMention(const Json& components);
  void openImages(int64_t index, const std::vector<std::string>& images, bool show);
  void openTopicPage(const std::string& topicId, const std::shared_ptr<GroupInfo>& group);
  void keyboardWillHide(const NSNotification& note);

  // Page state.
  std::shared_ptr<TopicInfo> topicInfor_;
  // Holds top-level replies only; sub-replies hang under their parent, so its size is neither the
  // number of all comments nor, before the last page, the server's total. The records are shared,
  // so a change made through one holder is seen by the others.
  std::vector<std::shared_ptr<ReplyInfo>> replyDataArray_;
  // Both page numbers start at 1, so before any answer the page counts as being on its last page.
  // At ten replies a page, 25 replies make 3 pages, the last with 5.
  int64_t currPageNum_ = 1, totalPage_ = 1, totalResult_ = 0, deleteTopReplyNum_ = 0;
  // Counts the reply pages asked for: an answer merges only while it is the last one.
  uint64_t replyGeneration_ = 0, replyPagesAnswered_ = 0;
  // Everything starts false, so nothing counts as loaded or selected until a step says so. A
  // loading flag must be cleared on failure too, or the page would go on looking busy.
  bool isLoadAuthority_ = false, isFirstPage_ = false, isLoadingReplyData_ = false, orderbyEnabled_ = false,
       isOrderbySelected_ = false, needShowOrderBy_ = false, isAddAllClicked_ = false,
       isLoadingFriendIds_ = false;
  // Zero means not measured yet, not an empty topic.
  double topicCellHeight_ = 0;
  // Reply state.
  int64_t replyLevel_ = 0, subRelyCellIndex_ = 0;
  // Identify the reply being answered between opening the composer and getting its answer, while
  // `subRelyCellIndex_` holds just a position. Leftover values would tie the next reply to the
  // wrong target, so set them anew for each one.
  std::string replyID_, replyUUID_;
  bool isEditReplyMode_ = false;
  // Shares ownership of the record under edit, so it stays valid even if a reload drops it from
  // `replyDataArray_` while the composer is open.
  std::shared_ptr<ReplyInfo> curEditReplyInfo_;
  double tableViewContentOffsetY_ = 0;
  // Weak, so the page doesn't keep a closed composer alive. Lock it for each use; a null result
  // means there is no composer to talk to.
  std::weak_ptr<NewTopicReplyView> composer_;
  // Held as members because the registrations outlast the call that makes them, and their tokens
  // are needed to tell them apart later.
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
  // Action state.
  bool isPraising_ = false, isReplyPraising_ = false, isChangingTopicTopState_ = false, isDeleting_ = false,
       isAddingFriend_ = false;
  // Owned here so the alert outlives the method that shows it and can be compared with the one
  // passed to `didDismissWithButtonIndex`.
  std::shared_ptr<UIAlertView> deleteAlert_;
  // Carries the reply id from the question to the alert's answer. Set it before the alert is
  // shown; the callback has no other way to learn which reply was meant.
  std::string pendingDeleteReplyId_;
  // The page owns the search view, so `searchDetailView` turns null once this pointer is reset.
  // Code still running inside the view's own callback should not assume it survives that.
  std::shared_ptr<SearchDetailTopicsView> searchView_;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> groupNameButton_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIView> searchRow_;
  std::shared_ptr<QMDiscoverySearchBar> searchBar_;
  std::shared_ptr<NewTopicReplyBar> replyBar_;
  std::shared_ptr<MessageView> hintLayer_;
  std::shared_ptr<UIView> spinnerLayer_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hintBox_;
  // `praiseBar()` returns this pointer unchecked, so it can be null before `buildPraiseBar` has
  // run; refreshes of the header need to allow for that.
  std::shared_ptr<UIView> praiseBar_, footer_;
  std::shared_ptr<UILabel> praiseNamesLabel_, praiseCountLabel_, footerLabel_;
  // Two separate load-all buttons: one is exposed as `loadAllButton()`, the other floats over the
  // list. A change to when one is offered has to consider the other, or both could show at once.
  std::shared_ptr<UIButton> praiseListButton_, orderButton_, loadAllButton_, floatingLoadAll_, scrollTopButton_;
};
