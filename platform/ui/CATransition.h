#pragma once

#include <memory>
#include <string>

#include "platform/ui/CAAnimation.h"

class UIImage;

// Transition types.
inline constexpr const char* kCATransitionFade = "fade";
inline constexpr const char* kCATransitionMoveIn = "moveIn";
inline constexpr const char* kCATransitionPush = "push";
inline constexpr const char* kCATransitionReveal = "reveal";
// The old content turns away edge-on about the middle, then the new one turns in (the
// view transitions' flips).
inline constexpr const char* kCATransitionFlip = "flip";
// Where the movement comes from (push, move in, reveal, flip).
inline constexpr const char* kCATransitionFromRight = "fromRight";
inline constexpr const char* kCATransitionFromLeft = "fromLeft";
inline constexpr const char* kCATransitionFromTop = "fromTop";
inline constexpr const char* kCATransitionFromBottom = "fromBottom";
// The key layers usually keep their transition under.
inline constexpr const char* kCATransition = "transition";

// A change of a layer's content shown as an animation. Added to a layer, it keeps a
// picture of what the layer shows then (background, drawing, contents, sublayers and
// border, within its bounds; not its own position, transform, opacity or shadow), and
// over its duration it shows the layer's live content replacing that picture:
//  - fade: the picture fades out as the new content fades in;
//  - push: the new content slides in from the subtype's side and pushes the old out;
//  - move in: the new content slides in over the old;
//  - reveal: the old slides out towards the other side and uncovers the new;
//  - flip: the old turns away over the first half, the new turns in over the second.
// Add it first, then change the contents or the sublayers.
class CATransition : public CAAnimation {
 public:
  static std::shared_ptr<CATransition> animation();

  std::string type = kCATransitionFade;
  std::string subtype = kCATransitionFromLeft;

  // Set by CALayer::addAnimation: what the layer showed then (drawn at its bounds'
  // origin while the transition runs).
  std::shared_ptr<UIImage> beforeImage;

  CAValue valueAt(double progress, const CAValue& model) const override;
  // A transition changes no value: the renderer draws it.
  void presentAt(double, double, const ModelValue&, const Present&) const override {}
};
