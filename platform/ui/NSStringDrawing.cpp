#include "platform/ui/NSStringDrawing.h"

#include <cmath>

#include "platform/ui/CGContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIGraphics.h"

namespace {

CGFloat boundedOrZero(CGFloat v) { return v > 0 && v < MAXFLOAT / 2 ? v : 0; }

CGSize ceilSize(CGSize s) { return {std::ceil(s.width - 1e-9), std::ceil(s.height - 1e-9)}; }

}  // namespace

CGSize sizeWithFont(const std::string& text, const UIFontPtr& font) {
  return ceilSize(TextLayout::oneLineSize(text, font));
}

CGSize sizeWithFont(const std::string& text, const UIFontPtr& font, CGSize constrained, NSLineBreakMode mode) {
  TextLayout::Options o;
  o.font = font;
  o.width = boundedOrZero(constrained.width);
  o.maxHeight = boundedOrZero(constrained.height);
  o.lineBreakMode = mode;
  return ceilSize(TextLayout::make(text, o)->size());
}

CGSize sizeWithAttributes(const std::string& text, const NSAttributes& attributes) {
  TextLayout::Options o;
  o.wraps = false;
  return TextLayout::make(NSAttributedString(text, attributes), o)->size();
}

CGRect boundingRectWithSize(const std::string& text, CGSize size, int options, const NSAttributes& attributes) {
  return boundingRectWithSize(NSAttributedString(text, attributes), size, options);
}

CGRect boundingRectWithSize(const NSAttributedString& text, CGSize size, int options) {
  TextLayout::Options o;
  o.wraps = (options & NSStringDrawingUsesLineFragmentOrigin) != 0;
  o.width = boundedOrZero(size.width);
  if (o.wraps) o.maxHeight = boundedOrZero(size.height);
  CGSize s = TextLayout::make(text, o)->size();
  if (!o.wraps && o.width > 0) s.width = std::min(s.width, o.width);
  return {{0, 0}, s};
}

void drawTextInRect(const std::string& text, CGRect rect, const UIFontPtr& font, const UIColor& color,
                    NSLineBreakMode mode, NSTextAlignment alignment) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  TextLayout::Options o;
  o.font = font;
  o.width = rect.size.width;
  o.maxHeight = rect.size.height;
  o.lineBreakMode = mode;
  o.alignment = alignment;
  TextLayout::make(text, o)->draw(*c, rect.origin, rect.size.width, color);
}

void drawTextAtPoint(const std::string& text, CGPoint point, const UIFontPtr& font, const UIColor& color) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  TextLayout::Options o;
  o.font = font;
  o.wraps = false;
  TextLayout::make(text, o)->draw(*c, point, 0, color);
}

void drawAttributedTextInRect(const NSAttributedString& text, CGRect rect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  TextLayout::Options o;
  o.width = rect.size.width;
  o.maxHeight = rect.size.height;
  TextLayout::make(text, o)->draw(*c, rect.origin, rect.size.width, UIColor::blackColor());
}
