#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text helpers for the client's UTF-8 strings.
//
// Texts are UTF-8 everywhere. Where a screen or a service counts characters it
// counts UTF-16 code units (an emoji outside the Basic Multilingual Plane counts
// two), so the counting and cutting helpers here work in UTF-16 units while the
// text stays UTF-8. No helper ever splits a code point: a cut that would fall
// inside a surrogate pair or a UTF-8 sequence moves back to the code point's start.
// Bytes that are not valid UTF-8 count as one unit each (as U+FFFD would).
namespace Strings {

// A range of UTF-16 code units (or of bytes, where a function says so).
struct Range {
  size_t location = 0;
  size_t length = 0;
  size_t end() const { return location + length; }
  bool operator==(const Range&) const = default;
};

// Sentinel for "not found" in Range::location.
inline constexpr size_t kNotFound = static_cast<size_t>(-1);

// --- UTF-8 and UTF-16 -----------------------------------------------------------

bool isValidUtf8(std::string_view text);
// Replaces every byte that does not start a valid UTF-8 sequence with U+FFFD.
std::string sanitizeUtf8(std::string_view text);
std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view text);  // lone surrogates become U+FFFD
std::string fromCodePoint(char32_t codePoint);

size_t utf16Length(std::string_view text);
// The byte offset of UTF-16 index `index`; an index inside a surrogate pair rounds
// down to the pair's start; an index past the end gives text.size().
size_t utf16IndexToByteOffset(std::string_view text, size_t index);
// The UTF-16 index of byte offset `offset` (rounded down to a code point start).
size_t byteOffsetToUtf16Index(std::string_view text, size_t offset);
// The text of UTF-16 units [range.location, range.end()), clamped to the text. A
// surrogate pair that straddles the start is kept whole, one that straddles the
// end is dropped whole.
std::string substringWithRange(std::string_view text, Range range);
std::string substringFromIndex(std::string_view text, size_t index);
std::string substringToIndex(std::string_view text, size_t index);
// The longest prefix of at most `maxUnits` UTF-16 units (no code point split).
std::string prefixUtf16(std::string_view text, size_t maxUnits);
// The longest prefix of at most `maxBytes` bytes that ends on a code point boundary.
std::string prefixBytes(std::string_view text, size_t maxBytes);
// The UTF-16 unit at `index`, or 0 past the end.
char16_t characterAtIndex(std::string_view text, size_t index);

// --- Searching and comparing ----------------------------------------------------

enum CompareOptions : unsigned {
  kLiteral = 0,
  kCaseInsensitive = 1u << 0,
  kDiacriticInsensitive = 1u << 1,  // "é" equals "e"
  kNumeric = 1u << 2,               // runs of digits compare by value: "a10" > "a9"
};

// -1, 0 or 1, comparing UTF-16 code units after the folding the options ask for.
int compare(std::string_view a, std::string_view b, unsigned options = kLiteral);
bool equals(std::string_view a, std::string_view b, unsigned options = kLiteral);
bool contains(std::string_view text, std::string_view part, unsigned options = kLiteral);
// The UTF-16 range of the first occurrence of `part`; location kNotFound when absent.
// An empty `part` is never found.
Range rangeOfString(std::string_view text, std::string_view part, unsigned options = kLiteral);
bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);

std::string lowercase(std::string_view text);  // full Unicode case mapping, root locale
// A-Z to a-z, every other byte as it is: for protocol texts (header names, schemes,
// hosts, cookie attributes), never for what a person reads.
std::string asciiLowercase(std::string_view text);
std::string uppercase(std::string_view text);

// --- Trimming -------------------------------------------------------------------

// Unicode white space (including the ideographic space U+3000) and tabs.
std::string trimWhitespace(std::string_view text);
// The above plus line and paragraph separators (\n \r \v \f U+0085 U+2028 U+2029).
std::string trimWhitespaceAndNewlines(std::string_view text);
// Spaces and tabs only: other blanks (the ideographic space among them) and line
// breaks stay. What a typed word or name loses at its ends before it is used.
std::string trimSpacesAndTabs(std::string_view text);

// --- Replacing and splitting ----------------------------------------------------

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// --- Numbers as text ------------------------------------------------------------

// The platform's text form of a number: integral values without a fraction ("3"),
// others in the shortest form that reads back the same ("2.5", "0.1", "1e+20").
std::string numberDescription(double value);
// Reads a leading number like a text's intValue/doubleValue: leading white space,
// an optional sign and digits; 0 when the text does not start with a number.
int64_t integerValue(std::string_view text);
double doubleValue(std::string_view text);

// --- Percent coding -------------------------------------------------------------

// The characters that the client's URL parameter values escape besides those that
// are never legal in a URL; with it only letters, digits and "-._~" stay.
inline constexpr std::string_view kURLReservedCharacters = "!*'();:@&=+$,/?%#[]";

// Percent-encodes UTF-8 bytes with upper-case hex digits. Letters, digits and the
// URL's legal punctuation ("-._~" and "!*'();:@&=+$,/?#[]") stay unless they are in
// `reserved`; everything else ("%", space, controls, non-ASCII bytes) is escaped.
std::string percentEncode(std::string_view text, std::string_view reserved = kURLReservedCharacters);
// Escapes a whole URL: every byte that may not stand in a URL (space, controls,
// non-ASCII bytes of UTF-8, quotes, "<>\^`{|}") becomes "%XX"; the URL's legal
// characters stay, and so does a "%" that begins a valid escape ("%41"), so an
// escaped URL escapes to itself. A lone "%" is escaped as "%25".
std::string escapeUrl(std::string_view url);
// Decodes every %XX escape; nothing when an escape is malformed or the decoded
// bytes are not valid UTF-8. "+" stays "+".
std::optional<std::string> percentDecode(std::string_view text);

// --- Hashing --------------------------------------------------------------------

// FNV-1a (64 bits) of the text's UTF-8 bytes: the same value on every device, in
// every process and every version, for ids that must stay once stored.
uint64_t stableHash(std::string_view text);

// --- URLs ------------------------------------------------------------------------

// The scheme of a URL ("HTTP://x" gives "http"): a letter, then letters, digits,
// "+", "-" or ".", up to the first ":". Empty when the text has none.
std::string urlScheme(std::string_view url);

}  // namespace Strings
