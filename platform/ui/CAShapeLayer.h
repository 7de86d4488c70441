#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/CALayer.h"

inline constexpr const char* kCAFillRuleNonZero = "non-zero";
inline constexpr const char* kCAFillRuleEvenOdd = "even-odd";

// A layer that draws a path in its own coordinates: filled with `fillColor` (black by
// default; none: no fill), then stroked with `strokeColor` (none by default) at
// `lineWidth`. The path is not clipped to the bounds unless masksToBounds is on. As a
// mask, the filled shape is what shows of the masked layer.
class CAShapeLayer : public CALayer {
 public:
  static std::shared_ptr<CAShapeLayer> layer() { return std::make_shared<CAShapeLayer>(); }
  explicit CAShapeLayer(UIView* view = nullptr) : CALayer(view) {}

  const std::shared_ptr<UIBezierPath>& path() const { return path_; }
  void setPath(std::shared_ptr<UIBezierPath> path);
  // Animatable: "fillColor", "strokeColor" (no colour animates as clear) and "lineWidth".
  const std::optional<UIColor>& fillColor() const { return fillColor_; }
  void setFillColor(std::optional<UIColor> color);
  const std::optional<UIColor>& strokeColor() const { return strokeColor_; }
  void setStrokeColor(std::optional<UIColor> color);
  CGFloat lineWidth() const { return lineWidth_; }
  void setLineWidth(CGFloat width);
  const std::string& fillRule() const { return fillRule_; }
  void setFillRule(std::string rule) { fillRule_ = std::move(rule); }
  CGLineCap lineCap() const { return lineCap_; }
  void setLineCap(CGLineCap cap) { lineCap_ = cap; }
  CGLineJoin lineJoin() const { return lineJoin_; }
  void setLineJoin(CGLineJoin join) { lineJoin_ = join; }
  const std::vector<CGFloat>& lineDashPattern() const { return lineDashPattern_; }
  void setLineDashPattern(std::vector<CGFloat> pattern) { lineDashPattern_ = std::move(pattern); }

  void drawInContext(CGContext& context) override;

 protected:
  std::optional<CAValue> ownValueForKey(const std::string& key) const override;
  bool setOwnValueForKey(const std::string& key, const CAValue& value) override;

 private:
  std::shared_ptr<UIBezierPath> path_;
  std::optional<UIColor> fillColor_ = UIColor::blackColor();
  std::optional<UIColor> strokeColor_;
  CGFloat lineWidth_ = 1;
  std::string fillRule_ = kCAFillRuleNonZero;
  CGLineCap lineCap_ = kCGLineCapButt;
  CGLineJoin lineJoin_ = kCGLineJoinMiter;
  std::vector<CGFloat> lineDashPattern_;
};
