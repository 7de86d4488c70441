#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/topic/SectionJoining.h"
#include "app/group/topic/SectionPageMenu.h"
#include "app/group/topic/SectionSearchStrip.h"
#include "app/group/topic/SectionTopicLists.h"
#include "app/group/topic/SectionTopicRows.h"
#include "app/group/topic/TopicActions.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

struct GroupAPIResult;
class GroupInfo;
class LoadView;
class MessageCenterView;
class QMPromptView;
class ToolbarWithTitle;
class TopicInfo;
class UIActivityIndicatorView;
class UIButton;
class UserAuthority;
struct NSNotification;

// A group's page: its name in the title bar, a search strip, the group's pinned
// topics (section 0) and its topics page by page (section 1); praising, pinning,
// deleting, joining or composing, the menu of the group's screens and the topic
// search over the page. Opened by name (ScreenMakers::kEnterSection) with
// {"groupId"} or {"groupbbsid", "isFrombbsid"} or {"groupJsonInfo", "groupStype",
// "groupSinfo"}, and "needBackToRootView"; in code also with a record at hand.
class EnterSectionViewController : public QMViewController,
                                   public UIMyTableViewDataSource,
                                   public UIMyTableViewDelegate {
 public:
  static constexpr const char* kTopicCell = "toipc_Cell";
  static constexpr const char* kEmptyText = "还没有话题哦，快去发表一个吧！";
  static constexpr const char* kFailedText = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kReloadText = "点击屏幕 重新加载";
  static constexpr const char* kEndText = "已经到底了，发布个新话题吧！";
  static constexpr long kTitleBarTag = 2014042101;
  static constexpr double kHintSeconds = 3;

  // Notifications.
  static constexpr const char* kPraiseOrReplyFinished = "PraiseOrReplyFinished";
  static constexpr const char* kRefreshLastReplyOnly = "RefreshLastReplyOnlyNotification";
  static constexpr const char* kCancelTopReplyFinished = "CancelTopReplyFinished";
  static constexpr const char* kRefreshReadCount = "RefreshTopicListReadCountNotification";
  static constexpr const char* kCancelTopicFinished = TopicActions::kDeletedNotification;
  static constexpr const char* kAddTopState = TopicActions::kPinnedNotification;
  static constexpr const char* kCancelTopState = TopicActions::kUnpinnedNotification;
  static constexpr const char* kPublishTopicFinished = "PublishTopicFinished";
  static constexpr const char* kAddGroupFinished = SectionJoining::kAddGroupFinished;
  static constexpr const char* kGroupRenamed = "modifyGroupNameSucced";

  // Registers the page's maker under ScreenMakers::kEnterSection.
  static void install();

  EnterSectionViewController();
  ~EnterSectionViewController() override;

  // Opening values, set before the page is shown.
  void setGroupId(std::string id) { groupId_ = std::move(id); }
  void setGroupInfo(std::shared_ptr<GroupInfo> group) { groupInfo_ = std::move(group); }
  void setGroupbbsid(std::optional<std::string> bbsid) { groupbbsid_ = std::move(bbsid); }
  void setIsFrombbsid(bool on) { isFrombbsid_ = on; }
  void setGroupJsonInfo(std::string json) { groupJsonInfo_ = std::move(json); }
  void setGroupStype(int64_t stype) { groupStype_ = stype; }
  void setGroupSinfo(std::string sinfo) { groupSinfo_ = std::move(sinfo); }
  void setNeedBackToRootView(bool on) { needBackToRootView_ = on; }
  const std::shared_ptr<GroupInfo>& groupInfo() const { return groupInfo_; }

  void viewDidLoad() override;

  // The refresh entry: a pull-down when both lists hold topics, else the group
  // (when there is no record yet), else the pinned topics and then the list.
  void refreshTableView();
  void getTopTopicList(bool refresh);
  void getTopicData(bool refresh, bool pinnedReloaded, bool pinnedOk);

  // What the page lists, and its parts: the rows' actions, the menu and sheet, the
  // compose button and joining, the search strip and its search.
  const SectionTopicLists& lists() const { return *lists_; }
  SectionTopicRows& rows() const { return *rows_; }
  SectionPageMenu& menu() const { return *menu_; }
  SectionJoining& joining() const { return *joining_; }
  SectionSearchStrip& search() const { return *search_; }
  bool isBusy() const;
  UIMyTableView& table() const { return *table_; }
  MessageCenterView& hintBox() const { return *hint_; }
  LoadView& reloadView() const { return *reload_; }
  QMPromptView& promptView() const { return *prompt_; }
  UIView& endFooter() const { return *endFooter_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }

  // The table.
  int64_t numberOfSetionsInMyTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void TableViewDidScroll(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

 private:
  std::weak_ptr<EnterSectionViewController> weakPage();
  void makeParts();
  void buildTitleBar();
  void buildTable();
  void buildPlaceholders();
  void observe();
  void stopObserving();
  void goBack();

  void getGroupInfoWithBBSIDOrGroupId();
  void groupReplied(const std::optional<GroupAPIResult>& result);
  void topicListSucceeded(const GroupAPIResult& result, int64_t page, bool pinnedReloaded, bool pinnedOk);
  void topicListFailed(const std::string& text, bool pinnedReloaded, bool pinnedOk);
  void getMyFriendIdsList();
  void reloadDataInSection(int64_t section);
  void showHint(const std::string& text, double seconds = kHintSeconds);

  void topicDeleted(const NSNotification& note);
  void topStateChanged(const NSNotification& note);
  void groupJoined(const NSNotification& note);
  void groupRenamed(const NSNotification& note);

  // Opening values.
  std::string groupId_;
  std::shared_ptr<GroupInfo> groupInfo_;
  std::optional<std::string> groupbbsid_;
  bool isFrombbsid_ = false;
  std::string groupJsonInfo_;
  int64_t groupStype_ = 0;
  std::string groupSinfo_;
  bool needBackToRootView_ = false;

  // Page state.
  std::shared_ptr<SectionTopicLists> lists_ = std::make_shared<SectionTopicLists>();
  bool loadingGroup_ = false;
  bool loadingTopTopics_ = false;
  bool loadingTopics_ = false;
  bool loadingFriends_ = false;

  std::shared_ptr<SectionTopicRows> rows_;
  std::shared_ptr<SectionPageMenu> menu_;
  std::shared_ptr<SectionJoining> joining_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIButton> scrollTopButton_;
  std::shared_ptr<LoadView> reload_;
  std::shared_ptr<QMPromptView> prompt_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIView> endFooter_;
  std::shared_ptr<SectionSearchStrip> search_;
};

  // Notifications.
  static constexpr const char* kPraiseOrReplyFinished = "PraiseOrReplyFinished";
  static constexpr const char* kRefreshLastReplyOnly = "RefreshLastReplyOnlyNotification";
  static constexpr const char* kCancelTopReplyFinished = "CancelTopReplyFinished";
  static constexpr const char* kRefreshReadCount = "RefreshTopicListReadCountNotification";
  static constexpr const char* kCancelTopicFinished = TopicActions::kDeletedNotification;
  static constexpr const char* kAddTopState = TopicActions::kPinnedNotification;
  static constexpr const char* kCancelTopState = TopicActions::kUnpinnedNotification;
  static constexpr const char* kPublishTopicFinished = "PublishTopicFinished";
  static constexpr const char* kAddGroupFinished = "AddGroupFinished";
  static constexpr const char* kGroupRenamed = "modifyGroupNameSucced";

  // Screens opened by name.
  static constexpr const char* kTopicPage = "TopicReplyListViewController";
  static constexpr const char* kComposer = "CreateTopicViewController";
  static constexpr const char* kPersonPage = "UserInforViewController";
  static constexpr const char* kReaderList = "NotePraiseListViewController";
  static constexpr const char* kNoticeComposer = "SendNotificationViewController";
  static constexpr const char* kChatScreen = "SimpleChatViewController";
  static constexpr const char* kSharedFolder = "ResInShareFolderViewController";

  // Registers the page's maker under ScreenMakers::kEnterSection.
  static void install();

  EnterSectionViewController();
  ~EnterSectionViewController() override;

  // Opening values, set before the page is shown.
  void setGroupId(std::string id) { groupId_ = std::move(id); }
  void setGroupInfo(std::shared_ptr<GroupInfo> group) { groupInfo_ = std::move(group); }
  void setGroupbbsid(std::optional<std::string> bbsid) { groupbbsid_ = std::move(bbsid); }
  void setIsFrombbsid(bool on) { isFrombbsid_ = on; }
  void setGroupJsonInfo(std::string json) { groupJsonInfo_ = std::move(json); }
  void setGroupStype(int64_t stype) { groupStype_ = stype; }
  void setGroupSinfo(std::string sinfo) { groupSinfo_ = std::move(sinfo); }
  void setNeedBackToRootView(bool on) { needBackToRootView_ = on; }
  const std::shared_ptr<GroupInfo>& groupInfo() const { return groupInfo_; }

  void viewDidLoad() override;

  // The refresh entry: a pull-down when both lists hold topics, else the group
  // (when there is no record yet), else the pinned topics and then the list.
  void refreshTableView();
  void getTopTopicList(bool refresh);
  void getTopicData(bool refresh, bool pinnedReloaded, bool pinnedOk);
  void praiseTopic(const std::shared_ptr<TopicInfo>& topic, int64_t action);
  void setTopicTopState(bool top, const NSIndexPath& path);
  void deleteTopic();
  void publicationBtnAction();
  void showInfoView();
  void showOrhideSheet();
  void sheetElementClick(long tag);
  void backToResource();
  void showQuillmarBookDetail(const std::string& bookId, const std::string& key);

  // The resource entry of the sheet for a group's resource kind; "" for none.
  static std::string resourceEntryTitle(int64_t stype);
  // The library search's book lookup: every value one query component.
  static std::string bookLookupUrl(const std::string& domain, const std::string& bookId, const std::string& unitId,
                                   const std::string& key);

  // What the page shows, for tests.
  const std::vector<std::shared_ptr<TopicInfo>>& topTopicList() const { return topTopicList_; }
  const std::vector<std::shared_ptr<TopicInfo>>& topicList() const { return data_; }
  int64_t currentResultPageIndex() const { return currentResultPageIndex_; }
  int64_t totalResultPages() const { return totalResultPages_; }
  bool isBusy() const;
  UIMyTableView& table() const { return *table_; }
  UIButton& publishButton() const { return *publishButton_; }
  UIButton& menuButton() const { return *menuButton_; }
  UIButton& sheetButton() const { return *sheetButton_; }
  UIView& sheet() const { return *sheetContainer_; }
  MessageCenterView& hintBox() const { return *hint_; }
  LoadView& reloadView() const { return *reload_; }
  QMPromptView& promptView() const { return *prompt_; }
  UIView& endFooter() const { return *endFooter_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  QMPopMenuView* popMenu() const { return popMenu_.get(); }
  std::optional<NSIndexPath> selectedIndexPath() const { return selectedIndexPath_; }

  // The table.
  int64_t numberOfSetionsInMyTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void TableViewDidScroll(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // The topic rows.
  void imgTapActionWithIndex(int32_t index, const Json& images) override;
  void replyButtonAction(const std::shared_ptr<TopicInfo>& topic) override;
  void pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) override;
  void headImgTapActionWithIndex(const NSIndexPath& path) override;
  void sectionCellSelectBottomBarWithIndexPath(const NSIndexPath& path) override;
  void sectionCellSelectBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply, const NSIndexPath& path) override;
  void sectionCellImageSetTopicTopState(bool top, const NSIndexPath& path) override;
  void sectionCellLabelSetTopicTopState(bool top, const NSIndexPath& path) override;
  void sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) override;
  void sectionCellSelectLinkWithURL(const std::string& url, const NSIndexPath& path) override;
  void sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath& path) override;
  void sectionCellSelectTransmitSourceWithQuote(const Json& quote, int64_t type,
                                                const std::shared_ptr<TopicInfo>& topic) override;
  void sectionCellSelectTransmitContentWithQuote(const Json& quote, int64_t type,
                                                 const std::shared_ptr<TopicInfo>& topic) override;

  // The pinned rows.
  void TopTopicCellLabelSetTopicTopState(bool top, const NSIndexPath& path) override;
  void TopTopicCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) override;

  // The menu and the delete question.
  void qmpopMenuView(QMPopMenuView&, int64_t tag) override;
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::weak_ptr<EnterSectionViewController> weakPage();
  void buildTitleBar();
  void buildTable();
  void buildPlaceholders();
  void buildSheet();
  void closeSheet();
  void observe();
  void stopObserving();
  void goBack();

  void getGroupInfoWithBBSIDOrGroupId();
  void groupReplied(const std::optional<GroupAPIResult>& result);
  void topicListSucceeded(const GroupAPIResult& result, int64_t page, bool pinnedReloaded, bool pinnedOk);
  void topicListFailed(const std::string& text, bool pinnedReloaded, bool pinnedOk);
  void getMyFriendIdsList();
  void setFriendState(TopicInfo& topic) const;
  std::shared_ptr<UserAuthority> currentAuthority() const;
  void resetSomeBtnState();
  void resetSheetContainerViews();
  void setVisibleMenuEnabled(bool on);
  void reloadDataInSection(int64_t section);
  void showHint(const std::string& text, double seconds = kHintSeconds);
  void goJoinCircle();
  void succJoinSubmit();

  std::shared_ptr<TopicInfo> topicAt(const NSIndexPath& path) const;
  std::optional<NSIndexPath> validSelectedPath() const;
  void reloadRow(const NSIndexPath& path);
  void openTopic(const std::shared_ptr<TopicInfo>& topic, bool isReply);
  void openTopicAtLastReply(const std::shared_ptr<TopicInfo>& topic);
  // The search's praise of its own copy of a topic, made on the page's records.
  void didTapPraiseSuccessInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic, int64_t action);
  void openPerson(const std::string& uid, const std::string& name, const std::string& pic);
  void openWebPage(const std::string& link, const std::shared_ptr<TopicInfo>& topic);
  void push(const std::shared_ptr<UIViewController>& screen);
  void toggleOneKeyGroupChatView();
  void toggleSendNoticeView();

  void praiseOrReplyFinished(const NSNotification& note);
  void lastReplyOnly(const NSNotification& note);
  void cancelTopReplyFinished(const NSNotification& note);
  void readCountChanged(const NSNotification& note);
  void topicDeleted(const NSNotification& note);
  void topStateChanged(const NSNotification& note);
  void publishFinished(const NSNotification& note);
  void groupJoined(const NSNotification& note);
  void groupRenamed(const NSNotification& note);

  // Opening values.
  std::string groupId_;
  std::shared_ptr<GroupInfo> groupInfo_;
  std::optional<std::string> groupbbsid_;
  bool isFrombbsid_ = false;
  std::string groupJsonInfo_;
  int64_t groupStype_ = 0;
  std::string groupSinfo_;
  bool needBackToRootView_ = false;
  std::optional<NSIndexPath> deleteCurIndexPath_;

  // Page state.
  std::vector<std::shared_ptr<TopicInfo>> topTopicList_;
  std::vector<std::shared_ptr<TopicInfo>> data_;
  int64_t currentResultPageIndex_ = 1;
  int64_t totalResultPages_ = 0;
  std::shared_ptr<UserAuthority> topicUserAuth_;
  std::shared_ptr<UserAuthority> topTopicUserAuth_;
  std::vector<int64_t> myFriendIdsList_;
  std::optional<NSIndexPath> selectedIndexPath_;
  bool loadingGroup_ = false;
  bool loadingTopTopics_ = false;
  bool loadingTopics_ = false;
  bool loadingFriends_ = false;
  bool settingTop_ = false;
  bool deleting_ = false;
  bool praising_ = false;
  bool joining_ = false;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> menuButton_;
  std::shared_ptr<UIButton> sheetButton_;
  std::shared_ptr<UIButton> sheetLayer_;
  std::shared_ptr<UIView> sheetContainer_;
  std::shared_ptr<UIButton> publishButton_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIButton> scrollTopButton_;
  std::shared_ptr<LoadView> reload_;
  std::shared_ptr<QMPromptView> prompt_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIView> endFooter_;
  std::shared_ptr<QMPopMenuView> popMenu_;
  std::shared_ptr<SectionSearchStrip> search_;
};
