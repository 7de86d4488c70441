/*
 * Exercises HttpClient against loopback peers: a FakeService that records requests and plays
 * prepared answers, and a raw socket peer for answers an HTTP library would not write. Most tests
 * register an answer for a path, send a request, and then compare both the response and what the
 * service saw. Others cover cancelling, asynchronous sends, the process shutdown and
 * HttpConnectTo, which leads requests for other hosts to one local service. The default agent, the
 * reachability source and the connect address are shared settings, so the fixtures and tests that
 * change them put them back.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <cstdio>
#include <fstream>
#include <thread>

#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpStatus.h"
#include "platform/net/QueryBuilder.h"
#include "platform/net/Reachability.h"
#include "tests/platform/net/Compression.h"
#include "tests/support/FakeService.h"
#include "platform/net/HttpConnectTo.h"

namespace {

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { HttpClient::setDefaultUserAgent("TestAgent/1.0 (unit; tests)"); }
  // Both settings outlive the fixture's client, so they are cleared here; otherwise a later test
  // would start with this agent or with a forced reachability.
  void TearDown() override {
    HttpClient::setDefaultUserAgent("");
    Reachability::shared().setSource({});
  }

  HttpResponse get(const std::string& path) { return client.send(HttpRequest(service.url(path))); }

  FakeService service;
  HttpCookieStorage cookies;
  HttpClient client{cookies};
};

TEST_F(HttpClientTest, GetCarriesTheDefaultAgentAndDeliversStatusHeadersAndBody) {
  FakeService::Answer answer;
  answer.body = R"({"result":1})";
  answer.contentType = "application/json; charset=UTF-8";
  answer.headers = {{"X-Trace", "abc"}};
  service.on("/api/info", answer);

  HttpRequest request(service.url("/api/info?id=7"));
  request.setHeader("X-Custom", "yes");
  HttpResponse response = client.send(request);

  ASSERT_FALSE(response.failed()) << response.errorMessage;
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(response.bodyText(), R"({"result":1})");
  EXPECT_EQ(response.mimeType(), "application/json");
  // The charset was sent as "UTF-8" and comes back in lower case, so callers can compare it
  // without minding the case.
  EXPECT_EQ(response.textEncodingName(), "utf-8");
  EXPECT_EQ(response.headers.value("x-trace"), "abc");
  // The body {"result":1} is 12 bytes long: ten for the key with its quotes, the colon and the
  // digit, and two for the braces.
  EXPECT_EQ(response.expectedContentLength(), 12);

  auto seen = service.lastRequest("/api/info");
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.queryValue("id"), "7");
  EXPECT_EQ(seen.header("User-Agent"), "TestAgent/1.0 (unit; tests)");
  EXPECT_EQ(seen.header("X-Custom"), "yes");
}

TEST_F(HttpClientTest, UserAgentOfTheRequestWinsAndAnEmptyOneFallsBack) {
  service.onText("/ua", "ok");
  HttpRequest own(service.url("/ua"));
  own.setUserAgent("Own/2.0");
  client.send(own);
  EXPECT_EQ(service.lastRequest("/ua").header("User-Agent"), "Own/2.0");

  HttpRequest empty(service.url("/ua"));
  // An empty agent counts as not set, so the default is sent and not an empty header.
  empty.setUserAgent("");
  client.send(empty);
  EXPECT_EQ(service.lastRequest("/ua").header("User-Agent"), "TestAgent/1.0 (unit; tests)");
}

TEST_F(HttpClientTest, ErrorStatusKeepsItsBodyWithoutATransportError) {
  service.onText("/missing-page", "gone", 404);
  HttpResponse response = get("/missing-page");
  // An HTTP error is still a delivered answer: failed() speaks of the transport and succeeded() of
  // the status as well, so with a 404 both are false.
  EXPECT_FALSE(response.failed());
  EXPECT_FALSE(response.succeeded());
  EXPECT_EQ(response.statusCode, 404);
  EXPECT_EQ(response.bodyText(), "gone");
}

TEST_F(HttpClientTest, FormBodyArrivesWithEveryValueWhole) {
  service.onText("/form", "ok");
  QueryBuilder form;
  // The values hold "+", "&" and "=", which have a meaning of their own in a form body. Left
  // unescaped, "C++ & co" would arrive with blanks for the plus signs and be cut at the ampersand.
  form.add("name", "C++ & co").add("data", R"({"a":"b=c+d"})").add("city", "北京");
  HttpRequest request(service.url("/form"), "POST");
  request.setFormBody(form);
  ASSERT_EQ(client.send(request).statusCode, 200);

  auto seen = service.lastRequest("/form");
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.formValue("name"), "C++ & co");
  EXPECT_EQ(seen.formValue("data"), R"({"a":"b=c+d"})");
  EXPECT_EQ(seen.formValue("city"), "北京");
}

TEST_F(HttpClientTest, RawBodyIsSentAsUtf8BytesWithItsByteLength) {
  service.onText("/raw", "ok");
  HttpRequest request(service.url("/raw"), "POST");
  request.setBody(std::string("中文正文"), "text/plain; charset=utf-8");
  client.send(request);
  auto seen = service.lastRequest("/raw");
  EXPECT_EQ(seen.body, "中文正文");
  // Four Chinese characters of three UTF-8 bytes each make 12; a length counted in characters
  // would be 4 and cut the body.
  EXPECT_EQ(seen.header("Content-Length"), "12");
}

TEST_F(HttpClientTest, MultipartPartsArriveWithNamesFileNamesAndTypes) {
  service.onText("/upload", "ok");
  std::string path = ::testing::TempDir() + "multipart-" + std::to_string(::getpid()) + ".txt";
  std::ofstream(path) << "from disk";

  MultipartForm form;
  form.addField("title", "假期 & more");
  // The content has a NUL in the middle, so a body handled as a C string would end after two
  // bytes.
  form.addFile("file", "upfile0.jpg", "file", {0xFF, 0xD8, 0x00, 0x01});
  form.addFile("file", "upfile1.jpg", "file", {0x02});
  form.addFileAtPath("notes", "notes.txt", "text/plain", path);
  HttpRequest request(service.url("/upload"), "POST");
  request.setMultipartForm(form);
  ASSERT_EQ(client.send(request).statusCode, 200);

  auto seen = service.lastRequest("/upload");
  // Only the start is compared, because the boundary that follows is chosen by the client.
  EXPECT_TRUE(seen.header("Content-Type").starts_with("multipart/form-data; boundary="));
  EXPECT_EQ(seen.formValue("title"), "假期 & more");
  std::vector<std::string> files;
  for (const auto& part : seen.parts)
    if (!part.fileName.empty())
      files.push_back(part.name + "/" + part.fileName + "/" + part.contentType);
  EXPECT_EQ(files, (std::vector<std::string>{"file/upfile0.jpg/file", "file/upfile1.jpg/file",
                                             "notes/notes.txt/text/plain"}));
  for (const auto& part : seen.parts) {
    if (part.fileName == "upfile0.jpg") {
      // The length 4 is given because the constructor from a plain literal would stop at the NUL
      // after two bytes.
      EXPECT_EQ(part.content, std::string("\xFF\xD8\x00\x01", 4));
    } else if (part.fileName == "notes.txt") {
      EXPECT_EQ(part.content, "from disk");
    }
  }
  std::remove(path.c_str());
}

TEST_F(HttpClientTest, CredentialsAnswerTheServersChallenge) {
  service.on("/protected", [](const FakeService::Request& r) {
    FakeService::Answer a;
    // Basic credentials are the Base64 form of "user:password". Any other value, or none, gets the
    // challenge, so the client has to react to the 401 to reach the page.
    if (r.header("Authorization") == "Basic cmVhZGVyOnB3") {  // reader:pw
      a.body = "inside";
    } else {
      a.status = 401;
      a.headers = {{"WWW-Authenticate", "Basic realm=\"library\""}};
    }
    return a;
  });
  HttpRequest request(service.url("/protected"));
  EXPECT_EQ(client.send(request).statusCode, 401);
  request.setCredential("reader", "pw");
  HttpResponse response = client.send(request);
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(response.bodyText(), "inside");
  // Index 0 is the send without a credential. Index 1 is the first try of the second send, which
  // still goes out bare because preemptive was not asked for; the credential follows after the
  // 401.
  EXPECT_FALSE(
      service.requestsTo("/protected")[1].hasHeader("Authorization"));  // waits for the challenge
}

TEST_F(HttpClientTest, StatusMessageIsTheReasonPhraseOfTheStatusLine) {
  service.onText("/missing", "no such page", 404);
  service.onText("/here", "ok");
  EXPECT_EQ(get("/missing").statusMessage, "Not Found");
  EXPECT_EQ(get("/here").statusMessage, "OK");
  EXPECT_EQ(HttpStatus::reasonPhrase(299), "");  // no usual phrase: an HTTP/2 answer keeps none
}

TEST_F(HttpClientTest, StalledAnswerTimesOutWithMinus1001) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/stall", stalled);
  HttpRequest request(service.url("/stall"));
  request.setTimeout(0.3);
  HttpResponse response = client.send(request);
  EXPECT_EQ(response.errorCode, NetError::kTimedOut);
  // No status line arrived, so the status stays 0 and the error code alone tells what happened.
  EXPECT_EQ(response.statusCode, 0);
}

TEST_F(HttpClientTest, AnswerThatKeepsTricklingIsNotATimeOut) {
  FakeService::Answer slow;
  // Six chunks of one byte with 0.1 s between them take about half a second or more, longer than
  // the 0.4 s time-out. The request succeeds because the limit applies to a pause without data and
  // not to the whole transfer.
  slow.body = std::string(6, 'x');
  slow.chunkSize = 1;
  slow.chunkDelaySeconds = 0.1;  // each pause is shorter than the time-out
  service.on("/trickle", slow);
  HttpRequest request(service.url("/trickle"));
  request.setTimeout(0.4);
  HttpResponse response = client.send(request);
  EXPECT_FALSE(response.failed()) << response.errorMessage;
  EXPECT_EQ(response.bodyText(), "xxxxxx");
}

TEST_F(HttpClientTest, ClosedPortGivesCannotConnectOrNoConnection) {
  std::string closed;
  {
    // The service lives just long enough to be given a port; once it is destroyed, the address is
    // well formed but nothing listens there.
    FakeService gone;
    closed = gone.url("/");
  }
  // Both sends fail to connect in the same way. The reachability source alone decides whether that
  // is reported as a host that cannot be reached or as a missing network.
  Reachability::shared().setSource([] { return Reachability::ReachableViaWiFi; });
  EXPECT_EQ(client.send(HttpRequest(closed)).errorCode, NetError::kCannotConnectToHost);
  Reachability::shared().setSource([] { return Reachability::NotReachable; });
  EXPECT_EQ(client.send(HttpRequest(closed)).errorCode, NetError::kNotConnectedToInternet);
}

TEST_F(HttpClientTest, AddressesThatAreNotHttpAreRefusedWithoutTraffic) {
  for (const char* url : {"", "ftp://127.0.0.1/file", "not a url", "file:///etc/passwd"})
    EXPECT_EQ(client.send(HttpRequest(url)).errorCode, NetError::kBadURL) << url;
  // The error is found from the address alone, before a connection is opened.
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(HttpClientTest, HttpsToAPeerWithoutTlsFailsInsteadOfFallingBack) {
  service.onText("/plain", "plain");
  // The address is put together by hand because this service speaks plain HTTP and the test needs
  // the https scheme on its port.
  std::string url = "https://127.0.0.1:" + std::to_string(service.port()) + "/plain";
  HttpResponse response = client.send(HttpRequest(url));
  EXPECT_EQ(response.errorCode, NetError::kSecureConnectionFailed) << response.errorMessage;
  EXPECT_TRUE(response.body.empty());
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
  FakeService tls(FakeService::Transport::TlsSelfSigned);
  tls.onText("/secret", "should not be read");
  HttpResponse response = client.send(HttpRequest(tls.url("/secret")));
  EXPECT_EQ(response.errorCode, NetError::kServerCertificateUntrusted) << response.errorMessage;
  // The handshake fails before a request is sent, so the path and any headers never reach the
  // peer.
  EXPECT_EQ(tls.requestCount("/secret"), 0u);
}

// A peer on loopback that answers every request with the bytes given, exactly as they
// stand, and closes: for heads that no HTTP library would write.
class RawAnswerPeer {
 public:
  // The zeroed address leaves the port at 0, so the system picks one, and getsockname reads it
  // back in network byte order. The thread starts last, when the listener and the answer are in
  // place; since the socket already listens by then, a client may connect before the first accept.
  explicit RawAnswerPeer(std::string answer) : answer_(std::move(answer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      ADD_FAILURE() << "no loopback listener";
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  // Shutting the listener down wakes the accept that serve() blocks in; it returns an error and
  // the loop ends. The join must come after that, or it would wait forever, and before the members
  // the thread uses are destroyed.
  ~RawAnswerPeer() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/raw"; }

 private:
  // Serves one connection at a time until accept fails, which is how the destructor ends it.
  void serve() {
    for (;;) {
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      std::string request;
      char buffer[1024];
      // Reads to the blank line that ends the request head before answering. The mark may be split
      // between two reads, so the search runs over all that was collected and not over the latest
      // buffer.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      (void)::send(connection, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      ::shutdown(connection, SHUT_RDWR);
      ::close(connection);
    }
  }

  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpClientTest, AnAnswerIsWholeOnlyWithALengthItCanHoldAndTheBodyItAnnounces) {
  struct Case {
    const char* lengthField;
    int errorCode;
  };
  // The body sent is always the two bytes "ok", so each row sets an announced length against two
  // real bytes. A repeated length is accepted when the values agree, as in "2, 2", and refused
  // when they differ, as in "2, 3".
  const Case cases[] = {
      {"Content-Length: 1180591620717411303424\r\n", NetError::kBadServerResponse},  // past 64 bits
      {"Content-Length: -2\r\n", NetError::kBadServerResponse},
      {"Content-Length: 2x\r\n", NetError::kBadServerResponse},
      {"Content-Length: 2, 3\r\n", NetError::kBadServerResponse},
      {"Content-Length: 10\r\n", NetError::kNetworkConnectionLost},  // two bytes of ten, then the close
      {"Content-Length: 2\r\n", NetError::kNone},
      {"Content-Length: 2, 2\r\n", NetError::kNone},
      {"", NetError::kNone},  // no length: the body runs to the close
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lengthField);
    // The length field carries its own CRLF, so an empty one adds no line, and the "\r\n" before
    // "ok" closes the head in either case.
    RawAnswerPeer peer(std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n") + c.lengthField + "\r\nok");
    const HttpResponse response = client.send(HttpRequest(peer.url()));
    EXPECT_EQ(response.errorCode, c.errorCode);
    if (c.errorCode == NetError::kNone) {
      EXPECT_EQ(std::string(response.body.begin(), response.body.end()), "ok");
    }
  }
}

TEST_F(HttpClientTest, BodyLargerThanTheCapFailsCleanly) {
  FakeService::Answer big;
  big.body = std::string(40 * 1024 * 1024, 'b');  // 40 MiB against the 32 MiB default
  service.on("/big", big);
  HttpResponse response = get("/big");
  EXPECT_EQ(response.errorCode, NetError::kDataLengthExceedsMaximum);
  // A body that passes the limit is not handed over in part.
  EXPECT_TRUE(response.body.empty());

  FakeService::Answer unannounced;  // no length known before the bytes pass the cap
  unannounced.body = std::string(5000, 'u');
  unannounced.chunkSize = 1000;
  service.on("/stream", unannounced);
  HttpRequest capped(service.url("/stream"));
  // The service sends 1000 bytes at a time: four chunks make 4000 and still fit under 4096, the
  // fifth makes 5000 and passes it.
  capped.setMaxBodyBytes(4096);
  EXPECT_EQ(client.send(capped).errorCode, NetError::kDataLengthExceedsMaximum);
  // A body of exactly the cap is still allowed; the limit refuses only what goes beyond it.
  capped.setMaxBodyBytes(5000);
  EXPECT_EQ(client.send(capped).body.size(), 5000u);
}

TEST_F(HttpClientTest, CompressedAnswersArriveDecoded) {
  const std::string text = R"({"list":")" + std::string(20000, 'x') + R"("})";
  // The test server compresses text answers itself when the client offers gzip.
  FakeService::Answer byServer;
  byServer.body = text;
  byServer.contentType = "application/json";
  service.on("/by-server", byServer);
  HttpResponse compressed = get("/by-server");
  ASSERT_FALSE(compressed.failed()) << compressed.errorMessage;
  EXPECT_NE(service.lastRequest("/by-server").header("Accept-Encoding").find("gzip"), std::string::npos);
  // The header keeps what the server sent although the body is already decoded, so it must not be
  // taken as a sign that bodyText() still needs decoding.
  EXPECT_FALSE(compressed.headers.value("Content-Encoding").empty());
  EXPECT_EQ(compressed.bodyText(), text);

  // The window bits follow zlib's convention: 16 added to 15 writes a gzip wrapper, 15 a zlib
  // wrapper, and a negative value a raw deflate stream. "deflate" is listed twice because servers
  // send both of the last two forms under that name.
  const struct {
    const char* encoding;
    int windowBits;
  } encodings[] = {{"gzip", 16 + 15}, {"x-gzip", 16 + 15}, {"deflate", 15}, {"deflate", -15}};
  for (const auto& e : encodings) {
    FakeService::Answer answer;
    answer.body = test_compression::compress(text, e.windowBits);
    // A binary type keeps the test server from compressing the prepared bytes a second time.
    answer.contentType = "application/octet-stream";
    answer.headers = {{"Content-Encoding", e.encoding}};
    answer.chunkSize = 100;  // decoding goes on across blocks
    service.on("/encoded", answer);
    HttpResponse response = get("/encoded");
    ASSERT_FALSE(response.failed()) << e.encoding << ": " << response.errorMessage;
    EXPECT_EQ(response.bodyText(), text) << e.encoding << " " << e.windowBits;
  }
}

TEST_F(HttpClientTest, BrokenOrOversizedCompressedAnswersFail) {
  const std::string packed = test_compression::gzip(std::string(100000, 'z'));
  FakeService::Answer answer;
  answer.contentType = "application/octet-stream";
  answer.headers = {{"Content-Encoding", "gzip"}};

  // Half of a valid stream: decoding starts well and runs out of input before the end mark, which
  // has to count as an error and not as a short body.
  answer.body = packed.substr(0, packed.size() / 2);
  service.on("/cut", answer);
  EXPECT_EQ(get("/cut").errorCode, NetError::kBadServerResponse) << "a stream that ends early";

  answer.body = "this is not gzip at all";
  service.on("/garbage", answer);
  EXPECT_EQ(get("/garbage").errorCode, NetError::kBadServerResponse);

  answer.body = packed;  // 100 kB from a few hundred bytes: the cap counts decoded bytes
  service.on("/bomb", answer);
  HttpRequest capped(service.url("/bomb"));
  // The decoded body is 100000 bytes, twice the cap, while the packed form is far below it. A cap
  // on received bytes would let it through.
  capped.setMaxBodyBytes(50000);
  EXPECT_EQ(client.send(capped).errorCode, NetError::kDataLengthExceedsMaximum);
}

TEST_F(HttpClientTest, CompressedFileIsKeptAsSent) {
  const std::string archive = test_compression::gzip("a tar archive, say");
  FakeService::Answer answer;
  answer.body = archive;
  // The type says that the gzip file is itself the content, so the coding header does not lead to
  // decoding here. With a type such as JSON the same header means a packed text, as in the tests
  // before.
  answer.contentType = "application/x-gzip";
  answer.headers = {{"Content-Encoding", "gzip"}};
  service.on("/books.tar.gz", answer);
  EXPECT_EQ(get("/books.tar.gz").bodyText(), archive);
}

TEST_F(HttpClientTest, CancelFromAnotherThreadEndsASlowAnswerPromptly) {
  FakeService::Answer slow;
  slow.body = std::string(200, 's');
  slow.chunkSize = 2;
  slow.chunkDelaySeconds = 0.05;  // 100 chunks: five seconds in all
  service.on("/slow", slow);

  HttpCancelToken cancel;
  // Atomic because the progress callback and the cancelling thread both use it; the other thread
  // waits for it to leave 0, so the cancel comes after the body has begun.
  std::atomic<int64_t> received{0};
  std::atomic<bool> done{false};
  std::thread canceller([&] {
    while (received.load() == 0 && !done) std::this_thread::yield();
    cancel.cancel();
  });
  HttpResponse response = client.send(HttpRequest(service.url("/slow")), cancel,
                                      [&](const HttpProgress& p) { received = p.bytesReceived; });
  // Releases the canceller if the send ended without any progress; without it the thread would
  // spin on and the join would never return.
  done = true;
  canceller.join();
  EXPECT_EQ(response.errorCode, NetError::kCancelled);
  // Fewer than the 200 bytes of the body arrived, so the cancel cut the transfer and did not
  // merely relabel a finished one.
  EXPECT_LT(received.load(), 200);
}

// A transfer waits on its sockets and its token together: a cancel runs the
// wakes added to any copy of the token, and no longer one that was removed.
TEST(HttpCancelTokenTest, ACancelRunsTheWakesOfItsWaitersThatStillWait) {
  HttpCancelToken token;
  // Copies share one state: wakes are added through this copy, while the cancel goes through the
  // other token.
  const HttpCancelToken copy = token;
  int first = 0, second = 0;
  // addWake returns a number that removeWake takes later; a waiter that is done uses it so that
  // its callback is not run after the things it refers to are gone.
  const unsigned firstWake = copy.addWake([&] { ++first; });
  copy.addWake([&] { ++second; });
  copy.removeWake(firstWake);
  EXPECT_FALSE(copy.isCancelled());
  token.cancel();
  EXPECT_TRUE(copy.isCancelled());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(HttpClientTest, AsyncCompletionRunsOnTheMainThread) {
  service.onJson("/async", Json{{"ok", true}});
  std::optional<HttpResponse> result;
  bool onMain = false;
  client.sendAsync(HttpRequest(service.url("/async")), [&](HttpResponse response) {
    onMain = RunLoop::isMainThread();
    result = std::move(response);
  });
  // The completion is delivered through the main run loop, so the test has to keep that loop
  // running; blocking this thread would wait for a callback that cannot run. The loop also keeps
  // the locals alive that the callback writes to.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(onMain);
  EXPECT_EQ(result->bodyText(), R"({"ok":true})");
}

TEST_F(HttpClientTest, CancelledAsyncRequestStillCompletesWithCancelled) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/stall", stalled);
  std::optional<HttpResponse> result;
  HttpCancelToken token = client.sendAsync(HttpRequest(service.url("/stall")),
                                           [&](HttpResponse r) { result = std::move(r); });
  // Waits until the peer has the request, so the cancel meets one in flight and not one still
  // queued.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/stall") == 1; }));
  token.cancel();
  // The completion runs for a cancelled request too, once, with an error code, so callers can do
  // their tidying in one place.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->errorCode, NetError::kCancelled);
}

// A request that a stalled peer holds, on a thread of its own or a worker, is abandoned by the
// shutdown (which then finds the workers idle), and requests after it run as usual.
TEST_F(HttpClientTest, TheShutdownAbandonsRequestsAStalledPeerHolds) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/stall", stalled);
  service.onText("/after", "after");
  HttpRequest request(service.url("/stall"));
  // Ten minutes, far longer than the test should take, so a request that ends here was ended by
  // the shutdown and not by its own time-out.
  request.setTimeout(600);
  std::optional<HttpResponse> onThread;
  // This thread is not one of the dispatch workers, so it covers a blocking send that the queue
  // knows nothing of.
  std::thread own([&] { onThread = client.send(request); });
  std::atomic<bool> workerDone{false};
  std::atomic<int> workerError{0};
  DispatchQueue::global().async([&] {
    workerError = client.send(request).errorCode;
    workerDone = true;
  });
  // Both requests have to be held by the peer before the shutdown starts; otherwise one might
  // begin only after it and stall for its full time-out.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/stall") == 2; }));

  EXPECT_TRUE(Shutdown::run()) << "the workers ended";
  // Read without waiting: when run() returns true the workers have ended, so the block has already
  // stored its results.
  EXPECT_TRUE(workerDone);
  EXPECT_EQ(workerError.load(), NetError::kCancelled);
  // The join comes before onThread is read, because the optional has no lock and the other thread
  // writes it.
  own.join();
  ASSERT_TRUE(onThread.has_value());
  EXPECT_EQ(onThread->errorCode, NetError::kCancelled);

  // The cancelling is not a lasting state: the same client can send again once the shutdown has
  // returned.
  EXPECT_EQ(get("/after").bodyText(), "after");
}

// Work that sends one request after another (uploads, then the post), a serial queue with sends
// waiting in it, and work that tries again after a failure: against a stalled peer each ends
// within the shutdown, every request it starts while the shutdown runs abandoned at once.
TEST_F(HttpClientTest, WorkThatSendsAgainAndAgainEndsWithinTheShutdown) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/stall", stalled);
  service.onText("/after", "after");
  HttpRequest request(service.url("/stall"));
  request.setTimeout(600);
  // Gathers error codes from a worker under a lock. It is held by shared_ptr and captured by
  // value, so work still running when the test leaves early writes to a living object.
  struct Outcome {
    std::mutex mutex;
    std::vector<int> errors;
    void add(int error) {
      std::lock_guard lock(mutex);
      errors.push_back(error);
    }
    std::vector<int> taken() {
      std::lock_guard lock(mutex);
      return errors;
    }
  };
  auto inARow = std::make_shared<Outcome>();
  auto queued = std::make_shared<Outcome>();
  auto retrying = std::make_shared<Outcome>();
  DispatchQueue::global().async([this, request, inARow] {
    for (int i = 0; i < 3; ++i) inARow->add(client.send(request).errorCode);
  });
  // A serial queue runs one block at a time, so a single send is in flight and two wait behind it.
  // The shutdown has to get through those as well before it can find the workers idle.
  auto serial = DispatchQueue::serial("stalled.sends");
  for (int i = 0; i < 3; ++i) serial->async([this, request, queued] { queued->add(client.send(request).errorCode); });
  DispatchQueue::global().async([this, request, retrying] {
    // The loop goes on as long as sends fail, up to 100 times, as work does that does not know of
    // the shutdown. If each new send waited for the peer, this alone would outlast any shutdown.
    for (int attempt = 0; attempt < 100; ++attempt) {
      const HttpResponse response = client.send(request);
      retrying->add(response.errorCode);
      if (!response.failed()) break;
    }
  });
  // Three requests are one from each piece of work: the later sends of each cannot start until its
  // first returns.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/stall") == 3; }));

  EXPECT_TRUE(Shutdown::run()) << "the workers ended within the wait";
  // In both groups the first send was held by the peer and cancelled, and the two after it were
  // started during the shutdown; all three report the same code.
  const std::vector<int> cancelledThrice(3, NetError::kCancelled);
  EXPECT_EQ(inARow->taken(), cancelledThrice);
  EXPECT_EQ(queued->taken(), cancelledThrice);
  const std::vector<int> retries = retrying->taken();
  // All 100 attempts ran, so the work was not stopped from outside; it came to its own end because
  // each send returned at once.
  EXPECT_EQ(retries.size(), 100u);
  EXPECT_TRUE(std::all_of(retries.begin(), retries.end(), [](int e) { return e == NetError::kCancelled; }));
  // The count is still that of the first three sends, so the later ones were abandoned before
  // anything went out.
  EXPECT_LE(service.requestCount("/stall"), 3u) << "no request left for the peer once the shutdown ran";
  EXPECT_FALSE(Shutdown::isRunning());

  EXPECT_EQ(get("/after").bodyText(), "after");
}

}  // namespace

namespace {

// Every host connected to one loopback service: the requests keep their hosts, and
// cookies stay with the domains that set them.
class ConnectEveryHostTest : public ::testing::Test {
 protected:
  // The address is a setting of the process and not of the client, so it is set before each test
  // and cleared after it; a value left behind would redirect requests of other tests.
  void SetUp() override { ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service_.port()))); }
  void TearDown() override { HttpConnectTo::setEveryHost(""); }

  FakeService service_;
  HttpCookieStorage cookies_;
  HttpClient client_{cookies_};
};

TEST_F(ConnectEveryHostTest, RequestsReachTheServiceWithTheirOwnHostAndCookiesStayPerDomain) {
  service_.on("/login", [](const FakeService::Request&) {
    FakeService::Answer answer;
    answer.body = "in";
    // The answer comes from sso.client.test but names the parent domain, so the cookie is meant
    // for apps.client.test as well and not for elsewhere.test.
    answer.headers.emplace_back("Set-Cookie", "session=s1; Path=/; Domain=client.test");
    return answer;
  });
  service_.onText("/page", "page");

  HttpResponse login = client_.send(HttpRequest("http://sso.client.test/login"));
  ASSERT_EQ(login.statusCode, 200) << login.errorMessage;
  EXPECT_EQ(login.bodyText(), "in");
  EXPECT_EQ(service_.lastRequest("/login").header("Host"), "sso.client.test");

  ASSERT_EQ(client_.send(HttpRequest("http://apps.client.test/page")).statusCode, 200);
  EXPECT_EQ(service_.lastRequest("/page").header("Host"), "apps.client.test");
  EXPECT_EQ(service_.lastRequest("/page").cookie("session"), "s1");

  // The port in the address stays in the Host header although the connection goes to the port of
  // service_, and nothing needs to listen on 8080.
  ASSERT_EQ(client_.send(HttpRequest("http://elsewhere.test:8080/page")).statusCode, 200);
  EXPECT_EQ(service_.lastRequest("/page").header("Host"), "elsewhere.test:8080");
  EXPECT_FALSE(service_.lastRequest("/page").hasHeader("Cookie"));
}

// A server of this machine named by its own address (a chat server's file share)
// is reached as it stands, not through the one address.
TEST_F(ConnectEveryHostTest, ALoopbackAddressIsConnectedAsItStands) {
  // Both services answer the same path with different bodies, so the body tells which of them was
  // reached.
  FakeService other;
  other.onText("/file", "own");
  service_.onText("/file", "service");
  const HttpResponse response =
      client_.send(HttpRequest("http://127.0.0.1:" + std::to_string(other.port()) + "/file"));
  ASSERT_EQ(response.statusCode, 200) << response.errorMessage;
  EXPECT_EQ(response.bodyText(), "own");
}

TEST(ConnectEveryHost, OnlyALoopbackAddressWithAPortIsTaken) {
  // The refused values are an outside address, a name that is not loopback, a missing port, a port
  // of 0, one above 65535, and one with a letter behind the digits.
  for (const char* address : {"192.0.2.1:80", "example.test:80", "127.0.0.1", "127.0.0.1:0", "127.0.0.1:70000",
                              "127.0.0.1:8x"}) {
    EXPECT_FALSE(HttpConnectTo::setEveryHost(address)) << address;
  }
  // A refused value leaves the setting as it was, here empty.
  EXPECT_EQ(HttpConnectTo::everyHost(), "");
  EXPECT_TRUE(HttpConnectTo::setEveryHost("localhost:8080"));
  EXPECT_EQ(HttpConnectTo::everyHost(), "localhost:8080");
  // An empty string is accepted too and switches the setting off, which also leaves nothing behind
  // for the tests that follow.
  EXPECT_TRUE(HttpConnectTo::setEveryHost(""));
}

// proxyFor returns the proxy address for a URL, or an empty string when it should be opened
// directly. The proxy is always written with http, even for an https URL, since that scheme
// describes the way to the proxy. Loopback hosts, file URLs and text that is no URL get none.
TEST(ConnectEveryHost, LibrariesWithTheirOwnTransportGetTheAddressAsAProxyForOtherHostsOnly) {
  const struct {
    const char* url;
    const char* proxy;
  } cases[] = {
      {"http://content.client.test/videos/sample.mp4", "http://127.0.0.1:8080"},
      {"https://apps.client.test/page", "http://127.0.0.1:8080"},
      {"http://127.0.0.1:9000/videos/sample.mp4", ""},
      {"http://localhost/x", ""},
      {"http://[::1]:9000/x", ""},
      {"file:///tmp/movie.mp4", ""},
      {"not an address", ""},
  };
  ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:8080"));
  for (const auto& each : cases) EXPECT_EQ(HttpConnectTo::proxyFor(each.url), each.proxy) << each.url;
  ASSERT_TRUE(HttpConnectTo::setEveryHost(""));
  // With the setting off, a host that got the proxy before gets none, so the answer follows the
  // current setting.
  EXPECT_EQ(HttpConnectTo::proxyFor("http://content.client.test/videos/sample.mp4"), "");
}

}  // namespace
