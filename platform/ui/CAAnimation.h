#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/CAMediaTimingFunction.h"
#include "platform/core/CGGeometry.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIColor.h"

// A value an animation carries: numbers (opacity, radii, "transform.rotation.z",
// "transform.scale"), points (position), sizes, rectangles (bounds), transforms and colours.
using CAValue = std::variant<double, CGPoint, CGSize, CGRect, CGAffineTransform, UIColor>;

// Interpolation between two values of one kind (transforms through their translation,
// rotation and scale); values of different kinds jump at the end.
CAValue CAValueInterpolate(const CAValue& from, const CAValue& to, double progress);

// The time base of animations (beginTime): the clock's seconds.
double CACurrentMediaTime();

// An animation of one key path of a layer, timed on the clock. Animations change only
// what is rendered (the presentation); the layer's model values stay as they are.
class CAAnimation {
 public:
  enum FillMode { kCAFillModeRemoved, kCAFillModeForwards, kCAFillModeBackwards, kCAFillModeBoth };

  virtual ~CAAnimation() = default;

  static constexpr double kDefaultDuration = 0.25;

  std::string keyPath;
  // 0: 0.25 s on a layer, the group's duration inside a CAAnimationGroup.
  double duration = 0;
  // Clock time (CACurrentMediaTime); 0: when added to a layer. Inside a group: seconds
  // after the group's start.
  double beginTime = 0;
  float repeatCount = 0; // INFINITY: for ever
  bool autoreverses = false;
  bool removedOnCompletion = true;
  FillMode fillMode = kCAFillModeRemoved;
  CAMediaTimingFunction timingFunction;
  // Views being animated without "allow user interaction" take no touches meanwhile.
  bool blocksUserInteraction = false;
  // Told when the animation starts and when it stops (finished: ran to its end).
  std::function<void()> didStart;
  std::function<void(bool finished)> didStop;

  // The duration in use: `duration`, or `unset` when it is 0.
  double activeDuration(double unset = kDefaultDuration) const { return duration > 0 ? duration : unset; }
  // Clock time at which it ends (INFINITY for ever).
  double endTime(double unsetDuration = kDefaultDuration) const;
  // Timed progress at a clock time, nothing when the animation does not apply then.
  std::optional<double> progressAt(double time, double unsetDuration = kDefaultDuration) const;
  bool isActiveAt(double time) const { return time >= beginTime && time < endTime(); }

  // The animated value at a progress, given the layer's model value.
  virtual CAValue valueAt(double progress, const CAValue& model) const = 0;

  using ModelValue = std::function<std::optional<CAValue>(const std::string& keyPath)>;
  using Present = std::function<void(const std::string& keyPath, const CAValue& value)>;
  // What the animation shows at `time` (clock time; inside a group the group's local
  // time, with `unsetDuration` the group's): `present` gets each key path it animates
  // with its value, `model` gives the layer's model values.
  virtual void presentAt(double time, double unsetDuration, const ModelValue& model, const Present& present) const;
};

// Animations run together in the group's time: each member's beginTime and duration
// are seconds of the group (a member without a duration lasts the group's), and the
// group's own begin time, duration, repeat count, fill mode and timing function apply
// to all of them. Members stop at the end of the group's duration.
class CAAnimationGroup : public CAAnimation {
 public:
  static std::shared_ptr<CAAnimationGroup> animation();
  std::vector<std::shared_ptr<CAAnimation>> animations;
  CAValue valueAt(double progress, const CAValue& model) const override;
  void presentAt(double time, double unsetDuration, const ModelValue& model, const Present& present) const override;
};

class CABasicAnimation : public CAAnimation {
 public:
  static std::shared_ptr<CABasicAnimation> animationWithKeyPath(const std::string& keyPath);
  std::optional<CAValue> fromValue;  // model value when unset
  std::optional<CAValue> toValue;    // model value when unset
  CAValue valueAt(double progress, const CAValue& model) const override;
};

// A physical spring (mass, stiffness, damping) from one value to another; its
// duration is the time it takes to settle.
class CASpringAnimation : public CABasicAnimation {
 public:
  static std::shared_ptr<CASpringAnimation> animationWithKeyPath(const std::string& keyPath);
  double mass = 1;
  double stiffness = 100;
  double damping = 10;
  double initialVelocity = 0;
  double settlingDuration() const;
  // Sets duration and the timing function from the physical values.
  void applySpring();
};

class CAKeyframeAnimation : public CAAnimation {
 public:
  static std::shared_ptr<CAKeyframeAnimation> animationWithKeyPath(const std::string& keyPath);
  std::vector<CAValue> values;
  std::vector<double> keyTimes;  // 0 to 1, one per value; evenly spread when empty
  // For "position": a path followed from start to end in place of `values`.
  std::shared_ptr<UIBezierPath> path;
  bool discrete = false;  // jump from value to value instead of interpolating
  CAValue valueAt(double progress, const CAValue& model) const override;
};
