/*
 * Serves the requests of one socket on a worker's thread. Each request's head is cut from buffer_,
 * goes through the handler together with its body, and is answered before the next head is looked
 * at. buffer_ is shared by all the steps: reads append to it and parsing erases what it used, so
 * bytes of a following request stay for the next round. The int results passed between the methods
 * are 0 to go on, an HTTP status to refuse, or kPaused when a streamed body has run out of bytes.
 * A paused body stays in paused_ until it is taken out, and resume() later picks it up and carries
 * on into serve().
 */
#include "platform/net/detail/HttpServerConnection.h"
#include "platform/core/Strings.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <fstream>

#include "platform/net/HttpServerHandler.h"
#include "platform/net/detail/HttpServerMessage.h"

namespace net_detail {

namespace http_server_connection {

constexpr size_t kMaxHeadBytes = HttpServerConnection::kMaxHeadBytes;
// Covers a chunk's size line with any extensions after the ';'. A longer line ends the body with
// 400, so an endless one cannot fill buffer_.
constexpr size_t kMaxChunkLineBytes = 1024;
constexpr size_t kFileChunk = 64 * 1024;
constexpr size_t kReadBlock = 64 * 1024;
// After a refusal, what the client is still sending is read and dropped for a
// moment, so that closing does not reset the connection before it reads the answer.
constexpr double kLingerSeconds = 1.0;
constexpr size_t kLingerBytes = 4 * 1024 * 1024;
// The most bytes of a streamed body one turn of a worker takes before the connection
// goes back in line, so that fast uploads share the workers.
constexpr size_t kTurnBytes = 4 * 1024 * 1024;

// A whole decimal number without sign or blanks that fits a size_t.
bool parseLength(const std::string& text, size_t& value) {
  // Nineteen digits are at most 9999999999999999999, which still fits in 64 bits, so the
  // multiplication below cannot wrap. Leading zeros count towards the nineteen.
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  return true;
}

// A decoded path that could step out of a folder ("..", however it was encoded)
// is not found; one that could cut a file name short (NUL) is a bad request.
// Neither reaches a handler.
int pathRefusal(const std::string& path) {
  if (path.find('\0') != std::string::npos) return 400;
  size_t start = 0;
  // The test is <= so that an empty last segment is visited too; start then becomes size + 1 and
  // the loop ends. Whole segments are compared: "/a/../b" splits into "", "a", ".." and "b" and
  // gives 404, while "/a..b" passes.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return 404;
    start = end + 1;
  }
  return 0;
}

}  // namespace http_server_connection

namespace hsc = http_server_connection;

// The limits, the budget and the handler are kept by reference and must outlive this object. The
// socket is used but not closed here; that is left to the owner. `served` carries the count from
// earlier turns, so kMaxRequests holds for the connection's whole life.
HttpServerConnection::HttpServerConnection(int socket, std::string remoteAddress,
                                           const HttpServer::Limits& limits,
                                           SharedBodyBudget& budget, HttpServerHandler& handler,
                                           std::string buffered, int served)
    : socket_(socket),
      remoteAddress_(std::move(remoteAddress)),
      limits_(limits),
      budget_(budget),
      handler_(handler),
      buffer_(std::move(buffered)),
      served_(served) {}

bool HttpServerConnection::holdsHead(std::string_view bytes) {
  return bytes.find("\r\n\r\n") != std::string_view::npos;
}

HttpServerConnection::Clock::duration HttpServerConnection::seconds(double value) const {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
}

