/*
 * Computes what an animation shows at a given moment, without changing the layer's own values.
 * presentAt() asks progressAt() to turn clock time into eased progress, valueAt() turns that
 * progress into a value, and the result goes to the caller's callback. Basic, spring and path
 * animations blend through CAValueInterpolate(), as do keyframes that are not discrete. A group
 * instead turns its progress into a local time and passes that on to its members.
 */
#include "platform/ui/CAAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"

namespace {

double lerpValue(double a, double b, double t) { return a + (b - a) * t; }

struct Decomposed {
  double tx, ty, sx, sy, angle;
};

// Splits a matrix into scale, rotation and translation. The sign of the determinant goes into sy,
// so a mirror survives: scaling by (-1, 1) comes out as sx 1, sy -1 and a half turn. When sx is 0
// the division is impossible, and sy is the length of the second column.
Decomposed decompose(const CGAffineTransform& m) {
  double sx = std::hypot(m.a, m.b);
  double angle = std::atan2(m.b, m.a);
  double det = m.a * m.d - m.b * m.c;
  double sy = sx != 0 ? det / sx : std::hypot(m.c, m.d);
  return {m.tx, m.ty, sx, sy, angle};
}

CGAffineTransform compose(const Decomposed& d) {
  CGAffineTransform t = CGAffineTransformMakeScale(d.sx, d.sy);
  // Scale comes before rotation, matching decompose(). The translation is written in afterwards so
  // that neither of them alters it.
  t = CGAffineTransformConcat(t, CGAffineTransformMakeRotation(d.angle));
  t.tx = d.tx;
  t.ty = d.ty;
  return t;
}

}  // namespace

// t is not clamped, so a timing curve that overshoots carries numbers past `to`. The std::get
// calls below rely on the check that both values hold the same kind.
CAValue CAValueInterpolate(const CAValue& from, const CAValue& to, double t) {
  if (from.index() != to.index()) return t >= 1 ? to : from;
  if (auto a = std::get_if<double>(&from)) return lerpValue(*a, std::get<double>(to), t);
  if (auto a = std::get_if<CGPoint>(&from)) {
    auto b = std::get<CGPoint>(to);
    return CGPoint{lerpValue(a->x, b.x, t), lerpValue(a->y, b.y, t)};
  }
  if (auto a = std::get_if<CGSize>(&from)) {
    auto b = std::get<CGSize>(to);
    return CGSize{lerpValue(a->width, b.width, t), lerpValue(a->height, b.height, t)};
  }
  if (auto a = std::get_if<CGRect>(&from)) {
    auto b = std::get<CGRect>(to);
    return CGRect{{lerpValue(a->origin.x, b.origin.x, t), lerpValue(a->origin.y, b.origin.y, t)},
                  {lerpValue(a->size.width, b.size.width, t), lerpValue(a->size.height, b.size.height, t)}};
  }
  if (auto a = std::get_if<CGAffineTransform>(&from)) {
    Decomposed x = decompose(*a), y = decompose(std::get<CGAffineTransform>(to));
    double da = y.angle - x.angle;
    // Takes the shorter way round: from 170 to -170 degrees the difference of -340 becomes 20. One
    // correction is enough, since atan2 keeps both angles within half a turn of zero. A full turn
    // has equal end angles and therefore shows no rotation.
    if (da > M_PI) da -= 2 * M_PI;
    if (da < -M_PI) da += 2 * M_PI;
    return compose({lerpValue(x.tx, y.tx, t), lerpValue(x.ty, y.ty, t), lerpValue(x.sx, y.sx, t), lerpValue(x.sy, y.sy, t),
                    x.angle + da * t});
  }
  const auto& a = std::get<UIColor>(from);
  const auto& b = std::get<UIColor>(to);
  // Pattern images have no components to blend, so they switch at the end.
  if (a.patternImage() || b.patternImage()) return t >= 1 ? to : from;
  return UIColor::colorWithRed(lerpValue(a.red(), b.red(), t), lerpValue(a.green(), b.green(), t), lerpValue(a.blue(), b.blue(), t),
                               lerpValue(a.alpha(), b.alpha(), t));
}

