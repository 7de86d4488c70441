/*
 * Runs one front thread that waits with epoll for all quiet connections, and worker threads that
 * serve those with something to do. A connection moves from waiting_ to ready_, to busy_ while a
 * worker has it, and through handedBack_ to waiting_ again, or is closed on the way. The front
 * thread works on waiting_ without a lock; mutex_ guards the other three and the worker counts.
 * Workers reach the front through the wake_ eventfd, and the front reaches them through
 * readyChanged_. stop() ends the front thread first, so nothing new gets in line while the workers
 * finish.
 */
#include "platform/net/detail/HttpServerFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>

#include "platform/core/Strings.h"
#include "platform/net/HttpServerHandler.h"

namespace net_detail {

namespace http_server_front {

// Gives an empty string when the peer is already gone or is neither IPv4 nor IPv6.
std::string peerAddress(int socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET)
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr, text, sizeof text);
  else if (address.ss_family == AF_INET6)
    ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr, text, sizeof text);
  return text;
}

// The length of the body a whole request head announces for the front to take: one
// valid Content-Length and neither a Transfer-Encoding nor "Expect: 100-continue" (a
// client that waits for the server's go before its body); nothing otherwise.
std::optional<uint64_t> frontBodyLength(std::string_view head) {
  std::optional<uint64_t> length;
  // Starts at the end of the request line, so that line is not taken for a header field.
  size_t at = head.find("\r\n");
  while (at != std::string_view::npos && at + 2 < head.size()) {
    const size_t start = at + 2, end = head.find("\r\n", start);
    const std::string_view line = head.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Moved on before any `continue`, so every line takes the loop forward.
    at = end;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name = Strings::asciiLowercase(line.substr(0, colon));
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    if (name == "transfer-encoding") return std::nullopt;
    if (name == "expect" && Strings::asciiLowercase(value) == "100-continue") return std::nullopt;
    if (name != "content-length") continue;
    uint64_t number = 0;
    const auto [end2, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // A second Content-Length, an empty one or one like "12a" is left alone here: the worker then
    // reads the head and decides about the body itself.
    if (length || value.empty() || error != std::errc() || end2 != value.data() + value.size()) return std::nullopt;
    length = number;
  }
  return length;
}

}  // namespace http_server_front

HttpServerFront::HttpServerFront(int listener, const HttpServer::Limits& limits, SharedBodyBudget& budget,
                                 HandlerFactory factory)
    : limits_(limits), budget_(budget), factory_(std::move(factory)), listener_(listener) {}

HttpServerFront::~HttpServerFront() {
  // The threads use these descriptors, so they have to end before the descriptors are closed.
  stop();
  for (int fd : {listener_, epoll_, wake_})
    if (fd >= 0) ::close(fd);
}

// When this returns false no thread runs, and the destructor closes whatever was opened.
bool HttpServerFront::start() {
  if ((epoll_ = ::epoll_create1(EPOLL_CLOEXEC)) < 0 || (wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) < 0)
    return false;
  ::fcntl(listener_, F_SETFL, ::fcntl(listener_, F_GETFL) | O_NONBLOCK);
  // Level-triggered: anything left unread or unaccepted is reported again by the next wait.
  watch(listener_, EPOLLIN, EPOLL_CTL_ADD);
  watch(wake_, EPOLLIN, EPOLL_CTL_ADD);
  thread_ = std::thread([this] { frontLoop(); });
  return true;
}

