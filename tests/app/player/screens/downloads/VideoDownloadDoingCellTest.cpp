// The downloads screen's download row against a loopback server: a download left
// by an earlier run shows paused and resumes; pause, a missing file and a full disk;
// a row that goes away leaves its download to the queue.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "app/academic/data/records/videoInfo.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/player/screens/download/DownloadManager.h"
#include "app/player/screens/downloads/VideoDownloadDoingCell.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/core/Clock.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"

namespace {

namespace fs = std::filesystem;

// A one-way gate between the test and the server's answers: once released it stays open, so it may
// be released again and later waits return at once.
class DoingRowGate {
 public:
  void release() {
    std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// Stands in for the screen and counts what the rows report, so tests can tell how often a row
// spoke and whether it spoke at all.
struct DoingRowScreen : VideoDownloadDoingCellDelegate {
  int sizes = 0, done = 0;
  void downloadDidGetVideoSize(VideoDownloadDoingCell&) override { ++sizes; }
  void downloadDone(VideoDownloadDoingCell&) override { ++done; }
};

// The letters run A, L, W, H and repeat after 26 bytes, so a body joined at a wrong offset differs
// from the original unless the error is a multiple of 26.
std::string doingRowBody(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('A' + (i * 11) % 26);
  return body;
}

class VideoDownloadDoingCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useReal();
    RunLoop::main().reset();
    home_ = std::make_unique<StoreTestHome>();
    fvVideoSqlite store;
    ASSERT_TRUE(store.createFVVideoSqlite());
    ASSERT_TRUE(store.createLocalVideoTable());
    Reachability::shared().setSource([] { return Reachability::ReachableViaWiFi; });
    Reachability::shared().refresh();
    window_ = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    // Answers still held are let go before the manager is reset, and the home with its store is
    // removed after everything that uses it.
    gate_.release();
    DownloadManager::sharedManager().resetForTests();
    for (int i = 0; i < 8 && UIAlertView::visibleAlert(); ++i) UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().runUntilIdle();
    NSFileManager::defaultManager().setSpaceSource(nullptr);
    Reachability::shared().setSource({});
    window_.reset();
    RunLoop::main().reset();
    home_.reset();
  }

  // State 1 is the default because a record with that state and no running request is what an
  // earlier run leaves behind.
  std::shared_ptr<videoInfo> video(const std::string& id, int32_t state = 1) {
    auto item = std::make_shared<videoInfo>();
    item->m_series_id = "lesson7";
    item->m_video_id = id;
    item->m_video_name = "第" + id + "讲";
    item->m_download_url = service.url("/videos/" + id + ".mp4");
    item->m_download_status = state;
    fvVideoSqlite().addToLocalVideos({item});
    return item;
  }
  std::shared_ptr<VideoDownloadDoingCell> row(const std::shared_ptr<videoInfo>& item) {
    auto cell = std::make_shared<VideoDownloadDoingCell>("doingCell_0_1");
    cell->setFrame(CGRectMake(0, 0, 300, 50));
    // The delegate is set before the content, so that anything the row reports while taking the
    // video already reaches the screen.
    cell->setDelegate(screen_);
    cell->setContent(item);
    cell->layoutIfNeeded();
    return cell;
  }
  FakeService::Answer held(const std::string& body) {
    FakeService::Answer answer;
    answer.body = body;
    answer.contentType = "video/mp4";
    answer.honourRange = true;
    answer.chunkSize = 1000;
    answer.beforeChunk = [this](size_t) { gate_.wait(); };
    return answer;
  }
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  int storedState(const videoInfo& item) {
    for (const auto& stored : fvVideoSqlite().getLocalVideos()) {
      if (stored->m_video_id == item.m_video_id) return stored->m_download_status;
    }
    return -1;
  }
  // Partial and finished files share one name and differ in folder, so the caller chooses by
  // passing the folder.
  static std::string fileIn(const std::string& folder, const videoInfo& item) {
    return folder + "/" + *DownloadManager::fileNameOf(item);
  }

  FakeService service;
  DoingRowGate gate_;
  std::shared_ptr<DoingRowScreen> screen_ = std::make_shared<DoingRowScreen>();