double CACurrentMediaTime() { return Clock::nowSeconds(); }

// A repeat count below 1 still plays one cycle, and autoreversing doubles the cycle. With a
// duration of 0.5, autoreverse and a count of 3, the end is 3 seconds after beginTime.
double CAAnimation::endTime(double unsetDuration) const {
  if (std::isinf(repeatCount)) return INFINITY;
  double cycle = activeDuration(unsetDuration) * (autoreverses ? 2 : 1);
  return beginTime + cycle * std::max(1.0f, repeatCount);
}

std::optional<double> CAAnimation::progressAt(double time, double unsetDuration) const {
  bool backwards = fillMode == kCAFillModeBackwards || fillMode == kCAFillModeBoth;
  bool forwards = fillMode == kCAFillModeForwards || fillMode == kCAFillModeBoth;
  if (time < beginTime) {
    if (!backwards) return std::nullopt;
    return timingFunction.valueAt(0);
  }
  // The floor keeps the divisions below defined when the duration in use is 0 and the animation
  // repeats for ever.
  double period = std::max(activeDuration(unsetDuration), 1e-9);
  double cycle = period * (autoreverses ? 2 : 1);
  if (time >= endTime(unsetDuration)) {
    if (!forwards) return std::nullopt;
    // An autoreversing animation ends where it began, so a forward fill holds its start.
    return timingFunction.valueAt(autoreverses ? 0 : 1);
  }
  double phase = std::fmod(time - beginTime, cycle) / period;
  // Folds the return leg back: with a period of 0.5, 0.7 seconds in gives phase 1.4, which becomes
  // 0.6.
  if (autoreverses && phase > 1) phase = 2 - phase;
  return timingFunction.valueAt(std::clamp(phase, 0.0, 1.0));
}

void CAAnimation::presentAt(double time, double unsetDuration, const ModelValue& model, const Present& present) const {
  auto progress = progressAt(time, unsetDuration);
  if (!progress) return;
  // A key path for which the model has no value is skipped, even if the animation has its own from
  // and to values.
  auto current = model(keyPath);
  if (!current) return;
  present(keyPath, valueAt(*progress, *current));
}

std::shared_ptr<CAAnimationGroup> CAAnimationGroup::animation() { return std::make_shared<CAAnimationGroup>(); }

// A group has no single value of its own; its presentAt() goes to the members instead.
CAValue CAAnimationGroup::valueAt(double, const CAValue& model) const { return model; }

void CAAnimationGroup::presentAt(double time, double unsetDuration, const ModelValue& model,
                                 const Present& present) const {
  auto progress = progressAt(time, unsetDuration);
  if (!progress) return;
  const double length = activeDuration(unsetDuration);
  // The group's local time stays inside its duration: held at the end (a forward
  // fill), its members show the values they end with, not their own fill.
  const double local = std::clamp(*progress * length, 0.0, std::nextafter(length, 0.0));
  for (const auto& member : animations) {
    if (member) member->presentAt(local, length, model, present);
  }
}

std::shared_ptr<CABasicAnimation> CABasicAnimation::animationWithKeyPath(const std::string& keyPath) {
  auto a = std::make_shared<CABasicAnimation>();
  a->keyPath = keyPath;
  return a;
}

CAValue CABasicAnimation::valueAt(double progress, const CAValue& model) const {
  return CAValueInterpolate(fromValue.value_or(model), toValue.value_or(model), progress);
}

std::shared_ptr<CASpringAnimation> CASpringAnimation::animationWithKeyPath(const std::string& keyPath) {
  auto a = std::make_shared<CASpringAnimation>();
  a->keyPath = keyPath;
  a->applySpring();
  return a;
}

