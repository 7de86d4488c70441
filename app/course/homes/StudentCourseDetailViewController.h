#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/homes/CourseChapterCell.h"
#include "app/course/homes/CourseHomeLoading.h"
#include "app/course/homes/StudentHomeHeader.h"
#include "app/course/homes/StudentReviewNotice.h"
#include "app/course/homes/StudentOpenLuckView.h"
#include "app/course/pages/VerificationCodeViewController.h"
#include "app/course/records/ChapterStudyRequest.h"
#include "app/course/service/CourseApi.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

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
// knowledge point opens in the chapter study pager, which asks this screen for its
// neighbours and locks; a row's refresh button opens the unlock panel.
class StudentCourseDetailViewController : public QMViewController,
                                          public UITableViewDataSource,
                                          public UITableViewDelegate,
                                          public MyClassChapterStudyViewControllerDelegate,
                                          public refreshChapterStateDelegate,
                                          public openLuckViewDelegate,
                                          public VerificationCodeGoBackDelegate {
 public:
  static constexpr const char* kChapterCellIdentifier = "chapterCell";
  static constexpr const char* kFooterText = StudentHomeHeader::kFooterText;
  static constexpr const char* kCourseFailedText = "获取课程信息失败！";
  static constexpr const char* kServiceFailedText = "连接课程服务失败";
  static constexpr const char* kWaitingFormat = CourseHomeLoading::kWaitingFormat;
  static constexpr const char* kReviewText = StudentReviewNotice::kText;
  static constexpr const char* kLearnInfoTitle = "课程说明";
  static constexpr const char* kBrowseInfoTitle = "课程门户";
  static constexpr const char* kAnalyticsEvent = "openStudentCourse";
  static constexpr CGFloat kBarHeight = 49;
  static constexpr double kPanelFadeSeconds = 0.35;
  static constexpr double kReloadAfterUnlockSeconds = 3;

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

  // --- the chapter list's rules ---
  bool isLock(const Chapter& chapter) const;
  bool isLock(const Chapter& chapter, const Chapter* other) const;  // isLock:judeDependOnChapter:
  int64_t indexOfChapter(const std::string& chapterId) const;
  // The node a row's lock depends on besides its gate (see isLock with two nodes).
  const Chapter* otherChapterOfRow(int64_t row) const;
  void getCurrentChapterIndex();
  void saveCurrentChapterID();
  void loadChapterDataSucceed();
  int64_t getUnfinishTaskCount() const;
  void chapterTableScrollToCurrentIndex();
  void displayMsgErr(const Chapter& chapter);

  // MyClassChapterStudyViewControllerDelegate
  std::shared_ptr<Chapter> nextChapter(const std::string& chapterId) override;
  std::shared_ptr<Chapter> prevChapter(const std::string& chapterId) override;
  bool chapterLocked(const Chapter& chapter) override;
  bool chapterLocked(const Chapter& chapter, const Chapter& lastChapter) override;
  void refreshChaptersStatus(const std::shared_ptr<ChapterStudyPage>& page) override;
  // refreshChapterStateDelegate
  void refreshChapterStatus(const std::shared_ptr<Chapter>& chapter) override;
  // openLuckViewDelegate
  void openLuckViewOnlyHidden() override;
  void shouldUpdateData() override;
  // VerificationCodeGoBackDelegate
  void VerificationCodeGoBackBtnPressed() override;

  // UITableViewDataSource / UITableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  // --- state, for the list, the tests and the road ---
  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  const std::shared_ptr<Course>& course() const { return course_; }
  const std::shared_ptr<ClazzProgress>& clazzProgress() const { return clazzProgress_; }
  int64_t currentChapterIndex() const { return currentChapterIndex_; }
  void setCurrentChapterIndex(int64_t index) { currentChapterIndex_ = index; }
  // The state the loads set, given directly (the rules without a service).
  void setCourse(std::shared_ptr<Course> course) { course_ = std::move(course); }
  void setClazzProgress(std::shared_ptr<ClazzProgress> progress) { clazzProgress_ = std::move(progress); }
  void setLearnMode(bool learn) { learnMode_ = learn; }
  bool learnMode() const { return learnMode_; }
  bool isLoadingChapterData() const { return isLoadingChapterData_; }
  bool loadWKExData() const { return loadWKExData_; }
  bool isFirstAppear() const { return isFirstAppear_; }
  bool fistViewAppear() const { return fistViewAppear_; }
  bool verificationAppeared() const { return VerificationAppeaerd_; }
  bool verificationGoBack() const { return VerificationGoBack_; }
  const std::vector<std::shared_ptr<Chapter>>& browseModeArr() const { return browseModeArr_; }
  UITableView& chapterListTable() const { return *chapterListTable_; }
  CourseFunctionBar& functionView() const { return *functionView_; }
  UILabel& startCourseLabel() const { return *startCourseLabel_; }
  UIView* reviewView() const { return reviewView_.get(); }
  UILabel* reviewLabel() const { return reviewView_ ? reviewView_->label() : nullptr; }
  StudentOpenLuckView& openLuckView() const { return *openLuckView_; }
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
  std::shared_ptr<StudentCourseDetailViewController> self();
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
  void openChapter(const std::shared_ptr<Chapter>& chapter, bool browse);
  bool rowLocked(int64_t row) const;
  bool progressIsLocked(const std::string& id) const;

  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<Course> course_;
  std::shared_ptr<UITableView> chapterListTable_;
  int64_t currentChapterIndex_ = 1;
  std::shared_ptr<ClazzProgress> clazzProgress_;
  bool isLoadingChapterData_ = false;
  bool fistViewAppear_ = false;
  std::shared_ptr<StudentHomeHeader> tableHeaderView_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
  std::shared_ptr<MessageCenterView> messageView_;
  bool isFirstAppear_ = true;
  std::shared_ptr<StudentOpenLuckView> openLuckView_;
  bool VerificationAppeaerd_ = false;
  bool VerificationGoBack_ = false;
  std::shared_ptr<UIView> footerView_;
  bool loadWKExData_ = false;
  // Where the course function bar (courseFunctionBtnView buttons) is laid out.
  std::shared_ptr<CourseFunctionBar> functionView_;
  std::shared_ptr<UILabel> startCourseLabel_;
  bool learnMode_ = false;
  std::vector<std::shared_ptr<Chapter>> browseModeArr_;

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
