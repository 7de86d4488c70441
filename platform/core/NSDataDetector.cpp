#include "platform/core/NSDataDetector.h"

#include <algorithm>
#include <array>
#include <string>

namespace data_detector {

bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isLinkCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u <= 0x20 || u >= 0x7F) return false;
  return std::string_view("<>\"^`{|}\\").find(c) == std::string_view::npos;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The length of the prefix (scheme or "www.") a link may start with at the start
// of `text`, or 0; `needsHttp` tells that the URL gets "http://" in front.
size_t linkPrefixLength(std::string_view text, bool& needsHttp) {
  static constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "ftp://"};
  needsHttp = false;
  for (const std::string_view scheme : kSchemes) {
    if (startsWithIgnoringCase(text, scheme)) return scheme.size();
  }
  if (startsWithIgnoringCase(text, "www.")) {
    needsHttp = true;
    return 4;
  }
  return 0;
}

// Drops sentence punctuation and unbalanced closing brackets from the end.
std::string_view trimLinkEnd(std::string_view link) {
  while (!link.empty()) {
    const char last = link.back();
    if (std::string_view(".,;:!?'").find(last) != std::string_view::npos) {
      link.remove_suffix(1);
      continue;
    }
    const char open = last == ')' ? '(' : last == ']' ? '[' : 0;
    if (open != 0 && std::count(link.begin(), link.end(), open) <
                         std::count(link.begin(), link.end(), last)) {
      link.remove_suffix(1);
      continue;
    }
    break;
  }
  return link;
}

}  // namespace data_detector

NSDataDetector::NSDataDetector(uint64_t checkingTypes) : types_(checkingTypes) {}

std::vector<NSTextCheckingResult> NSDataDetector::matchesInString(std::string_view text) const {
  return matchesInString(text, {0, Strings::utf16Length(text)});
}

std::vector<NSTextCheckingResult> NSDataDetector::matchesInString(std::string_view text,
                                                                  Strings::Range range) const {
  namespace dd = data_detector;
  std::vector<NSTextCheckingResult> results;
  if ((types_ & NSTextCheckingResult::kLink) == 0) return results;
  const size_t begin = Strings::utf16IndexToByteOffset(text, range.location);
  const size_t end = Strings::utf16IndexToByteOffset(text, range.end());
  // UTF-16 index of `countedUpTo`, advanced as matches are found.
  size_t countedUpTo = 0;
  size_t countedUnits = 0;
  const auto utf16Index = [&](size_t byteOffset) {
    countedUnits += Strings::utf16Length(text.substr(countedUpTo, byteOffset - countedUpTo));
    countedUpTo = byteOffset;
    return countedUnits;
  };

  size_t i = begin;
  while (i < end) {
    const bool wordStart = i == begin || !(dd::isAsciiAlnum(text[i - 1]) || text[i - 1] == '.' ||
                                           text[i - 1] == '-' || text[i - 1] == '_' ||
                                           text[i - 1] == '/' || text[i - 1] == '@');
    bool needsHttp = false;
    const size_t prefix = wordStart ? dd::linkPrefixLength(text.substr(i, end - i), needsHttp) : 0;
    if (prefix == 0) {
      ++i;
      continue;
    }
    size_t stop = i + prefix;
    while (stop < end && dd::isLinkCharacter(text[stop])) ++stop;
    const std::string_view link = dd::trimLinkEnd(text.substr(i, stop - i));
    if (link.size() <= prefix || !dd::isAsciiAlnum(link[prefix])) {
      i += prefix;
      continue;
    }
    const size_t location = utf16Index(i);
    const size_t linkEnd = i + link.size();
    const size_t length = utf16Index(linkEnd) - location;
    results.push_back(NSTextCheckingResult::linkCheckingResult(
        {location, length}, (needsHttp ? "http://" : "") + std::string(link)));
    i = linkEnd;
  }
  return results;
}
