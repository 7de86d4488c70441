/*
 * Builds and prints the ball's circles; the radius is stored twice, so that RedMetaBallCanvas can
 * shrink the present one and still compute from the original.
 */
#include "app/widgets/RedMetaBallCircle.h"

#include "platform/core/Format.h"

std::shared_ptr<RedMetaBallCircle> RedMetaBallCircle::initWithcenterPoint(CGPoint centerPoint, float radius) {
  auto circle = std::make_shared<RedMetaBallCircle>();
  circle->centerPoint_ = centerPoint;
  circle->radius_ = radius;
  circle->orignRadius_ = radius;
  return circle;
}

// Goes through the factory without a colour, so both radii are set in one place, then replaces the
// default black.
std::shared_ptr<RedMetaBallCircle> RedMetaBallCircle::initWithcenterPoint(CGPoint centerPoint, float radius,
                                                                          const UIColor& color) {
  auto circle = initWithcenterPoint(centerPoint, radius);
  circle->color_ = color;
  return circle;
}

std::string RedMetaBallCircle::description() const {
  return stringWithFormat("point:(%f, %f) radius:%f  color:%@", centerPoint_.x, centerPoint_.y, radius_,
                          color_.description());
}
