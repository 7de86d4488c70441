#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/HttpServer.h"

namespace net_detail {

// The texts of the device server's requests: the head, query and form
// components, multipart bodies. Pure functions over bytes already read.
class HttpServerMessage {
 public:
  struct Head {
    std::string method;
    std::string rawTarget;
    std::string path;  // decoded
    std::vector<std::pair<std::string, std::string>> query;
    int minorVersion = 1;  // HTTP/1.x
    HttpHeaders headers;
  };

  // Reads the request line and header fields (the text before the blank line,
  // CRLF or LF line ends). Nothing when it is not a request head.
  static std::optional<Head> parseHead(std::string_view text);

  // "a=1&b=x+y" into decoded pairs ("+" is a space).
  static std::vector<std::pair<std::string, std::string>> parseForm(std::string_view text);

  // Decodes %XX escapes; a malformed escape stays as it is. Bytes need not be UTF-8.
  static std::string decodeComponent(std::string_view text, bool plusIsSpace);

  // The parts of a multipart/form-data body; nothing when the type names no
  // boundary or the body does not follow it.
  static std::optional<std::vector<HttpServer::Part>> parseMultipart(std::string_view contentType,
                                                                    std::string_view body);

  static const char* reasonPhrase(int status);
};

}  // namespace net_detail
