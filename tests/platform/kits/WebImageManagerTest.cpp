/*
 * Tests the download manager from the request to the cached picture, against a fake server in the
 * same process. A load looks in memory and on disk before it starts a transfer, callers of one
 * address share that transfer, and a failed address is remembered so that later loads are refused
 * without asking the server. Completions arrive through the main run loop, so a test starts a
 * load, runs the loop until a finished delivery is recorded and then checks the result. Request
 * counts on the server show whether the network was really used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <vector>

#include "platform/core/Base64.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageManager.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"
#include "tests/platform/kits/ImageKitFixture.h"

using image_kit_test::pngAnswer;

namespace {

// Every delivery of the downloads it started.
struct Deliveries {
  std::vector<WebImageResult> results;
  // The callback keeps a pointer to this object, so the object must stay in place until the last
  // delivery has come or the download is cancelled.
  WebImageCompletion record() {
    return [this](const WebImageResult& result) { results.push_back(result); };
  }
  size_t finished() const {
    // One download can deliver twice, a cached picture first and the fresh one after it. Counting
    // only finished deliveries tells an ended download from one still going on.
    size_t n = 0;
    for (const auto& r : results) n += r.finished;
    return n;
  }
};

}  // namespace

// Gives the tests managers whose caches share one folder, so that what one manager stores on disk
// can be found by the next.
class WebImageManagerTest : public ImageKitFixture {
 protected:
  // A manager on a fresh cache object on the test's folder.
  std::unique_ptr<WebImageManager> freshManager() {
    // The manager is given a reference to the cache, so the fixture owns the cache and outlives
    // the managers local to a test. Holding pointers keeps that reference valid when the vector
    // grows.
    caches.push_back(std::make_unique<ImageCache>("test", folder));
    return std::make_unique<WebImageManager>(*caches.back(), HttpClient::shared());
  }
  WebImageResult loadOnce(WebImageManager& manager, const std::string& url, unsigned options = 0) {
    Deliveries got;
    auto operation = manager.downloadImage(url, options, got.record());
    // The recorder is a local variable, so the function must not return before the finished
    // delivery has arrived.
    waitFor([&] { return got.finished() == 1; });
    return got.results.back();
  }

  std::vector<std::unique_ptr<ImageCache>> caches;
};

TEST_F(WebImageManagerTest, ASecondFillComesFromMemoryAndANewCacheReadsTheDisk) {
  server.on("/a.png", pngAnswer(8, 6));
  auto manager = freshManager();
  auto first = loadOnce(*manager, server.url("/a.png"));
  ASSERT_TRUE(first.image);
  EXPECT_FALSE(first.error);
  EXPECT_EQ(first.cacheType, ImageCacheType::None);
  EXPECT_EQ(first.image->pixelWidth(), 8);

  auto second = loadOnce(*manager, server.url("/a.png"));
  EXPECT_EQ(second.cacheType, ImageCacheType::Memory);
  // The same object comes back, so the picture was not decoded a second time.
  EXPECT_EQ(second.image, first.image);

  // The new cache object has empty memory but the same folder, which leaves the disk as the
  // source.
  auto other = freshManager();
  auto third = loadOnce(*other, server.url("/a.png"));
  EXPECT_EQ(third.cacheType, ImageCacheType::Disk);
  ASSERT_TRUE(third.image);
  EXPECT_EQ(third.image->pixelHeight(), 6);
  // Three loads, by network, memory and disk, cost one request.
  EXPECT_EQ(server.requestCount("/a.png"), 1u);
  EXPECT_TRUE(server.lastRequest("/a.png").header("Cookie").empty());
}

TEST_F(WebImageManagerTest, CallersOfOneAddressShareOneTransfer) {
  // The answer waits until both callers have asked and the transfer is counted.
  std::promise<void> gate;
  // A shared_future can be copied into the handler, while the plain future could only be moved.
  const std::shared_future<void> opened = gate.get_future().share();
  server.on("/a.png", [opened](const FakeService::Request&) {
    const FakeService::HeldBack held;
    opened.wait();
    return pngAnswer(5, 5);
  });
  auto manager = freshManager();
  Deliveries got;
  auto one = manager->downloadImage(server.url("/a.png"), 0, got.record());
  auto two = manager->downloadImage(server.url("/a.png"), 0, got.record());
  // The gate is still closed, so the transfer cannot have ended and the count of 1 does not depend
  // on timing.
  EXPECT_EQ(manager->runningTransfers(), 1u);
  EXPECT_TRUE(got.results.empty());  // never inside downloadImage
  gate.set_value();
  waitFor([&] { return got.finished() == 2; });
  EXPECT_EQ(server.requestCount("/a.png"), 1u);
  EXPECT_EQ(got.results[0].image, got.results[1].image);
  EXPECT_EQ(manager->runningTransfers(), 0u);
}

TEST_F(WebImageManagerTest, AFailedAddressIsAskedAgainOnlyWithTheRetryOption) {
  auto manager = freshManager();
  const std::string url = server.url("/missing.png");  // the fake answers 404
  auto failed = loadOnce(*manager, url);
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->kind, WebImageError::Kind::HttpStatus);
  EXPECT_EQ(failed.error->code, 404);
  EXPECT_FALSE(failed.image);
  EXPECT_TRUE(manager->hasFailed(url));

  auto again = loadOnce(*manager, url);
  ASSERT_TRUE(again.error);
  EXPECT_EQ(again.error->kind, WebImageError::Kind::FailedBefore);
  // Still one request: the second load was refused from the manager's own record of failures.
  EXPECT_EQ(server.requestCount("/missing.png"), 1u);

  server.on("/missing.png", pngAnswer(2, 2));
  auto retried = loadOnce(*manager, url, WebImageRetryFailed);
  EXPECT_TRUE(retried.image);
  EXPECT_EQ(server.requestCount("/missing.png"), 2u);
  // Success has to clear the record, or the next load without the retry option would be refused
  // again.
  EXPECT_FALSE(manager->hasFailed(url));
}

TEST_F(WebImageManagerTest, APictureBehindALoginComesWithItAndARefusalWithoutItDoesNotBarIt) {
  // Basic up front: the fake answers 401 to a request without reader/pw.
  const std::string basic = "Basic " + Base64::encode(std::string_view("reader:pw"));
  // The handler runs later, on requests, so it holds its own copy of the expected header.
  server.on("/cover.png", [basic](const FakeService::Request& request) {
    if (request.header("Authorization") == basic) return pngAnswer(4, 6);
    FakeService::Answer refused;
    refused.status = 401;
    refused.headers.emplace_back("WWW-Authenticate", "Basic realm=\"covers\"");
    return refused;
  });
  auto manager = freshManager();
  const std::string url = server.url("/cover.png");
  // This refusal puts the address on record as failed, which sets up the two loads below.
  auto refused = loadOnce(*manager, url);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->code, 401);

  Deliveries got;
  const WebImageLogin login{"reader", "pw", true};
  auto plain = manager->downloadImage(url, 0, got.record());
  // The record made without a login must not stop a caller who brings one, so this load does go to
  // the server.
  auto withLogin = manager->downloadImage(url, 0, got.record(), login);
  EXPECT_EQ(manager->runningTransfers(), 1u) << "the one without the login is refused at once";
  waitFor([&] { return got.finished() == 2; });
  ASSERT_EQ(got.results.size(), 2u);
  // The refusal needs no transfer and therefore arrives before the picture, which fixes the order
  // of the two results.
  EXPECT_EQ(got.results[0].error->kind, WebImageError::Kind::FailedBefore);
  ASSERT_TRUE(got.results[1].image);
  EXPECT_EQ(got.results[1].image->pixelHeight(), 6);
  EXPECT_EQ(server.lastRequest("/cover.png").header("Authorization"), basic);
  // Cached by its address: later views show it at once, with or without the login.
  EXPECT_EQ(loadOnce(*manager, url, WebImageRetryFailed).cacheType, ImageCacheType::Memory);
  // One request was refused and one carried the login. The load refused from the record and the
  // one served from memory added none.
  EXPECT_EQ(server.requestCount("/cover.png"), 2u);
}

TEST_F(WebImageManagerTest, AnswersThatAreNoUsablePictureFail) {
  // The first header announces 900 million pixels. The second announces only 20000, so it is its
  // width that must be refused and not its area. The last has a modest size but no pixel data, so
  // it passes the size check and fails in decoding.
  const struct {
    const char* path;
    std::string body;
    const char* contentType;
    WebImageError::Kind kind;
  } cases[] = {
      {"/huge.png", image_kit_test::pngHeaderOnly(30000, 30000), "image/png", WebImageError::Kind::TooLarge},
      {"/wide.png", image_kit_test::pngHeaderOnly(20000, 1), "image/png", WebImageError::Kind::TooLarge},
      {"/page.html", "<html></html>", "text/html", WebImageError::Kind::NotAnImage},
      {"/cut.png", image_kit_test::pngHeaderOnly(10, 10), "image/png", WebImageError::Kind::NotAnImage},
  };
  auto manager = freshManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    FakeService::Answer answer;
    answer.body = c.body;
    answer.contentType = c.contentType;
    server.on(c.path, answer);
    auto result = loadOnce(*manager, server.url(c.path));
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->kind, c.kind);
    EXPECT_FALSE(result.image);
    // An answer that was refused must not reach the disk, where a later load would find it.
    EXPECT_FALSE(caches.back()->diskImageExists(server.url(c.path)));
  }
}

TEST_F(WebImageManagerTest, OnlyHttpAndHttpsAddressesAreAsked) {
  auto manager = freshManager();
  // The cases are an empty address, two schemes other than http and https, and a text with no
  // scheme at all.
  for (const std::string url : {"", "ftp://127.0.0.1/a.png", "file:///etc/passwd", "not an address"}) {
    SCOPED_TRACE(url);
    auto result = loadOnce(*manager, url);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->kind, WebImageError::Kind::InvalidURL);
  }

  // https is loaded like http, under the client's TLS rules: this peer's
  // certificate is signed by nobody, so the transfer itself refuses it.
  FakeService tls(FakeService::Transport::TlsSelfSigned);
  tls.on("/a.png", pngAnswer(2, 2));
  auto result = loadOnce(*manager, tls.url("/a.png"));
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->kind, WebImageError::Kind::Transport);
  // The TLS handshake fails before an HTTP request is sent, so the server has counted nothing.
  EXPECT_EQ(tls.requestCount("/a.png"), 0u);
}

TEST_F(WebImageManagerTest, ACancelledDownloadCallsNothingAndEndsAnUnsharedTransfer) {
  FakeService::Answer stalled;
  stalled.stall = true;
  server.on("/slow.png", stalled);
  server.on("/a.png", pngAnswer(3, 3));
  auto manager = freshManager();
  Deliveries cancelled, kept;
  auto gone = manager->downloadImage(server.url("/slow.png"), 0, cancelled.record());
  auto shared1 = manager->downloadImage(server.url("/a.png"), 0, cancelled.record());
  auto shared2 = manager->downloadImage(server.url("/a.png"), 0, kept.record());
  // This transfer has no other caller and ends with the cancellation, whereas the next
  // cancellation leaves one caller waiting.
  gone->cancel();
  shared1->cancel();
  EXPECT_EQ(manager->runningTransfers(), 1u);  // "/a.png" still has a caller
  waitFor([&] { return kept.finished() == 1; });
  EXPECT_TRUE(kept.results[0].image);
  // Gives a completion that was wrongly left in the queue the chance to run before the list is
  // checked.
  RunLoop::main().runUntilIdle();
  EXPECT_TRUE(cancelled.results.empty());
  // Cancelling is not a failure, so the address can be loaded later without the retry option.
  EXPECT_FALSE(manager->hasFailed(server.url("/slow.png")));
}

TEST_F(WebImageManagerTest, RefreshAndMemoryOnlyOptions) {
  server.on("/a.png", pngAnswer(4, 4));
  auto manager = freshManager();
  ASSERT_TRUE(loadOnce(*manager, server.url("/a.png"), WebImageCacheMemoryOnly).image);
  EXPECT_FALSE(caches.back()->diskImageExists(server.url("/a.png")));

  // The new size tells the copies apart: width 4 is the cached one and width 9 the fresh one.
  server.on("/a.png", pngAnswer(9, 9));
  Deliveries got;
  auto operation = manager->downloadImage(server.url("/a.png"), WebImageRefreshCached | WebImageLowPriority,
                                          got.record());
  // Waiting for a finished delivery, and not just for a first one, lets the cached copy pass and
  // stops at the fresh one.
  waitFor([&] { return got.finished() == 1; });
  ASSERT_EQ(got.results.size(), 2u);
  EXPECT_EQ(got.results[0].cacheType, ImageCacheType::Memory);
  EXPECT_FALSE(got.results[0].finished);
  EXPECT_EQ(got.results[0].image->pixelWidth(), 4);
  EXPECT_EQ(got.results[1].cacheType, ImageCacheType::None);
  EXPECT_EQ(got.results[1].image->pixelWidth(), 9);
  EXPECT_EQ(server.requestCount("/a.png"), 2u);
  // The fresh picture has also replaced the old one under the same key.
  EXPECT_EQ(caches.back()->imageForKey(server.url("/a.png"))->pixelWidth(), 9);
}

namespace {

// Keeps the outcomes in order, with the address beside each, so that a test can check both their
// number and their content.
class RecordingDelegate : public WebImageManagerDelegate {
 public:
  void webImageManagerDidFinishWithImage(WebImageManager&, const UIImagePtr& image, const std::string& url) override {
    finished.emplace_back(url, image);
  }
  void webImageManagerDidFailWithError(WebImageManager&, const WebImageError& error, const std::string& url) override {
    failed.emplace_back(url, error.code);
  }
  std::vector<std::pair<std::string, UIImagePtr>> finished;
  std::vector<std::pair<std::string, int>> failed;
};

}  // namespace

TEST_F(WebImageManagerTest, DelegatesHearOneOutcomePerAddress) {
  server.on("/a.png", pngAnswer(4, 4));
  auto manager = freshManager();
  auto delegate = std::make_shared<RecordingDelegate>();
  ASSERT_TRUE(loadOnce(*manager, server.url("/a.png")).image);  // now in memory

  auto a = manager->downloadImage(server.url("/a.png"), WebImageRefreshCached,
                                  std::shared_ptr<WebImageManagerDelegate>(delegate));
  auto b = manager->downloadImage(server.url("/b.png"), 0, std::shared_ptr<WebImageManagerDelegate>(delegate));
  // The base class can be used as it is, so a delegate need not override anything.
  auto quiet = manager->downloadImage(server.url("/a.png"), 0, std::make_shared<WebImageManagerDelegate>());
  // The three owners are the test's own pointer and the downloads a and b; quiet has a delegate of
  // its own.
  EXPECT_EQ(delegate.use_count(), 3);  // the downloads hold it
  // Delegates give no completion to count, so the operations themselves are asked whether they
  // have ended.
  waitFor([&] { return a->isFinished() && b->isFinished() && quiet->isFinished(); });
  ASSERT_EQ(delegate->finished.size(), 1u);  // the refreshed copy, not the cached one before it
  EXPECT_EQ(delegate->finished[0].first, server.url("/a.png"));
  ASSERT_EQ(delegate->failed.size(), 1u);
  // No answer was set for this address, so the fake server replies 404.
  EXPECT_EQ(delegate->failed[0], std::make_pair(server.url("/b.png"), 404));
  EXPECT_EQ(delegate.use_count(), 1);  // let go once the downloads ended
}