// The deadline is looked at only when nothing can be read, so bytes that have already arrived are
// still taken after it has passed.
HttpServerConnection::Read HttpServerConnection::fill(Clock::time_point deadline) {
  char block[hsc::kReadBlock];
  for (;;) {
    // What has already arrived is taken without waiting; poll only when nothing has.
    const ssize_t n = ::recv(socket_, block, sizeof block, MSG_DONTWAIT);
    if (n > 0) {
      buffer_.append(block, static_cast<size_t>(n));
      return Read::Data;
    }
    // A count of 0 means the peer has finished sending. An interrupted read is not an end: it
    // falls through to the wait below and is tried again.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return Read::Closed;
    const auto now = Clock::now();
    if (now >= deadline) return Read::TimedOut;
    const auto wait = std::min(deadline - now, seconds(limits_.idleSeconds));
    // A wait of less than a millisecond would be cut to 0, and poll would then report a timeout
    // without waiting, hence the minimum of 1.
    const int ms = static_cast<int>(
        std::max<int64_t>(1, std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()));
    pollfd p{socket_, POLLIN, 0};
    const int ready = ::poll(&p, 1, ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return Read::TimedOut;  // idle too long, or past the deadline
    if (ready < 0) return Read::Closed;
  }
}

// Takes one block at most per call. WouldBlock is kept apart from Closed because the first pauses
// a streamed body and the second fails it.
HttpServerConnection::Read HttpServerConnection::readNow(size_t& got) {
  char block[hsc::kReadBlock];
  got = 0;
  for (;;) {
    const ssize_t n = ::recv(socket_, block, sizeof block, MSG_DONTWAIT);
    if (n > 0) {
      buffer_.append(block, static_cast<size_t>(n));
      got = static_cast<size_t>(n);
      return Read::Data;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Read::WouldBlock;
    return Read::Closed;
  }
}

// The idle limit starts anew with each wait for room, so a large answer may take longer than that
// in all as long as the client keeps reading.
bool HttpServerConnection::sendAll(std::string_view bytes) {
  while (!bytes.empty()) {
    pollfd p{socket_, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(limits_.idleSeconds * 1000));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    // MSG_NOSIGNAL turns a write to a closed peer into an error result; without it SIGPIPE could
    // end the whole process.
    const ssize_t n = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Takes bytes from the budget that all connections share, without a lock. `reserved` grows only on
// success, so the caller gives back exactly what it took.
bool HttpServerConnection::reserve(size_t& reserved, size_t more) {
  size_t used = budget_.used.load();
  // When another thread changed the total in between, the exchange fails and loads the current
  // value into `used`, so the limit is checked again with the new figure.
  do {
    if (used + more > budget_.limit) return false;
  } while (!budget_.used.compare_exchange_weak(used, used + more));
  reserved += more;
  return true;
}

// Decides how the body is delimited. Transfer-Encoding is looked at first, and a Content-Length
// beside it is not read. With neither, `remaining` stays 0 in stage Data, which stepBody() takes
// as a finished empty body.
int HttpServerConnection::beginBody(const HttpServer::Request& request, Body& body, const Admission& admit) {
  const std::string encoding = Strings::asciiLowercase(request.headers.value("Transfer-Encoding"));
  const bool continueWanted = Strings::asciiLowercase(request.headers.value("Expect")) == "100-continue";
  // Set once and kept in the Body, so pauses do not extend it.
  body.deadline = Clock::now() + seconds(limits_.bodySeconds);
  if (!encoding.empty()) {
    if (encoding != "chunked") return 501;
    // The size of a chunked body is unknown here, so the client gets its go-ahead before anything
    // is admitted; stepBody() admits chunk by chunk.
    if (continueWanted && !sendAll("HTTP/1.1 100 Continue\r\n\r\n")) return 400;
    body.chunked = true;
    body.stage = Body::Stage::ChunkSize;
    return 0;
  }
  if (!request.headers.contains("Content-Length")) return 0;
  size_t length = 0;
  if (!hsc::parseLength(request.headers.value("Content-Length"), length)) return 400;
  // Refused on the header alone, before a byte of the body is read.
  if (const int refused = admit(length); refused != 0) return refused;
  // Sent only after admission, so a client that waits for it never starts on a body that is
  // refused.
  if (continueWanted && length > 0 && !sendAll("HTTP/1.1 100 Continue\r\n\r\n")) return 400;
  body.remaining = length;
  return 0;
}

int HttpServerConnection::readBody(HttpServer::Request& request, bool streamed) {
  if (streamed) return startStreamed(request);
  size_t reserved = 0;
  // Gives the reserved bytes back on every way out, refusals included. It refers to `reserved`
  // itself, so chunks admitted later are counted as well.
  struct Release {
    SharedBodyBudget& budget;
    size_t& bytes;
    ~Release() { budget.used -= bytes; }
  } release{budget_, reserved};
  // Bodies in memory hold the shared budget as well as their cap.
  Body body;
  body.cap = std::min<uint64_t>(limits_.maxBodyBytes, handler_.maxBodyBytes(request));
  const Admission admit = [&](uint64_t size) {
    // Written as a subtraction so that a huge size cannot wrap the sum; `admitted` never exceeds
    // `cap`. With a cap of 100 and 60 admitted, 40 more pass and 41 give 413.
    if (size > body.cap - body.admitted) return 413;
    body.admitted += size;
    if (!reserve(reserved, static_cast<size_t>(size))) return 503;
    request.body.reserve(request.body.size() + static_cast<size_t>(size));
    return 0;
  };
  const Consumer consume = [&](std::string_view bytes) {
    request.body.append(bytes);
    return 0;
  };
  if (const int refused = beginBody(request, body, admit); refused != 0) return refused;
  for (bool done = false;;) {
    // Parsing comes before reading because the body, or part of it, may already have arrived
    // behind the head. Waiting first could time out on a request that is complete.
    if (const int refused = stepBody(body, admit, consume, done); refused != 0 || done) return refused;
    if (fill(body.deadline) != Read::Data) return 408;
  }
}

// paused_ has to exist before beginBody() runs, since the admission it is given works on paused_.
// It survives this call only for a real pause; a finished or refused body clears it.
int HttpServerConnection::startStreamed(const HttpServer::Request& request) {
  // Streamed bodies count only against their cap.
  paused_ = std::make_unique<Body>();
  paused_->cap = std::min<uint64_t>(limits_.maxStreamedBodyBytes, handler_.maxBodyBytes(request));
  int status = beginBody(request, *paused_, streamedAdmission());
  // An empty body is finished without a pump, so the handler's bodyData() is not called for it. A
  // chunked body has to be pumped even if it turns out empty, to consume its closing lines.
  bool done = status == 0 && !paused_->chunked && paused_->remaining == 0;
  if (status == 0 && !done) status = pumpStreamed(done);
  if (status != 0 || done) {
    paused_.reset();
    return status;
  }
  return kPaused;
}

HttpServerConnection::Admission HttpServerConnection::streamedAdmission() {
  // Looks up paused_ when it is called, so it may be used only while a streamed body is set up.
  return [this](uint64_t size) {
    if (size > paused_->cap - paused_->admitted) return 413;
    paused_->admitted += size;
    return 0;
  };
}

// Does after a pause what handle() does for a body that came in one go: bodyFailed() on a refusal,
// respond() once it is whole. The request is passed in separately because resume() has moved it
// out of paused_, so clearing paused_ does not touch it.
int HttpServerConnection::continueStreamed(HttpServer::Request& request, HttpServer::Response& response) {
  bool done = false;
  if (const int refused = pumpStreamed(done); refused != 0) {
    paused_.reset();
    handler_.bodyFailed(request);
    return refused;
  }
  if (!done) return kPaused;
  paused_.reset();
  handler_.respond(request, response);
  return 0;
}

int HttpServerConnection::pumpStreamed(bool& done) {
  const Admission admit = streamedAdmission();
  const Consumer consume = [this](std::string_view bytes) { return handler_.bodyData(bytes); };
  size_t taken = 0;
  for (;;) {
    // The first round works on what buffer_ already holds, before the socket is read.
    if (const int refused = stepBody(*paused_, admit, consume, done); refused != 0 || done) return refused;
    // Checked in each round, so a client that never stops sending is held to the deadline too.
    if (Clock::now() >= paused_->deadline) return 408;
    // What is left in the buffer waits for more bytes, so the front sees them come.
    if (taken >= hsc::kTurnBytes) return 0;
    size_t got = 0;
    switch (readNow(got)) {
      case Read::Data:
        // Only bytes read in this turn count. With full blocks of 64 KiB the turn of 4 MiB ends
        // after 64 reads.
        taken += got;
        break;
      case Read::WouldBlock:
        return 0;
      default:
        return 408;
    }
  }
}

// `maxLength` counts a '\r' but not the '\n', and a bare '\n' ends a line as well. With a limit of
// 2, "\r" waits for more, "\r\n" yields an empty line, and "abc" gives 400 without waiting for its
// end.
bool HttpServerConnection::lineIn(std::string& line, size_t maxLength, int& status) {
  status = 0;
  const size_t end = buffer_.find('\n');
  if (end == std::string::npos || end > maxLength) {
    if (end != std::string::npos || buffer_.size() > maxLength) status = 400;
    return false;
  }
  line = buffer_.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  buffer_.erase(0, end + 1);
  return true;
}

// A state machine whose place is kept in `body`, so a later call goes on exactly where the bytes
// ran out. For "5\r\nhello\r\n0\r\n\r\n" it reads the size 5, passes on "hello", takes the line
// end after it, reads the size 0, and finishes at the blank line of the trailer.
int HttpServerConnection::stepBody(Body& body, const Admission& admit, const Consumer& consume, bool& done) {
  using Stage = Body::Stage;
  done = false;
  for (int status = 0;;) {
    std::string line;
    switch (body.stage) {
      case Stage::Data: {
        if (body.remaining == 0) {
          if (!body.chunked) return done = true, 0;
          body.stage = Stage::ChunkEnd;
          continue;
        }
        if (buffer_.empty()) return 0;
        // Cut at `remaining`, so that the next chunk line or the next request stays in buffer_.
        const size_t size = static_cast<size_t>(std::min<uint64_t>(buffer_.size(), body.remaining));
        if (const int refused = consume(std::string_view(buffer_).substr(0, size)); refused != 0) return refused;
        buffer_.erase(0, size);
        body.remaining -= size;
        continue;
      }
      case Stage::ChunkSize: {
        if (!lineIn(line, hsc::kMaxChunkLineBytes, status)) return status;
        const std::string digits = line.substr(0, line.find(';'));
        uint64_t size = 0;
        size_t i = 0;
        for (; i < digits.size() && std::isxdigit(static_cast<unsigned char>(digits[i])); ++i) {
          // Another digit multiplies the size by 16, so a size above a sixteenth of the cap is
          // already too large. With a cap of 1000 the bound is 62: "3e8" goes 3, 62, 1000 and
          // passes, while "3f0" reaches 63 and is refused at its last digit. The few bytes that
          // can still exceed the cap are caught by admit().
          if (size > (body.cap >> 4)) return 413;
          const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(digits[i])));
          size = size * 16 + static_cast<uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        if (i == 0) return 400;
        if (size == 0) {
          body.stage = Stage::Trailer;
          continue;
        }
        // Each chunk counts against the caps as it arrives.
        if (const int refused = admit(size); refused != 0) return refused;
        body.remaining = size;
        body.stage = Stage::Data;
        continue;
      }
      case Stage::ChunkEnd:
        // Room for "\r\n" and no more: a chunk longer than its announced size is refused here.
        if (!lineIn(line, 2, status)) return status;
        if (!line.empty()) return 400;
        body.stage = Stage::ChunkSize;
        continue;
      case Stage::Trailer:
        // Trailer fields, up to the blank line.
        if (!lineIn(line, hsc::kMaxHeadBytes, status)) return status;
        if (line.empty()) return done = true, 0;
        // Each line has its own limit, but their number has none, so the sum is limited too. The
        // fields themselves are dropped.
        if ((body.trailerBytes += line.size()) > hsc::kMaxHeadBytes) return 431;
        continue;
    }
  }
}

// Returns false when the answer did not go out whole. The connection must then close, because the
// client could not tell where a next answer begins.
bool HttpServerConnection::respond(const HttpServer::Request& request,
                                   const HttpServer::Response& response, bool keepAlive) {
  int status = response.status;
  std::string body = response.body;
  std::string contentType = response.contentType;
  std::ifstream file;
  uint64_t size = body.size();
  if (!response.filePath.empty()) {
    file.open(response.filePath, std::ios::binary);
    if (file) {
      file.seekg(0, std::ios::end);
      size = static_cast<uint64_t>(file.tellg());
    } else {
      // The changed status also switches off `ranged` below, so a missing file is not answered in
      // parts.
      status = 404;
      body = "Not Found";
      contentType = "text/plain";
      size = body.size();
    }
  }
  const bool fromFile = file.is_open();
  const bool ranged = response.ranged && status == 200 && (request.method == "GET" || request.method == "HEAD");
  std::string extra;
  uint64_t first = 0;
  uint64_t length = size;
  if (ranged) {
    extra = "Accept-Ranges: bytes\r\n";
    HttpServerMessage::ByteRange range;
    switch (HttpServerMessage::parseRange(request.headers.value("Range"), size, range)) {
      case HttpServerMessage::RangeKind::Whole:
        break;
      case HttpServerMessage::RangeKind::Partial:
        status = 206;
        first = range.first;
        // Both ends of a range are included: for 100 to 199 of 1000 bytes, `first` is 100,
        // `length` is 100 and the field reads "bytes 100-199/1000".
        length = range.last - range.first + 1;
        extra += "Content-Range: bytes " + std::to_string(range.first) + "-" +
                 std::to_string(range.last) + "/" + std::to_string(size) + "\r\n";
        break;
      case HttpServerMessage::RangeKind::Unsatisfiable:
        status = 416;
        first = 0;
        length = 0;
        extra += "Content-Range: bytes */" + std::to_string(size) + "\r\n";
        break;
    }
  }
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " +
                     HttpServerMessage::reasonPhrase(status) + "\r\n";
  for (const auto& [name, value] : response.headers.fields()) {
    // These three are written below from what is really sent. A second copy from the handler could
    // contradict where the body ends.
    if (HttpHeaders::namesEqual(name, "Content-Length") || HttpHeaders::namesEqual(name, "Connection") ||
        HttpHeaders::namesEqual(name, "Transfer-Encoding"))
      continue;
    head += name + ": " + value + "\r\n";
  }
  if (!response.headers.contains("Content-Type") && !contentType.empty())
    head += "Content-Type: " + contentType + "\r\n";
  head += extra;
  head += "Content-Length: " + std::to_string(length) + "\r\n";
  head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  // A HEAD request gets the same Content-Length as a GET would, but no body.
  const bool withBody = request.method != "HEAD" && length > 0;
  if (!fromFile)
    return sendAll(withBody ? head + body.substr(static_cast<size_t>(first), static_cast<size_t>(length))
                            : head);
  if (!sendAll(head)) return false;
  if (!withBody) return true;
  file.seekg(static_cast<std::streamoff>(first));
  std::string block(hsc::kFileChunk, '\0');
  // Never sends more than the announced length, even if the file has grown. If it has shrunk, the
  // read yields nothing and false closes the connection, as the promised length can no longer be
  // met.
  for (uint64_t sent = 0; sent < length;) {
    file.read(block.data(), static_cast<std::streamsize>(std::min<uint64_t>(block.size(), length - sent)));
    const auto got = static_cast<size_t>(file.gcount());
    if (got == 0 || !sendAll(std::string_view(block.data(), got))) return false;
    sent += got;
  }
  return true;
}

// Also serves requests whose head could not be parsed, so it answers for an empty request. The
// connection cannot be reused afterwards, since unread body bytes may still be on their way.
void HttpServerConnection::refuse(int status) {
  HttpServer::Request none;
  HttpServer::Response answer;
  answer.status = status;
  answer.setText(HttpServerMessage::reasonPhrase(status), "text/plain");
  handler_.describeRefusal(answer);
  // Set again because describeRefusal() gets the answer to change and the status must stay the one
  // refused with.
  answer.status = status;
  respond(none, answer, false);
  lingeringClose();
}

void HttpServerConnection::lingeringClose() {
  ::shutdown(socket_, SHUT_WR);
  const auto deadline = Clock::now() + seconds(std::min(hsc::kLingerSeconds, limits_.idleSeconds));
  size_t dropped = 0;
  // Stops when the client closes, when time is up, or once enough bytes were dropped. Clearing
  // buffer_ in each round keeps the memory to about one block.
  while (dropped < hsc::kLingerBytes && fill(deadline) == Read::Data) {
    dropped += buffer_.size();
    buffer_.clear();
  }
}

// The handler's calls come in a fixed order: acceptHead(), streamsBody(), the body, then
// respond(). A request refused by acceptHead() has none of the later ones.
int HttpServerConnection::handle(HttpServer::Request& request, HttpServer::Response& response) {
  if (const int refused = handler_.acceptHead(request); refused != 0) return refused;
  const bool streamed = handler_.streamsBody(request);
  if (const int refused = readBody(request, streamed); refused != 0) {
    // A pause is not a failure: the handler will get the rest of the body in continueStreamed().
    if (refused != kPaused) handler_.bodyFailed(request);
    return refused;
  }
  if (!streamed) {
    const std::string type = Strings::asciiLowercase(request.headers.value("Content-Type"));
    // Only the start is compared, so parameters such as "; charset=utf-8" do not matter. Form
    // fields are added behind those of the query string.
    if (type.starts_with("application/x-www-form-urlencoded")) {
      for (auto& pair : HttpServerMessage::parseForm(request.body)) request.query.push_back(std::move(pair));
    } else if (type.starts_with("multipart/form-data")) {
      // Uses the header as it was sent, not the lowercased copy, because the multipart boundary is
      // case-sensitive.
      auto parts = HttpServerMessage::parseMultipart(request.headers.value("Content-Type"), request.body);
      if (!parts) return 400;
      request.parts = std::move(*parts);
    }
  }
  handler_.respond(request, response);
  return 0;
}

std::optional<HttpServerConnection::Outcome> HttpServerConnection::conclude(
    int handled, HttpServer::Request& request, const HttpServer::Response& response, bool keepAlive) {
  if (handled == kPaused) {
    // The request moves into the Body, which outlives this object when the connection is handed
    // back.
    paused_->request = std::move(request);
    paused_->keepAlive = keepAlive;
    return Outcome::Paused;
  }
  if (handled != 0) return refuse(handled), Outcome::Closed;
  if (!respond(request, response, keepAlive) || !keepAlive) return Outcome::Closed;
  return std::nullopt;
}

// The request is moved out while the handler works on it, and conclude() moves it back if the body
// pauses again. Once answered, serve() goes on with whatever already followed the body.
HttpServerConnection::Outcome HttpServerConnection::resume(std::unique_ptr<Body> body) {
  paused_ = std::move(body);
  HttpServer::Request request = std::move(paused_->request);
  const bool keepAlive = paused_->keepAlive;
  HttpServer::Response response;
  int handled = 0;
  handler_.runRequest([&] { handled = continueStreamed(request, response); });
  if (const auto outcome = conclude(handled, request, response, keepAlive)) return *outcome;
  return serve();
}

// The handler is told before the client is answered, as refuse() may linger for a while.
void HttpServerConnection::failPaused(std::unique_ptr<Body> body, int status) {
  handler_.runRequest([&] { handler_.bodyFailed(body->request); });
  refuse(status);
}

HttpServerConnection::Outcome HttpServerConnection::serve() {
  while (served_ < kMaxRequests) {
    const size_t headEnd = buffer_.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
      // Without an end in sight the head may still grow up to the limit; beyond it, waiting for
      // more is pointless.
      if (buffer_.size() <= hsc::kMaxHeadBytes) return Outcome::NextHead;
      refuse(431);
      return Outcome::Closed;
    }
    ++served_;
    if (headEnd > hsc::kMaxHeadBytes) return refuse(431), Outcome::Closed;
    auto head = HttpServerMessage::parseHead(std::string_view(buffer_).substr(0, headEnd));
    // Drops the head with its four closing bytes, so buffer_ now begins with the body or the next
    // request.
    buffer_.erase(0, headEnd + 4);
    if (!head) return refuse(400), Outcome::Closed;
    if (const int refused = hsc::pathRefusal(head->path); refused != 0) return refuse(refused), Outcome::Closed;

    HttpServer::Request request;
    request.method = head->method;
    request.target = std::move(head->rawTarget);
    request.path = std::move(head->path);
    request.query = std::move(head->query);
    request.headers = std::move(head->headers);
    request.remoteAddress = remoteAddress_;
    const std::string connection = Strings::asciiLowercase(request.headers.value("Connection"));
    // HTTP/1.1 keeps the connection open unless told to close; HTTP/1.0 closes it unless asked to
    // keep it.
    const bool keepAlive = head->minorVersion == 1 ? connection != "close" : connection == "keep-alive";

    HttpServer::Response response;
    int handled = 0;
    handler_.runRequest([&] { handled = handle(request, response); });
    if (const auto outcome = conclude(handled, request, response, keepAlive)) return *outcome;
  }
  return Outcome::Closed;
}

}  // namespace net_detail
