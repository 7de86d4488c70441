// The open-class downloads screen over the local video table: both pages grouped by
// lesson, a download left by an earlier run, edit mode and deletion, page swipes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include "app/academic/data/records/videoInfo.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/player/screens/download/DownloadManager.h"
#include "app/player/screens/downloads/VideoDownloadController.h"
#include "app/player/screens/downloads/VideoDownloadDoingCell.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Shutdown.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITouchInjector.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tests/support/VirtualClockTest.h"

namespace {

namespace fs = std::filesystem;

// Builds a record in memory only; the caller stores it. The state decides the page: 3 goes to the
// finished page, while 1, 2 and 4 go to the downloading page. Sizes are in bytes.
std::shared_ptr<videoInfo> storedVideo(const std::string& lesson, const std::string& lessonName, const std::string& id,
                                       const std::string& name, int state, int64_t done, int64_t total) {
  auto video = std::make_shared<videoInfo>();
  video->m_series_id = lesson;
  video->m_series_name = lessonName;
  video->m_video_id = id;
  video->m_video_name = name;
  video->m_download_status = state;
  video->m_downloaded_size = done;
  video->m_total_size = total;
  video->m_download_url = "http://127.0.0.1:9/" + id + ".mp4";
  return video;
}

// Runs the real screen over a small stored library. Time is virtual, so layout and animation move
// on when a test calls advance, while answers from the store are awaited through the run loop.
class VideoDownloadControllerTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    home_ = std::make_unique<StoreTestHome>();
    settings_ = std::make_unique<SettingsOverride>(Json::object(), std::vector<std::string>{"images"});
    fvVideoSqlite store;
    ASSERT_TRUE(store.createFVVideoSqlite());
    ASSERT_TRUE(store.createLocalVideoTable());
    const int64_t mib = 1048576;
    // Lesson 9101 has two finished videos and one open, lesson 9102 one of each kind. Both lessons
    // therefore appear on both pages, with three videos finished and two not.
    const std::vector<std::shared_ptr<videoInfo>> videos{
        storedVideo("9101", "古典诗词十讲", "910101", "第一讲 诗经与楚辞", 3, 82 * mib, 82 * mib),
        storedVideo("9101", "古典诗词十讲", "910102", "第二讲 汉魏乐府", 1, 30 * mib, 96 * mib),
        storedVideo("9101", "古典诗词十讲", "910103", "第三讲 盛唐气象", 3, 75 * mib, 75 * mib),
        storedVideo("9102", "数据结构入门", "910201", "第一讲 线性表", 4, 12 * mib, 120 * mib),
        storedVideo("9102", "数据结构入门", "910202", "第二讲 栈与队列", 3, 64 * mib, 64 * mib),
    };
    ASSERT_TRUE(store.addToLocalVideos(videos));
    for (const auto& video : videos) {
      // Total size and state are written by their own updates after the rows are added, so the
      // table is sure to hold the values the pages are built from.
      ASSERT_TRUE(store.updateVideoTotalSize(*video));
      ASSERT_TRUE(store.updateVideoDownloadStatus(*video));
    }
    // Files exist just for the three finished videos, under the name made of lesson id, dash and
    // video id, so that deletion has something to remove.
    for (const char* file : {"9101-910101.mp4", "9101-910103.mp4", "9102-910202.mp4"})
      std::ofstream(DownloadManager::destinationPath() + "/" + file) << "movie";
    ui_ = std::make_unique<UIDriver>();
    screen_ = std::make_shared<VideoDownloadController>();
    ui_->window().setRootViewController(screen_);
    // The screen loads its lists from the store asynchronously; tests must not look at them before
    // the three finished videos have arrived.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen_->downloaded().videoCount() == 3; }));
    ui_->advance(1);
  }
  void TearDown() override {
    while (UIAlertView::visibleAlert()) UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    // The screen is let go before its window, and both before the manager is reset and the home
    // with the store is removed.
    screen_.reset();
    ui_.reset();
    DownloadManager::sharedManager().resetForTests();
    settings_.reset();
    home_.reset();
    VirtualClockTest::TearDown();
  }
  // Presses the delete button and confirms in the alert, where button 1 is the one that deletes.
  // The count is part of the text, so a wrong number of marks fails here. A failed ASSERT leaves
  // this helper but not the test that called it.
  void deleteMarked(size_t count) {
    ASSERT_TRUE(screen_->deleteButton()->isEnabled());
    ui_->tap(*screen_->deleteButton());
    auto* alert = UIAlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "确认删除选中的" + std::to_string(count) + "个下载吗？");
    alert->tapButtonAtIndex(1);
    ui_->advance(1);
  }

  std::unique_ptr<StoreTestHome> home_;
  std::unique_ptr<SettingsOverride> settings_;
  std::unique_ptr<UIDriver> ui_;
  std::shared_ptr<VideoDownloadController> screen_;
};

