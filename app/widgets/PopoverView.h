#pragma once

#include <memory>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIView.h"

// The arrow's side of a popover bubble: the arrow on the bubble's top edge points
// up at the anchor (the bubble lies below it), and so on. As permitted directions
// they are bits; 15 allows any.
enum PopoverArrowDirection : int {
  PopoverArrowDirectionUp = 1,
  PopoverArrowDirectionDown = 2,
  PopoverArrowDirectionLeft = 4,
  PopoverArrowDirectionRight = 8,
  PopoverArrowDirectionAny = 15,
};

// The bubble's colours.
enum PopoverTint : int {
  PopoverTintWhite = 1,
  PopoverTintDark = 2,
  PopoverTintGreen = 4,
  PopoverTintRed = 8,
  PopoverTintPaper = 16,
  PopoverTintDarkGrey = 32,
  PopoverTintTransparent = 64,
  PopoverTintNearBlack = 128,
};

// The bubble of a popover: a rounded body with a small triangular arrow on the
// edge that faces the anchor, drawn in one of the tints, and the holder of the
// content view, which it lays out inside the body.
//
// The arrow on the left edge (direction 4) mirrors the right one: the bubble lies
// right of the anchor with its arrow pointing left, and the content takes
// (a + m, m, W − a − 2m, H − 2m). A tint outside the eight is drawn white.
class PopoverView : public UIView {
 public:
  // The bubble's outline as drawn with a border width: the body's rectangle and
  // corner radius, and, when there is an arrow, the two ends of its base on the
  // body's edge and its tip.
  struct Outline {
    CGRect body;
    CGFloat cornerRadius = 0;
    bool hasArrow = false;
    CGPoint baseStart, baseEnd, tip;
  };

  explicit PopoverView(CGRect frame);

  int arrowDirection() const { return arrowDirection_; }
  void setArrowDirection(int direction);
  // A different view replaces the old one, which leaves its superview.
  void addContentView(const std::shared_ptr<UIView>& view);
  const std::shared_ptr<UIView>& contentView() const { return contentView_; }

  Outline outlineWithBorderWidth(CGFloat borderWidth, int direction) const;
  std::shared_ptr<UIBezierPath> createContentPathWithBorderWidth(CGFloat borderWidth, int direction) const;
  // The tint's vertical gradient (from the top colour for this arrow to the bottom colour).
  CGGradient createGradient() const;
  // The tint's fill below the gradient.
  UIColor bodyFillColor() const;

  void drawRect(CGRect rect) override;
  // Lays the content view out inside the body (nothing without an arrow).
  void setupViews();
  void layoutSubviews() override;
  void setFrame(CGRect frame) override;
  void setBounds(CGRect bounds) override;

  CGPoint relativeOrigin() const { return relativeOrigin_; }
  void setRelativeOrigin(CGPoint origin);
  int tint() const { return tint_; }
  void setTint(int tint);
  bool noBorder() const { return noBorder_; }
  void setNoBorder(bool noBorder);
  bool noTriangle() const { return noTriangle_; }
  void setNoTriangle(bool noTriangle);
  CGFloat noBorderCornerRadius() const { return noBorderCornerRadius_; }
  void setNoBorderCornerRadius(CGFloat radius);

  static constexpr CGFloat kArrowHalfBase = 10;
  static constexpr CGFloat kArrowDepth = 10;
  static constexpr CGFloat kBorderlessArrowHalfBase = 5;
  static constexpr CGFloat kBorderlessArrowDepth = 5;
  static constexpr CGFloat kCornerRadius = 5;

 private:
  int arrowDirection_ = 0;
  std::shared_ptr<UIView> contentView_;
  bool noTriangle_ = false;
  bool noBorder_ = false;
  int tint_ = PopoverTintWhite;
  CGFloat noBorderCornerRadius_ = 0;
  CGPoint relativeOrigin_;
};
