#pragma once

// Private to platform/ui: the open animation blocks (UIView::animateWithDuration,
// beginAnimations, key frames) that layer changes are recorded into.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CAAnimation.h"

class CALayer;

namespace ui_internal {

// Calls a completion once every animation of one block has stopped.
struct AnimationGroup {
  int pending = 0;
  bool allFinished = true;
  std::function<void(bool)> completion;
  void animationStopped(bool finished);
};

struct AnimationContext {
  double duration = 0.2;
  double delay = 0;
  CAMediaTimingFunction timing = CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kEaseInEaseOut);
  bool beginFromCurrentState = false;
  bool allowsUserInteraction = false;
  float repeatCount = 0;
  bool autoreverses = false;
  std::function<void(bool)> completion;
  std::string name;  // beginAnimations

  // Key frames: the relative span the current keyframe block covers.
  bool keyframes = false;
  double frameStart = 0;
  double frameDuration = 1;

  struct Change {
    std::weak_ptr<CALayer> layer;
    std::string key;
    CAValue from;
    CAValue to;
    double start = 0;  // key frames: relative span
    double end = 1;
  };
  std::vector<Change> changes;

  // Turns the recorded changes into animations on their layers.
  void commit();
};

// The innermost open block, or nullptr when changes are not to be animated (no
// block, animations disabled, or a transaction that disables actions).
AnimationContext* currentAnimationContext();
void pushAnimationContext(std::unique_ptr<AnimationContext> context);
std::unique_ptr<AnimationContext> popAnimationContext();
AnimationContext* topAnimationContext();  // even when animations are disabled

bool animationsEnabled();
void setAnimationsEnabled(bool enabled);

}  // namespace ui_internal
