/*
 * Passes a URL from one process to another over a Unix stream socket, with one message and one
 * short reply per connection. listen() claims the socket path and starts a thread in serve(),
 * which handles connections one at a time through answer() and calls the acceptor there. stop()
 * wakes that thread through a pipe, joins it and then releases the descriptors. send() is the
 * other end and needs no channel object.
 */
#include "platform/ui/InboundURLChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/core/AppHome.h"
#include "platform/core/Log.h"

namespace inbound_url_channel {

constexpr const char* kAccepted = "accepted";
constexpr const char* kRefused = "refused";
// How long the listener waits for a connected sender to finish its message.
constexpr int kReadTimeoutMilliseconds = 2000;

bool fillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // An equal size is refused too, because the copy below includes the terminating NUL.
  if (path.size() >= sizeof address.sun_path) {
    Log::error("inbound URLs: the socket path is too long for a Unix socket: " + path);
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// A connected socket to the listener at `path`, or -1 (errno set).
int connectTo(const std::string& path) {
  sockaddr_un address;
  if (!fillAddress(path, address)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    // close() may overwrite errno, which send() reads to tell a missing listener from other
    // failures.
    const int saved = errno;
    close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

bool writeAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer
    // into an error return instead of a SIGPIPE, which by default ends the process.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Reads until the peer closes its side, at most `limit` bytes, giving up when
// nothing arrives for `timeoutMs`. Nothing on a time-out, an error or an overlong
// message.
bool readToEnd(int fd, size_t limit, int timeoutMs, std::string& out) {
  char buffer[4096];
  while (true) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (out.size() + static_cast<size_t>(n) > limit) return false;
    out.append(buffer, static_cast<size_t>(n));
  }
}

bool peerIsOwnUser(int connection) {
  ucred peer{};
  socklen_t length = sizeof peer;
  // Credentials that cannot be read count as another user's.
  if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return false;
  return peer.uid == geteuid();
}

}  // namespace inbound_url_channel

InboundURLChannel::~InboundURLChannel() { stop(); }

std::string InboundURLChannel::socketPath() { return AppHome::tmpPath() + "/" + kSocketName; }

bool InboundURLChannel::listen(Acceptor acceptor) {
  // A second call replaces the first: the old thread has to be joined before thread_ is assigned
  // again.
  stop();
  const std::string path = socketPath();
  sockaddr_un address;
  if (!inbound_url_channel::fillAddress(path, address)) return false;

  // A socket file nobody answers on is left from a client that ended abruptly.
  if (const int other = inbound_url_channel::connectTo(path); other >= 0) {
    close(other);
    Log::warning("inbound URLs: another client of this app home is running");
    return false;
  }
  unlink(path.c_str());

  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // The mode is set before ::listen, since connections are refused until then. pipe2 comes last,
  // so a failure anywhere in this chain leaves no pipe ends to close.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      chmod(path.c_str(), 0600) != 0 || ::listen(fd, 8) != 0 || pipe2(wakeFds_, O_CLOEXEC) != 0) {
    Log::error(std::string("inbound URLs: cannot listen at ") + path + ": " + std::strerror(errno));
    close(fd);
    unlink(path.c_str());
    return false;
  }
  listenFd_ = fd;
  path_ = path;
  acceptor_ = std::move(acceptor);
  // Started last, because serve() and answer() read the descriptors and the acceptor without a
  // lock.
  thread_ = std::thread([this] { serve(); });
  return true;
}

// Does nothing when not listening. The descriptors are closed only after the join, as serve()
// polls them until it returns. Call it from outside the acceptor, which runs on the thread being
// joined.
void InboundURLChannel::stop() {
  if (listenFd_ < 0) return;
  const char wake = 'x';
  (void)!write(wakeFds_[1], &wake, 1);
  if (thread_.joinable()) thread_.join();
  close(listenFd_);
  close(wakeFds_[0]);
  close(wakeFds_[1]);
  listenFd_ = -1;
  wakeFds_[0] = wakeFds_[1] = -1;
  unlink(path_.c_str());
  acceptor_ = nullptr;
}

void InboundURLChannel::serve() {
  while (true) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Tested before the listening socket, so stop() wins over waiting connections. The byte can
    // stay unread, as the thread ends here.
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    const int connection = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    answer(connection);
    close(connection);
  }
}

void InboundURLChannel::answer(int connection) {
  if (!inbound_url_channel::peerIsOwnUser(connection)) {
    Log::warning("inbound URLs: a peer of another user was turned away");
    return;
  }
  std::string message;
  if (!inbound_url_channel::readToEnd(connection, kMaxMessageBytes, inbound_url_channel::kReadTimeoutMilliseconds,
                                      message)) {
    return;
  }
  const size_t separator = message.find('\0');
  // Closing without a reply makes send() return Failed, not Refused.
  if (separator == std::string::npos) return;
  const std::string url = message.substr(0, separator);
  const std::string source = message.substr(separator + 1);
  const bool taken = acceptor_ && acceptor_(url, source);
  inbound_url_channel::writeAll(connection,
                                taken ? inbound_url_channel::kAccepted : inbound_url_channel::kRefused);
}

InboundURLChannel::SendResult InboundURLChannel::send(const std::string& url, const std::string& sourceApplication,
                                                      double timeoutSeconds) {
  // The sum is the size of the whole message, held to the listener's own limit: a URL of 65530
  // bytes and a source of 5 make exactly 65536 and pass, one byte more fails. A NUL inside the URL
  // would be taken for the separator.
  if (url.find('\0') != std::string::npos || url.size() + sourceApplication.size() + 1 > kMaxMessageBytes) {
    return SendResult::Failed;
  }
  const int fd = inbound_url_channel::connectTo(socketPath());
  if (fd < 0) {
    // ENOENT means there is no socket file, ECONNREFUSED that nobody listens on the one found.
    return (errno == ENOENT || errno == ECONNREFUSED) ? SendResult::NoListener : SendResult::Failed;
  }
  std::string message = url;
  message.push_back('\0');
  message += sourceApplication;
  std::string reply;
  // Shutting down the write side ends the message for the listener's readToEnd, while the read
  // side stays open for the reply.
  const bool exchanged = inbound_url_channel::writeAll(fd, message) && shutdown(fd, SHUT_WR) == 0 &&
                         inbound_url_channel::readToEnd(fd, 64, static_cast<int>(timeoutSeconds * 1000), reply);
  close(fd);
  if (!exchanged) return SendResult::Failed;
  if (reply == inbound_url_channel::kAccepted) return SendResult::Accepted;
  if (reply == inbound_url_channel::kRefused) return SendResult::Refused;
  return SendResult::Failed;
}
