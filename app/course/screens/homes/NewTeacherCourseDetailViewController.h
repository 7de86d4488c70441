#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/data/records/CourseScreenRequests.h"
#include "app/course/data/records/TeacherCourseScreens.h"
#include "app/course/screens/homes/TeacherCourseMenuSheet.h"
#include "app/course/screens/homes/TeacherHomeHeader.h"
#include "app/course/screens/homes/TeacherLessonPlans.h"
#include "app/course/screens/homes/classInfoTableViewCell.h"
#include "app/course/data/records/TeacherStatisticsRequest.h"
#include "app/course/data/records/sendClazzInfo.h"
#include "app/course/data/service/CourseApi.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/Screen.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"

class Clazz;
class Course;
class MessageCenterView;
class NoticeInfo;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class teacherFuncBtnView;

// The home of a course the teacher teaches: under the title bar a table whose header
// holds the cover and five round function buttons (directory, homework, exams,
// discussion, notices); the classes with their chats' unread counts and newest
// messages (the two newest and "全部班级" when there are more than two); the lesson
// plans with a header and an add row (TeacherLessonPlans). The menu
// (TeacherCourseMenuSheet) opens four course-management pages.
// Every appearance loads the classes, then the lesson plans.
class NewTeacherCourseDetailViewController : public Screen<NewTeacherCourseDetailViewController>,
                                             public UITableViewDataSource,
                                             public UITableViewDelegate,
                                             public classInfoCellDelegate,
                                             public sendClazzInfo {
 public:
  static constexpr const char* kScreen = TeacherCourseHomeRequest::kScreen;
  static constexpr const char* kStudentScreen = "StudentCourseDetailViewController";
  static constexpr const char* kUnreadNotification = "KNOTIFICATION_CHATCOURSE_UNREADMESSAGE_CHANGE";
  static constexpr const char* kNeedStudentsText = "请先添加学生";
  static constexpr const char* kNoticeErrorText = "网络请求出错";
  static constexpr const char* kServiceFailedText = "连接课程服务失败";
  static constexpr const char* kClassCellIdentifier = "classInfoCell";
  static constexpr const char* kMenuImage = "main_page_menu.png";
  static constexpr CGFloat kClassRowHeight = 48;
  static constexpr CGFloat kLessonPlanRowHeight = 50;
  static constexpr double kToastSeconds = 3;
  // Screens of other parts of the course homes, opened by name.
  static constexpr const char* kDirectoryScreen = TeacherDirectoryRequest::kScreen;
  static constexpr const char* kStatisticsScreen = "TeacherCourseCustomWeb";

  // A class chat's summary as the chat kit gives it ({"chatID", "unReadMsgCount",
  // "latestMessageTime"}); tests put their own in place of the kit.
  using ChatSummaries = std::function<Json(const std::string& chatId)>;
  static void setChatSummaries(ChatSummaries summaries);

  static std::shared_ptr<NewTeacherCourseDetailViewController> initWithCourse(std::shared_ptr<Course> course);
  NewTeacherCourseDetailViewController();
  ~NewTeacherCourseDetailViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  // The loads of an appearance: the classes, then the lesson plans.
  void loadClasses();
  // Unread counts and the newest messages of the classes, newest first.
  void recountClasses(bool redraw);
  void refreshChatMsgIfNeeded(const NSNotification& notification);

  // classInfoCellDelegate
  void addClassForTheCourse() override;
  void gotoGroupChat(const std::shared_ptr<Clazz>& clazz) override;
  void showAllClass() override;
  // sendClazzInfo
  void sendBackClazzInfo(const std::shared_ptr<Clazz>& clazz) override;

  // The function buttons and the menu.
  void openDirectory();
  void openHomework();
  void openExams();
  void openDiscussion();
  void openNotices();
  void openStudentManagement();
  void openTeacherTeam();
  void openStatistics();
  void openCourseInformation();
  void backAction();

  // UITableViewDataSource / UITableViewDelegate
  int64_t numberOfSectionsInTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForFooterInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForFooterInSection(UITableView&, int64_t section) override;

  const std::shared_ptr<Course>& course() const { return course_; }
  const std::vector<std::shared_ptr<Clazz>>& classList() const { return classList_; }
  const std::shared_ptr<Clazz>& currentClazz() const { return currentClazz_; }
  const std::string& currentClazzId() const { return currentClazzId_; }
  bool hasClasses() const { return hasClasses_; }
  int64_t totalUnread() const { return totalUnread_; }
  // The lesson-plan section, the lesson-plan rows' listener (cellSelected).
  TeacherLessonPlans& lessonPlans() const { return *lessonPlans_; }
  const std::string& courseID() const { return courseID_; }
  bool isLoadingNotices() const { return noticeLoading_; }
  // Answers handled so far, per request (the lesson plans count theirs), and the last toast.
  int64_t classAnswers() const { return classAnswers_; }
  int64_t noticeAnswers() const { return noticeAnswers_; }
  const std::string& lastToast() const { return lastToast_; }
  UITableView& tableView() const { return *tableView_; }
  TeacherCourseMenuSheet& menuSheet() const { return *menuSheet_; }
  const std::vector<std::shared_ptr<teacherFuncBtnView>>& functionButtons() const { return header_->functionButtons(); }
  UIButton& menuButton() const { return *menuButton_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  MessageCenterView& toastBox() const { return *toast_; }

 private:
  void buildTitleBar();
  void buildHeader();
  void attachHeader();
  void toast(const std::string& text);
  bool needsClasses();
  bool presentCaptcha(const VerificationModel& demand);
  void push(const std::shared_ptr<UIViewController>& screen);
  void pushWebPage(const std::string& title, const std::string& link, int64_t toolbarType);
  void pushTeacherPage(const std::optional<std::string>& title, const std::string& link);
  void applyClasses(CourseAnswer<CourseResult<ClazzList>, CourseCookieFailure> answer);

  std::shared_ptr<Course> course_;
  std::shared_ptr<Clazz> currentClazz_;
  std::string currentClazzId_;
  std::vector<std::shared_ptr<Clazz>> classList_;
  bool hasClasses_ = false;
  int64_t totalUnread_ = 0;
  std::shared_ptr<TeacherLessonPlans> lessonPlans_;
  std::vector<std::shared_ptr<NoticeInfo>> sentNotices_;
  bool noticeLoading_ = false;
  bool firstLoad_ = true;
  std::string courseID_;
  int64_t classAnswers_ = 0;
  int64_t noticeAnswers_ = 0;
  std::string lastToast_;

  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> menuButton_;
  std::shared_ptr<TeacherHomeHeader> header_;
  std::shared_ptr<TeacherCourseMenuSheet> menuSheet_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> toast_;
  NSNotificationCenter::ObserverToken unreadObserver_{};
};
