#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/data/records/CourseScreenRequests.h"
#include "app/course/data/records/TeacherCourseScreens.h"
#include "app/course/data/records/sendClazzInfo.h"
#include "app/course/screens/older/TeacherCourseDiscussion.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/Screen.h"
#include "platform/core/Json.h"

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
// screen, also when the statistics pages hand another class back. The discussion is
// TeacherCourseDiscussion's.
class TeacherCourseDetailViewController : public Screen<TeacherCourseDetailViewController>, public sendClazzInfo {
 public:
  static constexpr const char* kScreen = OlderTeacherCourseHomeRequest::kScreen;
  static constexpr const char* kServiceFailed = "连接课程服务失败";
  static constexpr const char* kManagementText = "暂时无法使用该服务";
  static constexpr const char* kPortalText = "课程门户";
  static constexpr const char* kCoverPlaceholder = "Course.bundle/course_center_course_bg.png";
  static constexpr const char* kEmptyText = TeacherCourseDiscussion::kEmptyText;
  static constexpr const char* kEndText = TeacherCourseDiscussion::kEndText;
  static constexpr const char* kTopicsFailed = TeacherCourseDiscussion::kTopicsFailed;
  static constexpr const char* kPraiseFailed = TeacherCourseDiscussion::kPraiseFailed;
  static constexpr CGFloat kHeaderHeight = 345;
  static constexpr CGFloat kCoverHeight = 170;
  static constexpr CGFloat kGridRowHeight = 80;
  static constexpr int64_t kPageSize = TeacherCourseDiscussion::kPageSize;
  // View tags.
  static constexpr long kSectionPublishTag = TeacherCourseDiscussion::kSectionPublishTag;
  static constexpr long kSectionGroupTag = TeacherCourseDiscussion::kSectionGroupTag;
  static constexpr long kDeleteAlertTag = TeacherCourseDiscussion::kDeleteAlertTag;
  static constexpr long kFloatingPublishTag = TeacherCourseDiscussion::kFloatingPublishTag;
  static constexpr long kFloatingGroupTag = TeacherCourseDiscussion::kFloatingGroupTag;
  // Screens of other parts, opened by name.
  static constexpr const char* kDirectoryScreen = TeacherDirectoryRequest::kScreen;
  static constexpr const char* kStatisticsScreen = "TeacherCourseCustomWeb";  // TeacherStatisticsRequest::kScreen
  static constexpr const char* kNoticeComposer = "SendNotificationViewController";
  static constexpr const char* kTopicPage = TeacherCourseDiscussion::kTopicPage;
  static constexpr const char* kTopicComposer = "CreateTopicViewController";
  static constexpr const char* kPersonPage = TeacherCourseDiscussion::kPersonPage;
  static constexpr const char* kGroupInfoPage = TeacherCourseDiscussion::kGroupInfoPage;
  // Notifications.
  static constexpr const char* kPraiseOrReplyFinished = TeacherCourseDiscussion::kPraiseOrReplyFinished;
  static constexpr const char* kCancelTopReplyFinished = TeacherCourseDiscussion::kCancelTopReplyFinished;
  static constexpr const char* kCancelTopicFinished = TeacherCourseDiscussion::kCancelTopicFinished;
  static constexpr const char* kPublishTopicFinished = TeacherCourseDiscussion::kPublishTopicFinished;
  static constexpr const char* kAddTopState = TeacherCourseDiscussion::kAddTopState;
  static constexpr const char* kCancelTopState = TeacherCourseDiscussion::kCancelTopState;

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

  // The toast box: 3 seconds, and the 2-second fade.
  void showAndDismissMessage(const std::string& text);
  void displayMessage(const std::string& text);

  // What the screen holds, for tests.
  const std::shared_ptr<Course>& course() const { return course_; }
  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  const std::string& curSelectedClazzID() const { return curSelectedClazzID_; }
  const std::vector<std::shared_ptr<Clazz>>& moreArray() const { return moreArray_; }
  // The discussion of the current class: its list, rows and what they ask for.
  TeacherCourseDiscussion& discussion() const { return *discussion_; }
  // The class lists answered so far.
  int64_t classAnswers() const { return classAnswers_; }
  const std::string& lastToast() const { return lastToast_; }
  UIView& tableViewHeaderView() const { return *tableViewHeaderView_; }
  UIActivityIndicatorView& activityIndicator() const { return *activityIndicator_; }
  MessageCenterView& messageView() const { return *messageView_; }
  const std::vector<std::shared_ptr<teacherFuncBtnView>>& functionCells() const { return functionCells_; }
  UIView& portalLink() const { return *portalLink_; }


 private:
  void makeDiscussion();
  void createSubviews();
  void createToolbar();
  void createHeaderView();
  void startLoading();
  void push(const std::shared_ptr<UIViewController>& screen);
  void pushTeacherPage(const std::string& title, const std::string& link);

  // This Part's fields.
  std::shared_ptr<Course> course_;
  std::shared_ptr<Clazz> clazz_;
  std::string curSelectedClazzID_;
  std::vector<std::shared_ptr<Clazz>> moreArray_;
  bool lookUpFirstCourse_ = false;

  std::shared_ptr<TeacherCourseDiscussion> discussion_;
  int64_t classAnswers_ = 0;
  std::string lastToast_;

  std::shared_ptr<ToolbarWithTitle> toolBar_;
  std::shared_ptr<UIView> tableViewHeaderView_;
  std::shared_ptr<UIImageView> cover_;
  std::shared_ptr<UIView> portalLink_;
  std::vector<std::shared_ptr<teacherFuncBtnView>> functionCells_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
};
