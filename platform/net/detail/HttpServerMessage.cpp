/*
 * Turns request text into owned values and chooses the byte range and reason phrase for an answer.
 * parseHead cuts the request line first, hands the target to decodeComponent and parseForm, then
 * reads the fields line by line. parseMultipart relies on headerParameter twice: for the boundary
 * in the content type, then for the names inside each part. Malformed heads and multipart bodies
 * yield nullopt, while a malformed range falls back to the whole body. The small helpers work on
 * views into the caller's text, so that text must outlive their results.
 */
#include "platform/net/detail/HttpServerMessage.h"

#include <algorithm>
#include <cctype>

namespace net_detail {

namespace http_server_message {

// The result is a view into `s`, not a copy. A carriage return is stripped only at the end, which
// lets callers split on '\n' alone and still accept CRLF lines.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Rejects the empty string, blanks, control bytes, bytes from 127 up and the listed separators.
// parseHead uses it for the method and the field names, so "Host : x" fails on the blank before
// its colon.
bool isToken(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (c <= 32 || c >= 127 || std::string_view("()<>@,;:\\\"/[]?={}").find(static_cast<char>(c)) !=
                                   std::string_view::npos)
      return false;
  return true;
}

// Accepts both cases; -1 marks a character that is no hex digit, which decodeComponent tests
// before it combines two digits.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A decimal number of at most 18 digits (no sign, no blanks).
std::optional<uint64_t> rangeNumber(std::string_view text) {
  // Eighteen digits stay below 10^18, so the multiplication below cannot overflow 64 bits.
  if (text.empty() || text.size() > 18) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value;
}

}  // namespace http_server_message

namespace hsm = http_server_message;

// Walks the field from one ';' to the next, skipping whatever precedes the first. A parameter
// without '=' is found with an empty value, which differs from nullopt, and the first match wins
// when a name occurs twice.
std::optional<std::string> HttpServerMessage::headerParameter(std::string_view header, std::string_view name) {
  const size_t size = header.size();
  size_t i = header.find(';');
  while (i != std::string_view::npos && i < size) {
    ++i;  // past the ';'
    const size_t keyStart = i;
    while (i < size && header[i] != '=' && header[i] != ';') ++i;
    const std::string_view key = hsm::trim(header.substr(keyStart, i - keyStart));
    std::string value;
    if (i < size && header[i] == '=') {
      ++i;
      while (i < size && header[i] == ' ') ++i;
      if (i < size && header[i] == '"') {
        // Inside quotes a ';' belongs to the value and a backslash makes the next character
        // literal, so "a\"b;c" gives a"b;c. Text between the closing quote and the next ';' is
        // ignored.
        for (++i; i < size && header[i] != '"'; ++i) {
          if (header[i] == '\\' && i + 1 < size) ++i;
          value += header[i];
        }
        while (i < size && header[i] != ';') ++i;
      } else {
        const size_t valueStart = i;
        while (i < size && header[i] != ';') ++i;
        value = std::string(hsm::trim(header.substr(valueStart, i - valueStart)));
      }
    }
    if (HttpHeaders::namesEqual(key, name)) return value;
  }
  return std::nullopt;
}

// `range` is written only when the result is Partial; for the other two kinds the caller must not
// read it.
HttpServerMessage::RangeKind HttpServerMessage::parseRange(std::string_view field, uint64_t size,
                                                          ByteRange& range) {
  field = hsm::trim(field);
  if (!field.starts_with("bytes=")) return RangeKind::Whole;
  field = hsm::trim(field.substr(6));
  const size_t dash = field.find('-');
  if (dash == std::string_view::npos || field.find(',') != std::string_view::npos) return RangeKind::Whole;
  const std::string_view from = hsm::trim(field.substr(0, dash));
  const std::string_view to = hsm::trim(field.substr(dash + 1));
  if (from.empty()) {  // the last n bytes
    const auto count = hsm::rangeNumber(to);
    if (!count) return RangeKind::Whole;
    // Asking for the last 0 bytes, or for any tail of an empty body, selects nothing. Testing it
    // here also keeps `size - 1` below from wrapping around.
    if (*count == 0 || size == 0) return RangeKind::Unsatisfiable;
    // A tail longer than the body is cut to it: "-500" against 200 bytes gives 0 to 199, while
    // "-50" gives 150 to 199.
    range.first = size - std::min(*count, size);
    range.last = size - 1;
    return RangeKind::Partial;
  }
  const auto first = hsm::rangeNumber(from);
  // An open end such as "100-" becomes the largest number, which the min below brings down to the
  // last byte.
  const auto last = to.empty() ? std::optional<uint64_t>(UINT64_MAX) : hsm::rangeNumber(to);
  // Tested before the size, so a reversed range such as "9-5" counts as malformed even when 9 lies
  // past the end of the body.
  if (!first || !last || *last < *first) return RangeKind::Whole;
  if (*first >= size) return RangeKind::Unsatisfiable;
  range.first = *first;
  // With 100 bytes, "90-999" becomes 90 to 99. The size cannot be 0 here, since a first byte at or
  // past it has already returned.
  range.last = std::min(*last, size - 1);
  return RangeKind::Partial;
}

std::string HttpServerMessage::decodeComponent(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both digits must exist and be hex, otherwise the '%' is copied alone and the scan goes on
    // with the next character. For "%41" the digits 4 and 1 give 65, the letter A.
    if (c == '%' && i + 2 < text.size() && hsm::hexValue(text[i + 1]) >= 0 && hsm::hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hsm::hexValue(text[i + 1]) * 16 + hsm::hexValue(text[i + 2]));
      i += 2;
    } else {
      out += plusIsSpace && c == '+' ? ' ' : c;
    }
  }
  return out;
}

