/*
 * Works on UTF-8 text while counting positions in UTF-16 units, as its index and range functions
 * expect. decodeAt is the base: conversions, lengths, offsets and trimming walk the text with it,
 * and a malformed byte counts as one U+FFFD of one unit throughout, so their indexes agree. Case
 * and accent handling goes through ICU by way of UTF-16, while the number, URL and hash functions
 * work on plain bytes. The only state kept between calls is the per-thread search word in
 * contains.
 */
#include "platform/core/Strings.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Strings {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One step of UTF-8 decoding: the code point at `i` and its byte length, or
// nothing (length 1) when the bytes there are not a valid, shortest sequence.
struct Decoded {
  // These defaults are the answer for malformed input: callers that ignore `valid` still advance
  // by one byte and see U+FFFD.
  char32_t codePoint = kReplacement;
  size_t length = 1;
  bool valid = false;
};

// The index must lie inside the text, as the first byte is read unchecked. For the bytes E2 82 AC
// the lead byte gives 2, the next makes it 0x82 and the last 0x20AC.
Decoded decodeAt(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return {b0, 1, true};
  size_t length = 0;
  char32_t cp = 0;
  // The smallest code point that needs this many bytes. C0 80 decodes to 0, which is below 0x80,
  // so that overlong form is refused.
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) { length = 2; cp = b0 & 0x1F; minimum = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { length = 3; cp = b0 & 0x0F; minimum = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { length = 4; cp = b0 & 0x07; minimum = 0x10000; }
  else return {};
  if (i + length > s.size()) return {};
  for (size_t k = 1; k < length; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (b & 0x3F);
  }
  // Surrogates are refused too: they belong to UTF-16 and would otherwise turn into half pairs in
  // toUtf16.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, length, true};
}

size_t unitsOf(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

// Does no checking: the caller must pass a code point up to 0x10FFFF that is not a surrogate, or
// replace it first as fromCodePoint does.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

icu::UnicodeString toUnicode(std::string_view text) {
  const std::u16string u = toUtf16(text);
  return icu::UnicodeString(u.data(), static_cast<int32_t>(u.size()));
}

std::string fromUnicode(const icu::UnicodeString& u) {
  // The length is passed along because getBuffer does not promise a terminating NUL.
  return fromUtf16(std::u16string_view(u.getBuffer(), static_cast<size_t>(u.length())));
}

// The folded UTF-16 form that comparisons with `options` work on.
std::u16string folded(std::string_view text, unsigned options) {
  if ((options & (kCaseInsensitive | kDiacriticInsensitive)) == 0) return toUtf16(text);
  icu::UnicodeString u = toUnicode(text);
  // Decomposes first so that an accent becomes a separate mark that can be dropped: "é" turns into
  // "e" plus U+0301, then "e". If ICU reports an error, the text keeps its accents and the case
  // folding below still applies.
  if (options & kDiacriticInsensitive) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_SUCCESS(status)) {
      icu::UnicodeString decomposed = nfd->normalize(u, status);
      if (U_SUCCESS(status)) {
        icu::UnicodeString stripped;
        for (int32_t i = 0; i < decomposed.length();) {
          const UChar32 c = decomposed.char32At(i);
          if (u_charType(c) != U_NON_SPACING_MARK) stripped.append(c);
          // Steps over both units of a surrogate pair, as char32At has read them as one character.
          i += U16_LENGTH(c);
        }
        u = stripped;
      }
    }
  }
  if (options & kCaseInsensitive) u.foldCase();
  return std::u16string(u.getBuffer(), static_cast<size_t>(u.length()));
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int sign(int v) { return (v > 0) - (v < 0); }

// Compares digit runs as numbers of any length, without converting them, and everything else unit
// by unit. "a10" comes after "a9" because its run is longer, and "a007" ties with "a7".
int compareNumeric(const std::u16string& a, const std::u16string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      size_t ie = i, je = j;
      while (ie < a.size() && isDigit(a[ie])) ++ie;
      while (je < b.size() && isDigit(b[je])) ++je;
      // The last digit is always kept, so "000" counts as "0" and not as an empty run.
      size_t is = i, js = j;  // skip leading zeros, then longer run is larger
      while (is + 1 < ie && a[is] == u'0') ++is;
      while (js + 1 < je && b[js] == u'0') ++js;
      if (ie - is != je - js) return ie - is < je - js ? -1 : 1;
      const int c = a.compare(is, ie - is, b, js, je - js);
      if (c != 0) return sign(c);
      i = ie;
      j = je;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
    ++i;
    ++j;
  }
  // No difference up to here, so the text with something left over is the larger one.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

// 0x0A to 0x0D are LF, VT, FF and CR; the others are NEL and the Unicode line and paragraph
// separators.
bool isNewline(char32_t c) {
  return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The separator category holds the no-break space and other wide or narrow spaces, but no line
// breaks; those are left to isNewline.
bool isWhitespace(char32_t c) {
  return c == '\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

// Scans forward only, since decodeAt cannot step back: `end` moves behind each character that must
// stay, so what follows the last one falls away. For "  a b " begin is 2 and end is 5, which gives
// "a b". A malformed byte is never trimmed, and a text of nothing but trimmed characters comes out
// empty.
template <class Pred>
std::string trimIf(std::string_view text, Pred trimmed) {
  size_t begin = 0;
  while (begin < text.size()) {
    const Decoded d = decodeAt(text, begin);
    if (!d.valid || !trimmed(d.codePoint)) break;
    begin += d.length;
  }
  size_t end = begin;
  for (size_t i = begin; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    i += d.length;
    if (!d.valid || !trimmed(d.codePoint)) end = i;
  }
  return std::string(text.substr(begin, end - begin));
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    // Plain ASCII eight bytes at a time.
    if (uint64_t word; i + sizeof word <= text.size()) {
      // Copied with memcpy because the text may not be aligned for a 64-bit read. The mask tests
      // the top bit of all eight bytes, so byte order does not matter.
      std::memcpy(&word, text.data() + i, sizeof word);
      if ((word & 0x8080808080808080ull) == 0) {
        i += sizeof word;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const Decoded d = decodeAt(text, i);
    if (!d.valid) return false;
    i += d.length;
  }
  return true;
}

std::string sanitizeUtf8(std::string_view text) {
  if (isValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    // Each malformed byte gets its own U+FFFD, so a character cut off after two of its three bytes
    // yields two of them.
    if (d.valid) out.append(text.substr(i, d.length));
    else appendUtf8(out, kReplacement);
    i += d.length;
  }
  return out;
}

std::u16string toUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input, as no sequence gives more UTF-16 units than it has bytes.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    i += d.length;
    if (d.codePoint >= 0x10000) {
      // Splits the 20 bits above 0x10000 into two halves of ten. U+1F600 leaves 0xF600, which
      // gives D83D and DE00.
      const char32_t v = d.codePoint - 0x10000;
      out += static_cast<char16_t>(0xD800 + (v >> 10));
      out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      out += static_cast<char16_t>(d.codePoint);
    }
  }
  return out;
}

std::string fromUtf16(std::u16string_view text) {
  std::string out;
  // The upper bound: a single unit takes at most three bytes, and a pair takes four for two units.
  out.reserve(text.size() * 3);
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // Only a high surrogate directly followed by a low one forms a character; a lone half becomes
    // U+FFFD in the next branch.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    appendUtf8(out, cp);
  }
  return out;
}

std::string fromCodePoint(char32_t codePoint) {
  std::string out;
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacement;
  appendUtf8(out, codePoint);
  return out;
}

// Equals toUtf16(text).size() without building the string.
size_t utf16Length(std::string_view text) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    units += unitsOf(d.codePoint);
    i += d.length;
  }
  return units;
}

