// The video download queue against a loopback server: three at a time, whole files
// only in the videos folder, resumes from the temporary file, the space check and
// the cellular warning.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/academic/data/records/videoInfo.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/player/screens/download/DownloadManager.h"
#include "platform/core/Clock.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/FakeService.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

namespace fs = std::filesystem;

// Holds the server's answers back until the test lets them go.
class DownloadGate {
 public:
  // The gate opens once and stays open: nothing sets open_ back to false, so a second release, as
  // in TearDown after a test has already released, changes nothing. notify_all is needed because
  // several answers can wait at the same time, three of them in the first test.
  void release() {
    std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    // The predicate covers a release that came before the wait, and a wake-up without a release.
    // With notify alone, an answer that arrives after the gate opened would wait for ever.
    opened_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// Builds a body whose bytes depend on their position: 7 and 26 share no factor, so the letters run
// a, h, o, v, c and repeat after 26 bytes. A resume joined at the wrong place therefore shows in
// the comparison unless it is off by a multiple of 26.
std::string downloadBody(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + (i * 7) % 26);
  return body;
}

// Reads in binary so the bytes arrive unchanged. A file that is missing gives an empty string,
// which fails the comparison with a body instead of stopping the test.
std::string downloadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The manager, run loop, reachability and notification centre are shared by the whole process, so
// SetUp and TearDown must put them back around each test. The home directory holds the store and
// belongs to one test alone.
class DownloadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useReal();
    RunLoop::main().reset();
    home_ = std::make_unique<StoreTestHome>();
    fvVideoSqlite store;  // its file is in the home of the test
    ASSERT_TRUE(store.createFVVideoSqlite());
    ASSERT_TRUE(store.createLocalVideoTable());
    Reachability::shared().setSource([] { return Reachability::ReachableViaWiFi; });
    Reachability::shared().refresh();
    window_ = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window_->makeKeyAndVisible();
    // The observer captures the fixture, so its token is kept and must be given back before the
    // fixture is destroyed.
    statusToken_ = NSNotificationCenter::defaultCenter().addObserverForName(
        DownloadManager::kVideoDownloadStatusChange, nullptr, [this](const NSNotification&) { ++statusChanges; });
  }
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(statusToken_);
    // Opened before the manager is reset, so that no server answer stays blocked in wait. gate_ is
    // declared after service and is destroyed before it, so a callback must not still be using it
    // then.
    gate_.release();
    manager().resetForTests();
    // Closes alerts that a test left up. The limit of eight keeps an alert that does not go away
    // from turning this into an endless loop.
    for (int i = 0; i < 8 && UIAlertView::visibleAlert(); ++i) UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().runUntilIdle();
    NSFileManager::defaultManager().setSpaceSource(nullptr);
    Reachability::shared().setSource({});
    window_.reset();
    RunLoop::main().reset();
    // The home goes last because the store and the video folders used by the steps above lie in
    // it.
    home_.reset();
  }

  static DownloadManager& manager() { return DownloadManager::sharedManager(); }

  // Makes a video in state 1 and stores its record, so that storedState has a row to find. The
  // returned object is the one handed to the request, which is why tests can follow a download by
  // reading its fields.
  std::shared_ptr<videoInfo> video(const std::string& id) {
    auto item = std::make_shared<videoInfo>();
    item->m_series_id = "series1";
    item->m_video_id = id;
    item->m_download_url = service.url("/videos/" + id + ".mp4");
    item->m_download_status = 1;
    fvVideoSqlite().addToLocalVideos({item});
    return item;
  }
  std::shared_ptr<DownloadVideoRequest> start(const std::shared_ptr<videoInfo>& item) {
    auto request = DownloadVideoRequest::forVideo(item);
    // A non-fatal check, because gtest's ASSERT macros can be used only in functions that return
    // void.
    EXPECT_NE(request, nullptr);
    manager().addRequest(request);
    return request;
  }
  // Turns the main run loop on the test's own thread until the condition holds. The limit makes a
  // stuck download a failed check and not a hanging test.
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  // A download has settled when its state is 3 (finished) or 4 (failed) and its request has also
  // left the queue. Both are asked for, since the state can change while the request is still
  // being cleared away. A paused video, state 2, does not settle.
  bool settled(const std::shared_ptr<videoInfo>& item) {
    return waitFor([&] { return item->m_download_status >= 3 && !manager().findRequestInDownloadQueue(*item); });
  }
  // Reads the state from the table and not from the object in memory, so a test can tell whether a
  // change was really saved. -1 means that the video has no row.
  int storedState(const videoInfo& item) {
    for (const auto& row : fvVideoSqlite().getLocalVideos()) {
      if (row->m_video_id == item.m_video_id) return row->m_download_status;
    }
    return -1;
  }
  // The file name is dereferenced unchecked, so the item needs ids that can form one; the last
  // test lists ids that cannot.
  static std::string finishedFile(const videoInfo& item) {
    return DownloadManager::destinationPath() + "/" + *DownloadManager::fileNameOf(item);
  }
  static std::string partialFile(const videoInfo& item) {
    return DownloadManager::temporaryPath() + "/" + *DownloadManager::fileNameOf(item);
  }
  // The answer of one video, held after its first chunk until the gate opens.
  FakeService::Answer heldAnswer(const std::string& body) {
    FakeService::Answer answer;
    answer.body = body;
    answer.contentType = "video/mp4";
    answer.honourRange = true;
    answer.chunkSize = 1000;
    // The chunk's index is ignored: every chunk passes the same gate, and once it is open they go
    // through without waiting.
    answer.beforeChunk = [this](size_t) { gate_.wait(); };
    return answer;
  }

  FakeService service;
  int statusChanges = 0;
  DownloadGate gate_;

 private:
  std::unique_ptr<StoreTestHome> home_;
  std::shared_ptr<UIWindow> window_;
  NSNotificationCenter::ObserverToken statusToken_;
};

