/*
 * Runs a TCP connection through one worker thread per socket, with queues of reads and writes that
 * the public methods fill. Those methods change the state under the mutex and signal the waker, so
 * the worker leaves `poll` and looks at the queues again. The worker sends, receives and checks
 * deadlines, and posts results to the delegate's queue. Methods ending in `Locked` expect the
 * caller to hold the mutex, which is not recursive. The state moves from Idle through Connecting
 * to Connected and ends in Closed, which is final.
 */
#include "platform/net/AsyncTcpSocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/net/detail/SocketDescriptors.h"

namespace {

using TcpClock = std::chrono::steady_clock;

// No deadline for zero, negative or NaN, since the negated test catches NaN too. The cap of 1e7
// seconds (about 115 days) keeps a huge or infinite value from overflowing the clock's integer
// count.
std::optional<TcpClock::time_point> tcpDeadlineAfter(double seconds) {
  if (!(seconds > 0)) return std::nullopt;
  const double capped = seconds < 1e7 ? seconds : 1e7;
  return TcpClock::now() + std::chrono::duration_cast<TcpClock::duration>(std::chrono::duration<double>(capped));
}

struct TcpWriteOp {
  std::vector<uint8_t> bytes;
  // Bytes already taken by the kernel; sending resumes here after a partial write.
  size_t offset = 0;
  double timeout = 0;
  // Empty until the operation reaches the head of its queue on a connected socket, so time spent
  // queued does not count against its time-out.
  std::optional<TcpClock::time_point> deadline;
  bool started = false;
  long tag = 0;
};

struct TcpReadOp {
  size_t length = 0;  // 0: whatever arrives
  double timeout = 0;
  std::optional<TcpClock::time_point> deadline;
  bool started = false;
  long tag = 0;
  // Keeps the part received so far when an exact read needs several rounds.
  std::vector<uint8_t> buffer;
};

constexpr size_t kTcpReadChunk = 64 * 1024;

}  // namespace

class AsyncTcpSocket::Impl {
 public:
  enum class State { Idle, Connecting, Connected, Closed };

  std::weak_ptr<AsyncTcpSocket> self;
  mutable std::mutex mutex;
  State state = State::Idle;
  // Set once a worker starts or a connect fails at once. `closeLocked` reports to the delegate
  // only if it is set, so closing an Idle socket is silent.
  bool everStarted = false;
  int fd = -1;
  std::optional<TcpClock::time_point> connectDeadline;
  std::deque<TcpWriteOp> writes;
  std::deque<TcpReadOp> reads;
  bool peerClosed = false;
  std::string peerHost;
  int peerPort = 0;
  std::weak_ptr<AsyncTcpSocketDelegate> delegate;
  DispatchQueue queue = DispatchQueue::main();
  socket_detail::Waker waker;
  std::thread worker;

  // A worker that has ended has already closed the descriptor and set it to -1. The close here
  // covers a descriptor no worker has closed, and must follow the join.
  ~Impl() {
    {
      std::lock_guard lock(mutex);
      state = State::Closed;
    }
    waker.signal();
    if (worker.joinable()) worker.join();
    if (fd >= 0) ::close(fd);
  }

  template <class F>
  void postLocked(F f) {
    // The block holds a weak pointer, so waiting callbacks do not keep the socket alive. The
    // delegate is looked up when the block runs, not when it is posted, and is called without the
    // mutex so that it can call `read`, `write` or `disconnect` from inside the callback.
    queue.async([weakSelf = self, f = std::move(f)]() mutable {
      const auto socket = weakSelf.lock();
      if (!socket) return;
      std::shared_ptr<AsyncTcpSocketDelegate> target;
      {
        std::lock_guard lock(socket->impl_->mutex);
        target = socket->impl_->delegate.lock();
      }
      if (target) f(*socket, *target);
    });
  }

  // The first close wins: later calls return early, so one error text is reported. The descriptor
  // stays open here because the worker may be polling it; the worker closes it on leaving `run`.
  // Clearing the queues invalidates references to their heads, so callers return without touching
  // them again.
  void closeLocked(const std::string& error) {
    if (state == State::Closed) return;
    const bool report = everStarted;
    state = State::Closed;
    writes.clear();
    reads.clear();
    if (report)
      postLocked([error](AsyncTcpSocket& socket, AsyncTcpSocketDelegate& d) { d.socketDidDisconnect(socket, error); });
    waker.signal();
  }

