/*
 * Maps a time fraction to animation progress along either a cubic Bézier curve or a damped spring.
 * The static factories fill in the parameters and the kind, and valueAt picks the formula from
 * that kind. For a curve it first searches for the curve parameter whose x equals the time, then
 * evaluates y there.
 */
#include "platform/ui/CAMediaTimingFunction.h"

#include <algorithm>
#include <cmath>

CAMediaTimingFunction CAMediaTimingFunction::functionWithName(const std::string& name) {
  if (name == kEaseIn) return functionWithControlPoints(0.42, 0, 1, 1);
  if (name == kEaseOut) return functionWithControlPoints(0, 0, 0.58, 1);
  if (name == kEaseInEaseOut) return functionWithControlPoints(0.42, 0, 0.58, 1);
  if (name == kDefault) return functionWithControlPoints(0.25, 0.1, 0.25, 1);
  // An unknown name gives the linear curve, as "linear" itself does.
  return {};
}

CAMediaTimingFunction CAMediaTimingFunction::functionWithControlPoints(double x1, double y1, double x2, double y2) {
  CAMediaTimingFunction f;
  // With both x values in [0, 1], x never runs backwards along the curve, so the search in valueAt
  // has one answer for each time. The y values stay free, which lets a curve overshoot.
  f.x1_ = std::clamp(x1, 0.0, 1.0);
  f.y1_ = y1;
  f.x2_ = std::clamp(x2, 0.0, 1.0);
  f.y2_ = y2;
  return f;
}

CAMediaTimingFunction CAMediaTimingFunction::spring(double dampingRatio, double initialVelocity) {
  CAMediaTimingFunction f;
  f.kind_ = Kind::Spring;
  f.damping_ = std::clamp(dampingRatio, 0.01, 1.0);
  f.velocity_ = initialVelocity;
  return f;
}

namespace {
double bezier(double t, double p1, double p2) {
  double u = 1 - t;
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}
double bezierSlope(double t, double p1, double p2) {
  double u = 1 - t;
  return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}
}  // namespace

double CAMediaTimingFunction::valueAt(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  if (kind_ == Kind::Spring) {
    // The formulas below still leave a remainder of about 0.1 % here, so the end is pinned to
    // exactly 1.
    if (t >= 1) return 1;
    // A damped oscillator whose envelope has decayed to 0.1 % at t = 1.
    double z = damping_, w = 6.9 / z, v0 = velocity_;
    // Near critical damping wd approaches 0 and the general formula would divide by it, hence the
    // separate form.
    if (z >= 0.999) return 1 - (1 + (w - v0) * t) * std::exp(-w * t);
    double wd = w * std::sqrt(1 - z * z);
    return 1 - std::exp(-z * w * t) * (std::cos(wd * t) + (z * w - v0) / wd * std::sin(wd * t));
  }
  if (isLinear()) return t;
  // Solve x(s) = t for s (Newton, then bisection), return y(s).
  double s = t;
  for (int i = 0; i < 8; ++i) {
    double x = bezier(s, x1_, x2_) - t, d = bezierSlope(s, x1_, x2_);
    if (std::abs(x) < 1e-7) return bezier(s, y1_, y2_);
    // On a nearly flat stretch the Newton step x / d would be huge, so bisection takes over.
    if (std::abs(d) < 1e-6) break;
    s = std::clamp(s - x / d, 0.0, 1.0);
  }
  double lo = 0, hi = 1;
  s = t;
  for (int i = 0; i < 40; ++i) {
    double x = bezier(s, x1_, x2_);
    if (std::abs(x - t) < 1e-7) break;
    // Valid because x rises with s: too small an x means the answer lies above s.
    if (x < t) lo = s; else hi = s;
    s = (lo + hi) / 2;
  }
  return bezier(s, y1_, y2_);
}