TEST_F(DownloadManagerTest, FourAddedThreeRunAndEachWholeFileEndsInTheVideosFolder) {
  const std::string body = downloadBody(5000);
  std::vector<std::shared_ptr<videoInfo>> videos;
  for (const char* id : {"v1", "v2", "v3", "v4"}) {
    service.on(std::string("/videos/") + id + ".mp4", heldAnswer(body));
    videos.push_back(video(id));
    start(videos.back());
  }
  EXPECT_TRUE(manager().queue());
  // Checked before the run loop is turned for the first time, so the four notices must have been
  // posted while the requests were being added.
  EXPECT_EQ(statusChanges, 4);  // each download from the player is told
  // The closed gate keeps the first three downloads in their places, which makes the counts below
  // stable: the fourth cannot start until one of them ends.
  ASSERT_TRUE(waitFor([&] { return service.requests().size() == 3; }));
  int running = 0;
  for (const auto& request : manager().requests()) running += request->isRunning();
  EXPECT_EQ(running, 3);
  EXPECT_EQ(service.requestCount("/videos/v4.mp4"), 0u);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);  // on Wi-Fi: no warning

  gate_.release();
  // Waiting in the order of adding is enough, whichever ends first, because a settled video stays
  // settled. v4 gets its turn during these waits.
  for (const auto& item : videos) {
    ASSERT_TRUE(settled(item)) << item->m_video_id;
    EXPECT_EQ(item->m_download_status, 3);
    EXPECT_EQ(storedState(*item), 3);
    EXPECT_EQ(item->m_total_size, 5000);
    EXPECT_EQ(item->m_downloaded_size, 5000);
    EXPECT_EQ(downloadFileText(finishedFile(*item)), body);
    EXPECT_FALSE(fs::exists(partialFile(*item)));
  }
  EXPECT_FALSE(manager().queue());
}

