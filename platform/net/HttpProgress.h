#pragma once

#include <cstdint>
#include <functional>

// Bytes moved so far by one transfer; an expected count is -1 when unknown.
// For a resumed download the received count includes the bytes already on disk.
struct HttpProgress {
  int64_t bytesSent = 0;
  int64_t bytesExpectedToSend = -1;
  int64_t bytesReceived = 0;
  int64_t bytesExpectedToReceive = -1;

  // Received share from 0 to 1, or 0 while the total is unknown.
  double fractionReceived() const {
    return bytesExpectedToReceive > 0 ? double(bytesReceived) / double(bytesExpectedToReceive)
                                      : 0.0;
  }
  double fractionSent() const {
    return bytesExpectedToSend > 0 ? double(bytesSent) / double(bytesExpectedToSend) : 0.0;
  }
};

using HttpProgressHandler = std::function<void(const HttpProgress&)>;
