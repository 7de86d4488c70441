#pragma once

#include <cstddef>
#include <string>

struct HttpResponse;

// Receives the body of the final answer as it arrives: into memory for
// ordinary requests, into a file for downloads.
class HttpBodySink {
 public:
  // Returned by `begin` to end the exchange without its body and without an error.
  static constexpr int kDiscardBody = 1;

  virtual ~HttpBodySink() = default;
  // The head of the final answer (status and headers, no body yet). Returns
  // NetError::kNone to take the body, kDiscardBody, or a NetError code that
  // fails the request.
  virtual int begin(const HttpResponse& head) = 0;
  // One block of the body; NetError::kNone to go on, or a code that fails the request.
  virtual int write(const char* data, size_t size) = 0;
  // The client follows a redirect to `location`; the redirecting answer's body
  // never reaches the sink.
  virtual void redirected(const std::string& location) { (void)location; }
};
