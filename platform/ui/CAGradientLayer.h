#pragma once

#include <memory>
#include <vector>

#include "platform/ui/CALayer.h"

// A layer that fills its bounds with an axial gradient: `colors` at `locations` (0 to
// 1 along the line from `startPoint` to `endPoint`; evenly spread when there are none
// or not one per colour), the end colours carried on beyond the line's ends. Points are
// in the unit square of the bounds: (0, 0) the top left, (1, 1) the bottom right. It
// draws over the background and under the contents and sublayers; also a view's own
// layer (UIView::layerClass<CAGradientLayer>()).
class CAGradientLayer : public CALayer {
 public:
  static std::shared_ptr<CAGradientLayer> layer() { return std::make_shared<CAGradientLayer>(); }
  explicit CAGradientLayer(UIView* view = nullptr) : CALayer(view) {}

  const std::vector<UIColor>& colors() const { return colors_; }
  void setColors(std::vector<UIColor> colors);
  const std::vector<double>& locations() const { return locations_; }
  void setLocations(std::vector<double> locations);
  // Animatable ("startPoint", "endPoint").
  CGPoint startPoint() const { return startPoint_; }
  void setStartPoint(CGPoint point);
  CGPoint endPoint() const { return endPoint_; }
  void setEndPoint(CGPoint point);

  void drawInContext(CGContext& context) override;

 protected:
  std::optional<CAValue> ownValueForKey(const std::string& key) const override;
  bool setOwnValueForKey(const std::string& key, const CAValue& value) override;

 private:
  std::vector<UIColor> colors_;
  std::vector<double> locations_;
  CGPoint startPoint_{0.5, 0};
  CGPoint endPoint_{0.5, 1};
};
