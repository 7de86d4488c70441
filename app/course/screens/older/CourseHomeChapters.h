#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/course/data/records/ChapterStudyRequest.h"
#include "platform/ui/UITableView.h"

class Chapter;
class Clazz;
class ClazzProgress;
class Course;
class UIViewController;
class VerificationModel;

// The chapter page of the older course home: the class's progress, the lock rules
// of the course's points against it, the current knowledge point (restored and
// stored per unit, user, class and course), the rows and their taps, and the
// answers to the chapter study screen, which is opened with this page as its
// delegate. The home keeps the course and the class and lends them, with the
// captcha page, the header's task-point line and the pushing of a screen, through
// a `Host`.
class CourseHomeChapters : public UITableViewDataSource,
                           public UITableViewDelegate,
                           public MyClassChapterStudyViewControllerDelegate,
                           public std::enable_shared_from_this<CourseHomeChapters> {
 public:
  static constexpr const char* kLockMessage =
      "本课程要严格按照章节顺序学习，必须看完章节的学习内容，并完成测验，才能继续下一章节的学习。";

  struct Host {
    std::function<std::shared_ptr<Course>()> course;
    std::function<std::shared_ptr<Clazz>()> clazz;
    // A progress load met a captcha demand: the page opens and `release` frees the
    // load's mark once it closes (at once when no page opened).
    std::function<void(const VerificationModel& demand, std::function<void()> release)> captcha;
    // A progress came in and is kept: the header shows its task-point line.
    std::function<void()> progressShown;
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
  };

  explicit CourseHomeChapters(Host host);

  // The table the rows are in (a taught course's home has none).
  void attach(const std::shared_ptr<UITableView>& table);
  UITableView* chapterTable() const { return table_.lock().get(); }

  // Loads the progress of the chapter list; `slideView` (the waiting chapter
  // study screen's) runs once it has arrived.
  void getChapterData(std::function<void()> slideView);
  // The progress a load brought: kept, then the header's line, the current point
  // and the rows follow it.
  void applyProgress(std::shared_ptr<ClazzProgress> progress);
  int64_t getUnfinishTaskCount() const;
  bool isLock(const Chapter& chapter) const;

  // The current knowledge point: read from the store (row 1 when none is stored),
  // kept there on leaving; the first progress after `scrollOnFirstProgress`
  // scrolls the table to it once.
  void getCurrentChapterIndex();
  void saveCurrentChapterID();
  void scrollOnFirstProgress() { fistViewAppear_ = true; }
  void chapterRowSelected(int64_t row);

  // MyClassChapterStudyViewControllerDelegate: the chapter study screen's questions.
  bool chapterLocked(const Chapter& chapter) override;
  // Before it slides on to `found`: answered as chapterLocked of the point found.
  bool chapterLocked(const Chapter& found, const Chapter& current) override;
  std::shared_ptr<Chapter> nextChapter(const std::string& chapterId) override;
  std::shared_ptr<Chapter> prevChapter(const std::string& chapterId) override;
  // The progress again, then the study screen's retry of its flip.
  void refreshChaptersStatus(const std::shared_ptr<ChapterStudyPage>& page) override;

  // UITableViewDataSource / UITableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  int64_t currentChapterIndex() const { return currentChapterIndex_; }
  void setCurrentChapterIndex(int64_t index) { currentChapterIndex_ = index; }
  const std::shared_ptr<ClazzProgress>& clazzProgress() const { return clazzProgress_; }
  bool isLoadingChapterData() const { return isLoadingChapterData_; }
  // Progress loads sent, and the answers that came back.
  int64_t progressRequests() const { return progressRequests_; }
  int64_t progressAnswered() const { return progressAnswered_; }

 private:
  void progressArrived();
  bool isChapterLockedInProgress(const std::string& chapterId) const;

  Host host_;
  std::weak_ptr<UITableView> table_;
  std::shared_ptr<ClazzProgress> clazzProgress_;
  int64_t currentChapterIndex_ = 1;
  bool isLoadingChapterData_ = false;
  bool fistViewAppear_ = false;
  int64_t progressRequests_ = 0;
  int64_t progressAnswered_ = 0;
};
