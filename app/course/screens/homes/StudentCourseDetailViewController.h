#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/data/CourseHomeLoading.h"
#include "app/course/screens/homes/StudentChapterList.h"
#include "app/course/screens/homes/StudentHomeHeader.h"
#include "app/course/screens/homes/StudentReviewNotice.h"
#include "app/course/screens/homes/StudentUnlockPanel.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/records/ChapterStudyRequest.h"
#include "app/course/data/service/CourseApi.h"
#include "app/widgets/Screen.h"

class Chapter;
class Clazz;
class ClazzProgress;
class Course;
class CourseFunctionBar;
class MessageCenterView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;

// The student's home of one course class: the chapter list with the student's
// task-point state, locks and the remembered current knowledge point, in learn
// mode (a member: course, progress and the function bar) or browse mode (a
// visitor: the course alone, only the points the course's openness allows). A
// knowledge point opens in the chapter study pager, which asks the chapter list
// (StudentChapterList) for its neighbours and locks; a row's refresh button opens
// the unlock panel.
class StudentCourseDetailViewController : public Screen<StudentCourseDetailViewController>,
                                          public VerificationCodeGoBackDelegate {
 public:
  static constexpr const char* kChapterCellIdentifier = StudentChapterList::kCellIdentifier;
  static constexpr const char* kFooterText = StudentHomeHeader::kFooterText;
  static constexpr const char* kCourseFailedText = "获取课程信息失败！";
  static constexpr const char* kServiceFailedText = "连接课程服务失败";
  static constexpr const char* kWaitingFormat = CourseHomeLoading::kWaitingFormat;
  static constexpr const char* kReviewText = StudentReviewNotice::kText;
  static constexpr const char* kLearnInfoTitle = "课程说明";
  static constexpr const char* kBrowseInfoTitle = "课程门户";
  static constexpr const char* kAnalyticsEvent = "openStudentCourse";
  static constexpr CGFloat kBarHeight = 49;

  static std::shared_ptr<StudentCourseDetailViewController> initWithClazz(std::shared_ptr<Clazz> clazz,
                                                                          std::shared_ptr<Course> course);
  // Registers the screen by name (the typed request and its JSON form).
  static void install();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // --- loads and modes ---
  void clazzMember();
  void getHomeWorkAndExamInfo();
  void getCourseDetail();
  void getCourseDetailWithCourseID();
  void getChapterData(const std::vector<std::shared_ptr<Chapter>>& nodes,
                      const std::shared_ptr<ChapterStudyPage>& studyScreen);
  void loadChapterData();
  static std::string getTimeByTimeForm(const std::string& milliseconds);
  void studyStatistical();
  UIView& tableHeaderView();
  UIView& tableFootView();
  void createReviewModelView();
  void showAndDismissMessage(const std::string& text);
  void showActivityIndicator();
  void hideActivityIndicator();
  void backAction();
  // The course information button: the course's information page of the
  // function bar's set of pages (learn mode "课程说明", browse mode "课程门户").
  void gotoCoursePortal();

  // VerificationCodeGoBackDelegate
  void VerificationCodeGoBackBtnPressed() override;

  // --- state, for the list, the tests and the road ---
  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  const std::shared_ptr<Course>& course() const { return course_; }
  const std::shared_ptr<ClazzProgress>& clazzProgress() const { return clazzProgress_; }
  // The chapter list: its rules, rows, taps and the current knowledge point.
  StudentChapterList& chapters() const { return *chapters_; }
  // The state the loads set, given directly (the rules without a service).
  void setCourse(std::shared_ptr<Course> course) { course_ = std::move(course); }
  void setClazzProgress(std::shared_ptr<ClazzProgress> progress) { clazzProgress_ = std::move(progress); }
  void setLearnMode(bool learn) { learnMode_ = learn; }
  bool learnMode() const { return learnMode_; }
  bool isLoadingChapterData() const { return isLoadingChapterData_; }
  bool loadWKExData() const { return loadWKExData_; }
  bool verificationAppeared() const { return VerificationAppeaerd_; }
  bool verificationGoBack() const { return VerificationGoBack_; }
  UITableView& chapterListTable() const { return *chapterListTable_; }
  CourseFunctionBar& functionView() const { return *functionView_; }
  UILabel& startCourseLabel() const { return *startCourseLabel_; }
  UIView* reviewView() const { return reviewView_.get(); }
  UILabel* reviewLabel() const { return reviewView_ ? reviewView_->label() : nullptr; }
  StudentOpenLuckView& openLuckView() const { return unlockPanel_->view(); }
  MessageCenterView& messageView() const { return *messageView_; }
  UIActivityIndicatorView& activityIndicator() const { return *activityIndicator_; }
  UIButton* courseInfoButton() const { return tableHeaderView_ ? tableHeaderView_->courseInfoButton() : nullptr; }
  // The homework and exam flags of the last work-and-exam answer.
  bool hasWork() const { return hasWork_; }
  bool hasExam() const { return hasExam_; }
  // Requests answered so far, by kind (tests and the road wait on them).
  int memberChecksAnswered() const { return memberChecksAnswered_; }
  int courseLoadsAnswered() const { return courseLoadsAnswered_; }
  int progressLoadsAnswered() const { return progressLoadsAnswered_; }
  int progressLoadsSent() const { return progressLoadsSent_; }
  const std::string& lastMessage() const { return lastMessage_; }

 private:
  // The captcha step after a request; true when the answer was a demand.
  bool handleCaptcha(const CaptchaDemand* demand);
  void presentCaptcha(const VerificationModel& demand);
  void serviceFailureAlert(const std::string& reply);
  void applyMember(CourseAnswer<Json, CourseCookieFailure> answer);
  void applyWorkAndExam(CourseAnswer<Json> answer);
  void applyCourse(CourseAnswer<CourseResult<std::shared_ptr<Course>>> answer, bool byClass);
  void applyProgress(
      CourseAnswer<std::shared_ptr<ClazzProgress>, CourseResult<std::shared_ptr<ClazzProgress>>, std::string> answer,
      const std::weak_ptr<ChapterStudyPage>& studyScreen);
  void buildFunctionBar(bool work, bool exam);
  void setListFrameForMode();
  void didCreate() override;
  // The chapter list's page opening.
  void openChapterStudy(const ChapterStudyRequest& request);

  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<Course> course_;
  std::shared_ptr<UITableView> chapterListTable_;
  std::shared_ptr<StudentChapterList> chapters_;
  std::shared_ptr<ClazzProgress> clazzProgress_;
  bool isLoadingChapterData_ = false;
  std::shared_ptr<StudentHomeHeader> tableHeaderView_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<StudentUnlockPanel> unlockPanel_;
  bool VerificationAppeaerd_ = false;
  bool VerificationGoBack_ = false;
  std::shared_ptr<UIView> footerView_;
  bool loadWKExData_ = false;
  // Where the course function bar (courseFunctionBtnView buttons) is laid out.
  std::shared_ptr<CourseFunctionBar> functionView_;
  std::shared_ptr<UILabel> startCourseLabel_;
  bool learnMode_ = false;

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<StudentReviewNotice> reviewView_;
  bool hasWork_ = false;
  bool hasExam_ = false;
  int memberChecksAnswered_ = 0;
  int courseLoadsAnswered_ = 0;
  int progressLoadsAnswered_ = 0;
  int progressLoadsSent_ = 0;
  std::string lastMessage_;
};
