#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/screens/topic/SectionJoining.h"
#include "app/group/screens/topic/SectionPageMenu.h"
#include "app/group/screens/topic/SectionSearchStrip.h"
#include "app/group/screens/topic/SectionTopicLists.h"
#include "app/group/screens/topic/SectionTopicRows.h"
#include "app/group/data/TopicActions.h"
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
// search over the page. Opened by `EnterSectionRequest` (its group id, its board
// id, or a resource's group); in code also with a record at hand.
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

  // Registers the page's maker for `EnterSectionRequest`.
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
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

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
  void goBack();

  void getGroupInfoWithBBSIDOrGroupId();
  void groupReplied(const std::optional<GroupAPIResult>& result);
  void topicListSucceeded(const GroupAPIResult& result, int64_t page, bool pinnedReloaded, bool pinnedOk);
  void topicListFailed(const std::string& text, bool pinnedReloaded, bool pinnedOk);
  void getMyFriendIdsList();
  void reloadDataInSection(int64_t section);
  // The rows by key, per section, and the table brought to them in place.
  std::vector<std::vector<std::string>> rowKeys() const;
  void showRowsInPlace();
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
  bool loadingFriends_ = false;

  std::shared_ptr<SectionTopicRows> rows_;
  std::shared_ptr<SectionPageMenu> menu_;
  std::shared_ptr<SectionJoining> joining_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIMyTableView> table_;
  std::vector<std::vector<std::string>> shownKeys_;  // the table's rows by key, per section
  std::shared_ptr<UIButton> scrollTopButton_;
  std::shared_ptr<LoadView> reload_;
  std::shared_ptr<QMPromptView> prompt_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIView> endFooter_;
  std::shared_ptr<SectionSearchStrip> search_;
};
