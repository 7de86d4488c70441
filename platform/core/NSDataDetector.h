#pragma once

#include "platform/core/NSTextCheckingResult.h"
#include "platform/core/Strings.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Finds web links in texts: addresses with the schemes http, https and ftp, and
// host names starting "www." (given "http://" in the result's URL). A link starts
// where a word starts and ends at white space, at any character outside ASCII (so
// Chinese text and full-width punctuation around it stay out), or at one of
// "<>\"^`{|}"; punctuation that ends a sentence (".,;:!?'") and closing brackets
// without an opening one inside the link are left out at its end. Telephone
// numbers, dates and places are never reported.
class NSDataDetector {
 public:
  // Only NSTextCheckingResult::kLink is detected; other types find nothing.
  explicit NSDataDetector(uint64_t checkingTypes);

  // The links inside `range` (UTF-16 units, clamped to the text), in text order.
  std::vector<NSTextCheckingResult> matchesInString(std::string_view text, Strings::Range range) const;
  std::vector<NSTextCheckingResult> matchesInString(std::string_view text) const;

 private:
  uint64_t types_;
};
