#pragma once
// The hold-to-record button's rings: each ring grows from 0.2 to full size and fades
// out over 2 s, forever, starting at `begin`. Shared by the layer tests, the layers
// screenshot and the layer benchmark. Header-only, so benchmarks can use it without
// linking the test support library.

#include <cmath>
#include <memory>

#include "platform/ui/CAAnimation.h"

namespace pulse_rings {

inline std::shared_ptr<CAAnimationGroup> pulse(double begin) {
  auto scale = CABasicAnimation::animationWithKeyPath("transform.scale");
  scale->fromValue = 0.2;
  scale->toValue = 1.0;
  auto fade = CAKeyframeAnimation::animationWithKeyPath("opacity");
  fade->values = {1.0, 0.5, 0.3, 0.0};
  fade->keyTimes = {0, 0.25, 0.5, 1};
  auto group = CAAnimationGroup::animation();
  group->animations = {scale, fade};
  group->fillMode = CAAnimation::kCAFillModeBoth;
  group->beginTime = begin;
  group->duration = 2;
  group->repeatCount = INFINITY;
  return group;
}

}  // namespace pulse_rings
