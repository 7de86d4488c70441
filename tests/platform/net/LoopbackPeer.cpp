/*
 * A bare TCP client for loopback that sends partial or odd requests byte for byte, with helpers
 * that read the process's own thread count and peak memory from /proc. The constructor connects at
 * once and records the result; status and readAll wait through answered before each recv, so a
 * silent server can't block them for ever.
 */
#include "tests/platform/net/LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace loopback_peer {

RawConnection::RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

RawConnection::~RawConnection() { close(); }

void RawConnection::close() {
  if (fd_ >= 0) ::close(fd_);
  // Marks the socket as gone, so the destructor does nothing after an explicit close.
  fd_ = -1;
}

bool RawConnection::send(std::string_view bytes) {
  // MSG_NOSIGNAL turns a write to a closed connection into a false result instead of a SIGPIPE
  // that would end the test process.
  return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// Also true once the peer has closed, as poll reports that too; zero seconds only looks and
// returns.
bool RawConnection::answered(double seconds) {
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, static_cast<int>(seconds * 1000)) > 0;
}

// The time applies to each wait, not to the whole call.
int RawConnection::status(double seconds) {
  std::string answer;
  char buffer[4096];
  while (answer.find("\r\n") == std::string::npos && answered(seconds)) {
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
  }
  // "HTTP/1.1 " takes 9 characters, so the code is the 3 from index 9; an answer too short for
  // that gives 0.
  if (!answer.starts_with("HTTP/1.1 ") || answer.size() < 12) return 0;
  return std::atoi(answer.substr(9, 3).c_str());
}

std::string RawConnection::readAll(double seconds) {
  std::string answer;
  char buffer[4096];
  while (answered(seconds)) {
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
  }
  return answer;
}

int rawStatus(int port, const std::string& request) {
  RawConnection connection(port);
  return connection.connected() && connection.send(request) ? connection.status() : 0;
}

int processThreads() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return 0;
}

// The line gives the value in kB, hence the factor 1024.
size_t peakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
  return 0;
}

bool resetPeakResident() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

}  // namespace loopback_peer
