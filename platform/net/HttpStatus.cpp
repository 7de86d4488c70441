/*
 * Maps status codes to their reason phrases through a fixed table built at compile time and
 * searched from the front. It keeps no changing state, so calls from several threads need no lock.
 */
#include "platform/net/HttpStatus.h"

#include <algorithm>
#include <array>
#include <utility>

namespace HttpStatus {

std::string reasonPhrase(int code) {
  // The array size must equal the number of rows. A larger size would compile but leave rows of
  // code 0 with a null phrase, and looking up 0 would then build a string from null.
  static constexpr std::array<std::pair<int, const char*>, 40> kPhrases{{
      {100, "Continue"},
      {101, "Switching Protocols"},
      {200, "OK"},
      {201, "Created"},
      {202, "Accepted"},
      {203, "Non-Authoritative Information"},
      {204, "No Content"},
      {205, "Reset Content"},
      {206, "Partial Content"},
      {300, "Multiple Choices"},
      {301, "Moved Permanently"},
      {302, "Found"},
      {303, "See Other"},
      {304, "Not Modified"},
      {307, "Temporary Redirect"},
      {308, "Permanent Redirect"},
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {402, "Payment Required"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {405, "Method Not Allowed"},
      {406, "Not Acceptable"},
      {407, "Proxy Authentication Required"},
      {408, "Request Timeout"},
      {409, "Conflict"},
      {410, "Gone"},
      {411, "Length Required"},
      {412, "Precondition Failed"},
      {413, "Content Too Large"},
      {414, "URI Too Long"},
      {415, "Unsupported Media Type"},
      {416, "Range Not Satisfiable"},
      {429, "Too Many Requests"},
      {500, "Internal Server Error"},
      {501, "Not Implemented"},
      {502, "Bad Gateway"},
      {503, "Service Unavailable"},
      {504, "Gateway Timeout"},
      {505, "HTTP Version Not Supported"},
  }};
  auto found = std::find_if(kPhrases.begin(), kPhrases.end(),
                            [code](const auto& entry) { return entry.first == code; });
  // A code without a row, such as 299, reaches end() and gives an empty string, so callers can
  // tell it from a known one.
  return found == kPhrases.end() ? std::string() : found->second;
}

}  // namespace HttpStatus
