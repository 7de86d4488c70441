#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/older/DiscussNewViewController.h"
#include "app/course/older/PublishNoticeViewController.h"
#include "app/course/older/SegControlInfo.h"
#include "app/course/pages/VerificationCodeViewController.h"
#include "app/course/records/ChapterStudyRequest.h"
#include "app/course/records/MyClassMoreContentInfo.h"
#include "app/course/service/CourseApi.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

class Chapter;
class Clazz;
class ClazzProgress;
class Course;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;
class UIScrollView;

// The older course home of one class: the course header, two segments over a
// paged area (a studied course: chapters and discussions; a taught one:
// discussions and notices) and the More menu of course pages. The chapter page
// keeps the progress, the locks, the current knowledge point (restored and stored
// per unit, user, class and course) and answers the chapter study screen.
class CourseDetailViewController : public QMViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public DiscussNewViewControllerDelegate,
                                   public PublishNoticeViewControllerDelegate,
                                   public VerificationCodeGoBackDelegate,
                                   public MyClassChapterStudyViewControllerDelegate {
 public:
  static constexpr const char* kTitle = "课程内容";
  static constexpr const char* kLockMessage =
      "本课程要严格按照章节顺序学习，必须看完章节的学习内容，并完成测验，才能继续下一章节的学习。";
  static constexpr const char* kNoticeListScreen = "NoticeListViewController";
  static constexpr CGFloat kHeaderHeight = 100;
  static constexpr CGFloat kSegmentBarHeight = 40;
  static constexpr CGFloat kBarHeight = 44;
  static constexpr CGFloat kMenuRowHeight = 37;
  static constexpr long kIndicatorTag = 200;

  static std::shared_ptr<CourseDetailViewController> initWithClazz(std::shared_ptr<Clazz> clazz,
                                                                   std::shared_ptr<Course> course);
  // Opened by name: the user's first studied class is looked up first.
  void setLookUpFirstClass(bool lookUp) { lookUpFirstClass_ = lookUp; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Segments and pages.
  void setCurrentSegmentWithIndex(int64_t index);
  int64_t pageOfSegmentTag(int64_t tag) const;
  // Discussions and notices.
  void getDiscussData(bool best, bool fromToggle);
  void getNoticeData();
  void showEssenceOrAll();
  void newDiscussAction();
  void newNoticeAction();
  void publishDiscussFinished() override;
  void publishNoticeFinished() override;
  std::string getChapterIndexString(const std::string& chapterId) const;
  void hideOrShowBar(bool discussList, bool hide);
  // The More menu.
  void moreButtonPressed();
  void closeMenu();
  void menuEntrySelected(size_t index);
  void backAction();

  // The chapter page.
  // Loads the progress of the chapter list; `slideView` (the waiting chapter
  // study screen's) runs once it has arrived.
  void getChapterData(std::function<void()> slideView);
  // The progress a load brought: kept, then the task-point line, the current
  // point and the rows follow it.
  void applyProgress(std::shared_ptr<ClazzProgress> progress);
  int64_t getUnfinishTaskCount() const;
  bool isLock(const Chapter& chapter) const;
  // MyClassChapterStudyViewControllerDelegate: the chapter study screen's questions.
  bool chapterLocked(const Chapter& chapter) override;
  // Before it slides on to `found`: answered as chapterLocked of the point found.
  bool chapterLocked(const Chapter& found, const Chapter& current) override;
  std::shared_ptr<Chapter> nextChapter(const std::string& chapterId) override;
  std::shared_ptr<Chapter> prevChapter(const std::string& chapterId) override;
  // The progress again, then the study screen's retry of its flip.
  void refreshChaptersStatus(const std::shared_ptr<ChapterStudyPage>& page) override;
  void refreshChaptersStatus(std::function<void()> slideView);
  void getCurrentChapterIndex();
  void saveCurrentChapterID();
  void chapterRowSelected(int64_t row);

  // VerificationCodeGoBackDelegate: a closed captcha page frees the lists it held.
  void VerificationCodeGoBackBtnPressed() override { releaseCaptchaHolds(); }
  void VerificationCodeSuccessGoBack() override { releaseCaptchaHolds(); }

  // UITableViewDataSource / UITableViewDelegate, for the four lists.
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void scrollViewWillBeginDragging(UIScrollView&) override;
  void scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(UIScrollView&) override;
  void scrollViewDidScroll(UIScrollView&) override;

  const std::shared_ptr<Course>& course() const { return course_; }
  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  bool taught() const;
  int64_t currSelectedIndex() const { return currSelectedIndex_; }
  int64_t currentChapterIndex() const { return currentChapterIndex_; }
  void setCurrentChapterIndex(int64_t index) { currentChapterIndex_ = index; }
  const std::shared_ptr<ClazzProgress>& clazzProgress() const { return clazzProgress_; }
  const std::optional<DiscussList>& discussData() const { return discussData_; }
  const std::optional<DiscussList>& discussDelicateData() const { return discussDelicateData_; }
  const std::optional<NoticeList>& noticeData() const { return noticeData_; }
  bool isLoadingDiscussData() const { return isLoadingDiscussData_; }
  bool isLoadingDelicateData() const { return isLoadingDelicateData_; }
  bool isLoadingNoticeData() const { return isLoadingNoticeData_; }
  bool isLoadingChapterData() const { return isLoadingChapterData_; }
  bool isOnlyShowDelicate() const { return isOnlyShowDelicate_; }
  const std::vector<SegControlInfo>& segControlArray() const { return segControlArray_; }
  const std::vector<MyClassMoreContentInfo>& moreArray() const { return moreArray_; }
  // Answers that came back so far: progress, discussions (all, best), notices.
  int64_t progressAnswered() const { return progressAnswered_; }
  int64_t discussAnswered(bool best) const { return best ? delicateAnswered_ : discussAnswered_; }
  int64_t noticeAnswered() const { return noticeAnswered_; }
  int64_t progressRequests() const { return progressRequests_; }
  UITableView* chapterTable() const { return chapterTable_.get(); }
  UITableView* discussTable() const { return discussTable_.get(); }
  UITableView* noticeTable() const { return noticeTable_.get(); }
  UITableView& menuTable() const { return *menuTable_; }
  UIScrollView& pager() const { return *pager_; }
  UIButton& segmentButton(size_t index) const { return *segmentButtons_[index]; }
  UIView& indicator() const { return *indicator_; }
  UIButton& moreButton() const { return *moreButton_; }
  UIButton* essenceButton() const { return essenceButton_.get(); }
  UIView* discussBar() const { return discussBar_.get(); }
  UIView* noticeBar() const { return noticeBar_.get(); }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& creatorLabel() const { return *creatorLabel_; }
  UILabel& clazzLabel() const { return *clazzLabel_; }
  UILabel& taskCountLabel() const { return *taskCountLabel_; }
  UILabel& taskTailLabel() const { return *taskTailLabel_; }
  UIImageView& taskPointImage() const { return *taskPointImage_; }
  UIView& tapLayer() const { return *tapLayer_; }
  UIActivityIndicatorView* discussSpinner() const { return discussSpinner_.get(); }
  UIActivityIndicatorView* noticeSpinner() const { return noticeSpinner_.get(); }

 private:
  enum class CaptchaHold { Discuss, Delicate, Notice, Progress };

  std::shared_ptr<CourseDetailViewController> self();
  void fillHeader();
  void buildMoreArray();
  void buildPages();
  std::shared_ptr<UITableView> makeList(CGRect frame);
  std::shared_ptr<UIView> makeBottomBar(CGRect frame, bool discussion);
  void updateDiscussSpinner(bool fromToggle);
  void loadsOnDisplay();
  void progressArrived();
  void showTaskPointLine();
  // Presents the captcha page; the list's in-flight mark stays held until the
  // page closes, or is cleared at once when no page opened.
  void captchaFor(CaptchaHold hold, const VerificationModel& demand);
  void releaseCaptchaHolds();
  void clearMark(CaptchaHold hold);
  bool isChapterLockedInProgress(const std::string& chapterId) const;
  std::string moreLink(const std::string& mark) const;

  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<Course> course_;
  bool lookUpFirstClass_ = false;
  int64_t currSelectedIndex_ = -1;
  std::optional<DiscussList> discussData_;
  std::optional<DiscussList> discussDelicateData_;
  std::optional<NoticeList> noticeData_;
  bool isOnlyShowDelicate_ = false;
  bool isLoadingDiscussData_ = false;
  bool isLoadingDelicateData_ = false;
  bool isLoadingNoticeData_ = false;
  double discuss_contentOffsetY = 0, discuss_oldContentOffsetY = 0, discuss_newContentOffsetY = 0;
  double notice_contentOffsetY = 0, notice_oldContentOffsetY = 0, notice_newContentOffsetY = 0;
  std::vector<SegControlInfo> segControlArray_;
  std::vector<MyClassMoreContentInfo> moreArray_;
  bool menuOpen_ = false;
  // The chapter page.
  std::shared_ptr<ClazzProgress> clazzProgress_;
  int64_t currentChapterIndex_ = 1;
  bool isLoadingChapterData_ = false;
  bool fistViewAppear_ = false;
  std::vector<CaptchaHold> captchaHolds_;
  int64_t progressAnswered_ = 0, discussAnswered_ = 0, delicateAnswered_ = 0, noticeAnswered_ = 0;
  int64_t progressRequests_ = 0;
  bool leaving_ = false;
  // Views.
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> moreButton_;
  std::shared_ptr<UIView> header_;
  std::shared_ptr<UIImageView> cover_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> creatorLabel_;
  std::shared_ptr<UILabel> clazzLabel_;
  std::shared_ptr<UILabel> taskCountLabel_;
  std::shared_ptr<UIImageView> taskPointImage_;
  std::shared_ptr<UILabel> taskTailLabel_;
  std::shared_ptr<UIView> segmentBar_;
  std::vector<std::shared_ptr<UIButton>> segmentButtons_;
  std::shared_ptr<UIView> indicator_;
  std::shared_ptr<UIScrollView> pager_;
  std::shared_ptr<UITableView> chapterTable_;
  std::shared_ptr<UITableView> discussTable_;
  std::shared_ptr<UITableView> noticeTable_;
  std::shared_ptr<UIView> discussBar_;
  std::shared_ptr<UIView> noticeBar_;
  std::shared_ptr<UIButton> essenceButton_;
  std::shared_ptr<UIActivityIndicatorView> discussSpinner_;
  std::shared_ptr<UIActivityIndicatorView> noticeSpinner_;
  std::shared_ptr<UIView> tapLayer_;
  std::shared_ptr<UIImageView> menuBackground_;
  std::shared_ptr<UITableView> menuTable_;
};
