#pragma once

#include <optional>
#include <string>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIView.h"

// A read-only text: plain (one font, colour and alignment) or attributed. It draws
// with the same TextLayout that measures it, vertically centred in its bounds.
class UILabel : public UIView {
 public:
  UILabel();
  explicit UILabel(CGRect frame);

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  // The attributed text shown (built from the plain text and the label's settings
  // when none was set).
  NSAttributedString attributedText() const;
  void setAttributedText(const std::optional<NSAttributedString>& text);
  bool hasAttributedText() const { return attributed_.has_value(); }

  const UIFontPtr& font() const { return font_; }
  // Through the application's TextFontRule, when one is installed.
  virtual void setFont(UIFontPtr font);
  const UIColor& textColor() const { return textColor_; }
  void setTextColor(const UIColor& color);
  const std::optional<UIColor>& highlightedTextColor() const { return highlightedTextColor_; }
  void setHighlightedTextColor(std::optional<UIColor> color);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  NSTextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(NSTextAlignment alignment);
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(NSLineBreakMode mode);
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool on);
  CGFloat minimumFontSize() const { return minimumFontSize_; }
  void setMinimumFontSize(CGFloat size);
  CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(CGFloat factor);
  const std::optional<UIColor>& shadowColor() const { return shadowColor_; }
  void setShadowColor(std::optional<UIColor> color);
  CGSize shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(CGSize offset);
  CGFloat preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
  void setPreferredMaxLayoutWidth(CGFloat w) { preferredMaxLayoutWidth_ = w; }

  // The rectangle the text takes within `bounds` with at most `numberOfLines` lines
  // (0: any), at the bounds' origin, in whole points.
  virtual CGRect textRectForBounds(CGRect bounds, int numberOfLines) const;
  // Draws the text centred vertically in `rect`.
  virtual void drawTextInRect(CGRect rect);
  // The layout that drawing in `bounds` uses (font shrinking applied).
  std::shared_ptr<const TextLayout> layoutForBounds(CGRect bounds, int numberOfLines) const;
  // Where drawing in `rect` puts the top-left of that layout (centred vertically).
  static CGPoint textOriginInRect(CGRect rect, const TextLayout& layout);

  void drawRect(CGRect rect) override;
  // Plain text in one opaque colour without a shadow: one layer of glyphs, which
  // gives the same pixels drawn straight into the target. A subclass that draws
  // more (a translucent backdrop, say) answers false.
  bool drawsIntoTarget() const override;
  CGSize sizeThatFits(CGSize size) const override;
  std::string displayedText() const override { return attributedText().string(); }

 private:
  void changed();
  // The font size scale that fits one line into `width`, 1 when it fits already
  // (labels of one line only).
  CGFloat fittingScale(CGFloat width, int lines) const;
  NSAttributedString scaledText(CGFloat scale) const;
  void forgetLayout() { layout_.reset(); }

  // The last layout made, kept while the text, its attributes and the size and
  // lines it was made for stay the same.
  mutable std::shared_ptr<const TextLayout> layout_;
  mutable CGSize layoutSize_;
  mutable int layoutLines_ = 0;

  std::string text_;
  std::optional<NSAttributedString> attributed_;
  UIFontPtr font_;
  UIColor textColor_ = UIColor::blackColor();
  std::optional<UIColor> highlightedTextColor_;
  std::optional<UIColor> shadowColor_;
  CGSize shadowOffset_{0, -1};
  NSTextAlignment alignment_ = NSTextAlignmentNatural;
  NSLineBreakMode lineBreakMode_ = NSLineBreakByTruncatingTail;
  int numberOfLines_ = 1;
  bool highlighted_ = false;
  bool enabled_ = true;
  bool adjustsFontSize_ = false;
  CGFloat minimumFontSize_ = 0;
  CGFloat minimumScaleFactor_ = 0;
  CGFloat preferredMaxLayoutWidth_ = 0;
};
