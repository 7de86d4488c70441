/*
 * Converts book text between UTF-8, GBK, GB18030, big-endian UCS-2 and UTF-32LE through
 * TextConverter objects. A direction selects the converter, which is opened on first use and then
 * reused. The int-returning calls write into the caller's buffer, while Widen and NarrowToGbk go
 * through scratch buffers kept in the instance and return exact-size strings. WidenWhole builds on
 * Widen and uses the byte forms of characters to carry on past bad input. The converters and
 * scratch buffers are mutable, so even const calls change the instance.
 */
#include "app/epub/data/engine/CStringConver.h"

#include <bit>
#include <span>
#include <string_view>

#include "platform/core/TextConverter.h"

namespace string_conver_detail {

// The length of the character that starts at `i`, by the form of its bytes alone, or 0
// when no character starts there.
size_t characterLength(CStringConver::Source from, std::string_view in, size_t i) {
  // Positions past the end read as 0, which is in none of the trail-byte ranges below, so a
  // character cut off by the end of the text is reported as 0.
  const auto b = [&](size_t at) { return at < in.size() ? static_cast<unsigned char>(in[at]) : 0u; };
  const unsigned char lead = b(i);
  if (lead < 0x80) return 1;
  if (from == CStringConver::Source::Utf8) {
    const auto continuation = [&](size_t at) { return at < in.size() && (b(at) & 0xC0) == 0x80; };
    size_t length = 0;
    // C0 and C1 could start only overlong forms, and F5 and above would pass U+10FFFF, so these
    // leads keep length 0. The second byte's narrower limits are not tested: E0 80 80 counts as
    // three bytes here, and whether it has a wide form is left to the converter.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    for (size_t k = 1; k < length; ++k) {
      if (!continuation(i + k)) return 0;
    }
    return length;
  }
  // GB18030 (GBK's two-byte characters among them).
  if (lead < 0x81 || lead > 0xFE) return 0;
  const unsigned char second = b(i + 1);
  // 7F is no trail byte, hence the two ranges. Digits 30 to 39 lie outside both, so a four-byte
  // character such as 81 30 81 30 falls through to the next test.
  if ((second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFE)) return 2;
  if (second >= 0x30 && second <= 0x39 && b(i + 2) >= 0x81 && b(i + 2) <= 0xFE && b(i + 3) >= 0x30 &&
      b(i + 3) <= 0x39) {
    return 4;
  }
  return 0;
}

}  // namespace string_conver_detail

// Arrays of char32_t are handed to the converters as raw bytes labelled UTF-32LE; in another byte
// order the characters would come out swapped.
static_assert(std::endian::native == std::endian::little, "wide text is UTF-32LE in the machine's order");

CStringConver::CStringConver() : m_wideEncoding(kWideEncoding) {}

CStringConver::~CStringConver() = default;

// A converter that failed to open stays in its slot, so later calls get nullptr without another
// attempt.
TextConverter* CStringConver::Converter(Direction direction) const {
  auto& converter = m_converters[direction];
  if (!converter) {
    // Indexed by Direction, so the order must follow that enum. The last name is a target encoding
    // and the ones before it are sources; TextConverter takes the source first.
    static constexpr const char* kNames[kDirections] = {"UTF-8", "GBK", "GB18030", "UCS-2BE", "GBK"};
    converter = direction == kToGbk ? std::make_unique<TextConverter>(m_wideEncoding.c_str(), kNames[direction])
                                    : std::make_unique<TextConverter>(kNames[direction], m_wideEncoding.c_str());
  }
  return converter->isOpen() ? converter.get() : nullptr;
}

int CStringConver::Convert(Direction direction, const char* in, size_t inLength, char* out, size_t outBytes) const {
  // A null input is accepted with length 0 and is converted as empty text. A null output is
  // refused before a converter is opened.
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

// The input length counts bytes, not characters: three wide characters are passed as 12.
int CStringConver::UnicodeBigToGbk(const char32_t* in, size_t inBytes, char* out, size_t outBytes) const {
  return Convert(kToGbk, reinterpret_cast<const char*>(in), inBytes, out, outBytes);
}

int CStringConver::UnicodeSmallToUnicodeBig(const char* in, size_t inLength, char32_t* out,
                                            size_t outBytes) const {
  return Convert(kFromUcs2Be, in, inLength, reinterpret_cast<char*>(out), outBytes);
}

std::u32string CStringConver::Widen(Source from, std::string_view in) const {
  if (in.empty()) return {};
  // The cast relies on Source listing its encodings in the same order as the first four
  // directions.
  TextConverter* converter = Converter(static_cast<Direction>(from));
  if (converter == nullptr) return {};
  // Every input byte gives at most one character.
  if (m_wideScratch.size() < in.size()) m_wideScratch.resize(in.size());
  const auto written = converter->convertInto(
      in, std::span<char>(reinterpret_cast<char*>(m_wideScratch.data()), in.size() * sizeof(char32_t)));
  // Only the part written for this text is copied out, since the scratch buffer may still hold
  // more from a longer one. Three UTF-8 bytes forming one character write 4 bytes, so one
  // character is returned; a failed conversion counts as 0.
  return std::u32string(m_wideScratch.data(), written.value_or(0) / sizeof(char32_t));
}

// Tries the whole text in one conversion first and falls back to single characters when the bytes
// are malformed or the result is short.
std::u32string CStringConver::WidenWhole(Source from, std::string_view in) const {
  if (from != Source::Utf8 && from != Source::Gb18030) return Widen(from, in);
  size_t characters = 0;
  bool wellFormed = true;
  for (size_t i = 0; i < in.size();) {
    const size_t length = string_conver_detail::characterLength(from, in, i);
    if (length == 0) {
      wellFormed = false;
      break;
    }
    i += length;
    ++characters;
  }
  std::u32string whole = wellFormed ? Widen(from, in) : std::u32string();
  // The converter stops at a character it has no wide form for, which shows as fewer characters
  // than were counted by form.
  if (wellFormed && whole.size() == characters) return whole;
  // Character by character, a bad one replaced.
  whole.clear();
  for (size_t i = 0; i < in.size();) {
    const size_t length = string_conver_detail::characterLength(from, in, i);
    if (length == 0) {
      whole += U'\uFFFD';
      // Stepping a single byte keeps a good character right behind a bad lead: E4 41 gives U+FFFD
      // and then "A".
      ++i;
      continue;
    }
    // A well-formed character without a wide form gives one U+FFFD for its whole length, not one
    // for each byte.
    const std::u32string one = Widen(from, in.substr(i, length));
    whole += one.size() == 1 ? one[0] : U'\uFFFD';
    i += length;
  }
  return whole;
}

std::string CStringConver::NarrowToGbk(std::u32string_view in) const {
  if (in.empty()) return {};
  TextConverter* converter = Converter(kToGbk);
  if (converter == nullptr) return {};
  // GBK takes at most two bytes a character.
  if (m_narrowScratch.size() < in.size() * 2) m_narrowScratch.resize(in.size() * 2);
  const std::string_view bytes(reinterpret_cast<const char*>(in.data()), in.size() * sizeof(char32_t));
  // The room offered is this text's share, although the scratch buffer may be larger from an
  // earlier call.
  const auto written = converter->convertInto(bytes, std::span<char>(m_narrowScratch.data(), in.size() * 2));
  return m_narrowScratch.substr(0, written.value_or(0));
}

// Picks the shortest form by value and spreads the bits over it, six to each trailing byte. U+4E2D
// takes three bytes: 4 goes into E4, 38 into B8 and 2D into AD.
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