TEST_F(VideoDownloadControllerTest, LessonsAppearOnBothPagesAndALeftDownloadShowsPaused) {
  const auto& doing = screen_->downloading();
  const auto& done = screen_->downloaded();
  EXPECT_EQ(doing.order, (std::vector<std::string>{"9101", "9102"}));
  EXPECT_EQ(done.order, (std::vector<std::string>{"9101", "9102"}));
  EXPECT_EQ(done.videos.at("9101").size(), 2u);
  auto& table = *screen_->tableOfPage(0);
  // Row 0 of a section is the lesson's title and its videos start at row 1. Section 0 row 1 is
  // thus 910102, and section 1 row 1 is 910201.
  auto* title = table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->textLabel()->text(), "古典诗词十讲");
  auto* left = dynamic_cast<VideoDownloadDoingCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(left, nullptr);
  // The record says 1, but no request for it exists in this run, so the row shows it as paused.
  EXPECT_EQ(left->statusLabel()->text(), "已暂停");
  auto* failed = dynamic_cast<VideoDownloadDoingCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1)));
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->statusLabel()->text(), "下载出错");
  EXPECT_TRUE(screen_->editButton()->isEnabled());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("player-downloads-doing.png")));
  screen_->showPage(1, false);
  ui_->advance(1);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("player-downloads-done.png")));
}

// A reload from the store that the screen asked for as it went ends with the shutdown, before
// the home (and the store) goes; its answer reaches no screen.
TEST_F(VideoDownloadControllerTest, AReloadAskedAsTheScreenGoesEndsWithTheShutdown) {
  // Asks for a reload in two ways, four times over, so that several are likely to be under way
  // when the screen goes.
  for (int i = 0; i < 4; ++i) {
    NSNotificationCenter::defaultCenter().postNotificationName(DownloadManager::kVideoDownloadStatusChange);
    screen_->viewWillAppear(false);
  }
  // A weak pointer watches the screen without keeping it alive. The window and the fixture both
  // own it, so both shares are dropped below.
  std::weak_ptr<VideoDownloadController> gone = screen_;
  ui_->window().setRootViewController(nullptr);
  screen_.reset();
  EXPECT_TRUE(Shutdown::run()) << "the reloads ended within the shutdown";
  // Lets answers already queued for the main thread run; they must cope with the screen being
  // gone, and must not keep it alive.
  RunLoop::main().runUntilIdle();
  EXPECT_TRUE(gone.expired());
}

TEST_F(VideoDownloadControllerTest, DeletingEveryMarkedVideoOfTheLastLessonEndsEditMode) {
  screen_->showPage(1, false);
  ui_->tap(*screen_->editButton());
  ASSERT_TRUE(screen_->editMode());
  EXPECT_FALSE(screen_->deleteButton()->isEnabled());
  auto& table = *screen_->tableOfPage(1);
  // The title row cannot be marked; the lesson's two videos can.
  for (const auto& path : {NSIndexPath::indexPathForRow(0, 0), NSIndexPath::indexPathForRow(1, 0),
                           NSIndexPath::indexPathForRow(2, 0)})
    screen_->didSelectRowAtIndexPath(table, path);
  // Three rows were selected but two count, since the title row takes no mark.
  EXPECT_EQ(screen_->deleteButton()->currentTitle(), "删除(2)");
  EXPECT_TRUE(ui_->screenshot(screenshotPath("player-downloads-editing.png")));
  deleteMarked(2);
  EXPECT_EQ(screen_->downloaded().order, (std::vector<std::string>{"9102"}));
  EXPECT_FALSE(fs::exists(DownloadManager::destinationPath() + "/9101-910101.mp4"));
  EXPECT_TRUE(fs::exists(DownloadManager::destinationPath() + "/9102-910202.mp4"));
  // Lesson 9102 still has a finished video on this page, so edit mode stays on; it ends further
  // down, when the page becomes empty.
  EXPECT_TRUE(screen_->editMode());
  EXPECT_EQ(fvVideoSqlite().getLocalVideos().size(), 3u);

  // With 9101 gone, 9102 has moved up to section 0, so row 1 is now its video 910202.
  screen_->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
  deleteMarked(1);
  EXPECT_TRUE(screen_->downloaded().order.empty());
  EXPECT_FALSE(screen_->editMode());
  EXPECT_FALSE(screen_->editButton()->isEnabled());
  // The two unfinished videos, 910102 and 910201, belong to the other page and keep their records.
  EXPECT_EQ(fvVideoSqlite().getLocalVideos().size(), 2u);
}