// An index between the two halves of a pair goes back to the start of that character. In "a😀b"
// indexes 1 and 2 both give byte 1, and index 3 gives byte 5. An index past the end gives the
// text's size, so the result can go straight to substr.
size_t utf16IndexToByteOffset(std::string_view text, size_t index) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    const size_t next = units + unitsOf(d.codePoint);
    if (next > index) return i;
    units = next;
    i += d.length;
  }
  return text.size();
}

// The reverse mapping, also rounding down: in "a😀b" byte 3 lies within the emoji and gives index
// 1. Offsets past the end give the full length.
size_t byteOffsetToUtf16Index(std::string_view text, size_t offset) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    if (i + d.length > offset) return units;
    units += unitsOf(d.codePoint);
    i += d.length;
  }
  return units;
}

std::string substringWithRange(std::string_view text, Range range) {
  const size_t begin = utf16IndexToByteOffset(text, range.location);
  // Tested by subtraction so that an oversized length is caught before range.end() is used; such a
  // range runs to the end of the text.
  const size_t end = range.length > kNotFound - range.location
                         ? text.size()
                         : utf16IndexToByteOffset(text, range.end());
  // Also covers a range that starts past the end or takes in just the first half of a pair, as
  // both of its ends then map to the same byte.
  if (end <= begin) return {};
  return std::string(text.substr(begin, end - begin));
}