TEST_F(DownloadManagerTest, ANotFoundLeavesNoFileAndADropResumesFromWhatIsOnDisk) {
  // No answer is registered for this path, so the download meets the server's reply for an unknown
  // one.
  auto missing = video("gone");
  start(missing);
  ASSERT_TRUE(settled(missing));
  EXPECT_EQ(missing->m_download_status, 4);
  EXPECT_EQ(storedState(*missing), 4);
  EXPECT_FALSE(fs::exists(finishedFile(*missing)));

  // The connection drops after 40 of 100 KB: failed, the 40 KB kept for the resume.
  const std::string body = downloadBody(100000);
  FakeService::Answer cut;
  cut.body = body;
  cut.contentType = "video/mp4";
  cut.honourRange = true;
  cut.cutAfterBytes = 40000;
  service.on("/videos/film.mp4", cut);
  auto film = video("film");
  start(film);
  ASSERT_TRUE(settled(film));
  EXPECT_EQ(film->m_download_status, 4);
  // The failed download records what reached the disk; this is the number from which the second
  // attempt goes on.
  EXPECT_EQ(film->m_downloaded_size, 40000);
  EXPECT_FALSE(fs::exists(finishedFile(*film)));

  // Started again: it asks for the rest and ends with the whole file.
  FakeService::Answer rest;
  rest.body = body;
  rest.contentType = "video/mp4";
  rest.honourRange = true;
  service.on("/videos/film.mp4", rest);
  // The same object is used again, so its failed state 4 is set back to 1, the state a new video
  // has here.
  film->m_download_status = 1;
  start(film);
  ASSERT_TRUE(settled(film));
  // Bytes count from 0, so the 40000 on disk are 0 to 39999 and the first one missing is 40000.
  EXPECT_EQ(service.lastRequest("/videos/film.mp4").header("Range"), "bytes=40000-");
  EXPECT_EQ(film->m_download_status, 3);
  // The total is the size of the whole film, not the 60000 bytes that the second answer carried.
  EXPECT_EQ(film->m_total_size, 100000);
  EXPECT_EQ(downloadFileText(finishedFile(*film)), body);
}

TEST_F(DownloadManagerTest, AServerIgnoringTheRangeStartsTheFileAgain) {
  const std::string body = downloadBody(30000);
  auto item = video("again");
  fs::create_directories(DownloadManager::temporaryPath());
  // The stream is a temporary and closes at the end of this statement, so its 29 bytes are on disk
  // before the download looks for them.
  std::ofstream(partialFile(*item), std::ios::binary) << "stale bytes of another answer";
  FakeService::Answer whole;
  whole.body = body;
  whole.contentType = "video/mp4";
  service.on("/videos/again.mp4", whole);  // 200 to any range
  start(item);
  ASSERT_TRUE(settled(item));
  // rfind with position 0 tests for a prefix: the stale file did make the download ask for a
  // range.
  EXPECT_EQ(service.lastRequest("/videos/again.mp4").header("Range").rfind("bytes=", 0), 0u);
  EXPECT_EQ(item->m_download_status, 3);
  // 30000 and not 30029: the stale 29 bytes were dropped and not put in front of the new answer.
  EXPECT_EQ(item->m_total_size, 30000);
  EXPECT_EQ(downloadFileText(finishedFile(*item)), body);
}

TEST_F(DownloadManagerTest, WithoutRoomForTheAnswerItFailsWithANoticeAndNoFile) {
  NSFileManager::defaultManager().setSpaceSource([](const std::string&) {
    return std::optional<NSFileManager::SpaceInfo>(NSFileManager::SpaceInfo{1000, 1u << 30});
  });
  EXPECT_TRUE(DownloadManager::haveEnoughSpaceForDownload(999));
  // The comparison is strict: with 1000 bytes free, 999 fit but 1000 do not.
  EXPECT_FALSE(DownloadManager::haveEnoughSpaceForDownload(1000));
  service.on("/videos/big.mp4", heldAnswer(downloadBody(50000)));
  auto item = video("big");
  start(item);
  // Waits for the state alone, as settled would also need the request gone while its answer is
  // still behind the gate. The failure must come from the announced size, before the whole body
  // has arrived.
  ASSERT_TRUE(waitFor([&] { return item->m_download_status == 4; }));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), DownloadManager::kNoSpaceNotice);
  EXPECT_EQ(storedState(*item), 4);
  EXPECT_EQ(item->m_total_size, 50000);
  gate_.release();
  ASSERT_TRUE(waitFor([&] { return !manager().queue(); }));
  EXPECT_FALSE(fs::exists(finishedFile(*item)));
  EXPECT_EQ(service.requestCount("/videos/big.mp4"), 1u);  // stopped, not tried again
  // Stopped at the head: at most the bytes that came with it reached the partial file.
  EXPECT_LT(fs::exists(partialFile(*item)) ? fs::file_size(partialFile(*item)) : 0u, 50000u);
}