void HttpServerFront::stop() {
  // Not started, or stopped already, so calling it again does nothing.
  if (!thread_.joinable()) return;
  stopping_ = true;
  signalWake();
  // After this nobody adds to ready_, and the front thread has closed the connections it was
  // waiting on.
  thread_.join();
  // Connections being served end at their next wait; handlers that run finish first.
  {
    std::unique_lock lock(mutex_);
    for (auto& line : ready_) {
      abandon(line.connection);
      ::close(line.connection.socket);
    }
    ready_.clear();
    // Wakes workers that wait on these sockets. They are only shut down here; the worker that
    // holds one closes it.
    for (int socket : busy_) ::shutdown(socket, SHUT_RDWR);
    readyChanged_.notify_all();
    // The wait releases the mutex, which the workers need to take their sockets out of busy_.
    ended_.wait(lock, [&] { return busy_.empty(); });
    // Connections returned by workers after the front thread had stopped collecting them.
    for (auto& connection : handedBack_) {
      abandon(connection);
      ::close(connection.socket);
    }
    handedBack_.clear();
  }
  // Outside the lock, because a worker needs the mutex once more before it can end.
  workers_.waitAll();
}

HttpServerFront::Clock::duration HttpServerFront::seconds(double value) const {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
}

// Several signals before the next read add up to one wake. That is enough, since takeHandedBack()
// takes everything there is.
void HttpServerFront::signalWake() {
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t written = ::write(wake_, &one, sizeof one);
}

void HttpServerFront::watch(int socket, uint32_t events, int operation) {
  epoll_event event{};
  event.events = events;
  event.data.fd = socket;
  ::epoll_ctl(epoll_, operation, socket, &event);
}

// Accepts, waits for heads with their time limits, and hands each connection
// whose head came whole to a thread that reads its body and answers.
void HttpServerFront::frontLoop() {
  epoll_event events[64];
  while (!stopping_) {
    const int expiry = expireWaiting(), relief = relieveLine();
    // Sleeps for the shorter of the two times, where -1 stands for none: -1 and 200 give 200, 500
    // and 200 give 200, and two times -1 waits for an event alone.
    const int count = ::epoll_wait(epoll_, events, 64, expiry < 0 ? relief : relief < 0 ? expiry : std::min(expiry, relief));
    if (count < 0 && errno != EINTR) break;
    for (int i = 0; i < count; ++i) {
      const int fd = events[i].data.fd;
      if (fd == wake_) {
        uint64_t drained = 0;
        // Reading resets the counter, without which epoll would report it again at once. It comes
        // before the collection, so a connection handed back in between raises a new wake.
        [[maybe_unused]] ssize_t read = ::read(wake_, &drained, sizeof drained);
        takeHandedBack();
      } else if (fd == listener_) {
        acceptAll();
      } else {
        readWaiting(fd);
      }
    }
  }
  for (auto& [socket, connection] : waiting_) {
    abandon(connection);
    ::close(socket);
  }
  waiting_.clear();
}

// Tells the handler about a paused body that will not be finished. Both pointers are cleared, so a
// second call does nothing. Closing the socket is left to the caller.
void HttpServerFront::abandon(Waiting& connection) {
  if (connection.body && connection.handler) {
    HttpServerHandler& handler = *connection.handler;
    const HttpServer::Request& request = connection.body->request;
    handler.runRequest([&] { handler.bodyFailed(request); });
  }
  connection.body.reset();
  connection.handler.reset();
}

// Called on the front thread, which owns waiting_; the lock is for the other three places.
size_t HttpServerFront::openConnections() {
  std::lock_guard lock(mutex_);
  return waiting_.size() + ready_.size() + busy_.size() + handedBack_.size();
}

// Tries once to send and never waits, since a slow client would otherwise hold up the front thread
// and with it all connections.
void HttpServerFront::answerAndClose(int socket, const char* answer, size_t length) {
  ::send(socket, answer, length, MSG_NOSIGNAL | MSG_DONTWAIT);
  ::shutdown(socket, SHUT_WR);
  ::close(socket);
}

void HttpServerFront::refuseBusy(int socket) {
  static const char kBusy[] = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  answerAndClose(socket, kBusy, sizeof kBusy - 1);
}