std::string substringFromIndex(std::string_view text, size_t index) {
  return std::string(text.substr(utf16IndexToByteOffset(text, index)));
}

// If the index splits a pair, the whole character is left out, so the result can be one unit
// shorter than asked.
std::string substringToIndex(std::string_view text, size_t index) {
  return std::string(text.substr(0, utf16IndexToByteOffset(text, index)));
}

std::string prefixUtf16(std::string_view text, size_t maxUnits) {
  return substringToIndex(text, maxUnits);
}

// Stops before the first character that would not fit whole: "é" with a limit of 1 gives an empty
// string. Malformed bytes count one each and are copied unchanged.
std::string prefixBytes(std::string_view text, size_t maxBytes) {
  size_t end = 0;
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    if (i + d.length > maxBytes) break;
    i += d.length;
    end = i;
  }
  return std::string(text.substr(0, end));
}

// Gives one half when the index falls on a pair, unlike the substring functions, which keep pairs
// whole. Past the end it returns 0, which looks the same as a NUL in the text.
char16_t characterAtIndex(std::string_view text, size_t index) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    if (d.codePoint >= 0x10000) {
      const char32_t v = d.codePoint - 0x10000;
      if (index == units) return static_cast<char16_t>(0xD800 + (v >> 10));
      if (index == units + 1) return static_cast<char16_t>(0xDC00 + (v & 0x3FF));
      units += 2;
    } else {
      if (index == units) return static_cast<char16_t>(d.codePoint);
      units += 1;
    }
    i += d.length;
  }
  return 0;
}

// Orders by UTF-16 unit, not by language rules or code point: U+1F600 begins with D83D and so
// sorts before U+FF5E.
int compare(std::string_view a, std::string_view b, unsigned options) {
  const std::u16string fa = folded(a, options);
  const std::u16string fb = folded(b, options);
  if (options & kNumeric) return compareNumeric(fa, fb);
  return sign(fa.compare(fb));
}

bool equals(std::string_view a, std::string_view b, unsigned options) {
  // Numeric comparison is taken out because it lets different texts tie, such as "a01" and "a1".
  return compare(a, b, options & ~kNumeric) == 0;
}

Range rangeOfString(std::string_view text, std::string_view part, unsigned options) {
  if (part.empty()) return {kNotFound, 0};
  if ((options & (kCaseInsensitive | kDiacriticInsensitive)) == 0) {
    const size_t at = text.find(part);
    if (at == std::string_view::npos) return {kNotFound, 0};
    // find works in bytes, so both numbers are converted: "b" in "éb" is found at byte 2 but lies
    // at index 1.
    return {byteOffsetToUtf16Index(text, at), utf16Length(part)};
  }
  // Fold code point by code point, remembering where each folded unit came from,
  // so that a match maps back onto whole characters of the original text.
  std::u16string haystack;
  std::vector<size_t> origin;  // byte offset of the source code point of each unit
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    // One character can fold to several units or to none. "Maß" becomes "mass" with origins 0, 1,
    // 2, 2, so a match on either final "s" maps back to the whole "ß".
    const std::u16string f = folded(text.substr(i, d.length), options);
    haystack += f;
    origin.insert(origin.end(), f.size(), i);
    i += d.length;
  }
  const std::u16string needle = folded(part, options);
  // A part made only of accents can fold to nothing, and then counts as not found.
  const size_t at = needle.empty() ? std::u16string::npos : haystack.find(needle);
  if (at == std::u16string::npos) return {kNotFound, 0};
  const size_t begin = origin[at];
  size_t end = text.size();
  // Moves the end to the next source character that left a unit. Accents dropped right after the
  // match are thus included: "e" found in "e" plus U+0301 plus "x" covers the letter and its mark.
  for (size_t k = at + needle.size(); k < origin.size(); ++k) {
    if (origin[k] != origin[at + needle.size() - 1]) { end = origin[k]; break; }
  }
  const size_t location = byteOffsetToUtf16Index(text, begin);
  return {location, utf16Length(text.substr(begin, end - begin))};
}

