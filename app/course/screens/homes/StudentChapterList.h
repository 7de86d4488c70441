#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/screens/homes/CourseChapterCell.h"
#include "app/course/data/records/ChapterStudyRequest.h"
#include "platform/ui/UITableView.h"

class Chapter;
class Clazz;
class ClazzProgress;
class Course;

// The chapter list of the student's course home: the lock rules of the course's
// nodes against the class's progress, the remembered current knowledge point, the
// rows and their taps, the lock messages and the chapter study pager's questions
// (the pager is opened with this list as its delegate). The home keeps the course,
// the class, the progress and the mode and lends them, with the page opening, the
// progress reload and the unlock panel, through a `Host`.
class StudentChapterList : public UITableViewDataSource,
                           public UITableViewDelegate,
                           public MyClassChapterStudyViewControllerDelegate,
                           public refreshChapterStateDelegate,
                           public std::enable_shared_from_this<StudentChapterList> {
 public:
  static constexpr const char* kCellIdentifier = "chapterCell";

  struct Host {
    std::function<std::shared_ptr<Course>()> course;
    std::function<std::shared_ptr<Clazz>()> clazz;
    std::function<std::shared_ptr<ClazzProgress>()> progress;
    std::function<bool()> learnMode;
    // Pushes the chapter study pager the request names.
    std::function<void(const ChapterStudyRequest&)> open;
    // Loads the class's progress again; the pager given slides once it is in.
    std::function<void(const std::shared_ptr<ChapterStudyPage>&)> reloadProgress;
    // A row's refresh button: the unlock panel for its knowledge point.
    std::function<void(const std::shared_ptr<Chapter>&)> unlock;
  };

  explicit StudentChapterList(Host host);

  // The table the rows are in; the first load after it scrolls to the current point once.
  void attach(const std::shared_ptr<UITableView>& table);

  // --- the lock rules ---
  bool isLock(const Chapter& chapter) const;
  bool isLock(const Chapter& chapter, const Chapter* other) const;  // isLock:judeDependOnChapter:
  int64_t indexOfChapter(const std::string& chapterId) const;
  // The node a row's lock depends on besides its gate (see isLock with two nodes).
  const Chapter* otherChapterOfRow(int64_t row) const;
  int64_t getUnfinishTaskCount() const;

  // --- the current knowledge point ---
  // Reads the stored current point of the class (row 1 when none is stored).
  void getCurrentChapterIndex();
  void saveCurrentChapterID();
  // The progress is in: a locked current point moves forward to the first open
  // one, the table scrolls to it (once) and shows the rows.
  void loadChapterDataSucceed();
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

  // UITableViewDataSource / UITableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  int64_t currentChapterIndex() const { return currentChapterIndex_; }
  void setCurrentChapterIndex(int64_t index) { currentChapterIndex_ = index; }
  // Browse mode: the points a visitor may open.
  const std::vector<std::shared_ptr<Chapter>>& browseModeArr() const { return browseModeArr_; }
  void setBrowseModeArr(std::vector<std::shared_ptr<Chapter>> chapters) { browseModeArr_ = std::move(chapters); }
  // Until a progress with unfinished task points of open points came in, the home
  // does not load the progress again when it appears.
  bool isFirstAppear() const { return isFirstAppear_; }
  void setFirstAppear(bool first) { isFirstAppear_ = first; }
  bool fistViewAppear() const { return fistViewAppear_; }
  // The lock message of the last tap on a locked point.
  const std::string& lastMessage() const { return lastMessage_; }

 private:
  const std::vector<std::shared_ptr<Chapter>>& nodes() const;
  bool rowLocked(int64_t row) const;
  bool progressIsLocked(const std::string& id) const;
  void openChapter(const std::shared_ptr<Chapter>& chapter, bool browse);

  Host host_;
  std::weak_ptr<UITableView> table_;
  int64_t currentChapterIndex_ = 1;
  std::vector<std::shared_ptr<Chapter>> browseModeArr_;
  bool isFirstAppear_ = true;
  bool fistViewAppear_ = false;
  std::string lastMessage_;
};
