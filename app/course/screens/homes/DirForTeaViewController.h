#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/data/VerificationCodePage.h"
#include "app/course/data/records/ChapterStudyRequest.h"
#include "app/course/data/records/TeacherCourseScreens.h"
#include "app/course/data/service/CourseApi.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/Screen.h"
#include "platform/ui/UITableView.h"

class Chapter;
class Clazz;
class Course;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIControl;
class UIImageView;
class UILabel;

// The chapter directory of a taught course for one of the teacher's classes: the
// class bar (the current class; with two or more classes it drops down the class
// list), the chapter tree with every section's publishing status, a section's study
// pager in the teacher role and its task-point publishing page. Every appearance
// loads the class list and then the first class's profile, whose course gives the
// chapters; leaving a captcha page by its back button stops these loads.
class DirForTeaViewController : public Screen<DirForTeaViewController>,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public MyClassChapterStudyViewControllerDelegate,
                                public VerificationCodeGoBackDelegate {
 public:
  static constexpr const char* kScreen = TeacherDirectoryRequest::kScreen;
  static constexpr const char* kServiceFailedText = "连接课程服务失败";
  static constexpr const char* kPublishTitle = "任务点发放";
  static constexpr const char* kArrowDown = "TeacherCourseImage.bundle/Teacher_Course_Arrow_Down.png";
  static constexpr const char* kArrowUp = "TeacherCourseImage.bundle/Teacher_Course_Arrow_Up.png";
  static constexpr const char* kChapterCellIdentifier = "chapterCell";
  static constexpr const char* kClazzCellIdentifier = "clazzCell";
  static constexpr CGFloat kClazzBarHeight = 50;
  static constexpr CGFloat kClazzRowHeight = 44;
  static constexpr CGFloat kChapterRowHeight = 50;
  static constexpr double kDropDownSeconds = 0.2;

  // Only the course's `ID` and `title` need to be set.
  static std::shared_ptr<DirForTeaViewController> initWithCourse(std::shared_ptr<Course> course);
  // The class is replaced by the first of the class list as soon as that arrives.
  static std::shared_ptr<DirForTeaViewController> initWithClazz(std::shared_ptr<Clazz> clazz,
                                                                std::shared_ptr<Course> course);
  DirForTeaViewController();
  ~DirForTeaViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  // Starts from the class list; both arguments are ignored.
  void getChapterData(const std::vector<std::shared_ptr<Chapter>>& chapters, bool needPostToViewController);
  // Shows the current class in the class bar and loads its profile; works on `_clazz`.
  void loadClazzDataSuccess(const std::shared_ptr<Clazz>& clazz);
  void showMoreClazz();
  void moreContentAnimate(CGFloat height);
  void loadTable();
  void selectedClazz(const std::shared_ptr<Clazz>& clazz);
  void backAction();

  // The chapter study pager's questions.
  int64_t indexOfChapter(const std::string& chapterId) const;
  std::shared_ptr<Chapter> nextChapter(const std::string& chapterId) override;
  std::shared_ptr<Chapter> prevChapter(const std::string& chapterId) override;
  bool chapterLocked(const Chapter&) override { return false; }
  bool chapterLocked(const Chapter&, const Chapter&) override { return false; }

  // VerificationCodeGoBackDelegate
  void VerificationCodeGoBackBtnPressed() override;

  // UITableViewDataSource / UITableViewDelegate (the chapters and the class drop-down)
  int64_t numberOfRowsInSection(UITableView& table, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  void willDisplayCell(UITableView& table, UITableViewCell& cell, const NSIndexPath& indexPath) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;

  const std::shared_ptr<Course>& course() const { return course_; }
  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  const std::vector<std::shared_ptr<Clazz>>& moreArray() const { return moreArray_; }
  const std::string& curSelectedClazzID() const { return curSelectedClazzID_; }
  bool needLoadData() const { return needLoadData_; }
  bool isDropDownOpen() const;
  // Answers handled so far, per request.
  int64_t clazzListAnswers() const { return clazzListAnswers_; }
  int64_t profileAnswers() const { return profileAnswers_; }
  int64_t profileRequests() const { return profileRequests_; }
  UIControl& clazzNameBtn() const { return *clazzNameBtn_; }
  UILabel& clazzNameLabel() const { return *clazzNameLabel_; }
  UIImageView& arrowView() const { return *arrowView_; }
  // The arrow's picture name ("" once it was removed).
  const std::string& arrowImageName() const { return arrowImageName_; }
  UITableView& chapterListTable() const { return *chapterListTable_; }
  UITableView& moreTable() const { return *moreTable_; }
  UIControl& bottomView() const { return *bottomView_; }
  UIActivityIndicatorView& activityIndicator() const { return *activityIndicator_; }
  ToolbarWithTitle& toolBar() const { return *toolBar_; }

 private:
  void applyClazzList(CourseAnswer<CourseResult<ClazzList>, CourseCookieFailure> answer);
  void applyProfile(CourseAnswer<CourseResult<std::shared_ptr<Course>>> answer);
  void presentCaptcha(const VerificationModel& demand);
  void failed(const std::string& requestErrorCodeMsg);
  void setArrowImage(const char* name);
  void publish(const std::shared_ptr<Chapter>& chapter);
  void openChapter(const std::shared_ptr<Chapter>& chapter);
  void push(const std::shared_ptr<UIViewController>& screen);

  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<Course> course_;
  std::string title_;
  std::vector<std::shared_ptr<Clazz>> moreArray_;
  std::string curSelectedClazzID_;
  bool needLoadData_ = true;
  int64_t clazzListAnswers_ = 0;
  int64_t profileAnswers_ = 0;
  int64_t profileRequests_ = 0;
  std::string arrowImageName_;

  std::shared_ptr<ToolbarWithTitle> toolBar_;
  std::shared_ptr<UIControl> clazzNameBtn_;
  std::shared_ptr<UILabel> clazzNameLabel_;
  std::shared_ptr<UIImageView> arrowView_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
  std::shared_ptr<UITableView> moreTable_;
  std::shared_ptr<UITableView> chapterListTable_;
  std::shared_ptr<UIControl> bottomView_;
};
