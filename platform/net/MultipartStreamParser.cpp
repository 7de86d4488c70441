#include "platform/net/MultipartStreamParser.h"

#include <utility>

#include "platform/net/detail/HttpServerMessage.h"

namespace multipart_stream_parser {

// Blanks a sender may put between a delimiter and its line end.
constexpr size_t kMaxPaddingBytes = 256;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace multipart_stream_parser

namespace msp = multipart_stream_parser;

std::optional<std::string> MultipartStreamParser::boundaryFromContentType(std::string_view contentType) {
  const size_t semicolon = contentType.find(';');
  if (semicolon == std::string_view::npos || semicolon + 1 == contentType.size()) return std::nullopt;
  if (contentType.substr(0, semicolon) != "multipart/form-data") return std::nullopt;
  std::string_view rest = contentType.substr(semicolon + 1);
  while (!rest.empty()) {
    const size_t next = rest.find(';');
    std::string_view parameter = rest.substr(0, next);
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    if (parameter.empty()) continue;
    parameter.remove_prefix(1);  // the blank after the ";"
    const size_t equals = parameter.find('=');
    if (equals == std::string_view::npos || parameter.substr(0, equals) != "boundary") continue;
    const std::string_view boundary = parameter.substr(equals + 1);
    if (boundary.empty() || boundary.size() > kMaxBoundaryLength ||
        boundary.find_first_of("\r\n") != std::string_view::npos)
      return std::nullopt;
    return std::string(boundary);
  }
  return std::nullopt;
}

MultipartStreamParser::MultipartStreamParser(std::string boundary, Delegate& delegate)
    : delimiter_("\r\n--" + boundary), delegate_(delegate) {
  // The first delimiter may open the body without a line break before it.
  buffer_ = "\r\n";
}

bool MultipartStreamParser::append(std::string_view bytes) {
  if (state_ == State::Failed) return false;
  if (state_ == State::Done) return true;
  buffer_.append(bytes);
  while (step()) {
  }
  return state_ != State::Failed;
}

bool MultipartStreamParser::step() {
  switch (state_) {
    case State::Preamble:
    case State::Content:
      return scanForDelimiter();
    case State::AfterDelimiter:
      return afterDelimiter();
    case State::Headers:
      return headerLine();
    case State::Done:
    case State::Failed:
      return false;
  }
  return false;
}

bool MultipartStreamParser::scanForDelimiter() {
  const size_t found = buffer_.find(delimiter_);
  const bool inPart = state_ == State::Content;
  if (found == std::string::npos) {
    // Keep only what could be the start of a delimiter split across appends.
    const size_t keep = std::min(buffer_.size(), delimiter_.size() - 1);
    const size_t ready = buffer_.size() - keep;
    if (inPart && ready > 0) delegate_.partData(std::string_view(buffer_).substr(0, ready));
    buffer_.erase(0, ready);
    return false;
  }
  if (inPart) {
    if (found > 0) delegate_.partData(std::string_view(buffer_).substr(0, found));
    delegate_.partEnded();
  }
  buffer_.erase(0, found + delimiter_.size());
  state_ = State::AfterDelimiter;
  return true;
}

bool MultipartStreamParser::afterDelimiter() {
  if (buffer_.size() < 2) return false;
  if (buffer_.starts_with("--")) {
    state_ = State::Done;
    buffer_.clear();
    return false;
  }
  const size_t lineEnd = buffer_.find("\r\n");
  if (lineEnd == std::string::npos) return buffer_.size() > msp::kMaxPaddingBytes ? fail() : false;
  if (!msp::trimmed(std::string_view(buffer_).substr(0, lineEnd)).empty()) return fail();
  buffer_.erase(0, lineEnd + 2);
  head_ = PartHead();
  headBytes_ = 0;
  state_ = State::Headers;
  return true;
}

bool MultipartStreamParser::headerLine() {
  const size_t lineEnd = buffer_.find("\r\n");
  if (lineEnd == std::string::npos) return headBytes_ + buffer_.size() > kMaxPartHeadBytes ? fail() : false;
  if (headBytes_ + lineEnd + 2 > kMaxPartHeadBytes) return fail();
  const std::string_view line = std::string_view(buffer_).substr(0, lineEnd);
  headBytes_ += lineEnd + 2;
  if (line.empty()) {
    buffer_.erase(0, 2);
    state_ = State::Content;
    delegate_.partBegan(head_);
    return true;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return fail();
  const std::string_view name = line.substr(0, colon);
  const std::string_view value = msp::trimmed(line.substr(colon + 1));
  head_.headers.add(name, value);
  if (HttpHeaders::namesEqual(name, "Content-Disposition")) {
    head_.name = net_detail::HttpServerMessage::headerParameter(value, "name").value_or("");
    head_.fileName = net_detail::HttpServerMessage::headerParameter(value, "filename").value_or("");
  } else if (HttpHeaders::namesEqual(name, "Content-Type")) {
    head_.contentType = std::string(value);
  }
  buffer_.erase(0, lineEnd + 2);
  return true;
}

bool MultipartStreamParser::fail() {
  state_ = State::Failed;
  buffer_.clear();
  return false;
}