  void startLocked() {
    everStarted = true;
    // The worker's first step in the loop takes the mutex, so it waits until the starting method
    // has finished its setup.
    worker = std::thread([this] { run(); });
  }

  void notePeerLocked() {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      peerHost = socket_detail::hostOf(reinterpret_cast<sockaddr*>(&address));
      peerPort = socket_detail::portOf(reinterpret_cast<sockaddr*>(&address));
    }
  }

  // Starts the time-outs of the operations now at the head of their queues.
  void armHeadsLocked() {
    if (state != State::Connected) return;
    if (!writes.empty() && !writes.front().started) {
      writes.front().started = true;
      writes.front().deadline = tcpDeadlineAfter(writes.front().timeout);
    }
    if (!reads.empty() && !reads.front().started) {
      reads.front().started = true;
      reads.front().deadline = tcpDeadlineAfter(reads.front().timeout);
    }
  }

  // Milliseconds until the nearest deadline, or -1 to wait without limit. The count is cut down to
  // whole milliseconds, so one is added to avoid waking just too early: 2.5 ms left gives 2, then
  // 3. Waits are capped at 60000; a longer one merely wakes and computes the rest again.
  int pollTimeoutLocked() const {
    std::optional<TcpClock::time_point> nearest;
    auto consider = [&](const std::optional<TcpClock::time_point>& t) {
      if (t && (!nearest || *t < *nearest)) nearest = t;
    };
    if (state == State::Connecting) consider(connectDeadline);
    if (!writes.empty()) consider(writes.front().deadline);
    if (!reads.empty()) consider(reads.front().deadline);
    if (!nearest) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*nearest - TcpClock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left < 60000 ? left + 1 : 60000);
  }

  bool expiredLocked() {
    const auto now = TcpClock::now();
    if (state == State::Connecting && connectDeadline && now >= *connectDeadline) {
      closeLocked("connect timed out");
      return true;
    }
    if (!writes.empty() && writes.front().deadline && now >= *writes.front().deadline) {
      closeLocked("write timed out");
      return true;
    }
    if (!reads.empty() && reads.front().deadline && now >= *reads.front().deadline) {
      closeLocked("read timed out");
      return true;
    }
    return false;
  }

  // A non-blocking connect reports its outcome through SO_ERROR once the descriptor becomes ready;
  // 0 means the connection is up. Operations queued earlier get their deadlines in the next round
  // of `run`.
  void finishConnectLocked() {
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) {
      closeLocked(std::strerror(error));
      return;
    }
    state = State::Connected;
    notePeerLocked();
    postLocked([host = peerHost, port = peerPort](AsyncTcpSocket& socket, AsyncTcpSocketDelegate& d) {
      d.socketDidConnect(socket, host, port);
    });
  }

  // Sends until the queue is empty or the kernel takes no more. If `send` accepts 60 of 100 bytes,
  // the offset becomes 60 and the method returns; the next POLLOUT continues with the other 40. An
  // empty write is reported without a `send`. `socketDidWrite` means the kernel has the bytes, not
  // that the peer received them.
  void writeLocked() {
    while (state == State::Connected && !writes.empty()) {
      TcpWriteOp& op = writes.front();
      if (op.offset < op.bytes.size()) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which ends the process by default.
        const ssize_t sent = ::send(fd, op.bytes.data() + op.offset, op.bytes.size() - op.offset, MSG_NOSIGNAL);
        if (sent < 0) {
          if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
          closeLocked(std::strerror(errno));
          return;
        }
        op.offset += static_cast<size_t>(sent);
        if (op.offset < op.bytes.size()) return;
      }
      const long tag = op.tag;
      writes.pop_front();
      postLocked([tag](AsyncTcpSocket& socket, AsyncTcpSocketDelegate& d) { d.socketDidWrite(socket, tag); });
      armHeadsLocked();
    }
  }

  // Serves queued reads until the kernel has nothing more. For an exact read of 10 that gets 4
  // bytes, the buffer keeps 4 and the next `recv` asks for 6; if none are ready, the 4 stay in the
  // operation for a later round. If the peer closes first, the partial data is dropped with the
  // operation.
  void readLocked() {
    while (state == State::Connected && !reads.empty()) {
      TcpReadOp& op = reads.front();
      const size_t want = op.length == 0 ? kTcpReadChunk : op.length - op.buffer.size();
      const size_t had = op.buffer.size();
      op.buffer.resize(had + want);
      const ssize_t got = ::recv(fd, op.buffer.data() + had, want, 0);
      if (got <= 0) {
        op.buffer.resize(had);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        closeLocked(got == 0 ? "closed by the peer" : std::strerror(errno));
        return;
      }
      op.buffer.resize(had + static_cast<size_t>(got));
      if (op.length != 0 && op.buffer.size() < op.length) continue;
      std::vector<uint8_t> data = std::move(op.buffer);
      const long tag = op.tag;
      reads.pop_front();
      postLocked([data = std::move(data), tag](AsyncTcpSocket& socket, AsyncTcpSocketDelegate& d) mutable {
        d.socketDidRead(socket, std::move(data), tag);
      });
      armHeadsLocked();
    }
  }

  // The peer has shut its side while nothing is being read: the socket closes when no
  // unread byte waits (what waits is kept for a later read).
  void peerShutLocked(bool hangUp) {
    // Stops `run` from asking for POLLRDHUP, which would otherwise stay ready and make `poll`
    // return at once again and again.
    peerClosed = true;
    int waiting = 0;
    if (hangUp || ::ioctl(fd, FIONREAD, &waiting) != 0 || waiting == 0) closeLocked("closed by the peer");
  }

  void run() {
    for (;;) {
      // `fd` is read without the mutex: it is set before the worker starts, and until the worker
      // is joined nobody else changes it.
      pollfd fds[2] = {{fd, 0, 0}, {waker.fd(), POLLIN, 0}};
      int timeout = -1;
      {
        std::lock_guard lock(mutex);
        if (state == State::Closed) break;
        armHeadsLocked();
        if (state == State::Connecting) fds[0].events = POLLOUT;
        if (state == State::Connected) {
          if (!writes.empty()) fds[0].events |= POLLOUT;
          if (!reads.empty()) fds[0].events |= POLLIN;
          if (!peerClosed) fds[0].events |= POLLRDHUP;
        }
        timeout = pollTimeoutLocked();
      }
      const int ready = ::poll(fds, 2, timeout);
      std::lock_guard lock(mutex);
      if (fds[1].revents) waker.drain();
      if (state == State::Closed) break;
      if (ready < 0 && errno != EINTR) {
        closeLocked(std::strerror(errno));
        break;
      }
      // Deadlines come before events, so an operation past its time closes the socket even if data
      // arrived in the same round.
      if (expiredLocked()) break;
      const short events = fds[0].revents;
      if (events == 0) continue;
      if (state == State::Connecting) {
        finishConnectLocked();
        continue;
      }
      if (events & POLLOUT) writeLocked();
      if (state != State::Connected) continue;
      // A queued read takes precedence over error and hang-up events: `recv` first delivers what
      // is still buffered, then reports the end or the error itself.
      if (!reads.empty() && (events & (POLLIN | POLLRDHUP | POLLHUP | POLLERR))) {
        readLocked();
      } else if (events & POLLERR) {
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        closeLocked(error ? std::strerror(error) : "socket error");
      } else if (events & (POLLRDHUP | POLLHUP)) {
        peerShutLocked((events & POLLHUP) != 0);
      }
    }
    std::lock_guard lock(mutex);
    if (fd >= 0) {
      ::close(fd);
      fd = -1;
    }
  }
};

