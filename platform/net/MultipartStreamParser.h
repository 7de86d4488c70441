#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/HttpHeaders.h"

// Reads a multipart/form-data body as its bytes arrive and tells its delegate of
// every part: the head, the content in pieces, the end. Nothing is held beyond
// the bytes of one append and the length of a delimiter (and a part's header
// fields, which are capped), so uploads of any size stream to their files.
class MultipartStreamParser {
 public:
  struct PartHead {
    HttpHeaders headers;
    std::string name;         // the "name" of its Content-Disposition
    std::string fileName;     // the "filename" of its Content-Disposition, as sent
    std::string contentType;  // its Content-Type, or ""
  };

  class Delegate {
   public:
    virtual ~Delegate() = default;
    virtual void partBegan(const PartHead& head) = 0;
    virtual void partData(std::string_view bytes) = 0;
    virtual void partEnded() = 0;
  };

  static constexpr size_t kMaxBoundaryLength = 70;
  static constexpr size_t kMaxPartHeadBytes = 16 * 1024;

  // The boundary of an upload's Content-Type, read as the device server always
  // has: the type holds a ";" that is not its last character, the text before the
  // first ";" is exactly "multipart/form-data", and one of the ";"-separated
  // parameters after it reads "boundary=" once its first character (the blank
  // after the ";") is skipped. Nothing when there is none, or when it is empty,
  // longer than kMaxBoundaryLength or holds a line break.
  static std::optional<std::string> boundaryFromContentType(std::string_view contentType);

  MultipartStreamParser(std::string boundary, Delegate& delegate);

  // The next bytes of the body. False once the body has broken the format (or a
  // part's head its cap); later bytes are refused as well.
  bool append(std::string_view bytes);
  // True once the closing delimiter has been read (what follows it is ignored).
  bool isComplete() const { return state_ == State::Done; }
  bool hasFailed() const { return state_ == State::Failed; }

 private:
  enum class State { Preamble, AfterDelimiter, Headers, Content, Done, Failed };

  // One step over the buffer; false when it needs more bytes.
  bool step();
  bool scanForDelimiter();
  bool afterDelimiter();
  bool headerLine();
  bool fail();

  const std::string delimiter_;  // CRLF "--" boundary
  Delegate& delegate_;
  State state_ = State::Preamble;
  std::string buffer_;
  PartHead head_;
  size_t headBytes_ = 0;
};
