/*
 * Keeps the socket non-blocking and does its waiting in `poll`, so that connecting, reading and
 * writing can all end at a deadline. Each of them goes through `waitFor`, which checks the
 * shutdown flag and the descriptor under the mutex before every poll. A deadline is a fixed point
 * on a steady clock, so the many pieces of one read or write share a single time limit.
 */
#include "platform/net/TcpStream.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/net/detail/SocketDescriptors.h"

TcpStream::Clock::time_point TcpStream::deadlineAfter(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, seconds)));
}

std::unique_ptr<TcpStream> TcpStream::connect(const std::string& host, int port, double timeoutSeconds) {
  const auto address = socket_detail::numericAddress(host, port);
  if (!address || port < 1) return nullptr;
  const int fd = ::socket(address->family(), SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return nullptr;
  // Owns the descriptor from here, so the failing returns below close it.
  auto stream = std::make_unique<TcpStream>(fd);
  if (::connect(fd, address->get(), address->length) != 0) {
    if (errno != EINPROGRESS || !stream->waitFor(POLLOUT, deadlineAfter(timeoutSeconds))) return nullptr;
    // Writability only says that the attempt has ended; the pending socket error says whether it
    // succeeded.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return nullptr;
  }
  return stream;
}

TcpStream::TcpStream(int fd) : fd_(fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

TcpStream::~TcpStream() {
  if (fd_ >= 0) ::close(fd_);
}

bool TcpStream::waitFor(short events, Clock::time_point deadline) {
  for (;;) {
    int fd;
    {
      std::lock_guard lock(mutex_);
      if (shut_ || fd_ < 0) return false;
      fd = fd_;
    }
    // Rounded up, so 0.4 ms left still waits 1 ms instead of counting as expired.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd wait{fd, events, 0};
    // The cap keeps the value within an int; 150 seconds left become polls of 60, 60 and 30.
    const int ready = ::poll(&wait, 1, static_cast<int>(std::min<long long>(left, 60'000)));
    if (ready < 0 && errno != EINTR) return false;
    // A hang-up or error also counts as ready, and the following `recv` or `send` then reports it.
    if (ready > 0) return (wait.revents & (events | POLLHUP | POLLERR)) != 0;
  }
}

size_t TcpStream::readSome(uint8_t* memory, size_t length, Clock::time_point deadline) {
  if (length == 0) return 0;
  for (;;) {
    if (!waitFor(POLLIN, deadline)) return 0;
    const ssize_t got = ::recv(fd_, memory, length, 0);
    if (got > 0) return static_cast<size_t>(got);
    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return 0;
  }
}

bool TcpStream::readExactly(uint8_t* memory, size_t length, Clock::time_point deadline) {
  while (length > 0) {
    const size_t got = readSome(memory, length, deadline);
    if (got == 0) return false;
    memory += got;
    length -= got;
  }
  return true;
}

bool TcpStream::writeAll(const uint8_t* memory, size_t length, Clock::time_point deadline) {
  while (length > 0) {
    if (!waitFor(POLLOUT, deadline)) return false;
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which by default
    // ends the process.
    const ssize_t sent = ::send(fd_, memory, length, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      return false;
    }
    memory += sent;
    length -= static_cast<size_t>(sent);
  }
  return true;
}

void TcpStream::shutdown() {
  std::lock_guard lock(mutex_);
  shut_ = true;
  // Wakes a waiting poll but leaves the descriptor open, so its number cannot be reused under the
  // thread still using it.
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

int TcpStream::release() {
  std::lock_guard lock(mutex_);
  const int fd = fd_;
  fd_ = -1;
  return fd;
}
