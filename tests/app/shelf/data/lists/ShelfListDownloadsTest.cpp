/*
 * Runs the shelf's download list against a local HTTP service, with recorders in place of the rows
 * and the delegate. A book is stored in the database and the same object is handed to the list, so
 * a test can compare the object in memory, its stored row, the calls to the row and the events
 * sent to the delegate. Transfers and cover fetches finish outside the test's own calls, so the
 * main loop is run until an event arrives or the count of cover work falls to zero.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/downloadController.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/data/lists/ShelfListDownloads.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "tests/app/shelf/data/DownloadTestSupport.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/FakeService.h"

namespace fs = std::filesystem;

namespace {

// Takes the place of a visible row. Masks are kept as a sequence, so a test can see repeated or
// extra calls, while progress and cover hold just the last value.
class RecordingRow : public ShelfBookRow {
 public:
  void setMaskViewByState(int state) override { masks.push_back(state); }
  void hideMask() override { hidden = true; }
  void setProgressBar(float value, bool) override { progress = value; }
  void setCover(const std::vector<uint8_t>& jpeg) override { cover = jpeg; }
  std::vector<int> masks;
  bool hidden = false;
  float progress = 0;
  std::vector<uint8_t> cover;
};

// Turns delegate calls into strings such as "done:e1" or "stop:p1下载失败", so one vector comparison
// covers the kind of event, the book, the error text and the order.
class RecordingShelf : public ShelfListDownloadsDelegate {
 public:
  void didDownloaded(const book_info& book) override { events.push_back("done:" + book.m_fvid); }
  void putDownloadStatus(const book_info& book, bool status, const std::string& error, const std::string&) override {
    events.push_back(std::string(status ? "restart:" : "stop:") + book.m_fvid + error);
  }
  std::vector<std::string> events;
};

class ShelfListDownloadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshPrivateFolder();
    list->setDelegate(shelf);
    list->setUserUUID("u-1");
  }
  void TearDown() override {
    // The count is static and not tied to one list, so cover work has to end here or the next test
    // would start with it still running. The list is released after that, and the loop then
    // handles what is left.
    RunLoop::main().runUntil([] { return ShelfListDownloads::runningCoverWork() == 0; });
    list.reset();
    RunLoop::main().runUntilIdle();
  }
  // Stores a row and returns the object it was made from. Later changes to the object do not show
  // in row() until the list writes them, which is what the progress and failure tests rely on.
  std::shared_ptr<book_info> shelfBook(const std::string& fvid, int status, const std::string& url = "",
                                       int32_t type = book_info::kTypeEpub) {
    auto book = std::make_shared<book_info>();
    book->m_fvid = fvid;
    book->m_file_dir = fvid;
    book->m_book_name = "书 " + fvid;
    book->m_n_status = status;
    book->m_n_bookType = type;
    book->m_remote_book_url = url;
    fvBookSQLite().addBookWithInfor(*book);
    return book;
  }
  static std::shared_ptr<book_info> row(const std::string& fvid) { return fvBookSQLite().getLocolBookInfoByFVID(fvid); }

  ShelfTestHome home;
  FakeService service;
  std::shared_ptr<ShelfListDownloads> list = std::make_shared<ShelfListDownloads>();
  std::shared_ptr<RecordingShelf> shelf = std::make_shared<RecordingShelf>();
};

TEST_F(ShelfListDownloadsTest, ControllersOnlyForUnfinishedTopLevelBooks) {
  auto paused = shelfBook("p1", 0);
  auto done = shelfBook("d1", 1);
  auto group = std::make_shared<book_info>();
  group->type = book_info::kTypeGroup;
  group->m_fvid = "group1";
  // The inner book has status 0 like p1, so it would raise the count to 2 if the list looked
  // inside groups.
  group->subData = {shelfBook("inside", 0)};
  list->InitDownloader({paused, done, group});
  EXPECT_EQ(list->controllerCount(), 1u);
  EXPECT_TRUE(list->controllerFor("p1"));
  list->InitDownloader({paused});
  EXPECT_EQ(list->controllerCount(), 1u) << "one controller per book";
}

TEST_F(ShelfListDownloadsTest, TheTimerStoresProgressEveryFiveTicks) {
  auto book = shelfBook("p1", 0);
  list->InitDownloader({book});
  // Set after InitDownloader(), which starts the transfer of a book already in state 2, as the
  // finished-download test shows. Here just the timer should act on the book.
  book->m_n_status = 2;
  book->m_f_progress = 0.5f;
  for (int tick = 1; tick <= 4; ++tick) list->runTimer();
  // After four ticks the stored row still holds 0 although the object says 0.5; the fifth tick
  // writes it.
  EXPECT_EQ(row("p1")->m_f_progress, 0.0f);
  list->runTimer();
  EXPECT_EQ(list->escTime(), 5);
  EXPECT_NE(row("p1")->m_f_progress, 0.0f);
}

// Each kind of book file, as the book store sends it: a text book is one the
// server would compress when the client let it, which leaves its length unannounced.
TEST_F(ShelfListDownloadsTest, AFinishedDownloadOffScreenIsStoredComplete) {
  const struct {
    const char* fvid;
    int32_t type;
    const char* contentType;
    const char* file;
  } kinds[] = {
      {"e1", book_info::kTypeEpub, "application/epub+zip", "e1/e1.epub"},
      {"p1", book_info::kTypePdf, "application/pdf", "p1/p1.pdf"},
      {"t1", book_info::kTypeTxt, "text/plain; charset=utf-8", "t1/t1.txt"},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.fvid);
    FakeService::Answer answer;
    answer.body = downloadBody(3000);
    answer.contentType = kind.contentType;
    const std::string path = std::string("/") + kind.file;
    service.on(path, answer);
    auto book = shelfBook(kind.fvid, 2, service.baseUrl() + path, kind.type);
    // The recorder is shared by the three rounds. Without clearing it, the wait below would end at
    // once on the event of the previous kind.
    shelf->events.clear();
    list->InitDownloader({book});
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !shelf->events.empty(); }));
    EXPECT_EQ(shelf->events, std::vector<std::string>{std::string("done:") + kind.fvid});
    EXPECT_EQ(book->m_n_status, 1);
    EXPECT_EQ(row(kind.fvid)->m_n_status, 1);
    // Success removes the controller, whereas a failed download keeps its controller so that it
    // can be restarted.
    EXPECT_EQ(list->controllerCount(), 0u);
    EXPECT_EQ(readDownloadedFile(BookFileManager::privateFolder() + "/" + kind.file), answer.body);
  }
}

TEST_F(ShelfListDownloadsTest, AFailedDownloadKeepsItsController) {
  auto book = shelfBook("p1", 0);
  auto cell = std::make_shared<RecordingRow>();
  // Rows are looked up by book id, so the cell has to be registered before the failure or it would
  // receive no mask.
  list->showCellDictionary["p1"] = cell;
  list->InitDownloader({book});
  book->m_n_status = 2;
  list->didErrorDownloadWithErrorMsg("下载失败", "", book);
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(book->m_n_status, 0);
  // Mask states are numbered apart from book states: a failure leaves the book at 0 but draws mask
  // -1, and a restart stores 2 but draws mask 1.
  EXPECT_EQ(cell->masks, std::vector<int>{-1});
  EXPECT_TRUE(list->controllerFor("p1"));
  EXPECT_EQ(shelf->events, std::vector<std::string>{"stop:p1下载失败"});
  list->reStartDownloadForBookinfo(book);
  EXPECT_EQ(row("p1")->m_n_status, 2);
  EXPECT_EQ(cell->masks.back(), 1);
}

TEST_F(ShelfListDownloadsTest, CoversOnlyForHttpAddressesAnsweredWithABody) {
  const struct {
    const char* address;
    bool fetched;
  } cases[] = {{"http://x/c.jpg", true}, {"HTTPS://x/c.jpg", true}, {"ftp://x/c.jpg", false}, {"", false}};
  // The scheme is compared without regard to case, and an empty address is refused like a foreign
  // scheme.
  for (const auto& c : cases) EXPECT_EQ(ShelfListDownloads::isCoverAddress(c.address), c.fetched) << c.address;

  FakeService::Answer picture;
  picture.body = "jpeg-bytes";
  picture.contentType = "image/jpeg";
  service.on("/cover.jpg", picture);
  FakeService::Answer missing;
  missing.status = 404;
  missing.body = "nope";
  service.on("/missing.jpg", missing);
  service.on("/empty.jpg", FakeService::Answer());
  // The upper-case scheme takes a real fetch through the same case rule that the table above
  // checks.
  const std::string base = "HTTP://127.0.0.1:" + std::to_string(service.port());
  const std::pair<std::string, bool> fetches[] = {
      {"/cover.jpg", true}, {"/missing.jpg", false}, {"/empty.jpg", false}};
  int n = 0;
  for (const auto& [path, written] : fetches) {
    // The ids c1, c2 and c3 give every answer a folder of its own, so a cover written for one path
    // cannot be taken for another's.
    auto book = shelfBook("c" + std::to_string(++n), 2);
    book->m_remote_cover_url = base + path;
    auto cell = std::make_shared<RecordingRow>();
    list->showCellDictionary[book->m_fvid] = cell;
    list->didStartDownloadBookForBookinfo(book);
    ASSERT_TRUE(RunLoop::main().runUntil([] { return ShelfListDownloads::runningCoverWork() == 0; }));
    // For book c1 this gives c1/Coverc1.jpg below the private folder.
    const std::string file = BookFileManager::privateFolder() + "/" + book->m_fvid + "/Cover" + book->m_fvid + ".jpg";
    // File and row have to agree: the 404 answer carries the body "nope", yet it is neither
    // written to disk nor handed to the row.
    EXPECT_EQ(fs::exists(file), written) << path;
    EXPECT_EQ(cell->cover.empty(), !written) << path;
  }
}

// A cover fetch that a stalled server holds ends with the shutdown: the exit waits for no
// thread of the list.
TEST_F(ShelfListDownloadsTest, TheShutdownEndsACoverFetchAStalledServerHolds) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/stalled.jpg", stalled);
  auto book = shelfBook("s1", 2);
  book->m_remote_cover_url = service.url("/stalled.jpg");
  auto cell = std::make_shared<RecordingRow>();
  list->showCellDictionary[book->m_fvid] = cell;
  list->didStartDownloadBookForBookinfo(book);
  // Waits until the service has received the request, so the fetch is certainly under way when the
  // shutdown starts. Otherwise the test could pass without a fetch to end.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/stalled.jpg") == 1; }));

  EXPECT_TRUE(Shutdown::run());
  // The main loop is not run by the test in between, so the work has to be over when
  // Shutdown::run() returns.
  EXPECT_EQ(ShelfListDownloads::runningCoverWork(), 0) << "ended within the shutdown";
  EXPECT_TRUE(cell->cover.empty());
}

}  // namespace
