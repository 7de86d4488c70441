/*
 * Runs a DeviceHttpServer on a free loopback port with a connection class that streams uploads
 * into files, and drives it with curl, raw sockets, slow clients and HttpClient. The server asks
 * the factory for a connection object, which feeds body bytes to a multipart parser; the parser
 * calls back into the same object, which writes the file and notes the event in a log shared with
 * the test. The test thread reads that log under its mutex, often while running the main run loop
 * until an event shows up. The server has to be stopped before the folders and the log go away.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/net/DeviceHttpServer.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/MultipartStreamParser.h"
#include "platform/net/UploadFile.h"
#include "tests/platform/net/LoopbackPeer.h"
#include "tests/support/SlowClients.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// What the connections of one test did, in order, from the connection queue.
class DeviceServerUploadLog {
 public:
  void add(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  // Keeps a count, a maximum and one flag instead of the bytes, so a 100 MiB upload can be checked
  // without holding it in memory. The flag starts true and stays false after the first piece that
  // arrives off the connection queue.
  void piece(size_t size, bool onConnectionQueue) {
    std::lock_guard lock(mutex_);
    ++pieces_;
    largestPiece_ = std::max(largestPiece_, size);
    allOnQueue_ = allOnQueue_ && onConnectionQueue;
  }
  bool has(const std::string& event) {
    std::lock_guard lock(mutex_);
    return std::find(events_.begin(), events_.end(), event) != events_.end();
  }
  // Returns a copy made under the lock, so the caller can compare it while connections go on
  // adding events.
  std::vector<std::string> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  size_t pieces() {
    std::lock_guard lock(mutex_);
    return pieces_;
  }
  size_t largestPiece() {
    std::lock_guard lock(mutex_);
    return largestPiece_;
  }
  bool allOnQueue() {
    std::lock_guard lock(mutex_);
    return allOnQueue_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> events_;
  size_t pieces_ = 0;
  size_t largestPiece_ = 0;
  bool allOnQueue_ = true;
};

// The owner's connection class as the transfer screen builds it: uploads to
// "/book_upload" stream into files of the upload folder, a broken upload loses
// its file, the rest is the document root.
class DeviceServerUploadConnection : public DeviceHttpConnection, public MultipartStreamParser::Delegate {
 public:
  DeviceServerUploadConnection(const Config& config, DeviceServerUploadLog& log, std::string folder)
      : DeviceHttpConnection(config), log_(log), folder_(std::move(folder)) {}

  // Runs before the body: 0 lets the request go on, any other value is the status it is answered
  // with. The parser is made here because the boundary comes from the Content-Type; its existence
  // later tells processBodyData that the body is an upload. The label from X-Upload is what keeps
  // the log entries of several uploads apart.
  int prepareForRequest(const HttpServer::Request& request) override {
    if (request.method != "POST" || !request.target.starts_with("/book_upload")) return 0;
    const auto boundary = MultipartStreamParser::boundaryFromContentType(request.headers.value("Content-Type"));
    if (!boundary) return 400;
    label_ = request.headers.value("X-Upload");
    parser_ = std::make_unique<MultipartStreamParser>(*boundary, *this);
    return 0;
  }
  // Without a parser the bytes are dropped and the request goes on, which is the case for a body
  // sent to another path. With one, a body the parser cannot take ends the request with 400.
  int processBodyData(std::string_view bytes) override {
    return !parser_ || parser_->append(bytes) ? 0 : 400;
  }
  HttpServer::Response responseForRequest(const HttpServer::Request& request) override {
    if (request.method == "POST" && request.target.starts_with("/book_upload")) {
      // The body is complete at this point, so the parser is let go; stored_ was filled by
      // partEnded while the body came in and stays empty if no file was stored.
      parser_.reset();
      return dataResponse("{\"result\":1,\"stored\":\"" + stored_ + "\"}", "application/json");
    }
    if (request.method == "POST" && request.target.starts_with("/book_delete"))
      return dataResponse("{\"result\":1}", "application/json");
    return DeviceHttpConnection::responseForRequest(request);
  }
  // Covers a connection that ends before its upload does. An open file_ means the part never
  // reached partEnded, so what was written so far is discarded before the handle is released; a
  // finished file has already left file_ and is kept.
  void connectionDidDie(const HttpServer::Request& request) override {
    if (file_) file_->discard();
    file_.reset();
    log_.add(label_ + " died " + request.target);
  }

 private:
  void partBegan(const MultipartStreamParser::PartHead& head) override {
    // create can give no file, which is logged as "(refused)". The later callbacks test file_ for
    // that reason, so the part is still read to its end but nothing is written.
    file_ = UploadFile::create(folder_, head.fileName);
    log_.add(label_ + " began " + (file_ ? file_->name() : "(refused)"));
  }
  void partData(std::string_view bytes) override {
    // The piece is measured before the file is checked, so pieces of a refused part count too.
    log_.piece(bytes.size(), config().queue->isCurrent());
    if (file_) file_->write(bytes);
  }
  void partEnded() override {
    // The name is copied out before the reset, since the response is built after the file object
    // is gone.
    if (file_) stored_ = file_->name();
    file_.reset();
    log_.add(label_ + " ended");
  }

  DeviceServerUploadLog& log_;
  std::string folder_;
  std::string label_;
  std::string stored_;
  std::unique_ptr<MultipartStreamParser> parser_;
  std::unique_ptr<UploadFile> file_;
};

class DeviceServerConnectionCounter : public DeviceHttpServerDelegate {
 public:
  void didReceiveConnections() override { ++calls; }
  // Atomic because the tests read the count on their own thread while the server may be raising it
  // on another.
  std::atomic<int> calls{0};
};

// A multipart body of one file part, and the Content-Type that names its boundary.
struct DeviceServerUpload {
  static constexpr const char* kBoundary = "----DeviceServerTestBoundary";
  static std::string contentType() { return std::string("multipart/form-data; boundary=") + kBoundary; }
  static std::string partHead(const std::string& fileName) {
    return std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName +
           "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
  }
  static std::string closing() { return std::string("\r\n--") + kBoundary + "--\r\n"; }
  // bodyLength has to count the part head and the closing delimiter as well as the content,
  // because Content-Length covers the whole multipart body. A test may announce more than it
  // sends, which is how an upload is made to stall.
  static std::string requestHead(int port, size_t bodyLength, const std::string& label) {
    return "POST /book_upload HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nContent-Type: " + contentType() + "\r\nX-Upload: " + label +
           "\r\nContent-Length: " + std::to_string(bodyLength) + "\r\n\r\n";
  }
};

class DeviceHttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root);
    fs::create_directories(uploads);
    fs::create_directories(base + "/Library");
    test_files::writeFile(root + "/index.html", "<html>transfer</html>");
    test_files::writeFile(root + "/data.bin", test_files::pattern(4000));
    // Lies beside the document root, not in it, so that a path climbing out with ".." has a real
    // file to reach and a 404 for it means more than a missing file.
    test_files::writeFile(base + "/Library/x", "secret");
    server.setDocumentRoot(root);
    server.setDelegate(counter);
    // Each connection gets references into the fixture, so the fixture has to outlive the
    // connections; TearDown stops the server while log and uploads still exist.
    server.setConnectionFactory([this](const DeviceHttpConnection::Config& config) {
      return std::make_unique<DeviceServerUploadConnection>(config, log, uploads);
    });
    // Port 0 lets the system choose a free port, so parallel runs do not collide. The real number
    // is known only after start, which is why the helpers ask server.port() each time.
    ASSERT_TRUE(server.start("127.0.0.1", 0));
    ASSERT_GT(server.port(), 0);
  }
  void TearDown() override {
    // Comes before the removal, so the server is told to stop before its document root and upload
    // folder are deleted.
    server.stop();
    fs::remove_all(base);
  }

  std::string url(const std::string& target) { return "http://127.0.0.1:" + std::to_string(server.port()) + target; }
  std::string host() { return "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"; }
  // Sends a request without a body over a raw connection and returns its status. The server's own
  // Host line is added unless fields already holds one, so a test can send a foreign Host without
  // the request carrying two. Each entry in fields has to end with its own CRLF.
  int status(const std::string& method, const std::string& target, const std::string& fields = "") {
    const bool own = fields.find("Host:") != std::string::npos;
    return loopback_peer::rawStatus(server.port(), method + " " + target + " HTTP/1.1\r\n" + (own ? "" : host()) +
                                                       fields + "Content-Length: 0\r\nConnection: close\r\n\r\n");
  }
  bool waitFor(const std::string& event) {
    // The main run loop keeps turning while the test waits, so work posted to the main thread is
    // not held up. It gives up after 30 seconds and returns false.
    return RunLoop::main().runUntil([&] { return log.has(event); }, 30);
  }

  // The process id keeps runs that go on at the same time out of each other's folders.
  std::string base = ::testing::TempDir() + "device-server-" + std::to_string(::getpid());
  std::string root = base + "/WiFiTransfer";
  std::string uploads = base + "/Caches";
  DeviceServerUploadLog log;
  std::shared_ptr<DeviceServerConnectionCounter> counter = std::make_shared<DeviceServerConnectionCounter>();
  DeviceHttpServer server;
  HttpCookieStorage cookies;
  HttpClient client{cookies};
};

TEST_F(DeviceHttpServerTest, ALargeUploadStreamsToDiskInPieces) {
  // 100 MiB of bytes that are full of line breaks and dashes.
  const std::string source = base + "/big.bin";
  {
    std::ofstream out(source, std::ios::binary);
    std::string block(1 << 20, '\0');
    // A fixed seed makes the same bytes on each run, so a failure can be repeated.
    uint32_t state = 12345;
    for (int mb = 0; mb < 100; ++mb) {
      for (char& c : block) {
        state = state * 1664525u + 1013904223u;
        const uint32_t pick = state >> 24;
        // The top byte picks the output: 0 to 7 select one of the eight characters of the string,
        // so about 8 in 256 bytes come from this branch, and the other values stand as they are.
        // The delimiter search thus meets many false starts, such as a CR followed by something
        // else.
        c = pick < 8 ? "\r\n--\r\n-\r"[pick] : static_cast<char>(pick);
      }
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
  }
  // The peak is reset after the source file is written, so the memory used for making it does not
  // count. Where the reset is not possible, the growth check further down is skipped.
  const bool measured = loopback_peer::resetPeakResident();
  const size_t before = loopback_peer::peakResidentBytes();
  // curl runs as a process of its own, so its memory stays out of the figures and the growth
  // measured belongs to the receiving side. The answer goes to one file and the status code to
  // another, which are read once curl has ended.
  const std::string command = "curl -s -S -o " + base + "/answer.json -w '%{http_code}' -H 'X-Upload: big' -F 'file=@" +
                              source + ";filename=big.bin' " + url("/book_upload") + " > " + base + "/code.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const size_t after = loopback_peer::peakResidentBytes();

  EXPECT_EQ(test_files::readFile(base + "/code.txt"), "200");
  EXPECT_EQ(test_files::readFile(base + "/answer.json"), "{\"result\":1,\"stored\":\"big.bin\"}");
  EXPECT_EQ(log.events(), (std::vector<std::string>{"big began big.bin", "big ended"}));
  // With pieces of at most 256 KiB, 100 MiB takes at least 400 of them, so this bound leaves wide
  // room.
  EXPECT_GT(log.pieces(), 100u);
  EXPECT_LE(log.largestPiece(), 256u * 1024) << "pieces of one read, never the whole body";
  EXPECT_TRUE(log.allOnQueue()) << "body pieces reach the connection on the connection queue";
  if (measured && before > 0) {
    // A third of the body: the sanitizers' allocator keeps freed pieces for a while.
    EXPECT_LT(after, before + (32u << 20)) << "the process grew by " << (after - before) / 1024 << " KiB";
  }
  ASSERT_EQ(fs::file_size(uploads + "/big.bin"), fs::file_size(source));
  std::ifstream a(source, std::ios::binary), b(uploads + "/big.bin", std::ios::binary);
  std::string x(1 << 20, '\0'), y(1 << 20, '\0');
  // The comma operator makes both reads happen on each round, and only a.gcount() decides whether
  // to go on. The last read sets the stream's fail state, so testing the stream itself would drop
  // a short final block. The sizes were compared before, so neither file can have a tail the loop
  // misses.
  while (a.read(x.data(), static_cast<std::streamsize>(x.size())), b.read(y.data(), static_cast<std::streamsize>(y.size())),
         a.gcount() > 0) {
    ASSERT_EQ(a.gcount(), b.gcount());
    ASSERT_TRUE(x == y) << "the stored file differs";
  }
}

TEST_F(DeviceHttpServerTest, AClientLeavingHalfWayKillsItsUploadAndItsFile) {
  const std::string head = DeviceServerUpload::partHead("half.pdf");
  const size_t content = 4u << 20;
  // The announced length is that of a whole upload, 4 MiB of content plus head and closing, while
  // just 2 MiB follow. The server therefore still waits for bytes when the connection closes.
  const size_t length = head.size() + content + DeviceServerUpload::closing().size();
  loopback_peer::RawConnection upload(server.port());
  ASSERT_TRUE(upload.send(DeviceServerUpload::requestHead(server.port(), length, "half") + head));
  ASSERT_TRUE(upload.send(std::string(content / 2, 'h')));
  ASSERT_TRUE(waitFor("half began half.pdf"));
  // "began" is logged before any content is handed over, so the wait for a piece makes sure that
  // the close falls in the middle of the data.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return log.pieces() > 0; }, 30));
  EXPECT_TRUE(fs::exists(uploads + "/half.pdf"));
  upload.close();
  ASSERT_TRUE(waitFor("half died /book_upload"));
  EXPECT_FALSE(fs::exists(uploads + "/half.pdf"));
  // "ended" would mean the cut body was taken for a complete part, and its file kept.
  EXPECT_FALSE(log.has("half ended"));

  // The server goes on serving.
  EXPECT_EQ(status("GET", "/"), 200);
}

TEST_F(DeviceHttpServerTest, AStalledUploadHoldsUpNoOtherConnection) {
  const std::string firstHead = DeviceServerUpload::partHead("first.epub");
  const std::string firstContent(1u << 20, 'f');
  loopback_peer::RawConnection first(server.port());
  // Announces the full 1 MiB body but sends only its first 1000 content bytes; the rest follows
  // after the other requests were answered.
  ASSERT_TRUE(first.send(DeviceServerUpload::requestHead(
                             server.port(), firstHead.size() + firstContent.size() + DeviceServerUpload::closing().size(),
                             "first") +
                         firstHead + firstContent.substr(0, 1000)));
  ASSERT_TRUE(waitFor("first began first.epub"));

  // While the first body stalls, a page, a second upload and a list are answered.
  EXPECT_EQ(status("GET", "/"), 200);
  const std::string secondBody =
      DeviceServerUpload::partHead("second.epub") + "second" + DeviceServerUpload::closing();
  loopback_peer::RawConnection second(server.port());
  ASSERT_TRUE(second.send(DeviceServerUpload::requestHead(server.port(), secondBody.size(), "second") + secondBody));
  EXPECT_EQ(second.status(), 200);
  EXPECT_TRUE(log.has("second ended"));
  // A wait of 0 only looks at what has arrived by now; an answer here would mean the server did
  // not wait for the full length.
  EXPECT_FALSE(first.answered(0)) << "the first is still coming in";

  ASSERT_TRUE(first.send(firstContent.substr(1000) + DeviceServerUpload::closing()));
  EXPECT_EQ(first.status(), 200);
  ASSERT_TRUE(waitFor("first ended"));
  // The second upload's two events lie between those of the first, which shows that the bodies
  // were handled interleaved and not one after the other.
  EXPECT_EQ(log.events(), (std::vector<std::string>{"first began first.epub", "second began second.epub",
                                                    "second ended", "first ended"}));
  EXPECT_TRUE(log.allOnQueue());
  EXPECT_EQ(test_files::readFile(uploads + "/first.epub"), firstContent);
  EXPECT_EQ(test_files::readFile(uploads + "/second.epub"), "second");
  EXPECT_EQ(counter->calls, 1) << "the second connection came while the first was open";
}

// Half of them stall inside a head, half inside an upload's body: neither holds a thread.
TEST_F(DeviceHttpServerTest, AThousandStalledClientsLeaveTheServerAnswering) {
  // Taken before the clients connect, so the later difference counts the threads that came with
  // them and not those the process already had.
  const int threadsBefore = loopback_peer::processThreads();
  // The first text ends inside a header line, so that head is never complete; the second has a
  // complete head that promises 1 MiB, of which only the part head is sent.
  SlowClients slow(server.port(), 1000, "GET /index.html HTTP/1.1\r\n" + host() + "X-Slow: ",
                   DeviceServerUpload::requestHead(server.port(), 1u << 20, "slow") +
                       DeviceServerUpload::partHead("slow.epub"));
  ASSERT_EQ(slow.opened(), 1000u);
  slow.trickle();
  HttpRequest page(url("/index.html"));
  page.setTimeout(5);  // well before the stalled ones time out
  EXPECT_EQ(client.send(page).bodyText(), "<html>transfer</html>");
  EXPECT_EQ(slow.held(), 1000u) << "answered while every stalled client still held its connection";
  // 64 is far below the 1000 clients, so a thread for each of them, or even for each tenth, would
  // break the bound.
  EXPECT_LE(loopback_peer::processThreads() - threadsBefore, 64) << "the server's workers, no thread a client";
}

TEST_F(DeviceHttpServerTest, RangesHeadAndAttachmentsOfFiles) {
  const std::string bytes = test_files::pattern(4000);
  HttpRequest ranged(url("/data.bin"));
  // Both ends of a byte range are included: 100-199 is 100 bytes, the same as substr(100, 100).
  ranged.setHeader("Range", "bytes=100-199");
  HttpResponse part = client.send(ranged);
  EXPECT_EQ(part.statusCode, 206);
  EXPECT_EQ(part.bodyText(), bytes.substr(100, 100));
  EXPECT_EQ(part.headers.value("Content-Range"), "bytes 100-199/4000");

  // The file's last byte is 3999, so a start at 5000 selects nothing. The 416 answer then names
  // the size alone, with "*" in place of a range.
  ranged.setHeader("Range", "bytes=5000-");
  HttpResponse beyond = client.send(ranged);
  EXPECT_EQ(beyond.statusCode, 416);
  EXPECT_EQ(beyond.headers.value("Content-Range"), "bytes */4000");

  // A range without a start counts from the end: the last 10 of 4000 bytes begin at 3990.
  ranged.setHeader("Range", "bytes=-10");
  EXPECT_EQ(client.send(ranged).bodyText(), bytes.substr(3990));

  HttpResponse head = client.send(HttpRequest(url("/data.bin"), "HEAD"));
  EXPECT_EQ(head.statusCode, 200);
  // HEAD reports the length a GET would deliver, although no body follows.
  EXPECT_EQ(head.headers.value("Content-Length"), "4000");
  EXPECT_EQ(head.headers.value("Accept-Ranges"), "bytes");
  EXPECT_TRUE(head.body.empty());

  HttpResponse page = client.send(HttpRequest(url("/?from=menu")));
  EXPECT_EQ(page.bodyText(), "<html>transfer</html>");
  EXPECT_EQ(page.headers.value("Content-Type"), "text/html; charset=utf-8");

  const auto attachment = DeviceHttpConnection::fileResponse(root + "/data.bin", true);
  EXPECT_EQ(attachment.headers.value("Content-Disposition"), "attachment;filename=data.bin");
  // A name with blanks and characters beyond ASCII cannot stand in the header as it is, so its
  // UTF-8 bytes are percent-encoded: each of the three Chinese characters gives three escapes and
  // the blank becomes %20.
  test_files::writeFile(root + "/我的 书.pdf", "x");
  EXPECT_EQ(DeviceHttpConnection::fileResponse(root + "/我的 书.pdf", true).headers.value("Content-Disposition"),
            "attachment;filename=%E6%88%91%E7%9A%84%20%E4%B9%A6.pdf");
}

