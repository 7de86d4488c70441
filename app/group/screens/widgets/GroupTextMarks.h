#pragma once

#include <memory>
#include <string>

class NSAttributedString;

// The search word marked in a shown text, as the group's search rows and hints show it.
struct GroupTextMarks {
  // The text with the first occurrence of the key in red (229, 0, 48); nothing
  // when the key is empty or does not occur.
  static std::shared_ptr<NSAttributedString> getAttributedString(const std::string& text, const std::string& key);
};
