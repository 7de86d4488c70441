/*
 * Runs QueuedRequest objects, mostly through RequestQueue, against a local FakeService and
 * compares the events they give. EventLog writes one line per delegate call, and the queue's
 * finished handler adds its own line to the same log, so the order between requests and queue can
 * be checked. InFlightGauge sits in service handlers and measures how many overlap. The tests turn
 * the main run loop themselves, usually with runUntilFinished after adding requests and starting
 * the queue. The download tests also look at the temporary and the final file in the fixture's
 * folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/QueuedRequestDelegate.h"
#include "platform/net/RequestQueue.h"
#include "tests/support/FakeService.h"
#include "tests/support/TestFiles.h"

namespace request_queue_test {

namespace fs = std::filesystem;

using test_files::readFile;
using test_files::pattern;

// Every delegate call of every request, one line each, in the order heard.
class EventLog : public QueuedRequestDelegate {
 public:
  void requestStarted(QueuedRequest& r) override { add(r, "started"); }
  void requestReceivedHeaders(QueuedRequest& r, const HttpResponse& head) override {
    add(r, "headers " + std::to_string(head.statusCode) + " " + head.statusMessage);
    // Runs after the line is written, so a hook that cancels the request leaves its headers line
    // in the log.
    if (onHeaders) onHeaders(r);
  }
  void requestRedirected(QueuedRequest& r, const std::string& url) override {
    add(r, "redirected " + url);
  }
  void requestFinished(QueuedRequest& r) override {
    add(r, "finished " + std::to_string(r.response().statusCode));
  }
  void requestFailed(QueuedRequest& r) override {
    // Logs the error code, not the HTTP status, for example -1005 for a dropped connection.
    add(r, "failed " + std::to_string(r.response().errorCode));
  }

  std::vector<std::string> lines;
  std::function<void(QueuedRequest&)> onHeaders;

 private:
  void add(QueuedRequest& r, const std::string& what) {
    lines.push_back(std::to_string(r.tag()) + " " + what);
  }
};

// Counts the requests the service is handling at once. Each one waits (up to
// `hold`) for the others it could overlap with, so that a queue running too
// many at a time is caught in the act.
class InFlightGauge {
 public:
  InFlightGauge(int expectedOverlap, std::chrono::milliseconds hold)
      : expected_(expectedOverlap), hold_(hold) {}

  void pass() {
    std::unique_lock lock(mutex_);
    maximum_ = std::max(maximum_, ++current_);
    changed_.notify_all();
    // The wait gives up the mutex, otherwise no other request could enter and be counted. A lone
    // request waits out the full hold: with 2 expected and 50 ms, five requests one after another
    // take about 250 ms and the maximum stays 1.
    changed_.wait_for(lock, hold_, [&] { return current_ >= expected_; });
    --current_;
  }
  int maximum() {
    std::lock_guard lock(mutex_);
    return maximum_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int current_ = 0;
  int maximum_ = 0;
  int expected_;
  std::chrono::milliseconds hold_;
};

class RequestQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    // The process number in the name keeps test processes that run side by side out of each
    // other's files.
    folder = fs::path(::testing::TempDir()) / ("queue-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    // Clears the loop first, while the fixture's members that waiting callbacks may refer to still
    // exist.
    RunLoop::main().reset();
    Clock::useReal();
    fs::remove_all(folder);
  }

  // Returns a queue that is not started yet. Its finished handler captures the fixture and writes
  // into the shared log, so a test can check that the queue's end comes after the last request's.
  std::shared_ptr<RequestQueue> makeQueue(int width) {
    auto queue = RequestQueue::create(width, client);
    queue->setFinishedHandler([this] {
      log->lines.push_back("queue finished");
      ++finishedCount;
    });
    return queue;
  }
  std::shared_ptr<QueuedRequest> request(const std::string& path, int tag) {
    auto r = QueuedRequest::create(HttpRequest(service.url(path)));
    r->setTag(tag);
    r->setDelegate(log);
    return r;
  }
  // The body is collected in temporary(name) and ends up at destination(name), so downloads that
  // run together need different names.
  std::shared_ptr<QueuedRequest> download(const std::string& path, int tag,
                                          const std::string& name = "video.mp4") {
    auto r = QueuedRequest::createDownload(HttpRequest(service.url(path)), destination(name),
                                           temporary(name));
    r->setTag(tag);
    r->setDelegate(log);
    return r;
  }
  std::string destination(const std::string& name) const { return (folder / name).string(); }
  std::string temporary(const std::string& name) const {
    return (folder / ("temporary-" + name)).string();
  }
  // finishedCount adds up over all queues of a test: with a second queue, wait for 2 or set the
  // count back to 0 first.
  bool runUntilFinished(int count = 1) {
    return RunLoop::main().runUntil([&] { return finishedCount >= count; }, 30);
  }

  FakeService service;
  HttpCookieStorage cookies;
  HttpClient client{cookies};
  fs::path folder;
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
  int finishedCount = 0;
};

TEST_F(RequestQueueTest, WidthOneRunsInOrderOneAtATimeAndAFailureLeavesTheOthersRunning) {
  InFlightGauge gauge(2, std::chrono::milliseconds(50));
  for (int i = 1; i <= 5; ++i) {
    service.on("/stat/" + std::to_string(i), [&, i](const FakeService::Request&) {
      gauge.pass();
      FakeService::Answer answer;
      answer.body = std::string(1000, 'x');
      // Only 10 of 1000 bytes are sent. The headers have arrived by then, so the log shows 200 OK
      // and then the failure.
      if (i == 3) answer.cutAfterBytes = 10;  // the connection drops half-way
      return answer;
    });
  }
  auto queue = makeQueue(1);
  std::vector<double> shares;
  queue->setProgressReceiver([&](double share) { shares.push_back(share); },
                             RequestQueue::ProgressMode::PerRequest);
  queue->start();
  // All five are added before the run loop turns, so the shares count against five from the first
  // one on.
  for (int i = 1; i <= 5; ++i) queue->addRequest(request("/stat/" + std::to_string(i), i));
  ASSERT_TRUE(runUntilFinished());
  RunLoop::main().runUntilIdle();

  std::vector<std::string> paths;
  for (const auto& seen : service.requests()) paths.push_back(seen.path);
  EXPECT_EQ(paths,
            (std::vector<std::string>{"/stat/1", "/stat/2", "/stat/3", "/stat/4", "/stat/5"}));
  EXPECT_EQ(gauge.maximum(), 1);
  std::vector<std::string> expected;
  for (int i = 1; i <= 5; ++i) {
    const std::string tag = std::to_string(i);
    expected.push_back(tag + " started");
    expected.push_back(tag + " headers 200 OK");
    expected.push_back(i == 3 ? tag + " failed -1005" : tag + " finished 200");
  }
  expected.push_back("queue finished");
  EXPECT_EQ(log->lines, expected);
  // The failed third request counts as done like the others: 3 of 5 gives 0.6.
  EXPECT_EQ(shares, (std::vector<double>{0.2, 0.4, 0.6, 0.8, 1.0}));
  EXPECT_EQ(queue->requestCount(), 0u);
}

TEST_F(RequestQueueTest, WidthThreeNeverRunsMoreThanThreeDownloadsAtATime) {
  const std::string content = pattern(20000);
  InFlightGauge gauge(3, std::chrono::milliseconds(200));
  service.on("/video", [&](const FakeService::Request&) {
    gauge.pass();
    FakeService::Answer answer;
    answer.body = content;
    answer.chunkSize = 5000;
    return answer;
  });
  auto queue = makeQueue(3);
  double lastShare = -1;
  queue->setProgressReceiver([&](double share) { lastShare = share; });
  queue->start();
  for (int i = 0; i < 10; ++i)
    queue->addRequest(download("/video", i, "video-" + std::to_string(i) + ".mp4"));
  // On a started queue requests start as they are added, without a turn of the loop: three run and
  // seven wait.
  EXPECT_EQ(queue->runningCount(), 3u);
  ASSERT_TRUE(runUntilFinished());

  EXPECT_EQ(gauge.maximum(), 3);
  EXPECT_EQ(service.requestCount("/video"), 10u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(readFile(destination("video-" + std::to_string(i) + ".mp4")), content) << i;
  EXPECT_DOUBLE_EQ(lastShare, 1.0);
  EXPECT_EQ(std::count(log->lines.begin(), log->lines.end(), "queue finished"), 1);
  EXPECT_EQ(log->lines.back(), "queue finished");
}

TEST_F(RequestQueueTest, OnlyTimeOutsAreRetriedEachWithANewAttempt) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/stall", stalled);
  FakeService::Answer cut;
  cut.body = std::string(1000, 'x');
  cut.cutAfterBytes = 10;
  service.on("/cut", cut);
  service.onText("/missing", "no such page", 404);

  struct Case {
    std::string path;
    size_t attempts;
    std::string outcome;
  };
  // One attempt plus three retries makes 4 for the stalled answer. A dropped connection fails on
  // the first try, and a 404 is a complete answer, so it finishes rather than fails.
  const std::vector<Case> cases = {
      {"/stall", 4, "1 failed -1001"},
      {"/cut", 1, "1 failed -1005"},
      {"/missing", 1, "1 finished 404"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    log->lines.clear();
    // Without this the next wait would end at once on the count of the previous case.
    finishedCount = 0;
    auto queue = makeQueue(3);
    auto r = request(c.path, 1);
    // The transport's idle time-out runs on real time; a short one keeps the test quick.
    r->request().setTimeout(0.2);
    r->setRetriesOnTimeout(3);
    queue->addRequest(r);
    queue->start();
    ASSERT_TRUE(runUntilFinished());
    EXPECT_EQ(service.requestCount(c.path), c.attempts);
    EXPECT_EQ(r->retryCount(), static_cast<int>(c.attempts) - 1);
    ASSERT_GE(log->lines.size(), 2u);
    EXPECT_EQ(log->lines[log->lines.size() - 2], c.outcome);
    EXPECT_EQ(std::count(log->lines.begin(), log->lines.end(), "1 started"), 1);
  }
}

TEST_F(RequestQueueTest, SynchronousRunRetriesTimeOutsOnTheCallingThread) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/history", stalled);
  auto r = request("/history", 1);
  r->request().setTimeout(0.2);
  r->setRetriesOnTimeout(2);
  // Blocks through all attempts: the first and 2 retries at 0.2 s each, about 0.6 s, without the
  // test turning the run loop.
  const HttpResponse& response = r->startSynchronous(client);

  EXPECT_EQ(response.errorCode, NetError::kTimedOut);
  EXPECT_EQ(service.requestCount("/history"), 3u);
  EXPECT_EQ(r->retryCount(), 2);
  EXPECT_TRUE(r->isFinished());
  RunLoop::main().runUntilIdle();
  // Even after the loop has run dry nothing is logged: a synchronous run reports through its
  // return value and not through the delegate.
  EXPECT_TRUE(log->lines.empty());
}

TEST_F(RequestQueueTest, UploadProgressFollowsTheBytesOfTheBodySent) {
  service.onText("/upload", "stored");
  auto r = request("/upload", 1);
  r->request().setMethod("POST");
  r->request().setBody(pattern(300000), "application/octet-stream");
  std::vector<double> sent;
  r->setUploadProgressReceiver([&](double v) { sent.push_back(v); });
  auto queue = makeQueue(1);
  queue->addRequest(r);
  queue->start();
  ASSERT_TRUE(runUntilFinished());

  ASSERT_FALSE(sent.empty());
  EXPECT_DOUBLE_EQ(sent.back(), 1.0);
  EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end()));
  // Room for one value per whole percent from 0 to 100, however many blocks the 300000 bytes are
  // sent in.
  EXPECT_LE(sent.size(), 101u);
  EXPECT_EQ(service.lastRequest("/upload").body.size(), 300000u);
}

TEST_F(RequestQueueTest, AFailureCancelsTheOthersWhenAskedTo) {
  service.onText("/ok", "fine");
  FakeService::Answer cut;
  cut.body = std::string(1000, 'x');
  cut.cutAfterBytes = 10;
  service.on("/cut", cut);
  auto queue = makeQueue(1);
  // With this set, 3 and 4 are ended when 2 fails. They get a failed event with -999 but no
  // started event, since they were still waiting, and the service sees /ok only once.
  queue->setCancelsOthersOnFailure(true);
  queue->addRequest(request("/ok", 1));
  queue->addRequest(request("/cut", 2));
  queue->addRequest(request("/ok", 3));
  queue->addRequest(request("/ok", 4));
  queue->start();
  ASSERT_TRUE(runUntilFinished());

  EXPECT_EQ(service.requestCount("/ok"), 1u);
  EXPECT_EQ(log->lines,
            (std::vector<std::string>{"1 started", "1 headers 200 OK", "1 finished 200",
                                      "2 started", "2 headers 200 OK", "2 failed -1005",
                                      "3 failed -999", "4 failed -999", "queue finished"}));
}

TEST_F(RequestQueueTest, RedirectAndHeadersEventsCarryTheNewAddressAndTheStatus) {
  service.onRedirect("/old", "/new");
  FakeService::Answer answer;
  answer.body = "moved here";
  answer.contentType = "application/octet-stream";  // sent as it is, so the length is the body's
  answer.headers = {{"X-Shelf", "7"}};
  service.on("/new", answer);
  HttpResponse head;
  log->onHeaders = [&](QueuedRequest& r) { head = r.response(); };
  auto queue = makeQueue(1);
  auto r = request("/old", 1);
  r->setUserInfo(Json{{"recoInfoArr", Json::array({1, 2})}});
  queue->addRequest(r);
  queue->start();
  ASSERT_TRUE(runUntilFinished());

  EXPECT_EQ(log->lines,
            (std::vector<std::string>{"1 started", "1 redirected " + service.url("/new"),
                                      "1 headers 200 OK", "1 finished 200", "queue finished"}));
  EXPECT_EQ(head.headers.value("X-Shelf"), "7");
  EXPECT_EQ(head.url, service.url("/new"));
  EXPECT_EQ(r->contentLength(), 10);
  EXPECT_EQ(r->response().url, service.url("/new"));
  EXPECT_EQ(r->response().bodyText(), "moved here");
  EXPECT_EQ(r->userInfo()["recoInfoArr"], Json::array({1, 2}));
  // The request keeps the address it was made with; the new one is found in the response.
  EXPECT_EQ(r->request().url(), service.url("/old"));
}

TEST_F(RequestQueueTest, RequestWithoutCookiesSendsNoneAndStoresNone) {
  service.on("/login", [](const FakeService::Request&) {
    FakeService::Answer answer;
    answer.headers = {{"Set-Cookie", "session=new; Path=/"}};
    return answer;
  });
  service.onText("/stat", "1");
  HttpHeaders login;
  login.add("Set-Cookie", "session=user; Path=/");
  cookies.setCookiesFromHeaders(login, service.url("/"));
  auto queue = makeQueue(1);
  auto guest = request("/stat", 1);
  guest->request().setShouldHandleCookies(false);
  auto guestLogin = request("/login", 2);
  guestLogin->request().setShouldHandleCookies(false);
  auto member = request("/stat", 3);
  // The order matters with width 1: the guest login is answered before the member sends, so a
  // stored session=new would show in the member's cookie.
  queue->addRequest(guest);
  queue->addRequest(guestLogin);
  queue->addRequest(member);
  queue->start();
  ASSERT_TRUE(runUntilFinished());

  auto seen = service.requestsTo("/stat");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].hasHeader("Cookie"));
  EXPECT_EQ(seen[1].cookie("session"), "user");  // the guest's answer stored nothing
}

TEST_F(RequestQueueTest, RequestCancelledAfterItsHeadersGivesNoFurtherCallback) {
  service.onText("/notice", "a short answer, most likely already on its way");
  std::vector<double> values;
  // Silences and cancels the request from within its own callback, when the rest of the answer may
  // already have arrived.
  log->onHeaders = [](QueuedRequest& r) { r.clearDelegatesAndCancel(); };
  auto queue = makeQueue(1);
  auto r = request("/notice", 1);
  r->setDownloadProgressReceiver([&](double v) { values.push_back(v); });
  queue->addRequest(r);
  queue->start();
  ASSERT_TRUE(runUntilFinished());
  RunLoop::main().runUntilIdle();

  // No finished or failed line follows, yet the queue counts the request as done and ends.
  EXPECT_EQ(log->lines,
            (std::vector<std::string>{"1 started", "1 headers 200 OK", "queue finished"}));
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(r->isCancelled());
  EXPECT_TRUE(r->isFinished());
}

TEST_F(RequestQueueTest, DroppedQueueCancelsItsRequestsSilently) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/stall", stalled);
  auto queue = makeQueue(1);
  auto r = request("/stall", 1);
  std::weak_ptr<QueuedRequest> running = r;
  // Moved in so that the test keeps no owner; otherwise running could not expire before the test
  // returns.
  queue->addRequest(std::move(r));
  queue->start();
  // The transfer must be out before the queue is dropped, or the test would only cover a request
  // that has not reached the service.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/stall") == 1; }));
  queue.reset();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return running.expired(); }));
  RunLoop::main().runUntilIdle();

  for (const auto& line : log->lines) EXPECT_EQ(line, "1 started");
}

// On its own, a request silenced while its transfer is still out goes with its last
// holder: no end it would wait for keeps it (a run loop that never turns again
// would keep it for good), and the transfer's end later tells nobody.
TEST_F(RequestQueueTest, ASilencedRequestOnItsOwnGoesWithItsLastHolder) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/stall", stalled);
  auto r = request("/stall", 1);
  std::weak_ptr<QueuedRequest> running = r;
  r->start(client);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/stall") == 1; }));
  r->clearDelegatesAndCancel();
  r.reset();
  // Checked before the loop turns again: the release must not depend on a later callback.
  EXPECT_TRUE(running.expired());
  RunLoop::main().runUntilIdle();
  for (const auto& line : log->lines) EXPECT_EQ(line, "1 started");
}

TEST_F(RequestQueueTest, StoppedDownloadResumesWithARangeToTheSameBytes) {
  const std::string content = pattern(200000);
  FakeService::Answer file;
  file.body = content;
  file.honourRange = true;
  file.chunkSize = 10000;
  file.chunkDelaySeconds = 0.02;
  service.on("/video", file);

  auto queue = makeQueue(3);
  queue->start();
  auto first = download("/video", 1);
  first->setDownloadProgressReceiver([&](double value) {
    // The receiver captures first by reference, so it does not keep its own request alive. At 0.4
    // about 80000 of the 200000 bytes are in.
    if (value >= 0.4) first->clearDelegatesAndCancel();  // paused half-way
  });
  queue->addRequest(first);
  ASSERT_TRUE(runUntilFinished());

  EXPECT_EQ(log->lines,
            (std::vector<std::string>{"1 started", "1 headers 200 OK", "queue finished"}));
  EXPECT_FALSE(fs::exists(destination("video.mp4")));
  const std::string part = readFile(temporary("video.mp4"));
  ASSERT_GT(part.size(), 0u);
  // Both bounds matter: with an empty or a complete part there would be no resuming to test below.
  ASSERT_LT(part.size(), content.size());
  EXPECT_EQ(part, content.substr(0, part.size()));

  queue = makeQueue(3);  // the owner dropped the queue that ran empty
  queue->start();
  auto second = download("/video", 2);
  queue->addRequest(second);
  // Waits for 2 because the first queue's end is already counted.
  ASSERT_TRUE(runUntilFinished(2));

  // The range starts at the first missing byte: with a part of 80000 bytes the header is
  // bytes=80000-, and the remaining 120000 are both the content length and the bytes read in this
  // run.
  EXPECT_EQ(service.lastRequest("/video").header("Range"),
            "bytes=" + std::to_string(part.size()) + "-");
  EXPECT_EQ(readFile(destination("video.mp4")), content);
  EXPECT_FALSE(fs::exists(temporary("video.mp4")));
  const auto rest = static_cast<int64_t>(content.size() - part.size());
  EXPECT_EQ(second->resumedSize(), static_cast<int64_t>(part.size()));
  EXPECT_EQ(second->contentLength(), rest);
  EXPECT_EQ(second->bytesReadInRun(), rest);
  EXPECT_EQ(second->response().statusCode, 206);
  EXPECT_EQ(std::vector<std::string>(log->lines.end() - 4, log->lines.end()),
            (std::vector<std::string>{"2 started", "2 headers 206 Partial Content",
                                      "2 finished 206", "queue finished"}));
}

TEST_F(RequestQueueTest, DownloadFromAServerIgnoringRangeStartsOver) {
  const std::string content = pattern(30000);
  service.onText("/video", content);
  // The stream is a temporary object and closes at the end of the statement, so the 5000 bytes are
  // on disk before the download starts. If the whole answer were appended to them, the file would
  // have 35000 bytes.
  std::ofstream(temporary("video.mp4"), std::ios::binary) << std::string(5000, 'z');

  auto queue = makeQueue(1);
  auto r = download("/video", 1);
  queue->addRequest(r);
  queue->start();
  ASSERT_TRUE(runUntilFinished());

  EXPECT_EQ(service.lastRequest("/video").header("Range"), "bytes=5000-");
  EXPECT_EQ(readFile(destination("video.mp4")), content);
  // Zero although a range was asked for: the server sent everything, so nothing of the old part
  // was used.
  EXPECT_EQ(r->resumedSize(), 0);
  EXPECT_EQ(r->bytesReadInRun(), 30000);
}

TEST_F(RequestQueueTest, ErrorPageIsNeverKeptAndThePartStaysForTheNextRun) {
  const std::string part = pattern(5000);
  service.onText("/video", "<html>forbidden</html>", 403);
  std::ofstream(temporary("video.mp4"), std::ios::binary) << part;

  auto queue = makeQueue(1);
  auto r = download("/video", 1);
  queue->addRequest(r);
  queue->start();
  ASSERT_TRUE(runUntilFinished());

  // A 403 counts as finished, so a caller has to look at the status and not only at the event.
  EXPECT_EQ(log->lines[log->lines.size() - 2], "1 finished 403");
  EXPECT_EQ(r->response().statusMessage, "Forbidden");
  EXPECT_FALSE(fs::exists(destination("video.mp4")));
  // The error page went neither into the part nor into the count of bytes read, so a later run can
  // go on from byte 5000.
  EXPECT_EQ(readFile(temporary("video.mp4")), part);
  EXPECT_EQ(r->bytesReadInRun(), 0);
}

TEST_F(RequestQueueTest, ProgressReceiverSwappedHalfWayHearsOnlyTheLaterValues) {
  FakeService::Answer file;
  file.body = pattern(100000);
  file.chunkSize = 5000;
  file.chunkDelaySeconds = 0.005;
  service.on("/video", file);

  auto r = download("/video", 1);
  std::vector<double> before, after;
  r->setDownloadProgressReceiver([&](double value) {
    before.push_back(value);
    // Replaces the receiver from inside its own call, at the first value of 0.3 or more.
    if (value >= 0.3) r->setDownloadProgressReceiver([&](double v) { after.push_back(v); });
  });
  auto queue = makeQueue(1);
  queue->addRequest(r);
  queue->start();
  ASSERT_TRUE(runUntilFinished());

  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  EXPECT_GE(before.back(), 0.3);
  // Only the last value may reach 0.3, because that one makes the swap.
  for (size_t i = 0; i + 1 < before.size(); ++i) EXPECT_LT(before[i], 0.3);
  // The value that caused the swap is not given to the new receiver again.
  EXPECT_GT(after.front(), before.back());
  EXPECT_DOUBLE_EQ(after.back(), 1.0);
}

}  // namespace request_queue_test
