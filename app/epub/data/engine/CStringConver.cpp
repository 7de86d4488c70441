#include "app/epub/data/engine/CStringConver.h"

#include <bit>
#include <span>
#include <string_view>

#include "platform/core/TextConverter.h"

static_assert(std::endian::native == std::endian::little, "wide text is UTF-32LE in the machine's order");

CStringConver::CStringConver() : m_wideEncoding(kWideEncoding) {}

CStringConver::~CStringConver() = default;

TextConverter* CStringConver::Converter(Direction direction) const {
  auto& converter = m_converters[direction];
  if (!converter) {
    static constexpr const char* kNames[kDirections] = {"UTF-8", "GBK", "GB18030", "UCS-2BE", "GBK"};
    converter = direction == kToGbk ? std::make_unique<TextConverter>(m_wideEncoding.c_str(), kNames[direction])
                                    : std::make_unique<TextConverter>(kNames[direction], m_wideEncoding.c_str());
  }
  return converter->isOpen() ? converter.get() : nullptr;
}

int CStringConver::Convert(Direction direction, const char* in, size_t inLength, char* out, size_t outBytes) const {
  if (out == nullptr || (in == nullptr && inLength != 0)) return -1;
  TextConverter* converter = Converter(direction);
  if (converter == nullptr) return -1;
  const std::string_view text(in == nullptr ? "" : in, in == nullptr ? 0 : inLength);
  return converter->convertInto(text, std::span<char>(out, outBytes)) ? 0 : -1;
}

int CStringConver::Utf8ToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const {
  return Convert(kFromUtf8, in, inLength, reinterpret_cast<char*>(out), outBytes);
}

int CStringConver::GbkToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const {
  return Convert(kFromGbk, in, inLength, reinterpret_cast<char*>(out), outBytes);
}

int CStringConver::Gb18030ToUnicodeBig(const char* in, size_t inLength, char32_t* out, size_t outBytes) const {
  return Convert(kFromGb18030, in, inLength, reinterpret_cast<char*>(out), outBytes);
}

int CStringConver::UnicodeBigToGbk(const char32_t* in, size_t inBytes, char* out, size_t outBytes) const {
  return Convert(kToGbk, reinterpret_cast<const char*>(in), inBytes, out, outBytes);
}

int CStringConver::UnicodeSmallToUnicodeBig(const char* in, size_t inLength, char32_t* out,
                                            size_t outBytes) const {
  return Convert(kFromUcs2Be, in, inLength, reinterpret_cast<char*>(out), outBytes);
}

std::u32string CStringConver::Widen(Source from, std::string_view in) const {
  if (in.empty()) return {};
  TextConverter* converter = Converter(static_cast<Direction>(from));
  if (converter == nullptr) return {};
  // Every input byte gives at most one character.
  if (m_wideScratch.size() < in.size()) m_wideScratch.resize(in.size());
  const auto written = converter->convertInto(
      in, std::span<char>(reinterpret_cast<char*>(m_wideScratch.data()), in.size() * sizeof(char32_t)));
  return std::u32string(m_wideScratch.data(), written.value_or(0) / sizeof(char32_t));
}

std::string CStringConver::NarrowToGbk(std::u32string_view in) const {
  if (in.empty()) return {};
  TextConverter* converter = Converter(kToGbk);
  if (converter == nullptr) return {};
  // GBK takes at most two bytes a character.
  if (m_narrowScratch.size() < in.size() * 2) m_narrowScratch.resize(in.size() * 2);
  const std::string_view bytes(reinterpret_cast<const char*>(in.data()), in.size() * sizeof(char32_t));
  const auto written = converter->convertInto(bytes, std::span<char>(m_narrowScratch.data(), in.size() * 2));
  return m_narrowScratch.substr(0, written.value_or(0));
}

std::string CStringConver::ToUtf8(std::u32string_view wide) {
  std::string out;
  for (const char32_t c : wide) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}
