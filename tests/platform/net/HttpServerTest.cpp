/*
 * Runs real HttpServer instances on loopback and checks what comes back over the wire. Well-formed
 * exchanges mostly go through HttpClient; half-sent, stalled or oversized ones go through raw
 * sockets, which send exact bytes and can stop in the middle. Servers start on port 0, so the
 * system picks a free port and the test reads it back from port(). Tests with their own Limits set
 * them and the routes before start. Handlers run on the server's threads, so what they share with
 * a test is an atomic, is guarded by a mutex, or is read once the answer has come.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpServer.h"
#include "platform/net/HttpServerHandler.h"
#include "tests/platform/net/LoopbackPeer.h"
#include "tests/support/SlowClients.h"

namespace {

using loopback_peer::peakResidentBytes;
using loopback_peer::RawConnection;
using loopback_peer::processThreads;
using loopback_peer::rawStatus;
using loopback_peer::resetPeakResident;

// Gives each test a fresh, started server with three routes. The handlers reach last and file
// through this, so a test looks at last only once its answer is in; an untouched last means the
// upload handler never ran.
class HttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.get("/client_name", [](const HttpServer::Request& r, HttpServer::Response& out) {
      out.setText("name:" + r.param("who"));
    });
    server.post("/book_upload", [this](const HttpServer::Request& r, HttpServer::Response& out) {
      last = r;
      out.status = 201;
      out.headers.set("X-Parts", std::to_string(r.parts.size()));
    });
    // The path is handed over without a check that the file exists; a missing one ends as a 404.
    server.get("/book_down", [this](const HttpServer::Request&, HttpServer::Response& out) {
      out.setFile(file, "application/octet-stream");
    });
    ASSERT_TRUE(server.start("127.0.0.1", 0));
  }
  // The file may not exist at this point, so the result of the removal is ignored.
  void TearDown() override { std::remove(file.c_str()); }

  std::string url(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(server.port()) + path;
  }

  HttpServer server;
  HttpServer::Request last;
  // The process id keeps test processes that share a temp folder from overwriting each other's
  // file.
  std::string file = ::testing::TempDir() + "served-" + std::to_string(::getpid()) + ".bin";
  HttpCookieStorage cookies;
  // Built from cookies, so it has to stay declared after it: members are initialised in order of
  // declaration.
  HttpClient client{cookies};
};

TEST_F(HttpServerTest, RoutesQueriesMultipartAndFiles) {
  EXPECT_TRUE(server.isRunning());
  EXPECT_GT(server.port(), 0);
  // The query holds percent-encoded UTF-8, which has to reach the handler decoded.
  EXPECT_EQ(client.send(HttpRequest(url("/client_name?who=%E5%B0%8F%E6%98%8E"))).bodyText(),
            "name:小明");

  MultipartForm form;
  form.addField("folder", "books");
  form.addFile("file", "a.epub", "application/epub+zip", {'P', 'K', 3, 4});
  HttpRequest upload(url("/book_upload"), "POST");
  upload.setMultipartForm(form);
  HttpResponse answer = client.send(upload);
  EXPECT_EQ(answer.statusCode, 201);
  // One plain field and one file count as two parts.
  EXPECT_EQ(answer.headers.value("X-Parts"), "2");
  ASSERT_NE(last.part("file"), nullptr);
  EXPECT_EQ(last.part("file")->fileName, "a.epub");
  EXPECT_EQ(last.part("file")->contentType, "application/epub+zip");
  EXPECT_EQ(last.part("file")->content, std::string("PK\x03\x04"));
  EXPECT_EQ(last.part("folder")->content, "books");
  EXPECT_EQ(last.remoteAddress, "127.0.0.1");

  std::string bytes(300000, 'z');
  std::ofstream(file, std::ios::binary) << bytes;
  HttpResponse down = client.send(HttpRequest(url("/book_down")));
  EXPECT_EQ(down.bodyText(), bytes);
  // The route still matches but its file is gone: the first 404 below comes from the file, the
  // second from the unknown path.
  std::remove(file.c_str());
  EXPECT_EQ(client.send(HttpRequest(url("/book_down"))).statusCode, 404);
  EXPECT_EQ(client.send(HttpRequest(url("/unknown"))).statusCode, 404);

  server.stop();
  EXPECT_FALSE(server.isRunning());
  EXPECT_TRUE(client.send(HttpRequest(url("/client_name"))).failed());
}

TEST_F(HttpServerTest, BodyAboveTheCapIsRefused) {
  // SetUp has already started the server, so the new cap has to take effect on a running one.
  server.setMaxBodyBytes(1000);
  MultipartForm form;
  // The file's 5000 bytes alone are past the cap of 1000, before the multipart framing is added.
  form.addFile("file", "big.pdf", "application/pdf", std::vector<uint8_t>(5000, 'x'));
  HttpRequest upload(url("/book_upload"), "POST");
  upload.setMultipartForm(form);
  EXPECT_EQ(client.send(upload).statusCode, 413);
  EXPECT_TRUE(last.parts.empty());
}

TEST_F(HttpServerTest, PathsThatLeaveTheirFolderNeverReachAHandler) {
  // A server of its own with a catch-all route: on the fixture's server these paths match no route
  // and would give 404 anyway, which would prove nothing.
  HttpServer open;
  std::atomic<int> handled{0};
  open.get(".*", [&](const HttpServer::Request&, HttpServer::Response& out) {
    ++handled;
    out.setText("served");
  });
  ASSERT_TRUE(open.start("127.0.0.1", 0));
  // Sent raw, so the path arrives exactly as written. A dot-dot segment is refused whether its
  // dots or its slashes are percent-encoded.
  for (const char* path : {"/%2e%2e/x", "/..%2fx", "/../etc/passwd", "/a/%2E%2E", "/..", "/a/..%2f..%2fb"}) {
    EXPECT_EQ(rawStatus(open.port(), std::string("GET ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                         "Connection: close\r\n\r\n"),
              404)
        << path;
  }
  // An encoded zero byte makes the request itself malformed, hence 400 and not 404.
  EXPECT_EQ(rawStatus(open.port(), "GET /a%00b HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"), 400);
  EXPECT_EQ(handled, 0);
  // These segments contain dots without being exactly two dots, so they are served; the four paths
  // make the four calls counted below.
  for (const char* path : {"/a..b/c", "/...", "/.hidden/x", "/a/b.."}) {
    EXPECT_EQ(rawStatus(open.port(), std::string("GET ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                         "Connection: close\r\n\r\n"),
              200)
        << path;
  }
  EXPECT_EQ(handled, 4);
}

TEST_F(HttpServerTest, AThousandStalledClientsLeaveTheServerAnswering) {
  // Two kinds of stalled client: one stops inside the Host field name, the other sends a whole
  // head and then none of the 100000 bytes it declares.
  SlowClients slow(server.port(), 1000, "GET /client_name?who=slow HTTP/1.1\r\nHo",
                   "POST /book_upload HTTP/1.1\r\nHost: h\r\nContent-Length: 100000\r\n\r\n");
  ASSERT_EQ(slow.opened(), 1000u);
  slow.trickle();
  for (int i = 0; i < 10; ++i) {
    HttpRequest request(url("/client_name?who=n" + std::to_string(i)));
    request.setTimeout(5);  // well before the stalled ones time out
    HttpResponse answer = client.send(request);
    EXPECT_EQ(answer.bodyText(), "name:n" + std::to_string(i)) << answer.errorMessage;
  }
  EXPECT_EQ(slow.held(), 1000u) << "answered while every stalled client still held its connection";
}

TEST(HttpServerLimitsTest, AHeadThatTricklesInIsCutOffAtItsDeadline) {
  HttpServer server;
  HttpServer::Limits limits;
  // The two limits catch different clients: idleSeconds bounds a single pause, headSeconds the
  // whole time for the head. A byte every 0.05 s stays well under the 0.3 s pause, so it is the
  // 0.5 s deadline that ends the first connection.
  limits.headSeconds = 0.5;
  limits.idleSeconds = 0.3;
  server.setLimits(limits);
  server.get("/x", [](const HttpServer::Request&, HttpServer::Response& out) { out.setText("x"); });
  ASSERT_TRUE(server.start("127.0.0.1", 0));

  RawConnection trickle(server.port());
  // The padding makes the head 245 bytes, over 12 s at this pace, so the loop can't run out of
  // bytes before the deadline.
  const std::string head = "GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(200, 'p');
  const auto started = std::chrono::steady_clock::now();
  size_t sent = 0;
  // A byte every 50 ms: never idle for long, but the head never completes.
  while (sent < head.size() && !trickle.answered(0.05)) trickle.send(head.substr(sent++, 1));
  EXPECT_EQ(trickle.status(), 408);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_LT(sent, head.size());

  // Sends one line and then nothing: 0.3 s of silence is reached before the 0.5 s deadline.
  RawConnection idle(server.port());
  idle.send("GET /x HTTP/1.1\r\n");
  EXPECT_EQ(idle.status(), 408) << "a pause longer than the idle time";
  EXPECT_EQ(rawStatus(server.port(), "GET /x HTTP/1.1\r\nHost: h\r\n\r\n"), 200);
}

TEST_F(HttpServerTest, DeclaredLengthAboveTheCapIsRefusedBeforeTheBody) {
  server.setMaxBodyBytes(1000);
  RawConnection upload(server.port());
  ASSERT_TRUE(upload.send("POST /book_upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 600000000\r\n\r\n"));
  EXPECT_EQ(upload.status(), 413) << "answered without a byte of the body";
  EXPECT_TRUE(last.method.empty());
}

// A chunked body declares no total, so the server can only count as it reads. Memory is checked as
// well as the status, since a server that collected everything before refusing would give the same
// 413.
TEST_F(HttpServerTest, ChunkedBodyAboveTheCapIsRefusedAsItArrives) {
  server.setMaxBodyBytes(8u << 20);
  // Where the peak can't be reset or read, the memory check at the end is skipped and the rest
  // still counts.
  const bool measured = resetPeakResident();
  const size_t before = peakResidentBytes();

  RawConnection upload(server.port());
  ASSERT_TRUE(upload.send("POST /book_upload HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"));
  // The chunk size is written in hexadecimal: 10000 stands for 0x10000, or 65536 bytes.
  const std::string chunk = "10000\r\n" + std::string(0x10000, 'c') + "\r\n";
  size_t sent = 0;
  // The loop below also ends at the first sign of an answer or at a failed send, as the server may
  // close while chunks are still going out.
  const size_t total = 600u << 20;  // 600 MiB, if the server took it all
  while (sent < total && !upload.answered(0) && upload.send(chunk)) sent += 0x10000;
  EXPECT_EQ(upload.status(), 413);
  // sent counts what the kernel took, including bytes still in socket buffers, so the bound lies
  // well above the 8 MiB cap.
  EXPECT_LT(sent, 64u << 20) << "refused long before the end";
  EXPECT_TRUE(last.method.empty());
  // The peak is that of the whole process, client side included, because the server runs inside
  // the test.
  if (measured && before > 0) {
    EXPECT_LT(peakResidentBytes(), before + (100u << 20));
  }
}

TEST(HttpServerLimitsTest, BodiesInFlightShareOneBudget) {
  HttpServer server;
  HttpServer::Limits limits;
  // A body of 800000 fits the cap of 1000000 alone, but two make 1600000, past the shared 1500000.
  // The second is therefore refused with 503 for want of room, not with 413 for its size.
  limits.maxBodyBytes = 1000000;
  limits.maxBodyBytesInFlight = 1500000;
  server.setLimits(limits);
  std::atomic<int> handled{0};
  server.post("/up", [&](const HttpServer::Request& r, HttpServer::Response& out) {
    ++handled;
    out.setText(std::to_string(r.body.size()));
  });
  ASSERT_TRUE(server.start("127.0.0.1", 0));

  const std::string head = "POST /up HTTP/1.1\r\nHost: h\r\nContent-Length: 800000\r\n\r\n";
  RawConnection first(server.port());
  ASSERT_TRUE(first.send(head + "partial"));  // holds its 800 kB while the rest is awaited
  // The short wait also gives the server time to take in the first head before the second arrives.
  EXPECT_FALSE(first.answered(0.2));
  RawConnection second(server.port());
  ASSERT_TRUE(second.send(head));
  EXPECT_EQ(second.status(), 503);
  // The 7 bytes of "partial" already went out with the head.
  ASSERT_TRUE(first.send(std::string(800000 - 7, 'b')));
  EXPECT_EQ(first.status(), 200);
  // The refused body never reached the handler.
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(rawStatus(server.port(), head + std::string(800000, 'c')), 200) << "the budget came back";
}

TEST(HttpServerLimitsTest, WaitingHeadsHoldNoThreadAndBusyConnectionsAreCapped) {
  HttpServer server;
  HttpServer::Limits limits;
  limits.maxBusyConnections = 2;
  limits.frontTakesSmallBodies = false;  // bodies go to the workers as they come
  server.setLimits(limits);
  server.get("/x", [](const HttpServer::Request&, HttpServer::Response& out) { out.setText("x"); });
  server.post("/up", [](const HttpServer::Request&, HttpServer::Response& out) { out.setText("up"); });
  ASSERT_TRUE(server.start("127.0.0.1", 0));

  // Heads still coming in are the front's: far more of them than threads.
  std::vector<std::unique_ptr<RawConnection>> heads;
  for (int i = 0; i < 50; ++i) {
    heads.push_back(std::make_unique<RawConnection>(server.port()));
    ASSERT_TRUE(heads.back()->send("GET /x HTTP/1.1\r\nHo"));
  }
  const std::string plain = "GET /x HTTP/1.1\r\nHost: h\r\n\r\n";
  EXPECT_EQ(rawStatus(server.port(), plain), 200);

  // Bodies being read are served by a thread each: past the cap, a whole head gets 503.
  const std::string stalled = "POST /up HTTP/1.1\r\nHost: h\r\nContent-Length: 1000\r\n\r\nabc";
  // Each upload brings 3 of its 1000 bytes and stops, which keeps both busy places taken.
  RawConnection first(server.port()), second(server.port());
  ASSERT_TRUE(first.send(stalled));
  ASSERT_TRUE(second.send(stalled));
  // The two heads reach their threads in their own time; until then a third may still pass.
  int status = 0;
  for (int i = 0; i < 200 && status != 503; ++i) status = rawStatus(server.port(), plain);
  EXPECT_EQ(status, 503);
  for (const auto& head : heads) EXPECT_FALSE(head->answered(0)) << "a waiting head is neither answered nor dropped";
  // 3 + 997 completes the first body and frees one place; the second upload stays stalled.
  ASSERT_TRUE(first.send(std::string(997, 'b')));
  EXPECT_EQ(first.status(), 200);
  // Its thread comes free once the answer is out.
  for (int i = 0; i < 200 && status != 200; ++i) status = rawStatus(server.port(), plain);
  EXPECT_EQ(status, 200);
}

TEST(HttpServerLimitsTest, RequestsBeyondTheWorkersWaitInLineWithoutAThread) {
  HttpServer server;
  HttpServer::Limits limits;
  limits.maxWorkerThreads = 3;
  limits.lineWaitSeconds = 3600;  // no request here waits long enough for a thread of its own
  server.setLimits(limits);
  std::mutex mutex;
  std::condition_variable changed;
  // Guarded by mutex, as is open. most keeps the highest number of handlers inside at the same
  // time.
  int running = 0, most = 0;
  bool open = false;
  server.get("/held", [&](const HttpServer::Request&, HttpServer::Response& out) {
    std::unique_lock lock(mutex);
    most = std::max(most, ++running);
    changed.notify_all();
    // The timeout lets the handlers finish even if the test gives up before it sets open.
    changed.wait_for(lock, std::chrono::seconds(60), [&] { return open; });
    --running;
    out.setText("held");
  });
  ASSERT_TRUE(server.start("127.0.0.1", 0));

  std::vector<std::unique_ptr<RawConnection>> requests;
  for (int i = 0; i < 12; ++i) {
    requests.push_back(std::make_unique<RawConnection>(server.port()));
    ASSERT_TRUE(requests.back()->send("GET /held HTTP/1.1\r\nHost: h\r\n\r\n"));
  }
  {
    // The lock must be released at the end of this block: the handlers need it to wake and finish,
    // and the answers read below wait on them.
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return running == 3; }));
    open = true;
    changed.notify_all();
  }
  for (const auto& request : requests) EXPECT_EQ(request->status(), 200);
  std::lock_guard lock(mutex);
  EXPECT_EQ(most, 3);
}

TEST(HttpServerLimitsTest, ABurstThatOutwaitsTheWorkersGetsABoundedNumberOfThreads) {
  HttpServer server;
  HttpServer::Limits limits;
  // 4 lasting workers and 6 extra ones allow 10 handlers at once, against 300 requests.
  limits.maxWorkerThreads = 4;
  limits.maxExtraWorkerThreads = 6;
  limits.lineWaitSeconds = 0.001;  // every request in line is soon overdue
  server.setLimits(limits);
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0, most = 0, threadsAtTheTop = 0;
  bool open = false;
  // Taken before start, so the difference later covers the threads the server adds.
  const int before = processThreads();
  server.get("/held", [&](const HttpServer::Request&, HttpServer::Response& out) {
    std::unique_lock lock(mutex);
    most = std::max(most, ++running);
    // Sampled once, as the tenth handler enters while the others are still held inside.
    if (running == 10 && threadsAtTheTop == 0) threadsAtTheTop = processThreads();
    changed.notify_all();
    changed.wait(lock, [&] { return open; });
    --running;
    out.setText("held");
  });
  ASSERT_TRUE(server.start("127.0.0.1", 0));

  std::vector<std::unique_ptr<RawConnection>> requests;
  for (int i = 0; i < 300; ++i) {
    requests.push_back(std::make_unique<RawConnection>(server.port()));
    ASSERT_TRUE(requests.back()->send("GET /held HTTP/1.1\r\nHost: h\r\n\r\n"));
  }
  {
    std::unique_lock lock(mutex);
    // The result is kept and asserted only after open is set. The handlers wait without a timeout,
    // so an assertion that returned from here would leave them waiting for ever.
    const bool reached = changed.wait_for(lock, std::chrono::seconds(60), [&] { return running >= 10; });
    open = true;
    changed.notify_all();
    ASSERT_TRUE(reached);
  }
  for (const auto& request : requests) EXPECT_EQ(request->status(), 200);
  std::lock_guard lock(mutex);
  EXPECT_LE(most, 10) << "the lasting workers and the extra threads, no more";
  EXPECT_LE(threadsAtTheTop - before, 10 + 1) << "the serving threads and the front";
}

// Small bodies that trickle in are the front's, as heads are: they hold no thread,
// and the workers stay free for the others.
TEST(HttpServerLimitsTest, SlowSmallBodiesHoldNoThread) {
  HttpServer server;
  HttpServer::Limits limits;
  limits.maxWorkerThreads = 2;
  // With no extra threads, two bodies that each held a worker would be enough to block the short
  // request.
  limits.maxExtraWorkerThreads = 0;
  server.setLimits(limits);
  server.get("/x", [](const HttpServer::Request&, HttpServer::Response& out) { out.setText("x"); });
  server.post("/up", [](const HttpServer::Request& in, HttpServer::Response& out) {
    out.setText("got " + std::to_string(in.body.size()));
  });
  ASSERT_TRUE(server.start("127.0.0.1", 0));
  std::vector<std::unique_ptr<RawConnection>> uploads;
  for (int i = 0; i < 20; ++i) {
    uploads.push_back(std::make_unique<RawConnection>(server.port()));
    ASSERT_TRUE(uploads.back()->send("POST /up HTTP/1.1\r\nHost: h\r\nContent-Length: 5000\r\n\r\nabc"));
  }
  EXPECT_EQ(rawStatus(server.port(), "GET /x HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n"), 200)
      << "twenty bodies on their way, two workers, and a short request still answered";
  // The 3 bytes already sent and these 4997 make the declared 5000.
  for (const auto& upload : uploads) ASSERT_TRUE(upload->send(std::string(4997, 'b')));
  for (const auto& upload : uploads) EXPECT_EQ(upload->status(), 200);
}

// Takes POST bodies piece by piece and answers with the bytes it got.
class CountingStreamHandler : public HttpServerHandler {
 public:
  // Zero, here and from bodyData, lets the request go on.
  int acceptHead(const HttpServer::Request&) override { return 0; }
  // Only POST bodies come through bodyData, so a GET is answered without touching the count.
  bool streamsBody(const HttpServer::Request& head) override { return head.method == "POST"; }
  int bodyData(std::string_view bytes) override {
    got_ += bytes.size();
    return 0;
  }
  void bodyFailed(const HttpServer::Request&) override {}
  void respond(const HttpServer::Request& request, HttpServer::Response& out) override {
    out.setText(request.method == "POST" ? "got " + std::to_string(got_) : "x");
    // Cleared so that another request on the same handler would count from zero.
    got_ = 0;
  }

 private:
  size_t got_ = 0;
};

// Bodies that go to their handler as they come hold a worker only while their bytes
// come: stalled ones wait at the front, by length or chunk by chunk, and a short
// request is answered meanwhile by the two workers.
TEST(HttpServerLimitsTest, StalledStreamedBodiesHoldNoThread) {
  HttpServer server;
  HttpServer::Limits limits;
  limits.maxWorkerThreads = 2;
  limits.maxExtraWorkerThreads = 0;
  // Keeps the front from collecting these bodies itself, so that they take the streamed path.
  limits.frontTakesSmallBodies = false;
  server.setLimits(limits);
  server.setHandlerFactory([] { return std::make_unique<CountingStreamHandler>(); });
  ASSERT_TRUE(server.start("127.0.0.1", 0));
  // One full exchange comes first, so the thread count below is taken from a server that is
  // already serving.
  ASSERT_EQ(rawStatus(server.port(), "GET /x HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n"), 200);
  const int before = processThreads();
  std::vector<std::unique_ptr<RawConnection>> uploads;
  for (int i = 0; i < 20; ++i) {
    uploads.push_back(std::make_unique<RawConnection>(server.port()));
    const bool chunked = i % 2 == 1;
    // The chunked form stops inside its second chunk: 3 bytes, then 2 of 0x1388 = 5000. The other
    // form has sent 3 of its 5005.
    ASSERT_TRUE(uploads.back()->send(chunked ? "POST /up HTTP/1.1\r\nHost: h\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n"
                                               "3\r\nabc\r\n1388\r\nde"
                                             : "POST /up HTTP/1.1\r\nHost: h\r\nConnection: close\r\nContent-Length: 5005\r\n\r\nabc"));
  }
  EXPECT_EQ(rawStatus(server.port(), "GET /x HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n"), 200)
      << "twenty bodies stalled, two workers, and a short request still answered";
  EXPECT_LE(processThreads() - before, 2) << "no thread held by a stalled body";
  // Completes each body: 5000 - 2 = 4998 bytes for the chunked one, 3 + 5000 = 5003 in all, and
  // 5005 - 3 = 5002 for the other. The X-Sum trailer follows the last chunk and must not be
  // counted as body.
  for (size_t i = 0; i < uploads.size(); ++i)
    ASSERT_TRUE(uploads[i]->send(i % 2 == 1 ? std::string(4998, 'e') + "\r\n0\r\nX-Sum: 1\r\n\r\n"
                                            : std::string(5002, 'b')));
  for (size_t i = 0; i < uploads.size(); ++i) {
    // The requests ask for Connection: close, so readAll can end when the server closes and need
    // not wait out its timeout.
    const std::string answer = uploads[i]->readAll();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_TRUE(answer.ends_with(i % 2 == 1 ? "got 5003" : "got 5005")) << answer;
  }
}

TEST(HttpServerBindTest, PortInUseIsRefused) {
  HttpServer first, second;
  ASSERT_TRUE(first.start("127.0.0.1", 0));
  // first holds the real port it was given for 0, and asking for that same one must fail.
  EXPECT_FALSE(second.start("127.0.0.1", first.port()));
}

}  // namespace
