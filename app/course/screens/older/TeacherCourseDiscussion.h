#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/screens/older/TeacherDiscussionBars.h"
#include "app/group/screens/topic/SectionTopicCell.h"
#include "app/group/data/TopicActions.h"
#include "app/group/screens/topic/TopTopicTableViewCell.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"

class GroupInfo;
class TopicInfo;
class UIActivityIndicatorView;
class UIButton;
class UIViewController;
class UserAuthority;
struct GroupAPIResult;
struct NSNotification;

// The discussion of the older teacher course home: the group whose board id is the
// current class's `bbsid`, its pinned topics (section 0) and its topics, 20 a page
// (section 1), in the refreshable list below the home's header; praise, pinning and
// deleting from the rows, the topic pages they open, and what those pages send back.
// The group, once loaded, stays. The home lends its class, spinner, toasts and page
// opening through a `Host`.
class TeacherCourseDiscussion : public UIMyTableViewDataSource,
                                public UIMyTableViewDelegate,
                                public SectionTopicCellDelegate,
                                public TopTopicCellDelegate,
                                public UIAlertViewDelegate,
                                public std::enable_shared_from_this<TeacherCourseDiscussion> {
 public:
  static constexpr const char* kEmptyText = TeacherDiscussionBars::kEmptyText;
  static constexpr const char* kEndText = TeacherDiscussionBars::kEndText;
  static constexpr const char* kTopicsFailed = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kPraiseFailed = "点赞失败！";
  static constexpr int64_t kPageSize = 20;
  // View tags.
  static constexpr long kSectionPublishTag = TeacherDiscussionBars::kSectionPublishTag;
  static constexpr long kSectionGroupTag = TeacherDiscussionBars::kSectionGroupTag;
  static constexpr long kDeleteAlertTag = 2016011903;
  static constexpr long kFloatingPublishTag = TeacherDiscussionBars::kFloatingPublishTag;
  static constexpr long kFloatingGroupTag = TeacherDiscussionBars::kFloatingGroupTag;
  // Screens of other parts, opened by name.
  static constexpr const char* kTopicPage = "TopicReplyListViewController";
  static constexpr const char* kPersonPage = "UserInforViewController";
  static constexpr const char* kGroupInfoPage = TeacherDiscussionBars::kGroupInfoPage;
  // Notifications.
  static constexpr const char* kPraiseOrReplyFinished = "PraiseOrReplyFinished";
  static constexpr const char* kCancelTopReplyFinished = "CancelTopReplyFinished";
  static constexpr const char* kCancelTopicFinished = TopicActions::kDeletedNotification;
  static constexpr const char* kPublishTopicFinished = "PublishTopicFinished";
  static constexpr const char* kAddTopState = TopicActions::kPinnedNotification;
  static constexpr const char* kCancelTopState = TopicActions::kUnpinnedNotification;

  struct Host {
    // The current class's discussion board id.
    std::function<std::string()> bbsid;
    std::function<std::shared_ptr<UIActivityIndicatorView>()> spinner;
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
    // The toast box (3 seconds) and the short message.
    std::function<void(const std::string&)> toast;
    std::function<void(const std::string&)> display;
  };

  explicit TeacherCourseDiscussion(Host host);
  ~TeacherCourseDiscussion() override;

  // The list on `parent` below its title bar, with `header` as the table's header.
  void createDiscussionTable(UIView& parent, const std::shared_ptr<UIView>& header);
  void addObserver();
  void removeObserver();

  void refreshTableView();
  void getGroupInfoWithBBSID(const std::string& bbsid);
  void getTopTopicList(bool force, const std::shared_ptr<GroupInfo>& group);
  void getTopicData(const std::shared_ptr<GroupInfo>& group, bool force, bool refreshSectionOne,
                    bool loadTopTopicListSucceed);
  void praiseTopic(const std::shared_ptr<TopicInfo>& topic, int64_t action);
  void setTopicTopState(bool top, const NSIndexPath& path);
  void deleteTopic();
  // Keeps the group's local state (last update, unread count, mute) for the user.
  void updateGroupInfoInSqlite(const std::shared_ptr<GroupInfo>& group);
  // A request of the discussion is under way.
  bool isBusy() const;

  const std::shared_ptr<GroupInfo>& groupInfo() const { return groupInfo_; }
  void setGroupInfo(std::shared_ptr<GroupInfo> group) { groupInfo_ = std::move(group); }
  const std::vector<std::shared_ptr<TopicInfo>>& topTopicList() const { return topTopicList_; }
  const std::vector<std::shared_ptr<TopicInfo>>& topicList() const { return data_; }
  int64_t currentResultPageIndex() const { return currentResultPageIndex_; }
  int64_t totalResultPages() const { return totalResultPages_; }
  // The pages asked for, in order, and the answers handled so far.
  const std::vector<int64_t>& pagesAsked() const { return pagesAsked_; }
  int64_t groupAnswers() const { return groupAnswers_; }
  int64_t topicAnswers() const { return topicAnswers_; }
  int64_t praiseAnswers() const { return praiseAnswers_; }
  int64_t deleteAnswers() const { return deleteAnswers_; }
  UIMyTableView& discussTable() const { return *discussTable_; }
  // The bars, prompt, end line and top button of the list.
  TeacherDiscussionBars& bars() const { return *bars_; }

  // The list.
  int64_t numberOfSetionsInMyTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void TableViewDidScroll(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  // The topic rows and the pinned rows.
  void replyButtonAction(const std::shared_ptr<TopicInfo>& topic) override;
  void pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) override;
  void headImgTapActionWithIndex(const NSIndexPath& path) override;
  void imgTapActionWithIndex(int32_t, const Json&) override {}
  void sectionCellImageSetTopicTopState(bool top, const NSIndexPath& path) override;
  void sectionCellLabelSetTopicTopState(bool top, const NSIndexPath& path) override;
  void sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) override;
  void TopTopicCellLabelSetTopicTopState(bool top, const NSIndexPath& path) override;
  void TopTopicCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) override;
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  int64_t imageMaxWidth();
  void topicsSucceeded(const GroupAPIResult& result, int64_t page);
  void topicsFailed(const std::string& text, bool sectionFlags);
  void showList();
  std::shared_ptr<TopicInfo> topicAt(const NSIndexPath& path) const;
  std::optional<NSIndexPath> rememberedRow() const;
  void openTopic(const std::shared_ptr<TopicInfo>& topic, bool isReply);
  void refreshPariesAndReply(const NSNotification& note);
  void cancelReplyFinished(const NSNotification& note);
  void cancelTopicFinished(const NSNotification& note);
  void reloadOnNotice(const NSNotification& note);

  Host host_;
  UIView* root_ = nullptr;
  std::shared_ptr<GroupInfo> groupInfo_;
  std::vector<std::shared_ptr<TopicInfo>> topTopicList_;
  std::vector<std::shared_ptr<TopicInfo>> data_;
  std::shared_ptr<UserAuthority> topTopicUserAuth_;
  std::shared_ptr<UserAuthority> topicUserAuth_;
  int64_t currentResultPageIndex_ = 1;
  int64_t totalResultPages_ = 0;
  bool isLoadGroupInfo_ = false;
  bool isLoadingTopTopicList_ = false;
  bool isLoadingTopicList_ = false;
  bool isPraising_ = false;
  bool isChangingTopicTopState_ = false;
  bool isDeletingTopic_ = false;
  std::optional<NSIndexPath> selectedIndexPath_;
  std::optional<NSIndexPath> deleteCurIndexPath_;
  bool shouldDisplayTopButton_ = false;
  std::vector<int64_t> pagesAsked_;
  int64_t groupAnswers_ = 0;
  int64_t topicAnswers_ = 0;
  int64_t praiseAnswers_ = 0;
  int64_t deleteAnswers_ = 0;
  bool observing_ = false;
  std::shared_ptr<UIMyTableView> discussTable_;
  std::shared_ptr<TeacherDiscussionBars> bars_;
};
