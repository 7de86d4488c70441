#pragma once

#include <string>

// How an animation's progress follows time: a cubic Bézier curve from (0, 0) to
// (1, 1) through two control points, or a damped spring that settles by the end.
class CAMediaTimingFunction {
 public:
  static constexpr const char* kLinear = "linear";
  static constexpr const char* kEaseIn = "easeIn";
  static constexpr const char* kEaseOut = "easeOut";
  static constexpr const char* kEaseInEaseOut = "easeInEaseOut";
  static constexpr const char* kDefault = "default";

  CAMediaTimingFunction() = default;  // linear
  static CAMediaTimingFunction functionWithName(const std::string& name);
  static CAMediaTimingFunction functionWithControlPoints(double x1, double y1, double x2, double y2);
  // dampingRatio 0 to 1 (1: no overshoot); velocity in whole distances per duration.
  static CAMediaTimingFunction spring(double dampingRatio, double initialVelocity);

  // Progress for a time fraction t in [0, 1] (a spring may overshoot 1).
  double valueAt(double t) const;
  bool isLinear() const { return kind_ == Kind::Bezier && x1_ == y1_ && x2_ == y2_; }

 private:
  enum class Kind { Bezier, Spring };
  Kind kind_ = Kind::Bezier;
  double x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
  double damping_ = 1, velocity_ = 0;
};
