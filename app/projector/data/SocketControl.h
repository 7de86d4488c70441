#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/TcpStream.h"

// One TCP connection of the presentation protocol, used blocking: every operation
// waits on the calling thread (never on a queue) and ends at its own time-out.
// `closeSocket` may come from any thread and ends a waiting operation at once.
class SocketControl {
 public:
  using Deadline = TcpStream::Clock::time_point;

  static std::shared_ptr<SocketControl> initWithIP(std::string ip, int port);

  bool connect() { return connectWithTimeOut(10); }
  bool connectWithTimeOut(double seconds);
  // Fills the buffer completely (its current size) within the time-out of its length.
  bool readData(std::vector<uint8_t>& buffer);
  bool readData(uint8_t* memory, size_t length);
  // What arrives first, at most `length` bytes, by `deadline`; 0 on an end or failure.
  size_t readSome(uint8_t* memory, size_t length, Deadline deadline);
  bool writeData(const std::vector<uint8_t>& bytes);
  bool writeData(const uint8_t* memory, size_t length);
  bool closeSocket();
  // Adopts a connected stream (an accepted connection).
  void setSocket(std::unique_ptr<TcpStream> stream, bool connectSuccess);
  // The time-out of a read or write of n bytes: 60 s plus one per 1024 bytes.
  static double getNeedTimeByLength(size_t length) { return 60.0 + static_cast<double>(length / 1024); }
  static Deadline deadlineForLength(size_t length) { return TcpStream::deadlineAfter(getNeedTimeByLength(length)); }

  const std::string& ip() const { return ip_; }
  int port() const { return port_; }

 private:
  SocketControl(std::string ip, int port) : ip_(std::move(ip)), port_(port) {}
  std::shared_ptr<TcpStream> stream() const;

  std::string ip_;
  int port_ = 0;
  mutable std::mutex mutex_;  // the stream against `closeSocket` from another thread
  std::shared_ptr<TcpStream> stream_;
};
