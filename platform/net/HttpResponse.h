#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/HttpHeaders.h"
#include "platform/net/NetError.h"

// What came back: the final answer after redirects, or the transport's
// failure. `statusCode` is 0 when no answer arrived.
struct HttpResponse {
  std::string url;  // the address of the final answer
  int statusCode = 0;
  // The reason phrase of the status line ("Not Found"); the usual phrase of
  // the code when the line has none (HTTP/2).
  std::string statusMessage;
  HttpHeaders headers;
  std::vector<uint8_t> body;
  int errorCode = NetError::kNone;
  std::string errorMessage;
  int redirectCount = 0;

  bool failed() const { return errorCode != NetError::kNone; }
  // The failure as the screens tell failures apart: the transport's, or, for an
  // answer that is not 2xx, the server's.
  NetError::Kind errorKind() const {
    if (failed()) return NetError::kindOf(errorCode);
    return succeeded() ? NetError::Kind::None : NetError::Kind::Server;
  }
  // The transport succeeded and the status is 2xx.
  bool succeeded() const { return !failed() && statusCode >= 200 && statusCode < 300; }
  std::string bodyText() const { return std::string(body.begin(), body.end()); }

  // The media type of Content-Type, lower case, without parameters ("text/html").
  std::string mimeType() const;
  // The charset parameter of Content-Type, lower case, or "".
  std::string textEncodingName() const;
  // Content-Length, or -1 when not announced.
  int64_t expectedContentLength() const;
};