 private:
  std::unique_ptr<StoreTestHome> home_;
  std::shared_ptr<UIWindow> window_;
};

TEST_F(VideoDownloadDoingCellTest, ADownloadLeftByAnEarlierRunShowsPausedAndResumesFromItsPartialFile) {
  const std::string body = doingRowBody(100000);
  auto item = video("3");
  item->m_total_size = 100000;
  item->m_downloaded_size = 40000;
  // The file's length agrees with the 40000 in the record: the row's bar is drawn from the record,
  // while the resume needs the bytes on disk.
  std::ofstream(fileIn(DownloadManager::temporaryPath(), *item), std::ios::binary) << body.substr(0, 40000);
  FakeService::Answer answer;
  answer.body = body;
  answer.contentType = "video/mp4";
  answer.honourRange = true;
  service.on("/videos/3.mp4", answer);

  auto cell = row(item);
  EXPECT_EQ(cell->look(), VideoDownloadDoingCell::Look::Paused);
  EXPECT_EQ(cell->statusLabel()->text(), "已暂停");
  EXPECT_FALSE(cell->statusLabel()->isHidden());
  EXPECT_TRUE(cell->progressLabel()->isHidden());
  // 40000 of 100000 bytes gives 0.4, shown before any request has been made.
  EXPECT_DOUBLE_EQ(cell->progressBar()->progress(), 0.4);
  EXPECT_EQ(cell->titleLabel()->text(), "第3讲");

  // One call serves both ways: with no download running it starts one, and with one running it
  // pauses it.
  cell->startOrPauseDownload();
  EXPECT_TRUE(cell->holdsRequest());
  EXPECT_EQ(storedState(*item), 1);
  // Waits for the row's own report and not for the state, so the checks below see the row after it
  // has dealt with the end.
  ASSERT_TRUE(waitFor([&] { return screen_->done == 1; }));
  EXPECT_EQ(service.lastRequest("/videos/3.mp4").header("Range"), "bytes=40000-");
  EXPECT_EQ(item->m_download_status, 3);
  EXPECT_EQ(storedState(*item), 3);
  EXPECT_EQ(item->m_downloaded_size, 100000);
  EXPECT_FALSE(cell->holdsRequest());
  std::ifstream in(fileIn(DownloadManager::destinationPath(), *item), std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  EXPECT_EQ(whole.str(), body);
}

TEST_F(VideoDownloadDoingCellTest, PauseAMissingFileAndAFullDiskEachShowTheirState) {
  service.on("/videos/p.mp4", held(doingRowBody(30000)));
  auto paused = video("p", 0);
  auto cell = row(paused);
  cell->startOrPauseDownload();
  // Both are awaited, because the size in the record and the look of the row need not change at
  // the same moment.
  ASSERT_TRUE(waitFor([&] { return paused->m_total_size == 30000 && cell->look() == VideoDownloadDoingCell::Look::Downloading; }));
  EXPECT_EQ(screen_->sizes, 1);
  // The second call finds the download running and pauses it; the row lets go of its request, and
  // state 2 is saved.
  cell->startOrPauseDownload();
  EXPECT_EQ(cell->look(), VideoDownloadDoingCell::Look::Paused);
  EXPECT_EQ(cell->statusLabel()->text(), "已暂停");
  EXPECT_EQ(storedState(*paused), 2);
  EXPECT_FALSE(cell->holdsRequest());

  auto missing = video("gone");
  auto missingRow = row(missing);
  missingRow->startOrPauseDownload();
  ASSERT_TRUE(waitFor([&] { return missing->m_download_status == 4; }));
  EXPECT_EQ(missingRow->look(), VideoDownloadDoingCell::Look::Failed);
  EXPECT_EQ(missingRow->statusLabel()->text(), "下载出错");
  EXPECT_FALSE(fs::exists(fileIn(DownloadManager::destinationPath(), *missing)));

  // Set only now, so that the two downloads above were not affected. 50000 bytes cannot fit into
  // 1000, so this one fails while its answer is held.
  NSFileManager::defaultManager().setSpaceSource([](const std::string&) {
    return std::optional<NSFileManager::SpaceInfo>(NSFileManager::SpaceInfo{1000, 1u << 30});
  });
  service.on("/videos/big.mp4", held(doingRowBody(50000)));
  auto big = video("big");
  auto bigRow = row(big);
  bigRow->startOrPauseDownload();
  ASSERT_TRUE(waitFor([&] { return big->m_download_status == 4; }));
  EXPECT_EQ(bigRow->look(), VideoDownloadDoingCell::Look::Failed);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), VideoDownloadDoingCell::kNoSpaceMessage);
  EXPECT_EQ(storedState(*big), 4);
  EXPECT_FALSE(bigRow->holdsRequest());
}

TEST_F(VideoDownloadDoingCellTest, ARowThatGoesAwayLeavesItsDownloadToTheQueue) {
  const std::string body = doingRowBody(20000);
  service.on("/videos/away.mp4", held(body));
  auto item = video("away");
  auto cell = row(item);
  cell->startOrPauseDownload();
  ASSERT_TRUE(waitFor([&] { return item->m_total_size == 20000; }));
  // Drops the only owner of the row in the middle of the transfer; the request must live on in the
  // manager's queue.
  cell.reset();
  // A new row for the same video takes the running download over.
  auto again = row(item);
  // The new row got the running request from setContent alone, as nothing was started on it.
  EXPECT_TRUE(again->holdsRequest());
  EXPECT_EQ(again->look(), VideoDownloadDoingCell::Look::Downloading);
  // This row goes before the gate opens, so no row is there to hear the end. That is why done
  // stays 0 below, although the queue saves state 3 and puts the file in place.
  again.reset();
  gate_.release();
  ASSERT_TRUE(waitFor([&] { return !DownloadManager::sharedManager().queue(); }));
  EXPECT_EQ(storedState(*item), 3);  // finished by the queue
  EXPECT_EQ(screen_->done, 0);
  EXPECT_TRUE(fs::exists(fileIn(DownloadManager::destinationPath(), *item)));
}

}  // namespace
