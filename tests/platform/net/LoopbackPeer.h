#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Helpers of the server tests: a client connection on loopback that writes
// bytes exactly as given, and the process's peak memory.
namespace loopback_peer {

class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }
  bool send(std::string_view bytes);
  // Waits up to `seconds` for the server to write; true when it did (or closed).
  bool answered(double seconds);
  // The status of the answer, waiting up to `seconds`; 0 when none came.
  int status(double seconds = 10);
  // The whole answer up to the server's close, waiting up to `seconds` between reads.
  std::string readAll(double seconds = 10);
  // Closes at once.
  void close();
  int fd() const { return fd_; }

 private:
  int fd_;
  bool connected_ = false;
};

// The status of the answer to `request`, sent on a connection of its own.
int rawStatus(int port, const std::string& request);

// The threads of this process now.
int processThreads();

// The most memory the process held since the last reset, in bytes; 0 when unknown.
size_t peakResidentBytes();
// Resets the peak to the present size; false when the system does not allow it.
bool resetPeakResident();

}  // namespace loopback_peer