// Folds the whole text at once (no range to map back), and the part only when it
// changes: a search tests one word against many texts in a row.
bool contains(std::string_view text, std::string_view part, unsigned options) {
  if (part.empty()) return false;
  // The shortcut below handles folding by case, accents or both; no folding, or any other option
  // bit, goes through rangeOfString.
  if ((options & (kCaseInsensitive | kDiacriticInsensitive)) == 0 || (options & ~(kCaseInsensitive | kDiacriticInsensitive)) != 0)
    return rangeOfString(text, part, options).location != kNotFound;
  // One remembered word per thread, so no lock is needed. Text, options and folded form must
  // change together, or a later call would match against the wrong word.
  thread_local std::string lastPart;
  thread_local unsigned lastOptions = 0;
  thread_local std::u16string lastNeedle;
  // An empty needle means that nothing is remembered yet, or that the last part folded to nothing
  // and is folded again.
  if (lastNeedle.empty() || lastOptions != options || lastPart != part) {
    lastNeedle = folded(part, options);
    lastPart.assign(part);
    lastOptions = options;
  }
  if (lastNeedle.empty()) return false;
  return folded(text, options).find(lastNeedle) != std::u16string::npos;
}

// An empty prefix is never a match, here as in hasSuffix and contains. A text shorter than the
// prefix needs no check, as substr clamps the length.
bool hasPrefix(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

bool hasSuffix(std::string_view text, std::string_view suffix) {
  // The size must be checked before the subtraction, which would wrap around for a shorter text.
  return !suffix.empty() && text.size() >= suffix.size() &&
         text.substr(text.size() - suffix.size()) == suffix;
}

std::string lowercase(std::string_view text) {
  icu::UnicodeString u = toUnicode(text);
  // The root locale keeps the result independent of the user's language: "I" becomes "i" even on a
  // Turkish system.
  u.toLower(icu::Locale::getRoot());
  return fromUnicode(u);
}

std::string uppercase(std::string_view text) {
  // The length can change: "ß" becomes "SS", so indexes into the original text do not carry over.
  icu::UnicodeString u = toUnicode(text);
  u.toUpper(icu::Locale::getRoot());
  return fromUnicode(u);
}

std::string trimWhitespace(std::string_view text) { return trimIf(text, isWhitespace); }

std::string trimWhitespaceAndNewlines(std::string_view text) {
  return trimIf(text, [](char32_t c) { return isWhitespace(c) || isNewline(c); });
}

// Needs no decoding, because no byte of a multi-byte UTF-8 character equals a space or a tab.
std::string trimSpacesAndTabs(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would match at the same place forever.
  if (from.empty()) return std::string(text);
  std::string out;
  size_t pos = 0;
  // Continues behind each match in the original text, so inserted text is not searched again and
  // matches do not overlap: "aaa" with "aa" replaced by "b" gives "ba".
  for (size_t at; (at = text.find(from, pos)) != std::string_view::npos; pos = at + from.size()) {
    out.append(text.substr(pos, at - pos));
    out.append(to);
  }
  out.append(text.substr(pos));
  return out;
}

std::string numberDescription(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Whole numbers print without a fraction or exponent, 3.0 as "3" and -0.0 as "0". The limit
  // keeps the cast within int64_t; from 1e15 on the shortest form that reads back to the same
  // value is used, such as "1e+15".
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<int64_t>(value));
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Reads the leading number and ignores what follows: "  -42abc" gives -42. Without a digit after
// the optional sign the result is 0.
int64_t integerValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t end = i;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == i) return 0;
  // Read with the sign so that INT64_MIN fits; beyond the range the value saturates.
  const std::string digits = (negative ? "-" : "") + std::string(text.substr(i, end - i));
  int64_t v = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (r.ec == std::errc::result_out_of_range) return negative ? INT64_MIN : INT64_MAX;
  return v;
}

