#pragma once

#include <string>

#include "platform/ui/UIFont.h"

// How much room a text needs in a font, the one measure of the screens and cells:
// laid out with word wrapping, rounded up to whole points; 0 for the empty text or
// no font.
class TextMetrics {
 public:
  // The height the text needs when wrapped in `width`.
  static double height(const std::string& text, const UIFontPtr& font, double width);
  // The width the text needs on unlimited width within `height`.
  static double width(const std::string& text, const UIFontPtr& font, double height);
};
