#include "tests/support/SlowClients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace slow_clients {

// Room for every client, the server's side of each and the rest of the process.
void raiseOpenFileLimit(size_t clients) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const rlim_t wanted = static_cast<rlim_t>(clients * 2 + 512);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

int connectLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool sendAll(int fd, const std::string& bytes) {
  return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

}  // namespace slow_clients

SlowClients::SlowClients(int port, size_t count, std::string headStart, std::string bodyHead) {
  slow_clients::raiseOpenFileLimit(count);
  for (size_t i = 0; i < count; ++i) {
    const bool inBody = i % 2 == 1;
    const int fd = slow_clients::connectLoopback(port);
    if (fd < 0) continue;
    if (!slow_clients::sendAll(fd, inBody ? bodyHead + "b" : headStart)) {
      ::close(fd);
      continue;
    }
    fds_.push_back(fd);
    inBody_.push_back(inBody);
  }
}

SlowClients::~SlowClients() {
  for (int fd : fds_) ::close(fd);
}

void SlowClients::trickle() {
  for (size_t i = 0; i < fds_.size(); ++i) slow_clients::sendAll(fds_[i], inBody_[i] ? "b" : "x");
}

size_t SlowClients::held() const {
  std::vector<pollfd> polls;
  for (int fd : fds_) polls.push_back({fd, POLLIN, 0});
  ::poll(polls.data(), polls.size(), 0);
  size_t held = 0;
  for (const auto& p : polls)
    if ((p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) ++held;
  return held;
}
