#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// One TCP connection used blocking: each read and write waits on the calling thread,
// never on a queue, and ends at its deadline. One thread reads and writes at a time;
// `shutdown` may come from any thread and ends a wait at once.
class TcpStream {
 public:
  using Clock = std::chrono::steady_clock;
  static Clock::time_point deadlineAfter(double seconds);

  // Connects to a numeric IPv4 or IPv6 address within the time-out; nothing on failure.
  static std::unique_ptr<TcpStream> connect(const std::string& host, int port, double timeoutSeconds);
  // Adopts a connected descriptor (an accepted connection).
  explicit TcpStream(int fd);
  ~TcpStream();
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;

  bool readExactly(uint8_t* memory, size_t length, Clock::time_point deadline);
  // What arrives first, at most `length` bytes; 0 when the peer closed, on a failure or at
  // the deadline.
  size_t readSome(uint8_t* memory, size_t length, Clock::time_point deadline);
  bool writeAll(const uint8_t* memory, size_t length, Clock::time_point deadline);
  void shutdown();
  // Hands the descriptor over; the stream is closed for its own use after this.
  int release();

 private:
  // Waits until the descriptor is ready for `events` or the deadline passes.
  bool waitFor(short events, Clock::time_point deadline);

  mutable std::mutex mutex_;  // the descriptor against `shutdown` and `release`
  int fd_ = -1;
  bool shut_ = false;
};
