#pragma once

#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIColor.h"

// One circle of the draggable red badge ball: where it stands, how large it is now
// and how large it was made.
class RedMetaBallCircle {
 public:
  static std::shared_ptr<RedMetaBallCircle> initWithcenterPoint(CGPoint centerPoint, float radius);
  static std::shared_ptr<RedMetaBallCircle> initWithcenterPoint(CGPoint centerPoint, float radius, const UIColor& color);

  // "point:(x, y) radius:r  color:<colour>"
  std::string description() const;

  CGPoint centerPoint() const { return centerPoint_; }
  void setCenterPoint(CGPoint p) { centerPoint_ = p; }
  float radius() const { return radius_; }
  void setRadius(float r) { radius_ = r; }
  float orignRadius() const { return orignRadius_; }
  void setOrignRadius(float r) { orignRadius_ = r; }
  const UIColor& color() const { return color_; }
  void setColor(const UIColor& c) { color_ = c; }

 private:
  CGPoint centerPoint_;
  float radius_ = 0;
  float orignRadius_ = 0;
  UIColor color_ = UIColor::blackColor();
};
