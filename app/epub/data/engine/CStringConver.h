#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TextConverter;

// Character-set conversion between the encodings of books and the engine's wide text
// (32-bit characters in the machine's byte order). An instance opens a converter for
// each direction on first use and keeps it, so that converting many short texts
// (lines, text runs) through one instance stays cheap; one thread at a time uses an
// instance. A conversion stops quietly at the first invalid or unfinished input
// sequence or when the output is full; the caller of the buffer forms allocates and
// zeroes the output with room for 4 bytes per input byte plus one terminating
// character, so a conversion that stops early still leaves a terminated text.
// Each of them answers 0, or -1 when no converter can be opened (the output is then
// untouched).
class CStringConver {
 public:
  // glibc's iconv knows no "UCS-4-INTERNAL"; the wide form is UTF-32LE everywhere.
  static constexpr const char* kWideEncoding = "UTF-32LE";

  enum class Source { Utf8, Gbk, Gb18030, Ucs2Be };

  CStringConver();
  ~CStringConver();
  CStringConver(const CStringConver&) = delete;
  CStringConver& operator=(const CStringConver&) = delete;

  int Utf8ToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const;
  int GbkToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const;
  int Gb18030ToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const;
  // Wide input of `inBytes` bytes to GBK.
  int UnicodeBigToGbk(const char32_t* in, size_t inBytes, char* out, size_t outBytes) const;
  // UCS-2 big-endian to wide text.
  int UnicodeSmallToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const;

  // The wide text of `in` up to its first invalid or unfinished sequence (empty when
  // no converter opens), sized exactly.
  std::u32string Widen(Source from, std::string_view in) const;
  // The wide text of all of `in` (UTF-8 or GB18030; another source as Widen): a byte
  // that starts no character, or a character with no wide form, becomes U+FFFD and
  // the conversion goes on after it.
  std::u32string WidenWhole(Source from, std::string_view in) const;
  // The GBK bytes of wide text up to the first character GBK has no form for.
  std::string NarrowToGbk(std::u32string_view in) const;
  // The UTF-8 form of wide text (no converter needed; values beyond U+10FFFF are left out).
  static std::string ToUtf8(std::u32string_view wide);

 private:
  enum Direction { kFromUtf8, kFromGbk, kFromGb18030, kFromUcs2Be, kToGbk, kDirections };

  int Convert(Direction direction, const char* in, size_t inLength, char* out, size_t outBytes) const;
  TextConverter* Converter(Direction direction) const;

  std::string m_wideEncoding;
  mutable std::array<std::unique_ptr<TextConverter>, kDirections> m_converters;
  mutable std::vector<char32_t> m_wideScratch;
  mutable std::string m_narrowScratch;
};