// Splits on '&' and '=' before decoding, so an escaped %26 or %3D stays inside its name or value.
// Order and duplicates are kept: "a=1&&b&a=2" gives a=1, b with an empty value, and a=2.
std::vector<std::pair<std::string, std::string>> HttpServerMessage::parseForm(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  while (!text.empty()) {
    const size_t amp = text.find('&');
    std::string_view item = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
    if (item.empty()) continue;
    const size_t eq = item.find('=');
    pairs.emplace_back(decodeComponent(item.substr(0, eq), true),
                       eq == std::string_view::npos ? std::string()
                                                    : decodeComponent(item.substr(eq + 1), true));
  }
  return pairs;
}

std::optional<HttpServerMessage::Head> HttpServerMessage::parseHead(std::string_view text) {
  Head head;
  size_t lineEnd = text.find('\n');
  std::string_view line = hsm::trim(text.substr(0, lineEnd));
  const size_t firstSpace = line.find(' ');
  const size_t lastSpace = line.rfind(' ');
  // The first and last blanks delimit the target, so two different ones are needed. Further blanks
  // end up inside the target, which is refused below.
  if (firstSpace == std::string_view::npos || lastSpace == firstSpace) return std::nullopt;
  head.method = std::string(line.substr(0, firstSpace));
  head.rawTarget = std::string(line.substr(firstSpace + 1, lastSpace - firstSpace - 1));
  // A request through a proxy names the whole address ("GET http://host/path"): its
  // authority is the request's host, whatever the Host field says (RFC 9112 3.2.2).
  std::string absoluteAuthority;
  for (std::string_view scheme : {"http://", "https://"}) {
    if (head.rawTarget.size() <= scheme.size() ||
        !std::equal(scheme.begin(), scheme.end(), head.rawTarget.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
      continue;
    const size_t end = head.rawTarget.find_first_of("/?#", scheme.size());
    // Without a path, query or fragment `end` is npos, and substr clamps the huge count to the end
    // of the text.
    absoluteAuthority = head.rawTarget.substr(scheme.size(), end - scheme.size());
    if (absoluteAuthority.empty()) return std::nullopt;
    std::string rest = end == std::string::npos ? std::string() : head.rawTarget.substr(end);
    if (rest.empty() || rest.front() != '/') rest = "/" + rest;
    head.rawTarget = std::move(rest);
    break;
  }
  const std::string_view version = line.substr(lastSpace + 1);
  if (!hsm::isToken(head.method) || head.rawTarget.empty() || head.rawTarget.front() != '/' ||
      head.rawTarget.find(' ') != std::string::npos)
    return std::nullopt;
  if (version == "HTTP/1.1")
    head.minorVersion = 1;
  else if (version == "HTTP/1.0")
    head.minorVersion = 0;
  else
    return std::nullopt;
  // The '?' is looked for in the raw target, so an escaped %3F remains part of the path. A '+' in
  // the path stays a plus, unlike in the query.
  const size_t question = head.rawTarget.find('?');
  head.path = decodeComponent(std::string_view(head.rawTarget).substr(0, question), false);
  if (question != std::string::npos)
    head.query = parseForm(std::string_view(head.rawTarget).substr(question + 1));

  // `lineEnd` still marks the end of the request line, so the first pass steps over it. The last
  // field may lack a line end: npos then takes the rest of the text and stops the loop.
  while (lineEnd != std::string_view::npos) {
    text.remove_prefix(lineEnd + 1);
    lineEnd = text.find('\n');
    std::string_view field = text.substr(0, lineEnd);
    if (!field.empty() && field.back() == '\r') field.remove_suffix(1);
    if (field.empty()) continue;
    // A line starting with a blank would continue the previous field; the whole head is refused
    // rather than joining the two.
    if (field.front() == ' ' || field.front() == '\t') return std::nullopt;  // folded lines
    const size_t colon = field.find(':');
    if (colon == std::string_view::npos || !hsm::isToken(field.substr(0, colon))) return std::nullopt;
    head.headers.add(field.substr(0, colon), hsm::trim(field.substr(colon + 1)));
  }
  // Set after the loop, so that a Host field read there cannot come later than the authority from
  // the request line.
  if (!absoluteAuthority.empty()) head.headers.set("Host", absoluteAuthority);
  return head;
}

std::optional<std::vector<HttpServer::Part>> HttpServerMessage::parseMultipart(
    std::string_view contentType, std::string_view body) {
  const auto boundary = headerParameter(contentType, "boundary");
  if (!boundary || boundary->empty()) return std::nullopt;
  const std::string delimiter = "--" + *boundary;
  // Text before the first delimiter is skipped. On each pass of the loop `at` stands on the first
  // dash of a delimiter.
  size_t at = body.find(delimiter);
  if (at == std::string_view::npos) return std::nullopt;
  std::vector<HttpServer::Part> parts;
  for (;;) {
    at += delimiter.size();
    if (body.substr(at, 2) == "--") return parts;  // the closing delimiter
    const size_t headStart = body.find('\n', at);
    if (headStart == std::string_view::npos) return std::nullopt;
    const size_t headEnd = body.find("\r\n\r\n", headStart + 1);
    if (headEnd == std::string_view::npos) return std::nullopt;
    // The CRLF before a delimiter belongs to the delimiter, not to the content. For "--b\r\nX:
    // y\r\n\r\nhi\r\n--b--", headEnd is 9 and next is 15, so the content is the 15 - 9 - 4 = 2
    // bytes "hi".
    const size_t next = body.find("\r\n" + delimiter, headEnd + 4);
    if (next == std::string_view::npos) return std::nullopt;
    HttpServer::Part part;
    std::string_view headers = body.substr(headStart + 1, headEnd - headStart - 1);
    while (!headers.empty()) {
      const size_t end = headers.find("\r\n");
      std::string_view field = headers.substr(0, end);
      headers = end == std::string_view::npos ? std::string_view{} : headers.substr(end + 2);
      const size_t colon = field.find(':');
      // A line without a colon is passed over instead of failing the body, and fields other than
      // the two below are ignored.
      if (colon == std::string_view::npos) continue;
      const std::string_view name = field.substr(0, colon);
      const std::string_view value = hsm::trim(field.substr(colon + 1));
      if (HttpHeaders::namesEqual(name, "Content-Disposition")) {
        part.name = headerParameter(value, "name").value_or("");
        part.fileName = headerParameter(value, "filename").value_or("");
      } else if (HttpHeaders::namesEqual(name, "Content-Type")) {
        part.contentType = std::string(value);
      }
    }
    part.content = std::string(body.substr(headEnd + 4, next - headEnd - 4));
    parts.push_back(std::move(part));
    // Steps over the CRLF to the dashes, the position the top of the loop expects.
    at = next + 2;
  }
}

const char* HttpServerMessage::reasonPhrase(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    // An unlisted status gets a phrase by its class: 307 is "Redirect", 429 "Client Error", 502
    // "Server Error".
    default: return status < 300 ? "OK" : status < 400 ? "Redirect" : status < 500 ? "Client Error" : "Server Error";
  }
}

}  // namespace net_detail
