#pragma once

#include <sys/socket.h>

#include <optional>
#include <string>

// Small helpers that the asynchronous sockets share: numeric addresses, a wake-up
// descriptor for their worker threads, and the peer text of an address.
namespace socket_detail {

struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family() const { return storage.ss_family; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

// A numeric IPv4 or IPv6 address with a port; nothing for names or bad ports.
std::optional<SocketAddress> numericAddress(const std::string& host, int port);
// The numeric text and port of an address ("" and 0 for other families).
std::string hostOf(const sockaddr* address);
int portOf(const sockaddr* address);

// An eventfd that a worker thread polls beside its socket; `signal` wakes it.
class Waker {
 public:
  Waker();
  ~Waker();
  Waker(const Waker&) = delete;
  Waker& operator=(const Waker&) = delete;
  int fd() const { return fd_; }
  void signal();
  void drain();

 private:
  int fd_ = -1;
};

}  // namespace socket_detail
