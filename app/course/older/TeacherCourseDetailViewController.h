/*
 * Declares one screen object that is at once the list's data source and delegate, the delegate of
 * both kinds of topic row and of alerts, and the receiver of a class handed back by another page.
 * All these callbacks therefore meet in the same fields: the current class, its group, two topic
 * lists, the paging numbers and the request flags. Cell callbacks name a row by index path, so the
 * lists and the table have to agree whenever one arrives. Page numbers, answer counts and the last
 * toast are recorded as well, so that a test can follow the requests.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/records/sendClazzInfo.h"
#include "app/group/topic/SectionTopicCell.h"
#include "app/group/topic/TopicActions.h"
#include "app/group/topic/TopTopicTableViewCell.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"

// These types appear below only behind pointers and references, so a declaration is enough here;
// code that creates one or calls its members must include the real header.
class Clazz;
class Course;
class GroupInfo;
class MessageCenterView;
class ToolbarWithTitle;
class TopicInfo;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UserAuthority;
class teacherFuncBtnView;
struct GroupAPIResult;
struct NSNotification;

// The earlier home of a course the teacher teaches: under the title bar one
// refreshable list whose header holds the cover with the portal link and a grid of
// function cells (classroom, material, notice, management, homework, exam,
// statistics), and whose rows are the current class's discussion: the pinned
// topics (section 0) and the topics, 20 a page (section 1), of the group whose
// board id is the class's `bbsid`. Opening loads the course's classes and makes the
// first the current class. The group, once loaded, stays for the life of the
// screen, also when the statistics pages hand another class back.
class TeacherCourseDetailViewController : public QMViewController,
                                          public UIMyTableViewDataSource,
                                          public UIMyTableViewDelegate,
                                          public SectionTopicCellDelegate,
                                          public TopTopicCellDelegate,
                                          public UIAlertViewDelegate,
                                          public sendClazzInfo {
 public:
  static constexpr const char* kScreen = "TeacherCourseDetailViewController";
  static constexpr const char* kServiceFailed = "连接课程服务失败";
  static constexpr const char* kManagementText = "暂时无法使用该服务";
  static constexpr const char* kPortalText = "课程门户";
  static constexpr const char* kCoverPlaceholder = "Course.bundle/course_center_course_bg.png";
  static constexpr const char* kEmptyText = "还没有话题哦，快去发表一个吧！";
  static constexpr const char* kEndText = "已经到底了，发布个新话题吧！";
  static constexpr const char* kTopicsFailed = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kPraiseFailed = "点赞失败！";
  // The three heights belong together: the cover takes 170 of the 345 points and leaves 175,
  // enough for two grid rows of 80 (160) with 15 points over. A change to one needs a check of the
  // others.
  static constexpr CGFloat kHeaderHeight = 345;
  static constexpr CGFloat kCoverHeight = 170;
  static constexpr CGFloat kGridRowHeight = 80;
  // With pages counted from 1 and full pages of 20, the topic at row 19 of section 1 ends page 1
  // and row 20 begins page 2.
  static constexpr int64_t kPageSize = 20;
  // View tags.
  static constexpr long kSectionPublishTag = 2016011901;
  // The group and publish buttons exist under a section tag and under a floating tag, so a lookup
  // by tag can tell the two copies apart. The tags must stay distinct from each other and from the
  // alert's.
  static constexpr long kSectionGroupTag = 2016011902;
  static constexpr long kDeleteAlertTag = 2016011903;
  static constexpr long kFloatingPublishTag = 2016011904;
  static constexpr long kFloatingGroupTag = 2016011905;
  // Screens of other parts, opened by name.
  static constexpr const char* kDirectoryScreen = "DirForTeaViewController";
  // The text is a copy of the constant named beside it, so a rename there has to be repeated here
  // or the page is no longer found by name.
  static constexpr const char* kStatisticsScreen = "TeacherCourseCustomWeb";  // TeacherStatisticsRequest::kScreen
  static constexpr const char* kNoticeComposer = "SendNotificationViewController";
  static constexpr const char* kTopicPage = "TopicReplyListViewController";
  static constexpr const char* kTopicComposer = "CreateTopicViewController";
  static constexpr const char* kPersonPage = "UserInforViewController";
  static constexpr const char* kGroupInfoPage = "GroupInfoViewController";
  // Notifications.
  static constexpr const char* kPraiseOrReplyFinished = "PraiseOrReplyFinished";
  static constexpr const char* kCancelTopReplyFinished = "CancelTopReplyFinished";
  // This name and the two pin names are taken from TopicActions, so sender and listener can't
  // drift apart. The names spelled out as text here have to match their senders letter for letter.
  static constexpr const char* kCancelTopicFinished = TopicActions::kDeletedNotification;
  static constexpr const char* kPublishTopicFinished = "PublishTopicFinished";
  static constexpr const char* kAddTopState = TopicActions::kPinnedNotification;
  static constexpr const char* kCancelTopState = TopicActions::kUnpinnedNotification;

  // Creation: with the course (the classes come from the service), with a class
  // and its course (the class stays current until the list brings one).
  static std::shared_ptr<TeacherCourseDetailViewController> initWithCourse(std::shared_ptr<Course> course);
  static std::shared_ptr<TeacherCourseDetailViewController> initWithClazz(std::shared_ptr<Clazz> clazz,
                                                                           std::shared_ptr<Course> course);
  TeacherCourseDetailViewController();
  ~TeacherCourseDetailViewController() override;
  // Opened by name: the user's first taught course is looked up first.
  void setLookUpFirstCourse(bool on) { lookUpFirstCourse_ = on; }

  void viewDidLoad() override;
  // Returning false keeps the interface as it is when the device is turned.
  bool shouldAutorotate() const override { return false; }

  // The class list of the course (its two arguments are not used).
  void getChapterData(const void* unused = nullptr, bool needPost = false);
  // What the portal link and the function cells open.
  void gotoCoursePortal();
  void KTBtnPressed();
  void dirBtnPressed();
  void NoticeBtnClicked();
  void manageMentBtnPressed();
  void homeWorkBtnClicked();
  void TestBtnPressed();
  void statisticalBtnClicked();
  void backAction();
  // sendClazzInfo
  void sendBackClazzInfo(const std::shared_ptr<Clazz>& clazz) override;

  // The discussion.
  void refreshTableView();
  void getGroupInfoWithBBSID(const std::string& bbsid);
  void getTopTopicList(bool force, const std::shared_ptr<GroupInfo>& group);
  void getTopicData(const std::shared_ptr<GroupInfo>& group, bool force, bool refreshSectionOne,
                    bool loadTopTopicListSucceed);
  void praiseTopic(const std::shared_ptr<TopicInfo>& topic, int64_t action);
  // The path selects the list as well as the row: section 0 stands for the pinned topics, section
  // 1 for the ordinary ones.
  void setTopicTopState(bool top, const NSIndexPath& path);
  // Takes no row, so the topic to delete has to come from state that was set before the call.
  void deleteTopic();
  // Keeps the group's local state (last update, unread count, mute) for the user.
  void updateGroupInfoInSqlite(const std::shared_ptr<GroupInfo>& group);
  void toggleCreateTopicView();
  void toggleGroupInfoView();
  // The toast box: 3 seconds, and the 2-second fade.
  void showAndDismissMessage(const std::string& text);
  void displayMessage(const std::string& text);

  // What the screen holds, for tests.
  const std::shared_ptr<Course>& course() const { return course_; }
  // This and the accessors like it return references to the fields themselves: they see later
  // changes and end with the screen. Copy the value to keep what it was at one moment.
  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  const std::string& curSelectedClazzID() const { return curSelectedClazzID_; }
  const std::vector<std::shared_ptr<Clazz>>& moreArray() const { return moreArray_; }
  const std::shared_ptr<GroupInfo>& groupInfo() const { return groupInfo_; }
  // Only swaps the pointer. The topic lists, the paging numbers and the table stay as they were,
  // so a caller that wants the new group's topics must load them itself.
  void setGroupInfo(std::shared_ptr<GroupInfo> group) { groupInfo_ = std::move(group); }
  const std::optional<NSIndexPath>& deleteCurIndexPath() const { return deleteCurIndexPath_; }
  // Passing an empty optional forgets the remembered row.
  void setDeleteCurIndexPath(std::optional<NSIndexPath> path) { deleteCurIndexPath_ = path; }
  const std::vector<std::shared_ptr<TopicInfo>>& topTopicList() const { return topTopicList_; }
  const std::vector<std::shared_ptr<TopicInfo>>& topicList() const { return data_; }
  // Starts at 1 while the total starts at 0, so before the first answer the current page is
  // already past the total and a test for a further page (1 < 0) fails.
  int64_t currentResultPageIndex() const { return currentResultPageIndex_; }
  int64_t totalResultPages() const { return totalResultPages_; }
  // The pages asked for, in order, and the answers handled so far.
  const std::vector<int64_t>& pagesAsked() const { return pagesAsked_; }
  // The answer counters start at 0; reading one before a request and comparing afterwards shows
  // whether that request has been handled.
  int64_t classAnswers() const { return classAnswers_; }
  int64_t groupAnswers() const { return groupAnswers_; }
  int64_t topicAnswers() const { return topicAnswers_; }
  int64_t praiseAnswers() const { return praiseAnswers_; }
  int64_t deleteAnswers() const { return deleteAnswers_; }
  bool isBusy() const;
  const std::string& lastToast() const { return lastToast_; }
  // The view accessors dereference their pointers without a null test, so they may be called only
  // once the views have been created.
  UIMyTableView& discussTable() const { return *discussTable_; }
  UIView& tableViewHeaderView() const { return *tableViewHeaderView_; }
  UIView& promptView() const { return *promptView_; }
  UIView& footerView() const { return *footerView_; }
  UIView& sectionHeaderView() const { return *sectionHeaderView_; }
  UIView& topHeaderView() const { return *topHeaderView_; }
  UIButton& topButton() const { return *topButton_; }
  UIActivityIndicatorView& activityIndicator() const { return *activityIndicator_; }
  MessageCenterView& messageView() const { return *messageView_; }
  const std::vector<std::shared_ptr<teacherFuncBtnView>>& functionCells() const { return functionCells_; }
  UIView& portalLink() const { return *portalLink_; }

  // The list.
  int64_t numberOfSetionsInMyTableView(UITableView&) override { return 2; }
  // Two sections are reported whatever the lists hold, so this is also asked about a section whose
  // list is still empty.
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
  // The empty body means that a tapped picture does nothing on this screen.
  void imgTapActionWithIndex(int32_t, const Json&) override {}
  void sectionCellImageSetTopicTopState(bool top, const NSIndexPath& path) override;
  void sectionCellLabelSetTopicTopState(bool top, const NSIndexPath& path) override;
  void sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) override;
  // Pinned rows report through their own delegate, with the same arguments as the ordinary rows'
  // callbacks, so both kinds fit setTopicTopState.
  void TopTopicCellLabelSetTopicTopState(bool top, const NSIndexPath& path) override;
  void TopTopicCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) override;
  // The alert arrives with its button index alone, so what it asked about has to be recognised by
  // its tag, such as kDeleteAlertTag.
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::shared_ptr<TeacherCourseDetailViewController> self();
  void createSubviews();
  void createToolbar();
  void createHeaderView();
  void createDiscussionTable();
  void createPromptView();
  void createTopButton();
  void createFooterView();
  // The tags are parameters so that one builder can make both the section's bar and the floating
  // one.
  std::shared_ptr<UIView> makeDiscussionBar(CGFloat width, long groupTag, long publishTag);
  void addObserver();
  void removeObserver();
  void startLoading();
  void push(const std::shared_ptr<UIViewController>& screen);
  void pushTeacherPage(const std::string& title, const std::string& link);
  void setGroupButtonsEnabled(bool on);
  void setPublishButtonsEnabled(bool on);
  int64_t imageMaxWidth();
  void topicsSucceeded(const GroupAPIResult& result, int64_t page);
  void topicsFailed(const std::string& text, bool sectionFlags);
  void showList();
  std::shared_ptr<TopicInfo> topicAt(const NSIndexPath& path) const;
  // Gives an empty optional when there is no row to return, so test the result before using it.
  std::optional<NSIndexPath> rememberedRow() const;
  void openTopic(const std::shared_ptr<TopicInfo>& topic, bool isReply);
  void refreshPariesAndReply(const NSNotification& note);
  void cancelReplyFinished(const NSNotification& note);
  void cancelTopicFinished(const NSNotification& note);
  void reloadOnNotice(const NSNotification& note);

  // This Part's fields.
  std::shared_ptr<Course> course_;
  std::shared_ptr<Clazz> clazz_;
  std::string curSelectedClazzID_;
  std::vector<std::shared_ptr<Clazz>> moreArray_;
  // Off by default. It has to be set before loading starts to have an effect on which course is
  // opened.
  bool lookUpFirstCourse_ = false;

  // The discussion's fields.
  std::shared_ptr<GroupInfo> groupInfo_;
  // The pinned topics are kept apart from data_, the ordinary ones, because each list backs its
  // own section and a row number means nothing without its section.
  std::vector<std::shared_ptr<TopicInfo>> topTopicList_;
  std::vector<std::shared_ptr<TopicInfo>> data_;
  std::shared_ptr<UserAuthority> topTopicUserAuth_;
  std::shared_ptr<UserAuthority> topicUserAuth_;
  // Pages are counted from 1. Starting the list afresh means going back to 1, or the first topics
  // would be left out.
  int64_t currentResultPageIndex_ = 1;
  int64_t totalResultPages_ = 0;
  // Each kind of request has its own flag, so that one in flight needn't hold up the others. A
  // flag must be cleared on failure as well as on success, or that action stays blocked. They are
  // plain fields without a lock and belong to one thread.
  bool isLoadGroupInfo_ = false;
  bool isLoadingTopTopicList_ = false;
  bool isLoadingTopicList_ = false;
  bool isPraising_ = false;
  bool isChangingTopicTopState_ = false;
  bool isDeletingTopic_ = false;
  // Both remembered paths hold a position, not a topic. After rows are added or removed the same
  // path can mean another topic, so look it up in the current lists before use.
  std::optional<NSIndexPath> selectedIndexPath_;
  std::optional<NSIndexPath> deleteCurIndexPath_;
  bool shouldDisplayTopButton_ = false;

  // Repeats are kept: pages 1 and 2 followed by a refresh read 1, 2, 1.
  std::vector<int64_t> pagesAsked_;
  int64_t classAnswers_ = 0;
  int64_t groupAnswers_ = 0;
  int64_t topicAnswers_ = 0;
  int64_t praiseAnswers_ = 0;
  int64_t deleteAnswers_ = 0;
  std::string lastToast_;
  // Remembers whether the observers are registered, so that adding and removing them can stay
  // paired.
  bool observing_ = false;

  // The screen owns its views through these pointers, so a view taken off its parent, such as the
  // prompt or the footer, stays alive and can be put back.
  std::shared_ptr<ToolbarWithTitle> toolBar_;
  std::shared_ptr<UIView> tableViewHeaderView_;
  std::shared_ptr<UIImageView> cover_;
  std::shared_ptr<UIView> portalLink_;
  std::vector<std::shared_ptr<teacherFuncBtnView>> functionCells_;
  std::shared_ptr<UIMyTableView> discussTable_;
  std::shared_ptr<UIView> sectionHeaderView_;
  std::shared_ptr<UIView> topHeaderView_;
  std::shared_ptr<UIView> promptView_;
  std::shared_ptr<UIView> footerView_;
  std::shared_ptr<UIButton> topButton_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
};
