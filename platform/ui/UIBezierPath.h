#pragma once

#include <memory>
#include <vector>

#include "platform/core/CGGeometry.h"

enum CGLineCap { kCGLineCapButt = 0, kCGLineCapRound = 1, kCGLineCapSquare = 2 };
enum CGLineJoin { kCGLineJoinMiter = 0, kCGLineJoinRound = 1, kCGLineJoinBevel = 2 };

enum UIRectCorner {
  UIRectCornerTopLeft = 1 << 0,
  UIRectCornerTopRight = 1 << 1,
  UIRectCornerBottomLeft = 1 << 2,
  UIRectCornerBottomRight = 1 << 3,
  UIRectCornerAllCorners = 15,
};

// A path of lines and cubic curves (quadratic curves and arcs are turned into cubic
// ones as they are added, so transforms apply exactly), with the stroke settings that
// `stroke()` uses. Angles are in radians on the screen's top-down axes: 0 points
// right, π/2 points down, and "clockwise" runs from right to down.
class UIBezierPath {
 public:
  enum class ElementType { MoveTo, LineTo, CurveTo, Close };
  struct Element {
    ElementType type;
    CGPoint points[3];  // CurveTo: control 1, control 2, end; MoveTo/LineTo: points[0]
  };

  static std::shared_ptr<UIBezierPath> bezierPath();
  static std::shared_ptr<UIBezierPath> bezierPathWithRect(CGRect rect);
  static std::shared_ptr<UIBezierPath> bezierPathWithOvalInRect(CGRect rect);
  static std::shared_ptr<UIBezierPath> bezierPathWithRoundedRect(CGRect rect, CGFloat cornerRadius);
  static std::shared_ptr<UIBezierPath> bezierPathWithRoundedRect(CGRect rect, int corners, CGSize cornerRadii);
  static std::shared_ptr<UIBezierPath> bezierPathWithArcCenter(CGPoint center, CGFloat radius, CGFloat startAngle,
                                                               CGFloat endAngle, bool clockwise);

  void moveToPoint(CGPoint p);
  void addLineToPoint(CGPoint p);
  void addQuadCurveToPoint(CGPoint end, CGPoint control);
  void addCurveToPoint(CGPoint end, CGPoint control1, CGPoint control2);
  void addArcWithCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
  void closePath();
  void appendPath(const UIBezierPath& other);
  void removeAllPoints();
  void applyTransform(const CGAffineTransform& t);

  bool isEmpty() const { return elements_.empty(); }
  CGPoint currentPoint() const { return current_; }
  // The box of every point, control points included (the platform's `bounds`).
  CGRect bounds() const;
  // Non-zero winding (or even-odd with usesEvenOddFillRule).
  bool containsPoint(CGPoint p) const;
  const std::vector<Element>& elements() const { return elements_; }

  CGFloat lineWidth = 1;
  CGLineCap lineCapStyle = kCGLineCapButt;
  CGLineJoin lineJoinStyle = kCGLineJoinMiter;
  CGFloat miterLimit = 10;
  bool usesEvenOddFillRule = false;
  void setLineDash(const std::vector<CGFloat>& pattern, CGFloat phase);
  const std::vector<CGFloat>& lineDashPattern() const { return dash_; }
  CGFloat lineDashPhase() const { return dashPhase_; }

  // Fill, stroke or clip in the current graphics context (UIGraphicsGetCurrentContext).
  void fill() const;
  void stroke() const;
  void addClip() const;

 private:
  std::vector<Element> elements_;
  CGPoint current_;
  CGPoint subpathStart_;
  std::vector<CGFloat> dash_;
  CGFloat dashPhase_ = 0;
};

using UIBezierPathPtr = std::shared_ptr<UIBezierPath>;
