#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpHeaders.h"

// A small HTTP server for the servers the device itself runs. Routes match
// the whole path against a regular expression; handlers run on the server's
// worker threads. Multipart bodies arrive split into their parts.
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
    std::string path;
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

    void setText(std::string text, std::string type = "text/plain; charset=utf-8");
    void setFile(std::string path, std::string type);
  };

  using Handler = std::function<void(const Request&, Response&)>;

  // Request bodies are held in memory: larger ones are refused with 413.
  static constexpr size_t kDefaultMaxBodyBytes = 256u * 1024 * 1024;

  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Routes; add them before start().
  void get(const std::string& pathPattern, Handler handler);
  void post(const std::string& pathPattern, Handler handler);

  // Before start(), like the routes.
  void setMaxBodyBytes(size_t bytes);

  // Binds `address` and `port` (0 picks a free port) and serves on a
  // background thread. False when the address cannot be bound.
  bool start(const std::string& address, int port);
  // Stops serving and waits for the background thread.
  void stop();
  bool isRunning() const;
  int port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
