/*
 * Parses, trims and compares small strings, resolves relative paths, detects a text's encoding
 * from its first bytes, and classes characters for line breaking and placement. The functions keep
 * no state between calls, and several edit the caller's text in place. Both character classifiers
 * use the same full-width mark lists, so a mark added there changes line breaking and placement
 * together. MergerDir joins a reference to its directory and leaves the dot segments to
 * RemoveDotSegments.
 */
#include "app/epub/data/engine/MAlgorithm.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <chrono>
#include <thread>
#include <vector>

namespace m_algorithm_detail {

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

void trimBoth(std::string& text, char c) {
  const size_t first = text.find_first_not_of(c);
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  // The tail is cut first, so the index in `first` still holds for the second erase.
  text.erase(text.find_last_not_of(c) + 1);
  text.erase(0, first);
}

bool isPinyinVowel(uint32_t c) {
  switch (c) {
    case 0x00E0: case 0x00E1: case 0x00E8: case 0x00E9: case 0x00EC: case 0x00ED:
    case 0x00F2: case 0x00F3: case 0x00F9: case 0x00FA: case 0x00FC: case 0x0101:
    case 0x0113: case 0x011B: case 0x012B: case 0x014D: case 0x016B: case 0x01CE:
    case 0x01D0: case 0x01D2: case 0x01D4: case 0x01D6: case 0x01D8: case 0x01DA:
    case 0x01DC:
      return true;
    default:
      return false;
  }
}

bool isFullWidthClosing(uint32_t c) {
  switch (c) {
    case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3D: case 0xFF5D:
      return true;
    default:
      return false;
  }
}

bool isFullWidthOpening(uint32_t c) { return c == 0xFF08 || c == 0xFF3B || c == 0xFF5B; }

// The straight quotes U+0022 and U+0027 have no direction; they are listed here and not among the
// opening marks, so they may end a line but not begin one.
bool mayNotBeginLine(uint32_t c) {
  switch (c) {
    case 0x21: case 0x22: case 0x27: case 0x29: case 0x2C: case 0x2E: case 0x3A: case 0x3B:
    case 0x3E: case 0x3F: case 0x5D: case 0x7D:
    case 0x2019: case 0x201D:
    case 0x3001: case 0x3002: case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011:
      return true;
    default:
      return isFullWidthClosing(c);
  }
}

bool mayNotEndLine(uint32_t c) {
  switch (c) {
    case 0x28: case 0x3C: case 0x5B: case 0x7B:
    case 0x2018: case 0x201C:
    case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010:
      return true;
    default:
      return isFullWidthOpening(c);
  }
}

}  // namespace m_algorithm_detail

namespace MAlgorithm {

int m_atoi(std::string_view text, int base) {
  uint32_t result = 0;
  for (const char c : text) {
    const int digit = m_algorithm_detail::digitValue(c);
    if (digit < 0) return -1;
    // Each step moves the earlier digits up one place: "1F" in base 16 gives 1 × 16 + 15 = 31.
    // Empty text gives 0. A digit is not compared with the base.
    result = result * uint32_t(base) + uint32_t(digit);
  }
  return int(result);
}

char* m_ToLower(char* text) {
  if (text == nullptr) return nullptr;
  for (char* c = text; *c != '\0'; ++c) *c = m_algorithm_detail::lower(*c);
  return text;
}

std::string& m_ToLower(std::string& text) {
  for (char& c : text) c = m_algorithm_detail::lower(c);
  return text;
}

void m_TrimString(std::string& text) {
  m_algorithm_detail::trimBoth(text, ' ');
  m_algorithm_detail::trimBoth(text, '\n');
  m_algorithm_detail::trimBoth(text, '\r');
}

int myWcslen(const char32_t* text) {
  if (text == nullptr) return 0;
  int length = 0;
  while (text[length] != 0) ++length;
  return length;
}

int CheckFileEncodingType(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return -1;
  char first[4] = {};
  const size_t n = std::fread(first, 1, sizeof first, file);
  std::fclose(file);
  // Only the bytes really read are passed on, so the zero padding of a two-byte file FF FE is not
  // taken for the rest of a UTF-32LE mark.
  return CheckBytesEncodingType(std::string_view(first, n));
}

int CheckBytesEncodingType(std::string_view bytes) {
  const size_t n = bytes.size();
  if (n < 2) return 0;
  const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // The four-byte marks are tested first, because FF FE 00 00 also begins with the UTF-16LE mark
  // FF FE and would give 2.
  if (n >= 4 && b(0) == 0xFF && b(1) == 0xFE && b(2) == 0x00 && b(3) == 0x00) return 4;
  if (n >= 4 && b(0) == 0x00 && b(1) == 0x00 && b(2) == 0xFE && b(3) == 0xFF) return 5;
  if (n >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return 6;
  if (b(0) == 0xFF && b(1) == 0xFE) return 2;
  if (b(0) == 0xFE && b(1) == 0xFF) return 3;
  const auto continuation = [](unsigned char c) { return c >= 0x80 && c <= 0xBF; };
  // Without a mark, UTF-8 is recognised by a three-byte sequence at the very start: E4 BD A0 gives
  // 6, while text beginning with an ASCII letter gives 1.
  if (n >= 3 && b(0) >= 0xE0 && b(0) <= 0xEF && continuation(b(1)) && continuation(b(2))) return 6;
  return 1;
}

int myStrCaseCmp(std::string_view a, std::string_view b) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    // Going through unsigned char makes bytes from 0x80 up sort after ASCII, whether or not plain
    // char is signed.
    const int ca = static_cast<unsigned char>(m_algorithm_detail::lower(a[i]));
    const int cb = static_cast<unsigned char>(m_algorithm_detail::lower(b[i]));
    if (ca != cb) return ca - cb;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void mySleep(unsigned microseconds) { std::this_thread::sleep_for(std::chrono::microseconds(microseconds)); }

int SpcaceNumber(const char32_t* text) {
  if (text == nullptr) return 0;
  int count = 0;
  for (; *text != 0; ++text) count += *text == U' ';
  return count;
}

int GetParentDirNumber(std::string& reference) {
  int count = 0;
  // The search resumes at the cut, where the following text has moved: "../../a.png" becomes
  // "a.png" with a count of 2.
  for (size_t at = reference.find("../"); at != std::string::npos; at = reference.find("../", at)) {
    reference.erase(at, 3);
    ++count;
  }
  return count;
}

void ProcessDirByParentDirNumber(std::string& directory, int count) {
  if (!directory.empty() && directory.back() == '/') directory.pop_back();
  for (int i = 0; i < count; ++i) {
    // "OEBPS/Text/" has lost its last slash by now; a count of 1 leaves "OEBPS", and a count of 2
    // finds no slash and empties it.
    const size_t slash = directory.rfind('/');
    if (slash == std::string::npos) {
      directory.clear();
      return;
    }
    directory.erase(slash);
  }
}

std::string RemoveDotSegments(std::string_view path) {
  std::vector<std::string_view> segments;
  const bool absolute = !path.empty() && path.front() == '/';
  bool trailingSlash = false;
  size_t at = absolute ? 1 : 0;
  // The test includes the end itself, so a path ending in "/" yields a last empty segment, and
  // joining then restores the slash.
  while (at <= path.size()) {
    size_t slash = path.find('/', at);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string_view segment = path.substr(at, slash - at);
    const bool last = slash == path.size();
    if (segment == "..") {
      // A ".." with nothing before it is dropped, so the result never climbs above its start. As
      // the last segment it names a folder and keeps a slash: "/a/b/.." gives "/a/".
      if (!segments.empty()) segments.pop_back();
      trailingSlash = last;
    } else if (segment == ".") {
      trailingSlash = last;
    } else {
      segments.push_back(segment);
      trailingSlash = false;
    }
    at = slash + 1;
  }
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) out += '/';
    out += segments[i];
  }
  if (trailingSlash && !segments.empty()) out += '/';
  return out;
}

