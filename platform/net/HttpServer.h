#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpHeaders.h"

class HttpServerHandler;

// A small HTTP/1.1 server for the servers the device itself runs. Routes match
// the whole decoded path against a regular expression; handlers run on the
// thread of their connection. Multipart bodies arrive split into their parts,
// urlencoded forms among the query values. A path with a ".." segment is answered
// 404, one with a NUL 400, before any handler runs. One front thread accepts and
// holds every connection while it waits for a request head (no thread per
// connection); a connection whose head came whole is served by one of a bounded set
// of worker threads (body, handler, answer), waiting in line while all are busy, and
// then handed back. Every connection has time-outs for
// the request head, pauses and the body, so slow clients hold only their own
// connections; past the connection limits new ones are answered 503 at once.
// Answers of status 200 honour a single "Range" (206 with Content-Range, 416
// beyond the end); HEAD answers carry the length and no body.
class HttpServer {
 public:
  struct Part {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string content;
  };

  struct Request {
    std::string method;
    std::string target;  // the request target as sent: path and query, not decoded
    std::string path;    // decoded
    std::vector<std::pair<std::string, std::string>> query;  // decoded
    HttpHeaders headers;
    std::string body;
    std::vector<Part> parts;  // multipart/form-data only
    std::string remoteAddress;

    // The first query (or urlencoded form) value of `name`, or "".
    std::string param(const std::string& name) const;
    const Part* part(const std::string& name) const;
  };

  struct Response {
    int status = 200;
    HttpHeaders headers;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    // When set, the file's bytes are streamed as the body instead of `body`.
    std::string filePath;
    // Whether a 200 answer to a GET or HEAD honours the request's "Range".
    bool ranged = true;

    void setText(std::string text, std::string type = "text/plain; charset=utf-8");
    void setFile(std::string path, std::string type);
  };

  using Handler = std::function<void(const Request&, Response&)>;

  // Request bodies are held in memory: larger ones are refused with 413 (as soon as
  // their declared length is seen, or as their chunks arrive), and while the bodies
  // being read hold the budget in all, further ones are answered 503.
  static constexpr size_t kDefaultMaxBodyBytes = 256u * 1024 * 1024;
  static constexpr size_t kDefaultMaxBodyBytesInFlight = 256u * 1024 * 1024;

  struct Limits {
    double headSeconds = 10;   // the request line and header fields, from their first byte
    double idleSeconds = 5;    // the longest pause within a request, and between requests
    double bodySeconds = 120;  // the whole body
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    size_t maxBodyBytesInFlight = kDefaultMaxBodyBytesInFlight;
    size_t maxConnections = 4096;      // open, waiting or served
    size_t maxBusyConnections = 1024;  // served at once or in line for a worker
    size_t maxWorkerThreads = 32;      // lasting threads that serve requests (body, handler, answer)
    // How long a request may wait in line for a worker before it gets a thread of its own
    // (the workers are held by large bodies or slow answers), and how many such threads
    // there are at once at most: past them a request waits for the next thread that comes
    // free, so a burst of connections holds at most the two bounds' sum of threads.
    double lineWaitSeconds = 0.05;
    size_t maxExtraWorkerThreads = 32;
    // Whether the front takes a small body announced by its length (at most 1 MiB, within
    // the body budget) before a worker serves the request, so a slow sender holds no
    // thread. A server whose handlers take bodies as they come (streamsBody) sets false.
    bool frontTakesSmallBodies = true;
    // Bodies that a handler takes piece by piece (HttpServerHandler::streamsBody).
    uint64_t maxStreamedBodyBytes = 16ull << 30;
  };

  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Routes; add them before start().
  void get(const std::string& pathPattern, Handler handler);
  void post(const std::string& pathPattern, Handler handler);
  // In place of the routes: every accepted connection takes a handler of its own
  // from the factory (on the thread that serves its first request) and drops it
  // when it ends (on any of the server's threads).
  using HandlerFactory = std::function<std::unique_ptr<HttpServerHandler>()>;
  void setHandlerFactory(HandlerFactory factory);

  // Before start(), like the routes.
  void setMaxBodyBytes(size_t bytes);
  void setLimits(const Limits& limits);
  const Limits& limits() const;

  // Binds `address` and `port` (0 picks a free port) and serves on background
  // threads. False when the address cannot be bound.
  bool start(const std::string& address, int port);
  // Stops serving and waits for the background thread.
  void stop();
  bool isRunning() const;
  int port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