// The envelope decays as exp(-zeta * w0 * t), and ln(1000) is about 6.9. The defaults give w0 10
// and zeta 0.5, so 1.38 seconds. Damping above critical is counted as critical.
double CASpringAnimation::settlingDuration() const {
  double w0 = std::sqrt(std::max(stiffness, 1e-6) / std::max(mass, 1e-6));
  double zeta = damping / (2 * std::sqrt(std::max(stiffness * mass, 1e-12)));
  // Time for the envelope to fall to 0.1 %.
  return 6.9 / (std::min(zeta, 1.0) * w0);
}

// Call again after changing any physical value, or the duration and curve stay as they were. The
// duration is set first because it rescales the velocity from per second to per whole run.
void CASpringAnimation::applySpring() {
  double zeta = damping / (2 * std::sqrt(std::max(stiffness * mass, 1e-12)));
  duration = settlingDuration();
  timingFunction = CAMediaTimingFunction::spring(zeta, initialVelocity * duration);
}

std::shared_ptr<CAKeyframeAnimation> CAKeyframeAnimation::animationWithKeyPath(const std::string& keyPath) {
  auto a = std::make_shared<CAKeyframeAnimation>();
  a->keyPath = keyPath;
  return a;
}

// A non-empty path takes precedence over `values`. Curves are cut into 16 straight pieces, so
// equal progress covers equal distance along the flattened line.
CAValue CAKeyframeAnimation::valueAt(double progress, const CAValue& model) const {
  if (path && !path->isEmpty()) {
    // Flatten the path and walk it by length.
    std::vector<CGPoint> pts;
    CGPoint cur;
    for (const auto& e : path->elements()) {
      if (e.type == UIBezierPath::ElementType::CurveTo) {
        for (int i = 1; i <= 16; ++i) {
          double t = i / 16.0, u = 1 - t;
          pts.push_back({u * u * u * cur.x + 3 * u * u * t * e.points[0].x + 3 * u * t * t * e.points[1].x +
                             t * t * t * e.points[2].x,
                         u * u * u * cur.y + 3 * u * u * t * e.points[0].y + 3 * u * t * t * e.points[1].y +
                             t * t * t * e.points[2].y});
        }
        cur = e.points[2];
      } else if (e.type != UIBezierPath::ElementType::Close) {
        cur = e.points[0];
        pts.push_back(cur);
      }
    }
    double total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    double want = std::clamp(progress, 0.0, 1.0) * total;
    for (size_t i = 1; i < pts.size(); ++i) {
      double seg = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
      // `want` is the distance still to go. With pieces of 30 and 10, progress 0.875 means 35,
      // which leaves 5 and lands halfway along the second. Zero-length pieces are passed over to
      // avoid dividing by zero.
      if (want <= seg && seg > 0) return CAValueInterpolate(pts[i - 1], pts[i], want / seg);
      want -= seg;
    }
    return pts.empty() ? model : CAValue(pts.back());
  }
  if (values.empty()) return model;
  if (values.size() == 1) return values[0];
  size_t n = values.size();
  // Key times count only if there is one per value; otherwise five values fall at 0, 0.25, 0.5,
  // 0.75 and 1.
  auto keyTime = [&](size_t i) { return keyTimes.size() == n ? keyTimes[i] : double(i) / (n - 1); };
  // Progress before the first key time or past the last holds the end value, so overshoot does not
  // extrapolate.
  if (progress <= keyTime(0)) return values[0];
  for (size_t i = 1; i < n; ++i) {
    double t0 = keyTime(i - 1), t1 = keyTime(i);
    if (progress <= t1) {
      if (discrete) return values[i - 1];
      double local = t1 > t0 ? (progress - t0) / (t1 - t0) : 1;
      return CAValueInterpolate(values[i - 1], values[i], local);
    }
  }
  return values.back();
}
