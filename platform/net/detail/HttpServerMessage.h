#pragma once

#include <cstdint>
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

  // The value of parameter `name` in a field such as `form-data; name="a"; filename="b"`
  // (quoted values unquoted); nothing when the field has no such parameter.
  static std::optional<std::string> headerParameter(std::string_view field, std::string_view name);

  // A "Range" field against a body of `size` bytes. Only a single "bytes=" range
  // is honoured: "a-b", "a-" or the last n bytes "-n"; a malformed or multiple
  // range gives the whole body, as if none had been asked for.
  enum class RangeKind { Whole, Partial, Unsatisfiable };
  struct ByteRange {
    uint64_t first = 0;
    uint64_t last = 0;  // inclusive
  };
  static RangeKind parseRange(std::string_view field, uint64_t size, ByteRange& range);

  static const char* reasonPhrase(int status);
};

}  // namespace net_detail