void HttpServerFront::acceptAll() {
  for (;;) {
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (socket < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors: the waiting queue keeps the client until some are free.
        watch(listener_, 0, EPOLL_CTL_MOD);
        // Without this pause the level-triggered listener would be reported again and again with
        // no descriptor to spare. expireWaiting() turns it back on after the 100 ms.
        acceptResumes_ = Clock::now() + std::chrono::milliseconds(100);
      }
      return;
    }
    // With a limit of 100 and 100 open, the next client gets the 503. It has to be accepted first
    // to be told.
    if (openConnections() >= limits_.maxConnections) {
      refuseBusy(socket);
      continue;
    }
    Waiting connection;
    connection.socket = socket;
    connection.remoteAddress = http_server_front::peerAddress(socket);
    connection.idleDeadline = Clock::now() + seconds(limits_.idleSeconds);
    watch(socket, EPOLLIN, EPOLL_CTL_ADD);
    waiting_.emplace(socket, std::move(connection));
  }
}

void HttpServerFront::readWaiting(int socket) {
  auto it = waiting_.find(socket);
  // An event may name a socket that is no longer waiting here.
  if (it == waiting_.end()) return;
  Waiting& connection = it->second;
  // The next bytes of a paused body: the worker that resumes it reads them.
  if (connection.body) return startServing(it, 0);
  char block[16 * 1024];
  for (;;) {
    const ssize_t n = ::recv(socket, block, sizeof block, 0);
    if (n > 0) {
      const auto now = Clock::now();
      // The time for a head starts with its first byte and is not extended by later ones, while
      // the idle time starts anew with each read. A client that sends a byte now and then still
      // runs into the first.
      if (connection.buffered.empty()) connection.headDeadline = now + seconds(limits_.headSeconds);
      connection.idleDeadline = now + seconds(limits_.idleSeconds);
      connection.buffered.append(block, static_cast<size_t>(n));
      if (HttpServerConnection::holdsHead(connection.buffered)) {
        // Keeps reading until the socket is empty; the next event then goes on from what is
        // buffered.
        if (bodyStillComing(connection)) continue;
        return startServing(it, 0);
      }
      if (connection.buffered.size() > HttpServerConnection::kMaxHeadBytes)
        return startServing(it, 431);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    return drop(it);  // closed before a whole head
  }
}

// Lets the front gather a small body itself, so that no worker is held while it trickles in. The
// first call works out how many bytes the request has, later ones only compare: a head of 200
// bytes with a body of 1000 needs 1200, so 700 buffered gives true and 1200 gives false.
bool HttpServerFront::bodyStillComing(Waiting& connection) {
  if (connection.requestBytes == 0) {
    const size_t headBytes = connection.buffered.find("\r\n\r\n") + 4;
    const auto length = http_server_front::frontBodyLength(std::string_view(connection.buffered).substr(0, headBytes));
    // If no body is reserved below, the head alone counts as the whole request and a worker reads
    // the rest.
    connection.requestBytes = headBytes;
    if (limits_.frontTakesSmallBodies && length && *length > 0 && *length <= kFrontBodyBytes) {
      size_t used = budget_.used.load();
      bool reserved = false;
      // Ends either with the bytes reserved or with no room for them. No room is no refusal here;
      // the request just goes to a worker at once.
      while (used + *length <= budget_.limit && !(reserved = budget_.used.compare_exchange_weak(used, used + *length))) {
      }
      if (reserved) {
        connection.bodyReserved = *length;
        connection.requestBytes += *length;
        // From here on the deadline of the head serves as that of the body.
        connection.headDeadline = Clock::now() + seconds(limits_.bodySeconds);
      }
    }
  }
  return connection.buffered.size() < connection.requestBytes;
}

// Clearing both counts makes a second call harmless and lets the next request on this connection
// be measured afresh.
void HttpServerFront::releaseBody(Waiting& connection) {
  if (connection.bodyReserved) budget_.used -= connection.bodyReserved;
  connection.bodyReserved = 0;
  connection.requestBytes = 0;
}

// For connections without a paused body, as no handler is told. The entry is erased last because
// its key is the socket used above.
void HttpServerFront::drop(WaitingMap::iterator it) {
  releaseBody(it->second);
  ::epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
  it->second.handler.reset();
  ::close(it->first);
  waiting_.erase(it);
}

int HttpServerFront::expireWaiting() {
  const auto now = Clock::now();
  if (acceptResumes_ && now >= *acceptResumes_) {
    acceptResumes_.reset();
    watch(listener_, EPOLLIN, EPOLL_CTL_MOD);
  }
  std::optional<Clock::time_point> next = acceptResumes_;
  // Collected first, since startServing() and drop() erase from waiting_, which must not happen
  // while the loop above walks through it.
  std::vector<int> expired;
  for (const auto& [socket, connection] : waiting_) {
    const auto deadline = connection.deadline();
    if (deadline <= now) {
      expired.push_back(socket);
    } else if (!next || deadline < *next) {
      next = deadline;
    }
  }
  for (int socket : expired) {
    auto it = waiting_.find(socket);
    // A paused body that did not come in time: its handler hears of it, a worker answers.
    if (it->second.body) {
      startServing(it, 408);
      continue;
    }
    // A head that did not come whole in time is answered; a silent connection just closed.
    if (!it->second.buffered.empty()) {
      static const char kTimeout[] =
          "HTTP/1.1 408 Request Timeout\r\nContent-Type: text/plain\r\nContent-Length: 15\r\n"
          "Connection: close\r\n\r\nRequest Timeout";
      ::send(socket, kTimeout, sizeof kTimeout - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      ::shutdown(socket, SHUT_WR);
    }
    drop(it);
  }
  if (!next) return -1;
  // The cast cuts off fractions, so one is added: 0.4 ms left becomes 1 and not 0. Waking just
  // before a deadline would only repeat the round.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*next - now).count() + 1;
  // Capped at a minute, which is harmless because the loop works out the time again after each
  // wait.
  return static_cast<int>(std::clamp<int64_t>(ms, 1, 60 * 1000));
}

// `status` 0 asks a worker to serve the connection, any other value to refuse it with that status.
// The socket leaves epoll first, so that the front does not react to bytes the worker is about to
// read.
void HttpServerFront::startServing(WaitingMap::iterator it, int status) {
  releaseBody(it->second);  // the worker reads the body from what came, within the budget again
  Waiting connection = std::move(it->second);
  ::epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
  waiting_.erase(it);
  std::lock_guard lock(mutex_);
  // Only new requests are turned away. A paused body has been begun and a refusal is short, so
  // both get in line even when it is full.
  if (status == 0 && !connection.body && busy_.size() + ready_.size() >= limits_.maxBusyConnections) {
    connection.handler.reset();
    return refuseBusy(connection.socket);
  }
  ready_.push_back({std::move(connection), status, Clock::now()});
  // Starts a lasting worker when the idle ones are fewer than the connections in line, for example
  // one idle and two waiting. At least one is allowed even with a limit of 0.
  if (idleWorkers_ < ready_.size() && lastingWorkers_ < std::max<size_t>(1, limits_.maxWorkerThreads)) {
    ++lastingWorkers_;
    workers_.start([this] { workerLoop(true); });
  }
  readyChanged_.notify_one();
}

// Starts extra workers when connections have been in line for too long, as when the lasting ones
// are all held by slow requests. Returns the milliseconds until it should look again, or -1 with
// nobody in line.
int HttpServerFront::relieveLine() {
  std::lock_guard lock(mutex_);
  if (ready_.empty()) return -1;
  const auto now = Clock::now();
  const auto lineWait = seconds(limits_.lineWaitSeconds);
  size_t overdue = 0;
  for (const Ready& line : ready_) {
    // The line is in order of arrival, so the first one that is not overdue ends the count.
    if (now - line.queued < lineWait) break;
    ++overdue;
  }
  // Idle and starting workers will take that many of the overdue connections, so only the rest
  // need new ones: with 3 overdue, 1 idle and none starting, i runs over 1 and 2 and two are
  // started, limits permitting.
  for (size_t i = idleWorkers_ + startingWorkers_;
       i < overdue && busy_.size() + i < limits_.maxBusyConnections && extraWorkers_ < limits_.maxExtraWorkerThreads;
       ++i) {
    // Counted here and not by the thread, so that the next round does not start another for the
    // same connection. A failed start is taken back below.
    ++startingWorkers_;
    ++extraWorkers_;
    if (!workers_.start([this] { workerLoop(false); })) {
      --startingWorkers_;
      --extraWorkers_;
      break;
    }
  }
  // The first connection that is not overdue yet sets the next look.
  if (overdue < ready_.size()) {
    const auto next = ready_[overdue].queued + lineWait;
    return static_cast<int>(std::clamp<int64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1, 1, 60 * 1000));
  }
  return static_cast<int>(
      std::clamp<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(lineWait).count(), 1, 60 * 1000));
}