TEST_F(VideoDownloadControllerTest, AHalfSwipeSpringsBackAndAWholeOneTurnsThePage) {
  auto& pager = *screen_->pager();
  const CGFloat width = pager.bounds().size.width;
  pager.setContentOffset(CGPointMake(width * 0.4, 0));
  // The delegate method is called directly because setting the offset in code is not a finger's
  // swipe. At 0.4 of the width the page stays 0; at the full width it becomes 1.
  screen_->scrollViewDidEndDecelerating(pager);
  EXPECT_EQ(screen_->currentTab(), 0);
  pager.setContentOffset(CGPointMake(width, 0));
  screen_->scrollViewDidEndDecelerating(pager);
  EXPECT_EQ(screen_->currentTab(), 1);
}

}  // namespace

namespace {

// A third lesson whose two videos were left paused, served by the local service; the
// first one's file is held until the test lets it go.
class VideoDownloadInPlaceTest : public VideoDownloadControllerTest {
 protected:
  void SetUp() override {
    VideoDownloadControllerTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only, so without this check the
    // code would go on with a screen that may not exist.
    if (HasFatalFailure()) return;
    service_.on("/9103-a.mp4", [this](const FakeService::Request&) {
      // Runs for the server's answer and blocks until release, which keeps the first download
      // running for as long as the test needs.
      gate_.wait();
      return FakeService::Answer{200, "movie-a", "video/mp4"};
    });
    service_.on("/9103-b.mp4", FakeService::Answer{200, "movie-b", "video/mp4"});
    fvVideoSqlite store;
    first_ = storedVideo("9103", "线性代数", "910301", "第一讲 行列式", 2, 0, 0);
    second_ = storedVideo("9103", "线性代数", "910302", "第二讲 矩阵", 2, 0, 0);
    first_->m_download_url = service_.baseUrl() + "/9103-a.mp4";
    second_->m_download_url = service_.baseUrl() + "/9103-b.mp4";
    ASSERT_TRUE(store.addToLocalVideos({first_, second_}));
    for (const auto& video : {first_, second_}) ASSERT_TRUE(store.updateVideoDownloadStatus(*video));
    // A new screen replaces the one from the base SetUp, so that it loads the third lesson too:
    // the two open videos from before and these two make four.
    screen_ = std::make_shared<VideoDownloadController>();
    ui_->window().setRootViewController(screen_);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen_->downloading().videoCount() == 4; }));
    ui_->advance(1);
  }
  void TearDown() override {
    // Must come before the base TearDown, so that no answer is still blocked while the manager and
    // the home are taken down.
    release();
    VideoDownloadControllerTest::TearDown();
  }
  void release() {
    // A promise takes a value once and throws on a second set_value. The flag allows release to be
    // called both by the test and by TearDown.
    if (!released_) open_.set_value();
    released_ = true;
  }

  FakeService service_;
  std::promise<void> open_;
  // Made from open_ and therefore declared after it, as members are initialised in order of
  // declaration. It is shared so that more than one request can wait on it.
  std::shared_future<void> gate_ = open_.get_future().share();
  bool released_ = false;
  std::shared_ptr<videoInfo> first_, second_;
};

}  // namespace

