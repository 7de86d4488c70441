/*
 * Lays out and draws a text, either plain with the label's own font and colours or attributed with
 * its own runs. Setters store a value and drop the cached layout if it could depend on that value;
 * layoutForBounds() rebuilds it on demand for measuring and drawing. Single-line text may be
 * shrunk to the width, in which case the label's attributes are written into the laid-out string.
 * text_ holds the characters in both modes, so emptiness can be tested in one place.
 */
#include "platform/ui/UILabel.h"

#include <cmath>

#include "platform/ui/CGContext.h"
#include "platform/ui/TextFontRule.h"
#include "platform/ui/UIGraphics.h"

namespace {

// The colour a label's own text is drawn in, and the colour of attributed runs
// without one of their own.
UIColor textColorShown(const UILabel& label) {
  return label.isHighlighted() && label.highlightedTextColor() ? *label.highlightedTextColor() : label.textColor();
}
UIColor plainTextColor(const UILabel& label) {
  UIColor color = textColorShown(label);
  // Scales the colour's own alpha, so one at 0.6 is drawn at 0.3.
  if (!label.isEnabled()) color = color.colorWithAlphaComponent(color.alpha() * 0.5);
  return color;
}

// What layouts are made of: the attributed text as set, or else the plain text
// alone, whose font, alignment and line breaks are the layout's options and whose
// colour is given when drawing (so a new text lays out without attribute runs).
NSAttributedString laidOutText(const UILabel& label) {
  return label.hasAttributedText() ? label.attributedText() : NSAttributedString(label.text());
}

}  // namespace

UILabel::UILabel() : UILabel(CGRectZero) {}

UILabel::UILabel(CGRect frame) : UIView(frame), font_(UIFont::systemFontOfSize(UIFont::labelFontSize())) {
  setUserInteractionEnabled(false);
  setContentMode(UIViewContentModeRedraw);
  setOpaque(false);
}

// For changes that can affect the text's size as well as its look.
void UILabel::changed() {
  forgetLayout();
  setNeedsDisplay();
  setNeedsLayout();
}

void UILabel::setText(const std::string& text) {
  // Plain text replaces any attributed text, along with its runs.
  attributed_.reset();
  text_ = text;
  changed();
}

void UILabel::setAttributedText(const std::optional<NSAttributedString>& text) {
  attributed_ = text;
  text_ = text ? text->string() : std::string();
  changed();
}


NSAttributedString UILabel::attributedText() const {
  // Plain text is given the label's present font, colour and paragraph style; scaledText() relies
  // on this.
  if (attributed_) return *attributed_;
  NSParagraphStyle para;
  para.alignment = alignment_;
  para.lineBreakMode = lineBreakMode_;
  NSAttributes attrs{{NSForegroundColorAttributeName, plainTextColor(*this)}, {NSParagraphStyleAttributeName, para}};
  if (font_) attrs[NSFontAttributeName] = font_;
  return NSAttributedString(text_, attrs);
}

void UILabel::setFont(UIFontPtr font) {
  font_ = TextFontRule::apply(font ? std::move(font) : UIFont::systemFontOfSize(UIFont::labelFontSize()));
  changed();
}
void UILabel::setTextColor(const UIColor& c) {
  textColor_ = c;
  // A shrunk layout carries the colour inside its text, so the cached one would keep the old
  // colour. The highlight and enabled setters drop it for the same reason.
  forgetLayout();
  setNeedsDisplay();
}
void UILabel::setHighlightedTextColor(std::optional<UIColor> c) {
  highlightedTextColor_ = std::move(c);
  forgetLayout();
  setNeedsDisplay();
}
void UILabel::setHighlighted(bool h) {
  highlighted_ = h;
  forgetLayout();
  setNeedsDisplay();
}
void UILabel::setEnabled(bool e) {
  enabled_ = e;
  forgetLayout();
  setNeedsDisplay();
}
void UILabel::setTextAlignment(NSTextAlignment a) {
  alignment_ = a;
  changed();
}
void UILabel::setNumberOfLines(int n) {
  numberOfLines_ = std::max(0, n);
  changed();
}
void UILabel::setLineBreakMode(NSLineBreakMode m) {
  lineBreakMode_ = m;
  changed();
}
void UILabel::setAdjustsFontSizeToFitWidth(bool on) {
  adjustsFontSize_ = on;
  changed();
}
void UILabel::setMinimumFontSize(CGFloat s) {
  minimumFontSize_ = s;
  changed();
}
void UILabel::setMinimumScaleFactor(CGFloat f) {
  minimumScaleFactor_ = std::clamp(f, 0.0, 1.0);
  changed();
}
void UILabel::setShadowColor(std::optional<UIColor> c) {
  shadowColor_ = std::move(c);
  // The shadow is applied while drawing and is no part of the layout, so the cache stays valid.
  setNeedsDisplay();
}
void UILabel::setShadowOffset(CGSize o) {
  shadowOffset_ = o;
  setNeedsDisplay();
}

NSAttributedString UILabel::scaledText(CGFloat scale) const {
  NSMutableAttributedString text(attributedText());
  if (scale == 1) return text;
  // New fonts are gathered first and applied afterwards, so the runs don't change while they are
  // being enumerated.
  std::vector<std::pair<NSRange, UIFontPtr>> fonts;
  text.enumerateAttribute(NSFontAttributeName, {0, text.length()}, NSAttributedString::Forward,
                          [&](const NSAttributeValue* v, NSRange r, bool&) {
                            auto* f = v ? std::get_if<UIFontPtr>(v) : nullptr;
                            // A run without a font takes the label's. font_ is set here, because
                            // fittingScale() returns 1 without it and that case has already
                            // returned.
                            UIFontPtr base = f && *f ? *f : font_;
                            fonts.push_back({r, base->fontWithSize(base->pointSize() * scale)});
                          });
  for (auto& [r, f] : fonts) text.addAttribute(NSFontAttributeName, f, r);
  return text;
}

