#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/net/HttpServer.h"

namespace net_detail {

// The bytes that the bodies of all connections of one server may hold together.
struct SharedBodyBudget {
  std::atomic<size_t> used{0};
  size_t limit = 0;
};

// Serves the requests of one accepted connection, one after another, until
// the client closes it, it stays idle too long, or a request is refused. Every
// read has a deadline, so a slow client holds only its own connection.
class HttpServerConnection {
 public:
  // Answers a request; false when no route takes it.
  using Dispatcher = std::function<bool(const HttpServer::Request&, HttpServer::Response&)>;

  HttpServerConnection(int socket, std::string remoteAddress, const HttpServer::Limits& limits,
                       SharedBodyBudget& budget, const Dispatcher& dispatch);

  void serve();

 private:
  using Clock = std::chrono::steady_clock;
  enum class Read { Data, Closed, TimedOut };

  // Reads more bytes into buffer_; waits at most the idle time and never past `deadline`.
  Read fill(Clock::time_point deadline);
  bool sendAll(std::string_view bytes);
  // A status in place of a body that could not be read, or 0 when it was read.
  int readBody(const HttpServer::Request& request, std::string& body);
  int readChunkedBody(std::string& body, size_t& reserved, Clock::time_point deadline);
  bool reserve(size_t& reserved, size_t more);
  // Up to `size` bytes of the buffer, reading more as needed; false on a time-out or close.
  bool take(size_t size, std::string& into, Clock::time_point deadline);
  bool takeLine(std::string& line, size_t maxLength, Clock::time_point deadline);

  bool respond(const HttpServer::Request& request, const HttpServer::Response& response,
               bool keepAlive);
  // Answers a refused request and closes the connection gracefully.
  void refuse(int status);
  void lingeringClose();

  Clock::duration seconds(double value) const;

  int socket_;
  std::string remoteAddress_;
  const HttpServer::Limits& limits_;
  SharedBodyBudget& budget_;
  const Dispatcher& dispatch_;
  std::string buffer_;
};

}  // namespace net_detail
