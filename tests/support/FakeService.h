#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

// A loopback HTTP service for tests: listens on 127.0.0.1 on a free port,
// answers each path with a canned answer and records every request it
// receives. Answers may be delayed, stalled, trickled in chunks, cut off, or
// ranged. Safe to use from any thread; stops in its destructor (stalled
// answers are released then). It closes the client's idle connections before it
// stops, so that no kept-alive connection holds the server up.
class FakeService {
 public:
  struct Part {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string content;
  };

  struct Request {
    std::string method;
    std::string path;
    std::string target;  // the request target as sent, query undecoded
    std::vector<std::pair<std::string, std::string>> query;  // decoded
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    std::vector<Part> parts;
    int remotePort = 0;  // the client's end: the same for requests on one connection

    std::string header(const std::string& name) const;  // "" when absent
    bool hasHeader(const std::string& name) const;
    std::string queryValue(const std::string& name) const;
    // A field of an urlencoded body or a text part of a multipart body.
    std::string formValue(const std::string& name) const;
    std::string cookie(const std::string& name) const;  // from the Cookie field
  };

  struct Answer {
    int status = 200;
    std::string body{};
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers{};
    double delaySeconds = 0;       // before the head is sent
    bool stall = false;            // never answers (until the service stops)
    size_t chunkSize = 0;          // > 0: the body goes out in chunks of this size ...
    double chunkDelaySeconds = 0;  // ... with this pause before each chunk
    size_t cutAfterBytes = 0;      // > 0: the connection drops after this many body bytes
    bool honourRange = false;      // answer "Range: bytes=N-" with 206 and Content-Range
    // With chunks: runs on the server's thread before each chunk after the first,
    // given its offset (a test may hold the rest of the body back there).
    std::function<void(size_t offset)> beforeChunk{};
  };

  using Handler = std::function<Answer(const Request&)>;

  // Counts an answer as held back on purpose while it lives: a handler that waits on
  // a test's gate makes one (the service's own delays, stalls and pauses between
  // chunks count themselves).
  class HeldBack {
   public:
    HeldBack();
    ~HeldBack();
    HeldBack(const HeldBack&) = delete;
    HeldBack& operator=(const HeldBack&) = delete;
  };
  // The answers of every service of the process held back on purpose at this
  // moment. A test that waits for the client's background work to end waits for
  // no such answer: it is out on purpose.
  static int answersHeldBack();

  enum class Transport { Plain, TlsSelfSigned };

  // TlsSelfSigned serves https with a certificate for 127.0.0.1 that no
  // authority signed: clients that verify must refuse it.
  explicit FakeService(Transport transport = Transport::Plain);
  ~FakeService();
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" (https for a TLS service)
  std::string baseUrl() const;
  std::string url(const std::string& path) const { return baseUrl() + path; }

  // Canned answers by exact path (any method); unknown paths answer 404.
  void on(const std::string& path, Answer answer);
  void on(const std::string& path, Handler handler);
  void onJson(const std::string& path, const Json& json, int status = 200);
  // A JSON answer, sent after `delaySeconds`.
  static Answer jsonAnswer(const Json& json, double delaySeconds = 0);
  void onText(const std::string& path, std::string text, int status = 200);
  void onRedirect(const std::string& path, std::string location, int status = 302);

  std::vector<Request> requests() const;
  std::vector<Request> requestsTo(const std::string& path) const;
  // The last request to `path`; fails the test when there was none.
  Request lastRequest(const std::string& path) const;
  size_t requestCount(const std::string& path) const;
  void clearRequests();

 private:
  struct Impl;
  // The handler on `path` now (the last one put there); the caller holds mutex_.
  Handler routeFor(const std::string& path) const;
  // The handler's answer to the request, 404 without one.
  static Answer answerWith(const Handler& handler, const Request& request);
  // Waits (real time) unless the service is stopping; false when it is.
  bool pause(double seconds) const;

  std::unique_ptr<Impl> impl_;
  Transport transport_;
  int port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable stopping_;
  bool stopped_ = false;
  std::vector<std::pair<std::string, Handler>> routes_;
  std::vector<Request> requests_;
};