AsyncTcpSocket::AsyncTcpSocket(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

AsyncTcpSocket::~AsyncTcpSocket() = default;

std::shared_ptr<AsyncTcpSocket> AsyncTcpSocket::create(std::weak_ptr<AsyncTcpSocketDelegate> delegate,
                                                       DispatchQueue queue) {
  auto impl = std::make_unique<Impl>();
  impl->delegate = std::move(delegate);
  impl->queue = std::move(queue);
  std::shared_ptr<AsyncTcpSocket> socket(new AsyncTcpSocket(std::move(impl)));
  socket->impl_->self = socket;
  return socket;
}

std::shared_ptr<AsyncTcpSocket> AsyncTcpSocket::adopt(int fd, std::weak_ptr<AsyncTcpSocketDelegate> delegate,
                                                      DispatchQueue queue) {
  auto socket = create(std::move(delegate), std::move(queue));
  Impl& impl = *socket->impl_;
  // Held until the worker is started, so it sees the descriptor and state complete. The descriptor
  // must be non-blocking because the worker calls `send` and `recv` with the mutex held, and a
  // blocking call would stall the public methods. No `socketDidConnect` is sent for an adopted
  // connection.
  std::lock_guard lock(impl.mutex);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  impl.fd = fd;
  impl.state = Impl::State::Connected;
  impl.notePeerLocked();
  impl.startLocked();
  return socket;
}

bool AsyncTcpSocket::connect(const std::string& host, int port, double timeoutSeconds) {
  const auto address = socket_detail::numericAddress(host, port);
  if (!address || port == 0) return false;
  std::lock_guard lock(impl_->mutex);
  if (impl_->state != Impl::State::Idle) return false;
  const int fd = ::socket(address->family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  impl_->fd = fd;
  impl_->connectDeadline = tcpDeadlineAfter(timeoutSeconds);
  const int result = ::connect(fd, address->get(), address->length);
  if (result == 0) {
    impl_->state = Impl::State::Connected;
    impl_->notePeerLocked();
    impl_->postLocked([host = impl_->peerHost, port = impl_->peerPort](AsyncTcpSocket& s, AsyncTcpSocketDelegate& d) {
      d.socketDidConnect(s, host, port);
    });
  } else if (errno == EINPROGRESS) {
    impl_->state = Impl::State::Connecting;
  } else {
    // Refused before any packet went out (no route, no such interface): a later close
    // reports it like any failed connect.
    impl_->state = Impl::State::Connecting;
    // Must precede `closeLocked`, which otherwise would not report the error. The worker started
    // afterwards finds the state Closed and just closes the descriptor.
    impl_->everStarted = true;
    impl_->closeLocked(std::strerror(errno));
    impl_->startLocked();
    return true;
  }
  impl_->startLocked();
  return true;
}

void AsyncTcpSocket::write(std::vector<uint8_t> bytes, double timeoutSeconds, long tag) {
  std::lock_guard lock(impl_->mutex);
  // After closing, the write is dropped without a callback. Before connecting it is kept, and goes
  // out once the connection is up.
  if (impl_->state == Impl::State::Closed) return;
  TcpWriteOp op;
  op.bytes = std::move(bytes);
  op.timeout = timeoutSeconds;
  op.tag = tag;
  impl_->writes.push_back(std::move(op));
  impl_->waker.signal();
}

void AsyncTcpSocket::read(double timeoutSeconds, long tag) {
  readExactly(0, timeoutSeconds, tag);
}

void AsyncTcpSocket::readExactly(size_t length, double timeoutSeconds, long tag) {
  std::lock_guard lock(impl_->mutex);
  if (impl_->state == Impl::State::Closed) return;
  TcpReadOp op;
  op.length = length;
  op.timeout = timeoutSeconds;
  op.tag = tag;
  impl_->reads.push_back(std::move(op));
  impl_->waker.signal();
}

void AsyncTcpSocket::disconnect() {
  std::lock_guard lock(impl_->mutex);
  impl_->closeLocked("");
}

void AsyncTcpSocket::setDelegate(std::weak_ptr<AsyncTcpSocketDelegate> delegate, DispatchQueue queue) {
  std::lock_guard lock(impl_->mutex);
  // Callbacks already posted also go to the new delegate, but still run on the queue they were
  // posted to.
  impl_->delegate = std::move(delegate);
  impl_->queue = std::move(queue);
}

bool AsyncTcpSocket::isConnected() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->state == Impl::State::Connected;
}

std::string AsyncTcpSocket::connectedHost() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->state == Impl::State::Connected ? impl_->peerHost : std::string();
}

int AsyncTcpSocket::connectedPort() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->state == Impl::State::Connected ? impl_->peerPort : 0;
}
