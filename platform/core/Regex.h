#pragma once

#include "platform/core/Strings.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One match: its range in UTF-16 units (as the client's screens count), the same
// range in bytes of the UTF-8 text, and the text of each group (group 0 is the whole
// match; a group that took no part is empty).
struct RegexMatch {
  Strings::Range range;
  Strings::Range byteRange;
  std::vector<std::string> groups;
};

// ICU regular expressions over UTF-8 texts. \w, \d and \b are Unicode-aware, so
// Chinese characters count as word characters. A compiled expression is safe for
// use by several threads.
class Regex {
 public:
  enum Options : unsigned {
    kNone = 0,
    kCaseInsensitive = 1u << 0,
    kDotMatchesLineSeparators = 1u << 1,
    kAnchorsMatchLines = 1u << 2,  // ^ and $ at every line
  };

  explicit Regex(std::string_view pattern, unsigned options = kNone);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  // False when the pattern does not compile; such an expression matches nothing.
  bool isValid() const;

  bool search(std::string_view text) const;            // a match anywhere
  bool matchesEntirely(std::string_view text) const;   // the whole text matches
  std::optional<RegexMatch> firstMatch(std::string_view text) const;
  std::vector<RegexMatch> allMatches(std::string_view text) const;
  size_t numberOfMatches(std::string_view text) const { return allMatches(text).size(); }
  // Replaces every match; "$1" in the template is group 1, "\$" a dollar sign.
  std::string replaceAll(std::string_view text, std::string_view replacementTemplate) const;

  // The pattern that matches `text` literally.
  static std::string escapedPattern(std::string_view text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
