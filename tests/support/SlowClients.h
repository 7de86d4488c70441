#pragma once
// Header-only, so benchmarks can use it without linking the test support library.

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/LoopbackPort.h"

// Many clients on 127.0.0.1 that open a request and stall in it: half stop inside
// their request head, half inside the body that follows a whole head. They hold
// their connections until this goes away (or the server's time limits end them).
// Raises the process's soft limit of open files when the clients need more.
class SlowClients {
 public:
  // `bodyHead`: the whole head of the stalled body's request, "\r\n\r\n" included
  // (it should declare a body longer than what is sent); `headStart`: the opening
  // of the stalled head (the request line and some fields, never its blank line).
  SlowClients(int port, size_t count, std::string headStart, std::string bodyHead);
  ~SlowClients();
  SlowClients(const SlowClients&) = delete;
  SlowClients& operator=(const SlowClients&) = delete;

  // The clients that connected and sent their opening.
  size_t opened() const { return fds_.size(); }
  // Sends one more byte on every connection (a header byte or a body byte), so
  // none of them is idle.
  void trickle();
  // The clients whose connection the server has neither answered nor closed.
  size_t held() const;

 private:
  std::vector<int> fds_;
  std::vector<bool> inBody_;
};

namespace slow_clients {

// Room for every client, the server's side of each and the rest of the process.
inline void raiseOpenFileLimit(size_t clients) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const rlim_t wanted = static_cast<rlim_t>(clients * 2 + 512);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

inline bool sendAll(int fd, const std::string& bytes) {
  return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

}  // namespace slow_clients

inline SlowClients::SlowClients(int port, size_t count, std::string headStart, std::string bodyHead) {
  slow_clients::raiseOpenFileLimit(count);
  for (size_t i = 0; i < count; ++i) {
    const bool inBody = i % 2 == 1;
    const int fd = loopback_port::connect(port);
    if (fd < 0) continue;
    if (!slow_clients::sendAll(fd, inBody ? bodyHead + "b" : headStart)) {
      ::close(fd);
      continue;
    }
    fds_.push_back(fd);
    inBody_.push_back(inBody);
  }
}

inline SlowClients::~SlowClients() {
  for (int fd : fds_) ::close(fd);
}

inline void SlowClients::trickle() {
  for (size_t i = 0; i < fds_.size(); ++i) slow_clients::sendAll(fds_[i], inBody_[i] ? "b" : "x");
}

inline size_t SlowClients::held() const {
  std::vector<pollfd> polls;
  for (int fd : fds_) polls.push_back({fd, POLLIN, 0});
  ::poll(polls.data(), polls.size(), 0);
  size_t held = 0;
  for (const auto& p : polls)
    if ((p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) ++held;
  return held;
}