std::string MergerDir(const std::string& directory, const std::string& reference) {
  // A scheme: letters, digits, "+", "-" or "." before the first ":", ahead of any "/".
  const size_t colon = reference.find(':');
  // With none of "/?#" present the search returns npos, which is above every index, so "mailto:x"
  // counts as having a scheme. In "a/b:c" the slash comes first, so it is a path.
  if (colon != std::string::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(reference[0])) &&
      reference.find_first_of("/?#") > colon) {
    return reference;
  }
  // The fragment is split off before resolving, so dots and slashes inside it are not treated as
  // path segments.
  const size_t hash = reference.find('#');
  const std::string_view path = std::string_view(reference).substr(0, hash);
  const std::string_view fragment =
      hash == std::string::npos ? std::string_view() : std::string_view(reference).substr(hash);
  std::string merged;
  if (path.empty()) {
    merged = directory;  // a fragment alone: the document's own folder
  } else if (path.front() == '/') {
    // All leading slashes go, so "/a" and "//a" both start at the root, and a path of slashes
    // alone becomes empty.
    merged = path.substr(path.find_first_not_of('/') == std::string_view::npos ? path.size()
                                                                               : path.find_first_not_of('/'));
  } else {
    merged = directory;
    if (!merged.empty() && merged.back() != '/') merged += '/';
    merged += path;
  }
  // The added "/" makes the path absolute, so there is a first character to erase even when no
  // segment is left. "OEBPS" with "../../a.png" gives "/a.png" and then "a.png".
  std::string resolved = RemoveDotSegments("/" + merged);
  resolved.erase(0, 1);  // entry names have no leading "/"
  return resolved + std::string(fragment);
}

int CalcFloat(int value, float factor) {
  const double result = std::trunc(double(value) * double(factor) + 0.5);
  // The negated test also catches NaN, which fails every comparison. Both limits come before the
  // cast, because converting an out-of-range double to int is undefined.
  if (!(result > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
  if (result > double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(result);
}

int isEngChar(char32_t c) {
  const uint32_t low = uint32_t(c) & 0xFFFF;
  if ((low >= 'A' && low <= 'Z') || (low >= 'a' && low <= 'z') || low == '-' || low == '%') return 1;
  return m_algorithm_detail::isPinyinVowel(low) ? 1 : 0;
}

int returnCharType(char32_t c) {
  const uint32_t low = uint32_t(c) & 0xFFFF;
  if (low == 0) return 0;
  if (m_algorithm_detail::mayNotBeginLine(low)) return 1;
  if (m_algorithm_detail::mayNotEndLine(low)) return 2;
  // Digits are in none of the sets tested, so they end up in class 4.
  if (isEngChar(low)) return 3;
  return 4;
}

int returnCharLeftRight(char32_t c) {
  const uint32_t low = uint32_t(c) & 0xFFFF;
  switch (low) {
    case 0x2019: case 0x201D: case 0x3001: case 0x3002: case 0x3009: case 0x300B: case 0x300D:
    case 0x300F: case 0x3011: case 0x3015:
      return 1;
    case 0x2018: case 0x201C: case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014:
      return 2;
    case 0x2026:
      return 4;
    default:
      // ASCII marks are not listed here: "(" is class 2 for line breaking but 3 for placement.
      if (m_algorithm_detail::isFullWidthClosing(low)) return 1;
      if (m_algorithm_detail::isFullWidthOpening(low)) return 2;
      return 3;
  }
}

}  // namespace MAlgorithm
