#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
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

  using Clock = std::chrono::steady_clock;

  // How far a request body has been read: by its length, or chunk by chunk. A body
  // that goes to the handler piece by piece stops where the bytes that had come ran
  // out (paused): the server's front holds the connection, without a thread, until
  // more arrive (or its deadlines pass), and a worker then resumes it.
  struct Body {
    enum class Stage { Data, ChunkSize, ChunkEnd, Trailer };
    HttpServer::Request request;  // of a paused body
    bool keepAlive = false;
    bool chunked = false;
    Stage stage = Stage::Data;
    uint64_t remaining = 0;  // of the body, or of the chunk being read
    uint64_t admitted = 0;   // against `cap`
    uint64_t cap = 0;
    size_t trailerBytes = 0;
    Clock::time_point deadline;  // of the whole body
  };

  // What the connection does after serving.
  enum class Outcome {
    Closed,    // done: the server closes it
    NextHead,  // stays open for a next request whose head has not arrived whole (buffered(), served())
    Paused,    // inside a streamed body, waiting for its next bytes (takePaused())
  };

  HttpServerConnection(int socket, std::string remoteAddress, const HttpServer::Limits& limits,
                       SharedBodyBudget& budget, HttpServerHandler& handler, std::string buffered,
                       int served);

  Outcome serve();
  // Goes on with a paused body once more of it has come, then serves as serve() does.
  Outcome resume(std::unique_ptr<Body> body);
  // A paused body that did not come whole (its deadline passed): the handler hears of
  // it, the client gets `status`.
  void failPaused(std::unique_ptr<Body> body, int status);
  // Answers a refused request and closes the connection gracefully.
  void refuse(int status);

  std::string& buffered() { return buffer_; }
  int served() const { return served_; }
  std::unique_ptr<Body> takePaused() { return std::move(paused_); }

 private:
  enum class Read { Data, Closed, TimedOut, WouldBlock };
  // handle()'s answer for a request whose streamed body paused.
  static constexpr int kPaused = -1;
  // Takes the next piece of a body; 0 goes on, an HTTP status stops the body.
  using Consumer = std::function<int(std::string_view)>;
  // Lets `size` more bytes of a body in (caps, budget); 0, or the refusing status.
  using Admission = std::function<int(uint64_t size)>;

  // Reads more bytes into buffer_; waits at most the idle time and never past `deadline`.
  Read fill(Clock::time_point deadline);
  // Reads what has already arrived into buffer_, without waiting; `got` bytes.
  Read readNow(size_t& got);
  bool sendAll(std::string_view bytes);
  // Takes the head's request through the handler: its body, then its answer.
  // A status in place of the answer when the request was refused.
  int handle(HttpServer::Request& request, HttpServer::Response& response);
  // A status in place of a body that could not be read, or 0 when it was read;
  // into the request's body, or to the handler when `streamed`.
  int readBody(HttpServer::Request& request, bool streamed);
  // A streamed body: set up in paused_ and read as far as its bytes have come;
  // kPaused when more are to come, else as readBody.
  int startStreamed(const HttpServer::Request& request);
  int continueStreamed(HttpServer::Request& request, HttpServer::Response& response);
  // Reads paused_'s body from the socket while bytes are there; 0 with `done` when it
  // is whole, 0 without when the bytes ran out for now, or the refusing status.
  int pumpStreamed(bool& done);
  // Where the body begins: its length (admitted), or its first chunk; 0, or the refusing status.
  int beginBody(const HttpServer::Request& request, Body& body, const Admission& admit);
  // Takes as much of `body` from buffer_ as is there: 0 with `done` when it is whole,
  // 0 without when more bytes are needed, or the refusing status.
  int stepBody(Body& body, const Admission& admit, const Consumer& consume, bool& done);
  Admission streamedAdmission();
  // A whole line in buffer_ (taken, without its end): false when it has not come
  // yet (status 0) or is longer than `maxLength` (status 400).
  bool lineIn(std::string& line, size_t maxLength, int& status);
  // After a request was handled: its refusal, its pause or its answer; nothing when
  // the connection goes on to its next request.
  std::optional<Outcome> conclude(int handled, HttpServer::Request& request,
                                  const HttpServer::Response& response, bool keepAlive);
  bool reserve(size_t& reserved, size_t more);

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
  std::unique_ptr<Body> paused_;
};

}  // namespace net_detail
