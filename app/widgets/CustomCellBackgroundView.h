#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIView.h"

// The background of one row of a grouped list: a filled, outlined shape whose corners
// are rounded by the row's place in its group.
class CustomCellBackgroundView : public UIView {
 public:
  enum Position : int32_t { kFirst = 0, kMiddle = 1, kLast = 2, kAlone = 3 };

  explicit CustomCellBackgroundView(CGRect frame);
  // A 320 x 40 view for a row at that place.
  static std::shared_ptr<CustomCellBackgroundView> initWithCellPosition(int32_t position);

  // The outline drawn in `rect` at `pixel` points per device pixel; nullptr for a
  // position that draws nothing.
  UIBezierPathPtr shapeInRect(CGRect rect, CGFloat pixel) const;
  void drawRect(CGRect rect) override;

  int32_t position() const { return position_; }
  void setPosition(int32_t p) { position_ = p; setNeedsDisplay(); }
  const UIColor& borderColor() const { return borderColor_; }
  void setBorderColor(const UIColor& c) { borderColor_ = c; setNeedsDisplay(); }
  const UIColor& fillColor() const { return fillColor_; }
  void setFillColor(const UIColor& c) { fillColor_ = c; setNeedsDisplay(); }
  int64_t cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(int64_t r) { cornerRadius_ = r; setNeedsDisplay(); }
  int64_t offsetX() const { return offsetX_; }
  void setOffsetX(int64_t x) { offsetX_ = x; setNeedsDisplay(); }

 private:
  int32_t position_ = kFirst;
  UIColor borderColor_ = UIColor::blackColor();
  UIColor fillColor_ = UIColor::colorWithRGB255(217, 217, 217);
  int64_t cornerRadius_ = 3;
  int64_t offsetX_ = 10;
};
