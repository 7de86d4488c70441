#pragma once
// Ports on 127.0.0.1 for servers that tests and benchmarks start as child programs:
// a port nobody listens on now, a connection to a port, and whether something answers.
// Header-only, so benchmarks can use it without linking the test support library.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace loopback_port {

inline sockaddr_in address(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A port the system has just handed out and taken back; 0 when none was had.
inline int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in bound = address(0);
  socklen_t length = sizeof bound;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&bound), sizeof bound) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
    port = ntohs(bound.sin_port);
  ::close(fd);
  return port;
}

// A connection to the port on 127.0.0.1; -1 when nobody takes it.
inline int connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in peer = address(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

inline bool answers(int port) {
  const int fd = connect(port);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace loopback_port
