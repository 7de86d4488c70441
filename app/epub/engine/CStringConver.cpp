/*
 * Gives each supported pair of encodings its own method, and all of them pass through Convert,
 * which checks the pointers and hands the text to TextEncoding. The wide side is a char32_t buffer
 * viewed as bytes, so the lengths here count bytes, not characters.
 */
#include "app/epub/engine/CStringConver.h"

#include <bit>
#include <span>
#include <string_view>

#include "platform/core/TextEncoding.h"

static_assert(std::endian::native == std::endian::little, "wide text is UTF-32LE in the machine's order");

CStringConver::CStringConver() : m_wideEncoding(kWideEncoding) {}

int CStringConver::Convert(const char* from, const char* to, const char* in, size_t inLength, char* out,
                           size_t outBytes) const {
  // A null input is accepted with length 0 and becomes an empty text; a null output is refused
  // before any conversion is tried.
  if (out == nullptr || (in == nullptr && inLength != 0)) return -1;
  const std::string_view text(in == nullptr ? "" : in, in == nullptr ? 0 : inLength);
  return TextEncoding::convertInto(text, from, to, std::span<char>(out, outBytes)) ? 0 : -1;
}

int CStringConver::Utf8ToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const {
  return Convert("UTF-8", m_wideEncoding.c_str(), in, inLength, reinterpret_cast<char*>(out), outBytes);
}

int CStringConver::GbkToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const {
  return Convert("GBK", m_wideEncoding.c_str(), in, inLength, reinterpret_cast<char*>(out), outBytes);
}

int CStringConver::Gb18030ToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const {
  return Convert("GB18030", m_wideEncoding.c_str(), in, inLength, reinterpret_cast<char*>(out), outBytes);
}

// inBytes is four times the number of wide characters: three characters are passed as 12.
int CStringConver::UnicodeBigToGbk(const char32_t* in, size_t inBytes, char* out, size_t outBytes) const {
  return Convert(m_wideEncoding.c_str(), "GBK", reinterpret_cast<const char*>(in), inBytes, out, outBytes);
}

int CStringConver::UnicodeSmallToUnicodeBig(const char* in, size_t inLength, char32_t* out,
                                            size_t outBytes) const {
  return Convert("UCS-2BE", m_wideEncoding.c_str(), in, inLength, reinterpret_cast<char*>(out), outBytes);
}
