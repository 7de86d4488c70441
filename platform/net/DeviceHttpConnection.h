#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/net/HttpServer.h"

class DispatchQueue;

// One accepted connection of a DeviceHttpServer; the owner's subclass routes its
// requests. Every call comes on the server's connection queue, one request at a
// time for the connection: the head (prepareForRequest), the body in pieces
// (processBodyData), then responseForRequest; or connectionDidDie when the body
// broke off. Calls for other connections may come between them (two uploads
// arrive side by side). The connection is destroyed on that queue as well.
class DeviceHttpConnection {
 public:
  struct Config {
    std::string documentRoot;
    std::shared_ptr<DispatchQueue> queue;  // the server's connection queue
  };

  explicit DeviceHttpConnection(Config config);
  virtual ~DeviceHttpConnection();
  DeviceHttpConnection(const DeviceHttpConnection&) = delete;
  DeviceHttpConnection& operator=(const DeviceHttpConnection&) = delete;

  // GET, HEAD and POST on every path; other methods are answered 405.
  virtual bool supportsMethod(const std::string& method, const std::string& target) const;
  // A request's head, before its body. 0 goes on; an HTTP status refuses the
  // request before its body is read.
  virtual int prepareForRequest(const HttpServer::Request& request);
  // The next piece of the body (nothing more than one read is ever held). 0 goes
  // on; an HTTP status refuses the rest. Bodies are dropped unless a subclass
  // takes them.
  virtual int processBodyData(std::string_view bytes);
  // The answer, once the whole body has been read. GET and HEAD get the document
  // below the root (documentResponse); anything else is not found.
  virtual HttpServer::Response responseForRequest(const HttpServer::Request& request);
  // The body of `request` broke off: the client closed the connection or stalled,
  // or the body broke a cap or the format. No answer follows.
  virtual void connectionDidDie(const HttpServer::Request& request);

  // The file of the request target's path below the document root ("/" gives
  // "index.html"), or not found (see DocumentRoot).
  HttpServer::Response documentResponse(const HttpServer::Request& request) const;
  // Bytes of a given type.
  static HttpServer::Response dataResponse(std::string bytes, std::string contentType);
  // A file with the type of its extension; as an attachment named by its last
  // path component (percent-escaped UTF-8) when asked.
  static HttpServer::Response fileResponse(const std::string& path, bool asAttachment = false);
  static HttpServer::Response notFoundResponse();

  const Config& config() const { return config_; }

 private:
  Config config_;
};
