#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/course/screens/pages/ChapterDocuments.h"
#include "app/course/data/study/ChapterPlayedVideos.h"
#include "app/course/data/study/ChapterStudyWatch.h"
#include "app/course/screens/pages/MyClassChapterContentViewController.h"
#include "app/course/screens/pages/SlideSwitchView.h"
#include "app/course/data/records/ChapterStudyRequest.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/Screen.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"

class Chapter;
class Clazz;
class Course;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class videoInfo;

// Chapter study: one knowledge point of a course class, a tab per card (each a
// MyClassChapterContentViewController) in a SlideSwitchView. A pull past the first
// or last card flips to the neighbouring point unless the opener says it is
// locked. Beside that: the class progress of the point, the watch for the same
// account studying elsewhere, the documents the cards offer (downloaded once, then
// opened offline), the course player the cards present and the record of the
// videos played. Portrait; main thread, requests on background queues.
class MyClassChapterStudyViewController : public Screen<MyClassChapterStudyViewController>,
                                          public SlideSwitchViewDelegate,
                                          public MyClassChapterContentViewControllerDelegate,
                                          public UIAlertViewDelegate,
                                          public ChapterStudyPage {
 public:
  static constexpr const char* kScreenName = ChapterStudyRequest::kScreen;
  static constexpr const char* kOtherLoginText =
      "您的账号已从其他位置登入学习页面，若非您本人，请尽快修改密码。";
  static constexpr const char* kNetworkErrorText = ChapterDocuments::kNetworkErrorText;
  static constexpr const char* kDiscussTitle = "讨论";
  static constexpr const char* kPublishTitle = "任务点发放";
  static constexpr const char* kConfirmTitle = ChapterDocuments::kConfirmTitle;
  static constexpr double kWatchSeconds = ChapterStudyWatch::kWatchSeconds;
  static constexpr double kFlipSeconds = 0.25;

  // The direction of the last flip refused for a locked point: 0 back, 1 on, -1 none.
  static std::atomic<int32_t> prevFilpAction;

  MyClassChapterStudyViewController(std::shared_ptr<Chapter> chapter, std::shared_ptr<Course> course,
                                    std::shared_ptr<Clazz> clazz);
  ~MyClassChapterStudyViewController() override;
  // Registers the screen's maker by name.
  static void install();

  void setTeacherRole(bool teacher) { teacherRole_ = teacher; }
  void setStudentBrownModel(bool browse) { studentBrownModel_ = browse; }
  void setDelegate(std::weak_ptr<MyClassChapterStudyViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  // The screen finds its class and point itself (the user's first studied class,
  // its first point with cards) when it was opened without them.
  void setFindPoint(std::string courseId, std::string clazzId, std::string chapterId);

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }

  // The videos played here, one entry per series and video.
  const std::vector<std::shared_ptr<videoInfo>>& videoInfoArray() const { return playedVideos_.videoInfoArray(); }
  void addPlayedVideo(const std::shared_ptr<videoInfo>& video);
  // The retry after the opener's refresh of the lock states.
  void slideView() override;
  // The card's document, through the documents part.
  void TodownLoadDocOrPptAndOpenIt(const Json& document) override;
  void backAction();
  void ToDobeforeDoBackAction();
  void slideToChapter(const std::shared_ptr<Chapter>& target, int direction);

  size_t numberOfTab(SlideSwitchView& view) override;
  std::shared_ptr<UIViewController> slideSwitchViewViewOfTab(SlideSwitchView& view, size_t index) override;
  void slideSwitchViewDidselectTab(SlideSwitchView& view, size_t index) override;
  void slideSwitchViewPanLeftEdge(SlideSwitchView& view, UIGestureRecognizer& pan) override;
  void slideSwitchViewPanRightEdge(SlideSwitchView& view, UIGestureRecognizer& pan) override;
  void flip(int direction);
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;
  // The alert about a login elsewhere for a watch answer (false: elsewhere).
  void showStudyStateAlertView(bool state);

  // For the owner's tests.
  const std::shared_ptr<Chapter>& chapter() const { return chapter_; }
  const std::vector<std::shared_ptr<MyClassChapterContentViewController>>& cardViewList() const { return cardViewList_; }
  int64_t unselectNumber() const { return unselectNumber_; }
  int32_t animation() const { return animation_; }
  SlideSwitchView* slideSwitchView() const { return slideSwitchView_.get(); }
  ToolbarWithTitle& toolbar() const { return *toolbar_; }
  UIButton* actionButton() const { return actionButton_.get(); }
  UIButton& backButton() const { return *backButton_; }
  bool haveShowAlert() const { return haveShowAlert_; }
  // The parts, made with the view: the documents of the cards and the watch for a login elsewhere.
  ChapterDocuments& documents() const { return *documents_; }
  ChapterStudyWatch& watch() const { return *watch_; }

 private:
  void makeParts();
  void build();
  void findPoint();
  void createToolbar();
  void initCards();
  void clearCards();
  void sendClassProgress();
  void presentVerification(const Json& demand, bool requireTop);
  void showLockMessage(const Chapter* point);
  std::shared_ptr<Chapter> slideChapter(int direction);
  void buildNextUI(int direction);
  void viewFilpAnimation(int direction);

  std::shared_ptr<Chapter> chapter_;
  std::shared_ptr<Course> course_;
  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> actionButton_;
  std::shared_ptr<UIView> container_;
  std::shared_ptr<UIActivityIndicatorView> findSpinner_;
  std::shared_ptr<SlideSwitchView> slideSwitchView_;
  std::shared_ptr<SlideSwitchView> nextSlideSwitchView_;
  std::vector<std::shared_ptr<MyClassChapterContentViewController>> cardViewList_;
  int64_t unselectNumber_ = -1;
  int32_t animation_ = 0;
  ChapterPlayedVideos playedVideos_;
  bool haveShowAlert_ = false;
  std::shared_ptr<ChapterDocuments> documents_;
  std::shared_ptr<ChapterStudyWatch> watch_;
  bool teacherRole_ = false;
  bool studentBrownModel_ = false;
  bool left_ = false;
  bool observingVerification_ = false;
  NSNotificationCenter::ObserverToken verificationToken_;
  NSNotificationCenter::ObserverToken progressToken_;
  std::weak_ptr<MyClassChapterStudyViewControllerDelegate> delegate_;
  std::shared_ptr<MyClassChapterStudyViewControllerDelegate> ownOrder_;  // when the screen found its point
  bool findPoint_ = false;
  std::string findCourseId_, findClazzId_, findChapterId_;
};
