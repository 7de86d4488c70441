#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/topic/NewTopicReplyBar.h"
#include "app/group/topic/TopicDetailTableViewCell.h"
#include "app/group/topic/TopicReplyTableViewCell.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

struct GroupAPIResult;
class GroupInfo;
class MessageCenterView;
class MessageView;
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
                                     public NewTopicReplyBarDelegate {
 public:
  static constexpr const char* kScreen = "TopicReplyListViewController";
  static constexpr const char* kTopicCell = "TopicCell";
  static constexpr const char* kReplyCell = "ReplyCell";
  static constexpr const char* kDefaultTitle = "话题";
  static constexpr const char* kUserTitleFormat = "%@的话题";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kFailedText = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kNoMoreText = "没有更多评论了";
  static constexpr const char* kLoadAllTitle = "   之前的评论...";
  static constexpr const char* kSearchPlaceholder = "搜索";
  static constexpr const char* kLookupFloor = "-100";
  static constexpr double kHintSeconds = 2;
  // Notifications.
  static constexpr const char* kUpdateTopicFinished = "UpdateTopicFinished";
  static constexpr const char* kUpdateReplyFinished = "UpdateReplyFinished";
  static constexpr const char* kRefreshReadCount = "RefreshTopicListReadCountNotification";
  static constexpr const char* kPopMenuHidden = "popMenuHiddenNotification";

  // Registers the page's maker under `kScreen`.
  static void install();
  // A page with the opening values of a JSON opener.
  static std::shared_ptr<TopicReplyListViewController> fromJson(const Json& arguments);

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

  // The loading chain.
  void getGroupInfoWithGroupID(const std::string& groupId, const std::string& bbsid);
  void getTopicAndOtherInfo();
  void getReplyFloorFromServer();
  void getUserAuthority();
  void getTopicDetailInfor();
  // One reply page: order (1 newest first), spinner in place of the hint,
  // restart (page 1 or the floor's page), the topic row showing for the first time.
  void getTopicReplyListDataWithSortOrder(int32_t order, bool spinner, bool restart, bool firstShowing);
  void toggleNormalTopicView();
  void refreshOrderSectionHeader();
  void calculateTopicCellHeight();
  void toGoBack();

  // What the page shows, for tests.
  const std::shared_ptr<TopicInfo>& topicInfor() const { return topicInfor_; }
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
  void setDeleteTopReplyNum(int64_t count) { deleteTopReplyNum_ = count; }
  // Reply-page answers that reached the page, merged or dropped as out of date.
  uint64_t replyPagesAnswered() const { return replyPagesAnswered_; }
  // Replies removed by the page's own actions (the list patch of a deletion).
  std::vector<std::shared_ptr<ReplyInfo>>& mutableReplies() { return replyDataArray_; }
  UIMyTableView& table() const { return *table_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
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
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  void willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) override;
  void TableViewDidScroll(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // The rows. Replying, praise, menus and the viewer are the page's actions.
  void topicDetailTableViewCellSendTagToView(int64_t, const std::vector<std::string>&, bool) override {}
  void orderbyBtnPressedInTopicDetailViewCell(bool wasSelected) override;
  void addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>&, int64_t) override {}
  void cancelReplyInTopicReplyTableViewCell(const std::string&, const std::string&) override {}
  void toShowUserDetailInfoWithUid(const std::string&, const std::string&, const std::string&) override {}
  void topicReplyTableViewCellSendTagToView(int64_t, const std::vector<std::string>&, bool) override {}

  // The list index of a reply row, scrolled to the top or the bottom of the screen.
  void tableViewScrollToRowAtIndex(int64_t index, bool toTop, bool animated);
  void tableviewReloadRowsAtIndex(int64_t index);
  void tableviewReloadRowsAtIndex(int64_t row, int64_t section);

 private:
  std::weak_ptr<TopicReplyListViewController> weakPage();
  void buildTable();
  void buildSearchRow();
  void buildTitleBar();
  void buildReplyBar();
  void buildLayers();
  void buildFloatingButtons();
  void observe();
  std::string computedTitle() const;
  void showSpinner();
  void hideSpinner();
  bool spinning() const;
  void showHint(const std::string& text);
  double headerHeight() const;
  bool loadAllLineShown() const;
  void buildPraiseBar();
  void topicReplied(const std::optional<GroupAPIResult>& result);
  void replyPageReplied(const std::optional<GroupAPIResult>& result, int64_t page, int32_t order, bool restart,
                        bool firstShowing);
  void getMyFriendUids();
  void updateFloatingButtons();
  void refreshTopicInfo(const NSNotification& note);
  void refreshReplyInfo(const NSNotification& note);

  // Page state.
  std::shared_ptr<TopicInfo> topicInfor_;
  std::vector<std::shared_ptr<ReplyInfo>> replyDataArray_;
  int64_t currPageNum_ = 1, totalPage_ = 1, totalResult_ = 0, deleteTopReplyNum_ = 0;
  // Counts the reply pages asked for: an answer merges only while it is the last one.
  uint64_t replyGeneration_ = 0, replyPagesAnswered_ = 0;
  bool isLoadAuthority_ = false, isFirstPage_ = false, isLoadingReplyData_ = false, orderbyEnabled_ = false,
       isOrderbySelected_ = false, needShowOrderBy_ = false, isAddAllClicked_ = false,
       isLoadingFriendIds_ = false;
  double topicCellHeight_ = 0;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIView> searchRow_;
  std::shared_ptr<QMDiscoverySearchBar> searchBar_;
  std::shared_ptr<NewTopicReplyBar> replyBar_;
  std::shared_ptr<MessageView> hintLayer_;
  std::shared_ptr<UIView> spinnerLayer_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<UIView> praiseBar_, footer_;
  std::shared_ptr<UILabel> praiseNamesLabel_, praiseCountLabel_, footerLabel_;
  std::shared_ptr<UIButton> praiseListButton_, orderButton_, loadAllButton_, floatingLoadAll_, scrollTopButton_;
};