CGFloat UILabel::fittingScale(CGFloat width, int lines) const {
  if (!adjustsFontSize_ || lines != 1 || width <= 0 || !font_) return 1;
  CGFloat size = font_->pointSize();
  // A scale factor above 0 takes precedence over the minimum font size. With neither set there is
  // no lower limit and the text is not shrunk.
  CGFloat minimum = minimumScaleFactor_ > 0 ? size * minimumScaleFactor_ : minimumFontSize_;
  if (minimum <= 0 || minimum >= size) return 1;
  TextLayout::Options one;
  one.wraps = false;
  one.font = font_;
  CGFloat full = TextLayout::make(laidOutText(*this), one)->size().width;
  if (full <= width) return 1;
  // Shrink in half-point steps from the proportional guess until it fits.
  CGFloat s = std::max(minimum, std::floor(size * width / full * 2) / 2);
  // The minimum itself is accepted without measuring, so the text may still be too wide there.
  while (s > minimum) {
    if (TextLayout::make(scaledText(s / size), one)->size().width <= width) break;
    s = std::max(minimum, s - 0.5);
  }
  return s / size;
}

std::shared_ptr<const TextLayout> UILabel::layoutForBounds(CGRect bounds, int lines) const {
  // The key is only the size and line count, so a setter for anything else the layout uses must
  // call forgetLayout(). The origin doesn't matter.
  if (layout_ && layoutSize_ == bounds.size && layoutLines_ == lines) return layout_;
  TextLayout::Options o;
  o.width = bounds.size.width;
  o.maxHeight = bounds.size.height;
  o.numberOfLines = lines;
  o.lineBreakMode = lineBreakMode_;
  o.alignment = alignment_;
  o.font = font_;
  CGFloat scale = fittingScale(bounds.size.width, lines);
  // Unscaled plain text goes in without attributes and takes its font from the options; scaled
  // text needs them to carry the reduced font.
  layout_ = TextLayout::make(scale == 1 ? laidOutText(*this) : scaledText(scale), o);
  layoutSize_ = bounds.size;
  layoutLines_ = lines;
  return layout_;
}

CGRect UILabel::textRectForBounds(CGRect bounds, int lines) const {
  if (text_.empty()) return {bounds.origin, {0, 0}};
  CGSize s = layoutForBounds(bounds, lines)->size();
  // Rounded up to whole points, less a tiny tolerance so that a rounding error such as
  // 20.0000000001 gives 20, not 21.
  return {bounds.origin, {std::ceil(s.width - 1e-9), std::ceil(s.height - 1e-9)}};
}

void UILabel::drawTextInRect(CGRect rect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c || text_.empty()) return;
  auto layout = layoutForBounds(rect, numberOfLines_);
  const CGFloat y = textOriginInRect(rect, *layout).y;
  // Runs without a colour of their own (all of a plain text) take the label's.
  const UIColor color = attributed_ ? textColorShown(*this) : plainTextColor(*this);
  // Drawn before the text so that the text covers it.
  if (shadowColor_ && !shadowColor_->isClear()) {
    layout->draw(*c, {rect.origin.x + shadowOffset_.width, y + shadowOffset_.height}, rect.size.width, *shadowColor_);
  }
  layout->draw(*c, {rect.origin.x, y}, rect.size.width, color);
}

// True only for plain, enabled text without a visible shadow, in a fully opaque colour that is not
// a pattern.
bool UILabel::drawsIntoTarget() const {
  if (attributed_ || (shadowColor_ && !shadowColor_->isClear())) return false;
  const UIColor& color = highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_;
  return enabled_ && color.alpha() >= 1 && !color.patternImage();
}

CGPoint UILabel::textOriginInRect(CGRect rect, const TextLayout& layout) {
  // Centres vertically: a layout 20 high in a rectangle of 40 starts 10 down. A taller layout gets
  // a negative offset and overflows equally above and below.
  return {rect.origin.x, rect.origin.y + (rect.size.height - layout.size().height) / 2};
}

void UILabel::drawRect(CGRect) { drawTextInRect(bounds()); }

CGSize UILabel::sizeThatFits(CGSize size) const {
  if (text_.empty()) return {0, 0};
  CGFloat width = size.width > 0 ? size.width : 0;
  // The preferred width can only narrow the offer, or stand in when there is none: 300 offered
  // with 200 preferred gives 200, and so does 0 offered.
  if (preferredMaxLayoutWidth_ > 0 && (width == 0 || preferredMaxLayoutWidth_ < width)) width = preferredMaxLayoutWidth_;
  TextLayout::Options o;
  // A single line ignores the offered width and is measured at its full font size, since
  // fittingScale() plays no part here. These options differ from the drawing ones, so the result
  // is kept out of the cache.
  o.width = numberOfLines_ == 1 ? 0 : width;
  o.numberOfLines = numberOfLines_;
  o.lineBreakMode = numberOfLines_ == 1 ? NSLineBreakByClipping : lineBreakMode_;
  o.alignment = alignment_;
  o.font = font_;
  CGSize s = TextLayout::make(laidOutText(*this), o)->size();
  return {std::ceil(s.width - 1e-9), std::ceil(s.height - 1e-9)};
}