double doubleValue(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
  // Only plain decimal forms: no hex, "inf" or "nan"; the number's longest prefix,
  // read without the locale (from_chars takes no "+").
  const bool plus = p < end && *p == '+';
  const char* q = plus ? p + 1 : p;
  const char* digits = q < end && *q == '-' ? q + 1 : q;
  // Skipping the "+" must not let a second sign through: "+-5" gives 0.
  if (plus && digits != q) return 0.0;
  // Reads past the end as NUL, since a string_view need not be terminated.
  const auto at = [&](const char* c, size_t i) { return c + i < end ? c[i] : '\0'; };
  // Requires a digit, or a point followed by one: ".5" is read, while "." and "-" give 0.
  if (!((at(digits, 0) >= '0' && at(digits, 0) <= '9') ||
        (at(digits, 0) == '.' && at(digits, 1) >= '0' && at(digits, 1) <= '9')))
    return 0.0;
  if (at(digits, 0) == '0' && (at(digits, 1) == 'x' || at(digits, 1) == 'X')) return 0.0;
  double v = 0.0;
  const auto [stop, error] = std::from_chars(q, end, v);
  (void)stop;
  // An out-of-range number such as "1e999" gives 0 and does not saturate as integerValue does.
  if (error != std::errc()) return 0.0;
  return std::isfinite(v) ? v : 0.0;
}

// Encodes every byte that is not legal in a URL, plus the legal ones listed in `reserved`: "a/b"
// with "/" reserved gives "a%2Fb", and "é" gives "%C3%A9". "%" is not in the legal set, so text
// that is already encoded gets encoded again; escapeUrl is the one that keeps existing escapes.
std::string percentEncode(std::string_view text, std::string_view reserved) {
  static constexpr std::string_view kLegalPunctuation = "-._~!*'();:@&=+$,/?#[]";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    const bool legal = alnum || (c < 0x80 && kLegalPunctuation.find(ch) != std::string_view::npos);
    if (legal && reserved.find(ch) == std::string_view::npos) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

// Repairs a whole URL without touching its structure: "a b%20c%" becomes "a%20b%20c%25". A second
// pass changes nothing, because every "%" then starts a complete escape.
std::string escapeUrl(std::string_view url) {
  static constexpr std::string_view kUrlCharacters = "-._~:/?#[]@!$&'()*+,;=";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (size_t i = 0; i < url.size(); ++i) {
    const char ch = url[i];
    const auto c = static_cast<unsigned char>(ch);
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // A "%" stays only with two hex digits behind it; otherwise it is a literal and becomes "%25".
    const bool escape = ch == '%' && i + 2 < url.size() && hexValue(url[i + 1]) >= 0 && hexValue(url[i + 2]) >= 0;
    if (alnum || escape || (c < 0x80 && ch != '%' && kUrlCharacters.find(ch) != std::string_view::npos)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

// All or nothing: one broken escape, such as the end of "ab%4", refuses the whole text. "+" stays
// a plus and is not read as a space.
std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = hexValue(text[i + 1]);
    const int lo = hexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  // Checked only once everything is decoded, as one character may span several escapes: "%C3%A9"
  // is valid, "%C3" alone is not.
  if (!isValidUtf8(out)) return std::nullopt;
  return out;
}

std::string asciiLowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The 64-bit FNV-1a hash: XOR first, then multiply, with overflow wrapping as intended. Results
// depend only on the bytes, so changing a constant or the order changes every hash. An empty text
// gives the offset basis.
uint64_t stableHash(std::string_view text) {
  constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
  constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t hash = kOffsetBasis;
  for (const char ch : text) {
    // The cast matters for bytes from 0x80 up: a signed char would be sign-extended and flip the
    // upper bits as well.
    hash ^= static_cast<unsigned char>(ch);
    hash *= kPrime;
  }
  return hash;
}

std::string urlScheme(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  scheme.reserve(colon);
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool later = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && !(i > 0 && later)) return {};
    // Setting bit 0x20 turns an ASCII capital into its small letter and leaves small letters as
    // they are.
    scheme += static_cast<char>(letter ? (c | 0x20) : c);
  }
  return scheme;
}

}  // namespace Strings
