/*
 * Covers three pieces of the download code. Download fetches a book into a .temp file that becomes
 * the book when complete, and reports to a delegate with code 0 for finished, 1 for an error
 * answer, 2 for stopped and 3 for too little space. dataDownload fetches into memory and returns
 * its result directly, so its tests run it on a worker. downloadRate averages speed samples and
 * needs no service.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>
#include <thread>

#include "app/foundation/CatalogueLogins.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/Download.h"
#include "app/shelf/data/download/dataDownload.h"
#include "app/shelf/data/download/downloadRate.h"
#include "platform/core/Base64.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "tests/app/shelf/data/DownloadTestSupport.h"
#include "tests/app/shelf/data/ShelfWorker.h"
#include "tests/support/FakeService.h"

namespace {

constexpr const char* kBookFile = "b9/b9.pdz";

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = freshPrivateFolder();
    book = std::make_shared<book_info>();
    book->m_fvid = "b9";
    book->m_n_bookType = book_info::kTypePdzStandard;
    book->m_remote_book_url = service.url("/book");
    download->setBookInfo(book);
    download->setDelegate(delegate);
  }
  void TearDown() override {
    // These three hooks sit on shared objects or on the class, so a pretended mobile network or
    // full disk would otherwise carry over into later tests.
    Reachability::shared().setSource({});
    Download::setMobilePrompt({});
    NSFileManager::defaultManager().setSpaceSource({});
  }
  void serveBook(size_t size) {
    FakeService::Answer answer;
    answer.body = downloadBody(size);
    answer.contentType = "application/octet-stream";
    // Lets the service answer a Range request with just the part asked for, which continuing an
    // unfinished file depends on.
    answer.honourRange = true;
    service.on("/book", answer);
  }
  // Messages add up over a test, so after a second transfer the count to wait for is 2, unless the
  // list was cleared.
  bool waitForMessages(size_t count, double seconds = 10) {
    return RunLoop::main().runUntil([&] { return delegate->messages.size() >= count; }, seconds);
  }
  std::string bookPath() const { return folder + "/" + kBookFile; }

  FakeService service;
  std::string folder;
  std::shared_ptr<book_info> book;
  std::shared_ptr<Download> download = Download::create();
  std::shared_ptr<RecordingDownloadDelegate> delegate = std::make_shared<RecordingDownloadDelegate>();
};

TEST_F(DownloadTest, AnUnfinishedTemporaryFileIsContinuedAndBecomesTheBook) {
  serveBook(50000);
  const std::string body = downloadBody(50000);
  // The first 12345 bytes are in place, so the request must start at byte 12345 and only the other
  // 37655 are still to come. The lengths reported below nevertheless count the whole 50000.
  writeDownloadedFile(bookPath() + ".temp", body.substr(0, 12345));

  EXPECT_EQ(download->download(book->m_remote_book_url, kBookFile, false), 0);
  ASSERT_TRUE(waitForMessages(1));
  EXPECT_EQ(delegate->codes(), std::vector<int32_t>{0});
  EXPECT_EQ(service.lastRequest("/book").header("Range"), "bytes=12345-");
  // (the test service drops the field's trailing blank)
  EXPECT_EQ(service.lastRequest("/book").header("User-Agent"), "DUROZOVERI/3.9.4.2010");
  // Comparing every byte shows that the join has neither a gap nor a repeated stretch.
  EXPECT_EQ(readDownloadedFile(bookPath()), body);
  EXPECT_FALSE(std::filesystem::exists(bookPath() + ".temp"));
  EXPECT_EQ(download->m_totalLength(), 50000);
  EXPECT_EQ(download->m_recievedLength(), 50000);
  EXPECT_EQ(download->m_rateByteLength(), 0) << "reset when the transfer ends";
  EXPECT_EQ(delegate->lastReceived, 50000);
  EXPECT_FLOAT_EQ(delegate->progress, 1.0f);
  EXPECT_EQ(delegate->starts, 1);
}

TEST_F(DownloadTest, AnErrorPageNeverBecomesTheBook) {
  service.onText("/book", "<html>no such book</html>", 403);
  download->download(book->m_remote_book_url, kBookFile, false);
  ASSERT_TRUE(waitForMessages(1));
  ASSERT_EQ(delegate->codes(), std::vector<int32_t>{1});
  EXPECT_EQ(delegate->messages[0].extraInfo, book->m_remote_book_url);
  EXPECT_EQ(download->nError(), 403);
  EXPECT_FALSE(std::filesystem::exists(bookPath()));
  // An empty temporary file may remain, but not one with bytes of the error page, because the next
  // download would continue after them.
  EXPECT_FALSE(std::filesystem::exists(bookPath() + ".temp") &&
               std::filesystem::file_size(bookPath() + ".temp") > 0);
}

TEST_F(DownloadTest, AStopBeforeTheHeadersReportsStoppedAlsoWhenReused) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/book", stalled);
  download->download(book->m_remote_book_url, kBookFile, false);
  // The service never sends headers, so the stop arrives while the transfer is still waiting for
  // them. The code is checked without running the loop, so it has to be reported before this call
  // returns.
  download->setM_bStop(true);
  EXPECT_EQ(delegate->codes(), std::vector<int32_t>{2});
  EXPECT_TRUE(download->m_bStop());

  download->resetData();
  EXPECT_EQ(download->m_totalLength(), -1);
  // The same object is used again, so the stop flag is lowered before the second start.
  download->setM_bStop(false);
  download->download(book->m_remote_book_url, kBookFile, false);
  download->setM_bStop(true);
  EXPECT_EQ(delegate->codes(), (std::vector<int32_t>{2, 2}));
  EXPECT_FALSE(std::filesystem::exists(bookPath()));
}

TEST_F(DownloadTest, OnAMobileNetworkTheHandedPromptIsAskedWithTheWholeSize) {
  Reachability::shared().setSource([] { return Reachability::ReachableViaWWAN; });
  // 786432 / 1048576 = 0.75, the figure the question must show.
  serveBook(786432);
  std::vector<std::string> asked;
  std::function<void()> proceed;
  Download::setMobilePrompt([&](const std::string& message, std::function<void()> yes) {
    asked.push_back(message);
    // The continuation is kept and not called yet, so the stopped state can be checked before the
    // user's "yes".
    proceed = std::move(yes);
  });
  download->download(book->m_remote_book_url, kBookFile, true);
  ASSERT_TRUE(waitForMessages(2));
  EXPECT_EQ(delegate->codes(), (std::vector<int32_t>{2, 2})) << "the stop and the question";
  ASSERT_EQ(asked, std::vector<std::string>{"您使用的蜂窝移动网络，本次下载会使用0.75M流量，是否继续?"});
  EXPECT_TRUE(download->m_bStop());

  ASSERT_TRUE(proceed);
  // Stands for the user agreeing: the delegate hears of one restart and the transfer then runs to
  // code 0.
  proceed();
  ASSERT_TRUE(waitForMessages(3));
  EXPECT_EQ(delegate->codes(), (std::vector<int32_t>{2, 2, 0}));
  EXPECT_EQ(delegate->restarts, 1);
  EXPECT_EQ(asked.size(), 1u) << "no second question";
  EXPECT_EQ(readDownloadedFile(bookPath()), downloadBody(786432));
}

TEST_F(DownloadTest, WithNobodyToAskTheDownloadStaysStopped) {
  Reachability::shared().setSource([] { return Reachability::ReachableViaWWAN; });
  serveBook(4096);
  Download::setMobilePrompt({});
  download->download(book->m_remote_book_url, kBookFile, true);
  ASSERT_TRUE(waitForMessages(2));
  EXPECT_EQ(delegate->codes(), (std::vector<int32_t>{2, 2}));
  EXPECT_TRUE(download->m_bStop());
  EXPECT_EQ(delegate->restarts, 0);
  EXPECT_FALSE(std::filesystem::exists(bookPath()));
}

TEST_F(DownloadTest, FreeSpaceOfExactlyTheNeedPasses) {
  // The book needs 30000 bytes: exactly that much passes and one byte less gives code 3. The last
  // value, 5 GiB, is more than a 32-bit count can hold.
  const struct {
    uint64_t freeBytes;
    int32_t code;
  } cases[] = {{30000, 0}, {29999, 3}, {5ull << 30, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freeBytes);
    freshPrivateFolder();
    delegate->messages.clear();
    NSFileManager::defaultManager().setSpaceSource([free = c.freeBytes](const std::string&) {
      return std::optional<NSFileManager::SpaceInfo>(NSFileManager::SpaceInfo{free, 1ull << 40});
    });
    serveBook(30000);
    download->resetData();
    download->download(book->m_remote_book_url, kBookFile, false);
    ASSERT_TRUE(waitForMessages(1));
    // The wait above returns at the first message; this extra 0.1 seconds lets a stray second one
    // show.
    RunLoop::main().runUntil([] { return false; }, 0.1);
    EXPECT_EQ(delegate->codes(), std::vector<int32_t>{c.code});
    EXPECT_EQ(std::filesystem::exists(bookPath()), c.code == 0);
  }
}

TEST_F(DownloadTest, ACatalogueBookCarriesTheCatalogueLoginToItsServerOnly) {
  // Replaces the shared keychain store with one keyed in memory before the login is saved.
  KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
  const std::string body = downloadBody(3000);
  const std::string login = "Basic " + Base64::encode(std::string_view("reader:pw"));
  service.on("/book", [&](const FakeService::Request& request) {
    FakeService::Answer answer;
    // Anything but the exact Basic value for reader:pw is answered with 401, so receiving the body
    // proves that the login was sent.
    if (request.header("Authorization") != login) {
      answer.status = 401;
      answer.headers.emplace_back("WWW-Authenticate", "Basic realm=\"books\"");
      return answer;
    }
    answer.body = body;
    answer.contentType = "application/octet-stream";
    return answer;
  });
  // Saved under /opds/root.xml while the book is at /book, so the match has to go by server and
  // not by path.
  ASSERT_TRUE(CatalogueLogins::save(service.url("/opds/root.xml"), {"reader", "pw", true}));

  // A book of another origin code gets no login.
  ASSERT_EQ(download->download(book->m_remote_book_url, kBookFile, false), 0);
  ASSERT_TRUE(waitForMessages(1));
  EXPECT_EQ(delegate->codes(), std::vector<int32_t>{DURozoveriDelegate::kFailed});
  EXPECT_FALSE(service.lastRequest("/book").hasHeader("Authorization"));

  // A catalogue's book gets the login of its server, with the first request (Basic).
  book->m_n_bookSource = Download::kCatalogueSource;
  const size_t before = service.requestCount("/book");
  ASSERT_EQ(download->download(book->m_remote_book_url, kBookFile, false), 0);
  ASSERT_TRUE(waitForMessages(2));
  EXPECT_EQ(delegate->codes().back(), DURozoveriDelegate::kComplete);
  // Exactly one more request: a second would mean that the login was sent only after a 401.
  EXPECT_EQ(service.requestCount("/book"), before + 1);
  EXPECT_EQ(readDownloadedFile(bookPath()), body);
  CatalogueLogins::remove(service.url("/"));
}

TEST(DataDownloadTest, StatusProbeBodyAndCancel) {
  FakeService service;
  service.onText("/p/000001.pdg", "page bytes");
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/p/stall.pdg", stalled);
  // Asking for the status alone gives -4 for a page that exists, while a missing page gives 404
  // either way. A cancelled fetch further down also ends with -4, so that value by itself doesn't
  // tell the two apart.
  const struct {
    const char* path;
    bool statusOnly;
    int32_t result;
  } cases[] = {{"/p/000001.pdg", true, -4}, {"/p/000009.pdg", true, 404}, {"/p/000001.pdg", false, 0},
               {"/p/000009.pdg", false, 404}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    dataDownload fetch;
    fetch.setRequestResponseCode(c.statusOnly);
    // No case expects 1, so a result that was never set would fail.
    int32_t result = 1;
    ASSERT_TRUE(runOnShelfWorker([&] { result = fetch.download(service.url(c.path)); }));
    EXPECT_EQ(result, c.result);
    if (c.result == 0) {
      EXPECT_EQ(std::string(fetch.revData.begin(), fetch.revData.end()), "page bytes");
    }
  }

  dataDownload signedIn;
  signedIn.setBookInfo(std::make_shared<book_info>());
  // The space becomes %20, the slash %2F, and é its two UTF-8 bytes, %C3%A9.
  signedIn.setUserUUID("u 1/é");
  EXPECT_EQ(signedIn.userAgent(), "FOLIVANT/3.9.4.2010.IOS_3.0 u%201%2F%C3%A9");
  ASSERT_TRUE(runOnShelfWorker([&] { signedIn.download(service.url("/p/000001.pdg")); }));
  // (the test service hands header values over percent-decoded)
  EXPECT_EQ(service.lastRequest("/p/000001.pdg").header("User-Agent"), "FOLIVANT/3.9.4.2010.IOS_3.0 u 1/é");

  dataDownload cancelled;
  int32_t result = 0;
  // Waits until the service has the request, so the cancel meets a fetch that is under way and not
  // one yet to start.
  std::thread canceller([&] {
    while (service.requestCount("/p/stall.pdg") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    cancelled.cancelDownload();
  });
  ASSERT_TRUE(runOnShelfWorker([&] { result = cancelled.download(service.url("/p/stall.pdg")); }));
  canceller.join();
  EXPECT_EQ(result, -4);
}

TEST(DownloadRateTest, TheAverageOfTheLastTenSamplesInThousands) {
  downloadRate rate;
  // With no samples the average is 0, not a division by zero.
  EXPECT_EQ(rate.getAverageRate(), 0.0f);
  rate.addNewRate(1000);
  rate.addNewRate(3000);
  // (1000 + 3000) / 2 = 2000, given in thousands as 2. Both samples count, so a new object doesn't
  // drop its first one; only a reset brings that about.
  EXPECT_FLOAT_EQ(rate.getAverageRate(), 2.0f);

  rate.resetArray();
  EXPECT_TRUE(rate.m_bIgnoreFirst());
  rate.addNewRate(999999);
  EXPECT_EQ(rate.sampleCount(), 0u) << "the first sample after a reset is dropped";
  // The eleventh sample pushes out the 1000. The rest, 2000 to 11000, add up to 65000, and a tenth
  // of that is 6500, or 6.5 thousand.
  for (int i = 1; i <= 11; ++i) rate.addNewRate(i * 1000);
  EXPECT_EQ(rate.sampleCount(), 10u);
  EXPECT_FLOAT_EQ(rate.getAverageRate(), 6.5f) << "2 .. 11 thousand: the oldest went";
}

}  // namespace
