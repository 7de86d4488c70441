#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/net/HttpServer.h"

class HttpServerHandler;

namespace net_detail {

// The bytes that the bodies of all connections of one server may hold together.
struct SharedBodyBudget {
  std::atomic<size_t> used{0};
  size_t limit = 0;
};

// Serves the requests of one connection whose next request head has arrived
// whole (in `buffered`, with whatever followed it), one after another while
// the next head is already there. Bodies and answers have deadlines, so a slow
// client holds only its own connection. The server's front waits for heads.
class HttpServerConnection {
 public:
  // The most bytes a request head may take.
  static constexpr size_t kMaxHeadBytes = 64 * 1024;
  // The requests one connection may make.
  static constexpr int kMaxRequests = 100;

  // Whether `bytes` begin with a whole request head.
  static bool holdsHead(std::string_view bytes);

  HttpServerConnection(int socket, std::string remoteAddress, const HttpServer::Limits& limits,
                       SharedBodyBudget& budget, HttpServerHandler& handler, std::string buffered,
                       int served);

  // True when the connection stays open for a next request whose head has not
  // arrived whole yet (see buffered() and served()); false when it is done.
  bool serve();
  // Answers a refused request and closes the connection gracefully.
  void refuse(int status);

  std::string& buffered() { return buffer_; }
  int served() const { return served_; }

 private:
  using Clock = std::chrono::steady_clock;
  enum class Read { Data, Closed, TimedOut };
  // Takes the next piece of a body; 0 goes on, an HTTP status stops the body.
  using Consumer = std::function<int(std::string_view)>;
  // Lets `size` more bytes of a body in (caps, budget); 0, or the refusing status.
  using Admission = std::function<int(uint64_t size)>;

  // Reads more bytes into buffer_; waits at most the idle time and never past `deadline`.
  Read fill(Clock::time_point deadline);
  bool sendAll(std::string_view bytes);
  // Takes the head's request through the handler: its body, then its answer.
  // A status in place of the answer when the request was refused.
  int handle(HttpServer::Request& request, HttpServer::Response& response);
  // A status in place of a body that could not be read, or 0 when it was read;
  // into the request's body, or to the handler when `streamed`.
  int readBody(HttpServer::Request& request, bool streamed);
  int readChunkedBody(const Admission& admit, const Consumer& consume, uint64_t cap,
                      Clock::time_point deadline);
  bool reserve(size_t& reserved, size_t more);
  // `size` bytes, handed to `consume` as they arrive; 408 on a time-out or close.
  int take(size_t size, const Consumer& consume, Clock::time_point deadline);
  bool takeLine(std::string& line, size_t maxLength, Clock::time_point deadline);

  bool respond(const HttpServer::Request& request, const HttpServer::Response& response,
               bool keepAlive);
  void lingeringClose();

  Clock::duration seconds(double value) const;

  int socket_;
  std::string remoteAddress_;
  const HttpServer::Limits& limits_;
  SharedBodyBudget& budget_;
  HttpServerHandler& handler_;
  std::string buffer_;
  int served_;
};

}  // namespace net_detail
