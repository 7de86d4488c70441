#pragma once

#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIFont.h"

// Measuring and drawing texts, all through TextLayout.
enum NSStringDrawingOptions {
  NSStringDrawingTruncatesLastVisibleLine = 1 << 5,
  NSStringDrawingUsesLineFragmentOrigin = 1 << 0,
  NSStringDrawingUsesFontLeading = 1 << 1,
};

// The older measuring calls: sizes rounded up to whole points, whole lines only
// (at least one) within the constrained height.
CGSize sizeWithFont(const std::string& text, const UIFontPtr& font);
CGSize sizeWithFont(const std::string& text, const UIFontPtr& font, CGSize constrainedSize,
                    NSLineBreakMode lineBreakMode = NSLineBreakByWordWrapping);

// The newer ones: fractional sizes (callers round up). Without
// NSStringDrawingUsesLineFragmentOrigin the text is measured on one line.
CGSize sizeWithAttributes(const std::string& text, const NSAttributes& attributes);
CGRect boundingRectWithSize(const std::string& text, CGSize size, int options, const NSAttributes& attributes);
CGRect boundingRectWithSize(const NSAttributedString& text, CGSize size, int options);

// Drawing into the current graphics context, with the same layout.
void drawTextInRect(const std::string& text, CGRect rect, const UIFontPtr& font, const UIColor& color,
                    NSLineBreakMode lineBreakMode = NSLineBreakByWordWrapping,
                    NSTextAlignment alignment = NSTextAlignmentLeft);
void drawTextAtPoint(const std::string& text, CGPoint point, const UIFontPtr& font, const UIColor& color);
void drawAttributedTextInRect(const NSAttributedString& text, CGRect rect);
