#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

// The emoticon table: 35 emoji, each one code point, and their bracket codes
// ("[:D]"). Texts go on the wire with codes and are shown with emoji. No code
// occurs inside another, so one literal pass per pair converts a whole text.
class ConvertToCommonEmoticonsHelper {
 public:
  // Every emoji of the table replaced by its code.
  static std::string convertToCommonEmoticons(const std::string& text);
  // Every code replaced by its emoji; "" for a value that is no text.
  static std::string convertToSystemEmoticons(const Json& value);

  // (emoji, code) in table order, the order of replacement.
  static const std::vector<std::pair<std::string, std::string>>& pairs();
  // The face panel's faces: the table's emoji with 😚 and 😍 in swapped places.
  static const std::vector<std::string>& allEmoji();
};