// A finger on the lesson's second video while the first one's download ends above it: the
// ended row leaves the list in place, and lifted, the finger starts the video it came down
// on.
TEST_F(VideoDownloadInPlaceTest, ARowPressedWhileADownloadAboveItEndsStartsItsOwnVideo) {
  UITableView& table = *screen_->tableOfPage(0);
  ASSERT_EQ(screen_->downloading().order.back(), "9103");
  // 9103 is the third lesson, so section 2; its videos are in rows 1 and 2 below the title.
  const NSIndexPath firstRow = NSIndexPath::indexPathForRow(1, 2), secondRow = NSIndexPath::indexPathForRow(2, 2);
  // The table gives cells for rows on screen, so the lesson is scrolled into view before its cells
  // are asked for.
  table.scrollToRowAtIndexPath(secondRow, UITableViewScrollPositionMiddle, false);
  ui_->advance(0.3);
  ASSERT_NE(table.cellForRowAtIndexPath(firstRow), nullptr);
  ui_->tap(*table.cellForRowAtIndexPath(firstRow));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service_.requestCount("/9103-a.mp4") == 1; }, 30));
  auto* second = dynamic_cast<VideoDownloadDoingCell*>(table.cellForRowAtIndexPath(secondRow));
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->object()->m_video_id, "910302");
  // The point is fixed before the list changes. The finger is lifted at this same place, although
  // the row under it has moved by then.
  const CGPoint at = UIDriver::screenCenterOf(*second);
  const int finger = UITouchInjector::shared().touchDown(at);
  // The first download ends while the finger is still down, which takes its row out from above the
  // pressed one.
  release();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen_->downloaded().videoCount() == 4; }, 30))
      << "the first video's download ended";
  // The pressed video has moved from row 2 to row 1, so a press remembered by its row number would
  // miss it.
  ASSERT_EQ(screen_->downloading().videos.at("9103").size(), 1u);
  UITouchInjector::shared().touchUp(finger, at);
  ui_->advance(0.5);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service_.requestCount("/9103-b.mp4") == 1; }, 30))
      << "the pressed row's video is asked for";
  // The count is still 1: lifting the finger did not start the first video a second time.
  EXPECT_EQ(service_.requestCount("/9103-a.mp4"), 1u);
}

// In edit mode the lesson's second video is marked while the first one's download runs;
// it ends, its row leaves above the mark, and "删除" takes the marked video and no other.
TEST_F(VideoDownloadInPlaceTest, AMarkStaysWithItsVideoWhileADownloadAboveItEnds) {
  UITableView& table = *screen_->tableOfPage(0);
  const NSIndexPath firstRow = NSIndexPath::indexPathForRow(1, 2), secondRow = NSIndexPath::indexPathForRow(2, 2);
  table.scrollToRowAtIndexPath(secondRow, UITableViewScrollPositionMiddle, false);
  ui_->advance(0.3);
  ui_->tap(*table.cellForRowAtIndexPath(firstRow));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service_.requestCount("/9103-a.mp4") == 1; }, 30));
  ui_->tap(*screen_->editButton());
  ui_->advance(0.5);
  ASSERT_TRUE(screen_->editMode());
  // In edit mode a tap marks the row and does not start its download.
  ui_->tap(*table.cellForRowAtIndexPath(secondRow));
  ui_->advance(0.3);
  ASSERT_EQ(screen_->selection().size(), 1u);
  release();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen_->downloaded().videoCount() == 4; }, 30));
  ui_->advance(0.3);
  ASSERT_EQ(screen_->selection().size(), 1u);
  // The mark was set at row 2. The finished video above it left the list, so the same video is now
  // at row 1 and its mark must be there too.
  EXPECT_EQ(screen_->selection()[0], NSIndexPath::indexPathForRow(1, 2)) << "the mark moved with its row";
  deleteMarked(1);
  EXPECT_EQ(screen_->downloading().videos.count("9103"), 0u) << "the marked video went, and its lesson with it";
  // What remains is 910102 and 910201; the video that finished during the test stays among the
  // four on the other page.
  EXPECT_EQ(screen_->downloading().videoCount(), 2u);
  EXPECT_EQ(screen_->downloaded().videoCount(), 4u);
  bool storedSecond = false;
  for (const auto& video : fvVideoSqlite().getLocalVideos()) storedSecond = storedSecond || video->m_video_id == "910302";
  EXPECT_FALSE(storedSecond) << "and its record";
}
