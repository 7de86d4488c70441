#include "platform/ui/TextMetrics.h"

#include <cmath>

#include "platform/core/CGGeometry.h"
#include "platform/ui/NSStringDrawing.h"

namespace {

CGSize measured(const std::string& text, const UIFontPtr& font, CGSize bounds) {
  const CGRect rect = boundingRectWithSize(text, bounds, NSStringDrawingUsesLineFragmentOrigin,
                                           NSAttributes{{NSFontAttributeName, font}});
  return {std::ceil(rect.size.width), std::ceil(rect.size.height)};
}

}  // namespace

double TextMetrics::height(const std::string& text, const UIFontPtr& font, double width) {
  if (text.empty() || !font) return 0;
  return measured(text, font, {width, MAXFLOAT}).height;
}

double TextMetrics::width(const std::string& text, const UIFontPtr& font, double height) {
  if (text.empty() || !font) return 0;
  return measured(text, font, {MAXFLOAT, height}).width;
}
