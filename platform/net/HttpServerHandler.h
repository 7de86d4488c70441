#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "platform/net/HttpServer.h"

// Takes the requests of one accepted connection of an HttpServer, one after
// another (see HttpServer::setHandlerFactory). The calls for one connection never
// overlap, but may come on different threads of the server. The server reads the head, asks
// the handler whether it accepts it, reads the body (into the request, or piece
// by piece into bodyData), has it answered by respond and sends the answer.
class HttpServerHandler {
 public:
  virtual ~HttpServerHandler() = default;

  // The head of a request has arrived. 0 goes on; an HTTP status refuses the
  // request with that status before a byte of its body is read.
  virtual int acceptHead(const HttpServer::Request& head) = 0;
  // True when the body of this request goes to bodyData as it arrives (nothing of
  // it is held in memory; the caps on bodies in memory do not apply, the cap on
  // streamed bodies does); false when it is read into Request::body first.
  virtual bool streamsBody(const HttpServer::Request& head) = 0;
  // The most bytes the body of this request may have, below the server's own caps:
  // a longer body is refused with 413 as it arrives (on its declared length, or as
  // its chunks come), before more of it is read.
  virtual uint64_t maxBodyBytes(const HttpServer::Request&) { return std::numeric_limits<uint64_t>::max(); }
  // The next piece of a streamed body. 0 goes on; an HTTP status refuses the rest.
  virtual int bodyData(std::string_view bytes) = 0;
  // The body of `request` did not arrive whole: the client closed the connection
  // or was too slow, the body broke a cap or bodyData refused it. No answer follows.
  virtual void bodyFailed(const HttpServer::Request& request) = 0;
  // May put a body of its own into the answer that refuses a request (its status
  // set, its body the reason phrase); the status stays.
  virtual void describeRefusal(HttpServer::Response&) {}
  // The answer to a request whose body was read whole.
  virtual void respond(const HttpServer::Request& request, HttpServer::Response& response) = 0;
  // Runs the reading of one body and its respond() call (not the sending of the
  // answer). The default runs it on the connection's thread at once; a handler
  // may run it on a queue of its own, so that requests are taken one at a time.
  virtual void runRequest(const std::function<void()>& work) { work(); }
};
