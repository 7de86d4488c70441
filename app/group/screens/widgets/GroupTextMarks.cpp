/*
 * Builds a styled copy of a text with the first exact, case-sensitive match of a key coloured.
 */
#include "app/group/screens/widgets/GroupTextMarks.h"

#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"

std::shared_ptr<NSAttributedString> GroupTextMarks::getAttributedString(const std::string& text, const std::string& key) {
  if (key.empty()) return nullptr;
  const size_t found = text.find(key);
  if (found == std::string::npos) return nullptr;
  auto styled = std::make_shared<NSMutableAttributedString>(text);
  // std::string counts bytes, attributed ranges count UTF-16 units: a match after one three-byte
  // character starts at 1, not 3.
  const size_t start = Strings::byteOffsetToUtf16Index(text, found);
  styled->addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(229, 0, 48),
                       NSMakeRange(start, Strings::utf16Length(key)));
  return styled;
}