// A lasting worker waits for more work, an extra one ends as soon as the line is empty. The mutex
// is held except while a connection is served, so the counts change only under it.
void HttpServerFront::workerLoop(bool lasting) {
  std::unique_lock lock(mutex_);
  if (!lasting) --startingWorkers_;
  for (;;) {
    if (!lasting && ready_.empty()) break;
    ++idleWorkers_;
    readyChanged_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
    --idleWorkers_;
    if (ready_.empty()) break;  // stopping
    Ready next = std::move(ready_.front());
    ready_.pop_front();
    // Entered before the mutex is released, so that stop() finds the socket and can interrupt it.
    busy_.insert(next.connection.socket);
    lock.unlock();
    serve(std::move(next.connection), next.status);
    lock.lock();
  }
  if (!lasting) --extraWorkers_;
}

// Works without the mutex until the connection is finished, and then either hands it back or
// closes it.
void HttpServerFront::serve(Waiting connection, int status) {
  using Outcome = HttpServerConnection::Outcome;
  Outcome outcome = Outcome::Closed;
  {
    // Made once and kept with the connection, so a paused body goes on with the same handler that
    // took its first bytes.
    if (!connection.handler) connection.handler = factory_();
    HttpServerConnection served(connection.socket, connection.remoteAddress, limits_, budget_, *connection.handler,
                                std::move(connection.buffered), connection.served);
    if (status != 0 && connection.body) {
      served.failPaused(std::move(connection.body), status);
    } else if (status != 0) {
      served.refuse(status);
    } else {
      outcome = connection.body ? served.resume(std::move(connection.body)) : served.serve();
    }
    // Takes back what the next turn needs: bytes not used yet, the number of requests, and the
    // body if it paused.
    connection.buffered = std::move(served.buffered());
    connection.served = served.served();
    connection.body = served.takePaused();
  }
  const bool stays = outcome != Outcome::Closed;
  // A paused body's handler hears of its end before the connection leaves the busy set.
  if (!stays || stopping_) abandon(connection);
  std::lock_guard lock(mutex_);
  // Removed before the socket is closed, and under the same lock. Otherwise stop() could shut down
  // a new connection that got the same descriptor number.
  busy_.erase(connection.socket);
  if (stays && !stopping_) {
    const auto now = Clock::now();
    // Both limits start afresh, so the time spent on serving does not count against the client.
    connection.idleDeadline = now + seconds(limits_.idleSeconds);
    connection.headDeadline = now + seconds(limits_.headSeconds);
    handedBack_.push_back(std::move(connection));
    // Signalled after the connection is in handedBack_, so the woken front thread is sure to find
    // it.
    signalWake();
  } else {
    abandon(connection);  // stopping began just now
    ::close(connection.socket);
  }
  ended_.notify_all();
}

void HttpServerFront::takeHandedBack() {
  std::vector<Waiting> back;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that the lock is held only briefly and the epoll calls run without it.
    back.swap(handedBack_);
  }
  for (auto& connection : back) {
    const int socket = connection.socket;
    // Bytes that came while the worker had the connection are reported right away. What is still
    // buffered cannot be acted on without more, so waiting for the socket misses no request.
    watch(socket, EPOLLIN, EPOLL_CTL_ADD);
    waiting_.emplace(socket, std::move(connection));
  }
}

}  // namespace net_detail
