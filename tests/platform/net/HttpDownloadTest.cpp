/*
 * Downloads from a FakeService through HttpDownload and checks both the answer and the files left
 * behind. Bytes collect in a temporary file that takes the destination name only once the download
 * is complete, so an existing destination always has to be whole. What the temporary file holds at
 * the start decides the request: its size becomes the Range offset, unless resuming is switched
 * off. The tests therefore seed that file, or break a download off to produce it, then compare the
 * Range the service saw and the final bytes with `content`.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpDownload.h"
#include "tests/platform/net/Compression.h"
#include "tests/support/FakeService.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

using test_files::readFile;
using test_files::writeFile;
using test_files::pattern;

// Every test works with the same pair of file names in a folder of its own process, emptied before
// and after each test so that no part is resumed by accident.
class HttpDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) / ("downloads-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    destination = (folder / "1-2.mp4").string();
    temporary = (folder / "temporary-1-2.mp4").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  // Builds a new job on the same two files with each call. A second call thus acts like a
  // restarted program: only the disk carries anything over.
  HttpDownload download(const std::string& path = "/video.mp4") {
    return HttpDownload(HttpRequest(service.url(path)), destination, temporary);
  }

  const std::string content = pattern(100000);
  FakeService service;
  // Must stay declared before `client`, which is constructed from it; members are initialised in
  // the order of declaration.
  HttpCookieStorage cookies;
  HttpClient client{cookies};
  fs::path folder;
  std::string destination;
  std::string temporary;
};

TEST_F(HttpDownloadTest, CompleteDownloadIsRenamedIntoPlaceWithProgress) {
  FakeService::Answer file;
  file.body = content;
  file.contentType = "video/mp4";
  // Sends the 100000 bytes in pieces of 10000, to give progress something to report along the way.
  file.chunkSize = 10000;
  service.on("/video.mp4", file);

  std::vector<HttpProgress> reports;
  auto job = download();
  job.setProgressHandler([&](const HttpProgress& p) { reports.push_back(p); });
  HttpResponse response = job.start({}, client);

  ASSERT_TRUE(response.succeeded()) << response.errorMessage;
  EXPECT_EQ(readFile(destination), content);
  EXPECT_FALSE(fs::exists(temporary));
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().bytesReceived, 100000);
  EXPECT_EQ(reports.back().bytesExpectedToReceive, 100000);
  EXPECT_DOUBLE_EQ(reports.back().fractionReceived(), 1.0);
  // Reports may repeat a count but must not go backwards.
  for (size_t i = 1; i < reports.size(); ++i)
    EXPECT_LE(reports[i - 1].bytesReceived, reports[i].bytesReceived);
  EXPECT_FALSE(service.lastRequest("/video.mp4").hasHeader("Range"));
}

TEST_F(HttpDownloadTest, EncodedBodyIsStoredDecodedAndACompressedFileAsSent) {
  FakeService::Answer encoded;
  encoded.body = test_compression::gzip(content);
  encoded.contentType = "application/epub+zip";
  encoded.headers = {{"Content-Encoding", "gzip"}};
  service.on("/book.epub", encoded);
  HttpResponse response = download("/book.epub").start({}, client);
  ASSERT_TRUE(response.succeeded()) << response.errorMessage;
  // Success here means the length check compares like with like: Content-Length is that of the
  // gzip data, far from the 100000 bytes written after decoding.
  EXPECT_EQ(readFile(destination), content) << "the announced length counts the encoded bytes";

  FakeService::Answer archive;
  archive.body = test_compression::gzip(content);
  archive.contentType = "application/gzip";
  // Same body and same Content-Encoding as the book, but the address and content type name a gzip
  // file. Decoding would leave a .tar.gz that is no longer compressed, so the bytes are kept as
  // sent.
  archive.headers = {{"Content-Encoding", "gzip"}};
  service.on("/books.tar.gz", archive);
  response = download("/books.tar.gz").start({}, client);
  ASSERT_TRUE(response.succeeded()) << response.errorMessage;
  EXPECT_EQ(readFile(destination), archive.body);
}

TEST_F(HttpDownloadTest, ResumesFromTheBytesOnDiskWithAMatching206) {
  FakeService::Answer file;
  file.body = content;
  file.honourRange = true;
  service.on("/video.mp4", file);
  // The first 40000 bytes are already there, so the service is asked for the remaining 60000 and
  // the part is extended, not rewritten.
  writeFile(temporary, content.substr(0, 40000));

  std::vector<HttpProgress> reports;
  auto job = download();
  job.setProgressHandler([&](const HttpProgress& p) { reports.push_back(p); });
  HttpResponse response = job.start({}, client);

  ASSERT_TRUE(response.succeeded()) << response.errorMessage;
  EXPECT_EQ(response.statusCode, 206);
  EXPECT_EQ(service.lastRequest("/video.mp4").header("Range"), "bytes=40000-");
  EXPECT_EQ(service.lastRequest("/video.mp4").header("Accept-Encoding"), "identity")
      << "the offset counts plain bytes";
  EXPECT_EQ(readFile(destination), content);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front().bytesReceived, 40000);  // counts what was already there
  // The total is that of the whole file, 40000 + 60000, not the length of the 206 body.
  EXPECT_EQ(reports.back().bytesExpectedToReceive, 100000);
}

TEST_F(HttpDownloadTest, ServerIgnoringRangeStartsTheFileOver) {
  FakeService::Answer file;
  file.body = content;  // answers 200 with the whole file
  service.on("/video.mp4", file);
  // A 200 carries the file from its first byte, so this text must be discarded; appending to it
  // would leave it at the head of the video.
  writeFile(temporary, "stale bytes of another version");

  HttpResponse response = download().start({}, client);
  ASSERT_TRUE(response.succeeded()) << response.errorMessage;
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(readFile(destination), content);
}

TEST_F(HttpDownloadTest, MismatchedContentRangeRestartsFromZero) {
  int calls = 0;
  service.on("/video.mp4", [&](const FakeService::Request& r) {
    ++calls;
    FakeService::Answer a;
    // The part ends at 500 but this answer begins at 10. Appending it would repeat bytes 10 to
    // 499, so the download has to ask again without Range, which takes the other branch.
    if (r.hasHeader("Range")) {
      a.status = 206;
      a.body = content.substr(10);
      a.headers = {{"Content-Range", "bytes 10-99999/100000"}};  // not where the file stops
    } else {
      a.body = content;
    }
    return a;
  });
  writeFile(temporary, content.substr(0, 500));
  ASSERT_TRUE(download().start({}, client).succeeded());
  // One request with the refused range and one for the whole file; a higher count would mean the
  // restart repeats itself.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(readFile(destination), content);
}

TEST_F(HttpDownloadTest, ErrorPageNeverReachesEitherFile) {
  service.onText("/video.mp4", "<html>forbidden</html>", 403);
  writeFile(temporary, content.substr(0, 1000));
  HttpResponse response = download().start({}, client);
  EXPECT_FALSE(response.succeeded());
  EXPECT_EQ(response.statusCode, 403);
  EXPECT_FALSE(fs::exists(destination));
  // The part is neither overwritten nor deleted by the 403 page, so a later attempt can still
  // resume from byte 1000.
  EXPECT_EQ(readFile(temporary), content.substr(0, 1000));
}

TEST_F(HttpDownloadTest, InterruptedDownloadResumesToTheSameFile) {
  FakeService::Answer cut;
  cut.body = content;
  cut.honourRange = true;
  cut.chunkSize = 5000;
  cut.cutAfterBytes = 50000;  // the connection drops half-way
  service.on("/video.mp4", cut);

  HttpResponse first = download().start({}, client);
  EXPECT_EQ(first.errorCode, NetError::kNetworkConnectionLost);
  EXPECT_FALSE(fs::exists(destination));
  // Everything received before the break is on disk: ten pieces of 5000.
  EXPECT_EQ(fs::file_size(temporary), 50000u);

  FakeService::Answer whole;
  whole.body = content;
  whole.honourRange = true;
  // Replaces the answer for the same path, so the second attempt meets a service that no longer
  // drops the connection.
  service.on("/video.mp4", whole);
  HttpResponse second = download().start({}, client);
  ASSERT_TRUE(second.succeeded()) << second.errorMessage;
  EXPECT_EQ(service.lastRequest("/video.mp4").header("Range"), "bytes=50000-");
  EXPECT_EQ(readFile(destination), content);
}

TEST_F(HttpDownloadTest, CancelFromAnotherThreadKeepsThePartForARestart) {
  FakeService::Answer slow;
  slow.body = content;
  slow.honourRange = true;
  slow.chunkSize = 1000;
  slow.chunkDelaySeconds = 0.05;  // 100 chunks: five seconds in all
  service.on("/video.mp4", slow);

  HttpCancelToken cancel;
  // Written by the progress handler and read by the cancelling thread, hence atomic.
  std::atomic<int64_t> received{0};
  auto job = download();
  job.setProgressHandler([&](const HttpProgress& p) { received = p.bytesReceived; });
  std::atomic<bool> done{false};
  // Waits for 3000 bytes so that there is a part worth keeping. The check of `done` ends the wait
  // if the download finishes or fails before that; without it the join below would hang.
  std::thread canceller([&] {
    while (received.load() < 3000 && !done) std::this_thread::yield();
    cancel.cancel();
  });
  HttpResponse response = job.start(cancel, client);
  // Has to come before join, as it is what releases a canceller that is still waiting.
  done = true;
  canceller.join();
  EXPECT_EQ(response.errorCode, NetError::kCancelled);
  EXPECT_FALSE(fs::exists(destination));
  // How much arrives before the cancel takes effect varies from run to run, so the size is
  // measured and only bounded: at least the 3000 bytes already reported, less than the whole. The
  // restart must then ask from exactly this offset.
  const auto kept = fs::file_size(temporary);
  EXPECT_GE(kept, 3000u);
  EXPECT_LT(kept, content.size());

  FakeService::Answer whole;
  whole.body = content;
  whole.honourRange = true;
  service.on("/video.mp4", whole);
  ASSERT_TRUE(download().start({}, client).succeeded());
  EXPECT_EQ(service.lastRequest("/video.mp4").header("Range"),
            "bytes=" + std::to_string(kept) + "-");
  EXPECT_EQ(readFile(destination), content);
}

TEST_F(HttpDownloadTest, WithoutResumeTheOldPartIsDropped) {
  FakeService::Answer file;
  file.body = content;
  // The service would honour a Range, so its absence from the request is the doing of
  // setAllowsResume(false).
  file.honourRange = true;
  service.on("/video.mp4", file);
  writeFile(temporary, content.substr(0, 100));
  auto job = download();
  job.setAllowsResume(false);
  ASSERT_TRUE(job.start({}, client).succeeded());
  EXPECT_FALSE(service.lastRequest("/video.mp4").hasHeader("Range"));
  EXPECT_EQ(readFile(destination), content);
}

TEST_F(HttpDownloadTest, ShortAnswerIsNotTakenForTheFile) {
  service.on("/video.mp4", [&](const FakeService::Request&) {
    FakeService::Answer a;
    // Status 206 counts as success in HTTP, but these are 10 of 100000 bytes. The download has to
    // fail instead of renaming the fragment into place.
    a.status = 206;  // a range nobody asked for
    a.body = content.substr(0, 10);
    a.headers = {{"Content-Range", "bytes 0-9/100000"}};
    return a;
  });
  HttpResponse response = download().start({}, client);
  EXPECT_FALSE(response.succeeded());
  EXPECT_FALSE(fs::exists(destination));
}

TEST_F(HttpDownloadTest, AsyncDownloadReportsOnTheMainThread) {
  FakeService::Answer file;
  file.body = content;
  file.chunkSize = 20000;
  service.on("/video.mp4", file);
  // Plain variables suffice for the results, since the callbacks are expected on the main thread,
  // the same one that reads them.
  bool progressOnMain = true;
  int64_t lastReceived = 0;
  std::optional<HttpResponse> result;
  auto job = download();
  job.setProgressHandler([&](const HttpProgress& p) {
    // Once a single report comes from another thread the flag stays false, whatever follows.
    progressOnMain = progressOnMain && RunLoop::isMainThread();
    lastReceived = p.bytesReceived;
  });
  job.startAsync([&](HttpResponse r) { result = std::move(r); }, client);
  // Turning the main loop here is what lets the callbacks run. It also keeps the locals they
  // capture by reference alive until the completion has set `result`.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(result->succeeded());
  EXPECT_TRUE(progressOnMain);
  // The last progress report has been delivered before the completion, so the full count is
  // already visible.
  EXPECT_EQ(lastReceived, 100000);
  EXPECT_EQ(readFile(destination), content);
}

}  // namespace