TEST_F(DeviceHttpServerTest, OtherSitesAndPathsOutOfTheRootAreRefused) {
  // The targets go out over a raw socket just as written, so no client library tidies the ".."
  // away before the server sees it. They cover plain dots, escaped dots and escaped slashes; the
  // last is simply a file that does not exist.
  for (const char* target : {"/../Library/x", "/%2e%2e/x", "/a%2f..%2f..%2fx", "/%2e%2e/Library/x", "/missing"})
    EXPECT_EQ(status("GET", target), 404) << target;

  const std::string own = "http://127.0.0.1:" + std::to_string(server.port());
  EXPECT_EQ(status("POST", "/book_delete?fvid=7", "Origin: http://other.test\r\n"), 403);
  EXPECT_EQ(status("POST", "/book_delete?fvid=7", "Referer: http://other.test/page.html\r\n"), 403);
  EXPECT_EQ(status("GET", "/", "Host: evil.test\r\n"), 403);
  EXPECT_EQ(status("GET", "/", "Host: evil.test:" + std::to_string(server.port()) + "\r\n"), 403);
  EXPECT_EQ(status("POST", "/book_delete?fvid=7", "Origin: " + own + "\r\n"), 200);
  EXPECT_EQ(status("POST", "/book_delete?fvid=7", "Referer: " + own + "/index.html\r\n"), 200);
  EXPECT_EQ(status("GET", "/", "Host: localhost:" + std::to_string(server.port()) + "\r\n"), 200);
  EXPECT_EQ(status("PUT", "/index.html"), 405);
  EXPECT_TRUE(log.events().empty()) << "no refused request reached a connection's upload";

  // An upload whose type names no boundary the server's way is no upload.
  EXPECT_EQ(status("POST", "/book_upload", "Content-Type: multipart/form-data;boundary=x\r\n"), 400);
  // Other bodies are read and dropped.
  loopback_peer::RawConnection body(server.port());
  // 3 MB go to a path that makes no parser, so processBodyData lets them pass. The 200 shows that
  // the body was read to its end and did not stop the request.
  ASSERT_TRUE(body.send("POST /book_delete?fvid=1 HTTP/1.1\r\n" + host() + "Content-Length: 3000000\r\n\r\n" +
                        std::string(3000000, 'd')));
  EXPECT_EQ(body.status(), 200);
}

TEST_F(DeviceHttpServerTest, EachStartListensOnAFreePortAndStopEndsIt) {
  const int first = server.port();
  EXPECT_EQ(status("GET", "/"), 200);
  // The delegate's call may come later than the answer to the request, so the count is waited for
  // and not read at once.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return counter->calls == 1; }, 10));
  server.stop();
  EXPECT_FALSE(server.isRunning());
  // A status of 0 stands for no answer: nothing listens on the old port any more. The port was
  // saved before the stop for this check.
  EXPECT_EQ(loopback_peer::rawStatus(first, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"), 0);
  ASSERT_TRUE(server.start("127.0.0.1", 0));
  EXPECT_EQ(status("GET", "/index.html"), 200) << "on port " << server.port();
}

}  // namespace