TEST_F(DownloadManagerTest, OnACellularNetworkTheFirstDownloadWarnsOncePerProcess) {
  Reachability::shared().setSource([] { return Reachability::ReachableViaWWAN; });
  Reachability::shared().refresh();
  service.on("/videos/c1.mp4", heldAnswer(downloadBody(3000)));
  service.on("/videos/c2.mp4", heldAnswer(downloadBody(3000)));
  start(video("c1"));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), DownloadManager::kCellularWarning);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  // The first alert must be gone before the second download starts, or the last check could not
  // tell an old warning from a new one.
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() == nullptr; }));
  start(video("c2"));
  // Gives a warning that was put off to the run loop the chance to appear before its absence is
  // checked.
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
}

TEST_F(DownloadManagerTest, SwitchingToCellularWarnsOnlyWhileADownloadRuns) {
  // Finished on Wi-Fi: a later switch shows nothing, and the watch goes on.
  FakeService::Answer whole;
  whole.body = downloadBody(3000);
  whole.contentType = "video/mp4";
  service.on("/videos/w1.mp4", whole);
  auto done = video("w1");
  start(done);
  ASSERT_TRUE(settled(done));
  Reachability::shared().setSource([] { return Reachability::ReachableViaWWAN; });
  // Setting the source only changes what will be read; the refresh makes the change known. No
  // request is left in the queue here, so no warning comes.
  Reachability::shared().refresh();
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);

  Reachability::shared().setSource([] { return Reachability::ReachableViaWiFi; });
  Reachability::shared().refresh();
  service.on("/videos/w2.mp4", heldAnswer(downloadBody(3000)));
  start(video("w2"));
  // Shows that starting on Wi-Fi raised nothing, so the alert found below comes from the switch
  // itself.
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  Reachability::shared().setSource([] { return Reachability::ReachableViaWWAN; });
  Reachability::shared().refresh();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), DownloadManager::kCellularWarning);
}

TEST_F(DownloadManagerTest, PausingKeepsThePartialFileAndIdsThatAreNoFileNameGetNoRequest) {
  auto item = video("paused");
  service.on("/videos/paused.mp4", heldAnswer(downloadBody(20000)));
  start(item);
  // A known total means the head of the answer has arrived, so the pause hits a transfer that is
  // under way.
  ASSERT_TRUE(waitFor([&] { return item->m_total_size == 20000; }));
  const int before = statusChanges;
  manager().pauseDownload(*item);
  EXPECT_EQ(item->m_download_status, 2);
  EXPECT_EQ(storedState(*item), 2);
  EXPECT_EQ(manager().findRequestInDownloadQueue(*item), nullptr);  // cancelled ones are not found
  EXPECT_EQ(statusChanges, before + 1);
  gate_.release();
  ASSERT_TRUE(waitFor([&] { return !manager().queue(); }));
  // The cancelled request has now come to its end, and that must not turn the paused state 2 into
  // 3 or 4.
  EXPECT_EQ(item->m_download_status, 2);
  EXPECT_FALSE(fs::exists(finishedFile(*item)));

  // The ids become part of a file name, so one with a slash, an empty one or a bare ".." is
  // refused with a null request before any path is built from it.
  for (const char* id : {"../escape", "a/b", "", ".."}) {
    auto bad = std::make_shared<videoInfo>();
    bad->m_series_id = "series1";
    bad->m_video_id = id;
    EXPECT_EQ(DownloadVideoRequest::forVideo(bad), nullptr) << id;
  }
}

}  // namespace
