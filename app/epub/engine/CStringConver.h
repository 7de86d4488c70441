#pragma once

#include <cstddef>
#include <string>

// Character-set conversion between the encodings of books and the engine's wide text
// (32-bit characters in the machine's byte order). Each call opens a converter,
// converts once and closes it. A conversion stops quietly at the first invalid or
// unfinished input sequence or when the output is full; the caller allocates and
// zeroes the output with room for 4 bytes per input byte plus one terminating
// character, so a conversion that stops early still leaves a terminated text.
// Every call answers 0, or -1 when no converter can be opened (the output is then
// untouched).
class CStringConver {
 public:
  // glibc's iconv knows no "UCS-4-INTERNAL"; the wide form is UTF-32LE everywhere.
  static constexpr const char* kWideEncoding = "UTF-32LE";

  CStringConver();

  int Utf8ToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const;
  int GbkToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const;
  int Gb18030ToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const;
  // Wide input of `inBytes` bytes to GBK.
  int UnicodeBigToGbk(const char32_t* in, size_t inBytes, char* out, size_t outBytes) const;
  // UCS-2 big-endian to wide text.
  int UnicodeSmallToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const;

 private:
  int Convert(const char* from, const char* to, const char* in, size_t inLength, char* out, size_t outBytes) const;

  std::string m_wideEncoding;
};
