#include "platform/ui/CALayer.h"

#include <atomic>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIView.h"
#include "platform/ui/internal/AnimationContext.h"

namespace {

std::atomic<int> runningAnimations{0};

double rotationOf(const CGAffineTransform& t) { return std::atan2(t.b, t.a); }
double scaleOf(const CGAffineTransform& t) { return std::hypot(t.a, t.b); }

CGAffineTransform withRotation(const CGAffineTransform& t, double angle) {
  double sx = std::hypot(t.a, t.b), det = t.a * t.d - t.b * t.c, sy = sx != 0 ? det / sx : 1;
  CGAffineTransform r = CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), CGAffineTransformMakeRotation(angle));
  r.tx = t.tx;
  r.ty = t.ty;
  return r;
}

CGAffineTransform withScale(const CGAffineTransform& t, double s) {
  CGAffineTransform r = CGAffineTransformConcat(CGAffineTransformMakeScale(s, s), CGAffineTransformMakeRotation(rotationOf(t)));
  r.tx = t.tx;
  r.ty = t.ty;
  return r;
}

std::optional<CAValue> getKey(const CALayer::Values& v, const std::string& key) {
  if (key == "position") return v.position;
  if (key == "position.x") return v.position.x;
  if (key == "position.y") return v.position.y;
  if (key == "bounds") return v.bounds;
  if (key == "bounds.size") return v.bounds.size;
  if (key == "anchorPoint") return v.anchorPoint;
  if (key == "transform") return v.transform;
  if (key == "transform.rotation.z" || key == "transform.rotation") return rotationOf(v.transform);
  if (key == "transform.scale") return scaleOf(v.transform);
  if (key == "transform.translation.x") return v.transform.tx;
  if (key == "transform.translation.y") return v.transform.ty;
  if (key == "opacity") return v.opacity;
  if (key == "zPosition") return v.zPosition;
  if (key == "backgroundColor") return v.backgroundColor.value_or(UIColor::clearColor());
  if (key == "cornerRadius") return v.cornerRadius;
  if (key == "borderWidth") return v.borderWidth;
  if (key == "borderColor") return v.borderColor;
  if (key == "shadowColor") return v.shadowColor.value_or(UIColor::clearColor());
  if (key == "shadowOpacity") return v.shadowOpacity;
  if (key == "shadowOffset") return v.shadowOffset;
  if (key == "shadowRadius") return v.shadowRadius;
  return std::nullopt;
}

template <class T>
const T* as(const CAValue& value) {
  return std::get_if<T>(&value);
}

bool setKey(CALayer::Values& v, const std::string& key, const CAValue& value) {
  if (auto p = as<CGPoint>(value)) {
    if (key == "position") v.position = *p;
    else if (key == "anchorPoint") v.anchorPoint = *p;
    else return false;
    return true;
  }
  if (auto r = as<CGRect>(value)) {
    if (key != "bounds") return false;
    v.bounds = *r;
    return true;
  }
  if (auto s = as<CGSize>(value)) {
    if (key == "bounds.size") v.bounds.size = *s;
    else if (key == "shadowOffset") v.shadowOffset = *s;
    else return false;
    return true;
  }
  if (auto t = as<CGAffineTransform>(value)) {
    if (key != "transform") return false;
    v.transform = *t;
    return true;
  }
  if (auto c = as<UIColor>(value)) {
    if (key == "backgroundColor") v.backgroundColor = *c;
    else if (key == "borderColor") v.borderColor = *c;
    else if (key == "shadowColor") v.shadowColor = *c;
    else return false;
    return true;
  }
  auto d = as<double>(value);
  if (!d) return false;
  if (key == "position.x") v.position.x = *d;
  else if (key == "position.y") v.position.y = *d;
  else if (key == "transform.rotation.z" || key == "transform.rotation") v.transform = withRotation(v.transform, *d);
  else if (key == "transform.scale") v.transform = withScale(v.transform, *d);
  else if (key == "transform.translation.x") v.transform.tx = *d;
  else if (key == "transform.translation.y") v.transform.ty = *d;
  else if (key == "opacity") v.opacity = std::clamp(*d, 0.0, 1.0);
  else if (key == "zPosition") v.zPosition = *d;
  else if (key == "cornerRadius") v.cornerRadius = *d;
  else if (key == "borderWidth") v.borderWidth = *d;
  else if (key == "shadowOpacity") v.shadowOpacity = *d;
  else if (key == "shadowRadius") v.shadowRadius = *d;
  else return false;
  return true;
}

}  // namespace

CALayer::~CALayer() {
  for (auto& [key, anim] : animations_) {
    --runningAnimations;
    if (anim->didStop) RunLoop::main().post([stop = anim->didStop] { stop(false); });
  }
}

template <class F>
void CALayer::change(const char* key, F&& apply) {
  ui_internal::AnimationContext* ctx = ui_internal::currentAnimationContext();
  std::optional<CAValue> from;
  if (ctx) from = ctx->beginFromCurrentState ? getKey(presentation(), key) : getKey(model_, key);
  apply();
  if (ctx && from) {
    ctx->changes.push_back({weak_from_this(), key, *from, *getKey(model_, key), ctx->frameStart,
                            ctx->frameStart + ctx->frameDuration});
  }
}

void CALayer::setBounds(CGRect b) {
  change("bounds", [&] { model_.bounds = b; });
}
void CALayer::setPosition(CGPoint p) {
  change("position", [&] { model_.position = p; });
}
void CALayer::setAnchorPoint(CGPoint a) { model_.anchorPoint = a; }
void CALayer::setAffineTransform(const CGAffineTransform& t) {
  change("transform", [&] { model_.transform = t; });
}
void CALayer::setZPosition(double z) {
  change("zPosition", [&] { model_.zPosition = z; });
}
void CALayer::setOpacity(double o) {
  change("opacity", [&] { model_.opacity = std::clamp(o, 0.0, 1.0); });
}
void CALayer::setHidden(bool h) { model_.hidden = h; }
void CALayer::setMasksToBounds(bool m) { model_.masksToBounds = m; }
void CALayer::setBackgroundColor(std::optional<UIColor> c) {
  change("backgroundColor", [&] { model_.backgroundColor = std::move(c); });
}
void CALayer::setCornerRadius(CGFloat r) {
  change("cornerRadius", [&] { model_.cornerRadius = r; });
}
void CALayer::setBorderWidth(CGFloat w) {
  change("borderWidth", [&] { model_.borderWidth = w; });
}
void CALayer::setBorderColor(const UIColor& c) {
  change("borderColor", [&] { model_.borderColor = c; });
}
void CALayer::setShadowColor(std::optional<UIColor> c) { model_.shadowColor = std::move(c); }
void CALayer::setShadowOpacity(double o) {
  change("shadowOpacity", [&] { model_.shadowOpacity = std::clamp(o, 0.0, 1.0); });
}
void CALayer::setShadowOffset(CGSize s) {
  change("shadowOffset", [&] { model_.shadowOffset = s; });
}
void CALayer::setShadowRadius(CGFloat r) {
  change("shadowRadius", [&] { model_.shadowRadius = r; });
}
void CALayer::setContents(std::shared_ptr<UIImage> image) {
  contents_ = std::move(image);
  if (view_) view_->setNeedsDisplay();
}

CGRect CALayer::frame() const {
  const Values& v = model_;
  CGRect local{{-v.anchorPoint.x * v.bounds.size.width, -v.anchorPoint.y * v.bounds.size.height}, v.bounds.size};
  CGRect r = CGRectApplyAffineTransform(local, v.transform);
  return CGRectOffset(r, v.position.x, v.position.y);
}

void CALayer::setFrame(CGRect f) {
  f = CGRectStandardize(f);
  CGRect b = model_.bounds;
  b.size = f.size;
  setBounds(b);
  setPosition({f.origin.x + model_.anchorPoint.x * f.size.width, f.origin.y + model_.anchorPoint.y * f.size.height});
}

std::optional<CAValue> CALayer::valueForKeyPath(const std::string& keyPath) const { return getKey(model_, keyPath); }

bool CALayer::setValueForKeyPath(const std::string& keyPath, const CAValue& value) {
  Values v = model_;
  if (!setKey(v, keyPath, value)) return false;
  if (v.bounds != model_.bounds) setBounds(v.bounds);
  if (v.position != model_.position) setPosition(v.position);
  if (v.transform != model_.transform) setAffineTransform(v.transform);
  model_ = v;
  if (view_) view_->setNeedsDisplay();
  return true;
}

void CALayer::addAnimation(std::shared_ptr<CAAnimation> animation, const std::string& key) {
  if (!animation) return;
  double now = Clock::nowSeconds();
  if (animation->beginTime <= 0) animation->beginTime = now;
  if (animation->keyPath.empty()) animation->keyPath = key;
  std::string k = key.empty() ? animation->keyPath + "#" + std::to_string(reinterpret_cast<uintptr_t>(animation.get())) : key;
  for (auto it = animations_.begin(); it != animations_.end(); ++it) {
    if (it->first == k) {
      auto old = it->second;
      animations_.erase(it);
      --runningAnimations;
      if (old->didStop) RunLoop::main().post([stop = old->didStop] { stop(false); });
      break;
    }
  }
  animations_.emplace_back(k, animation);
  ++runningAnimations;
  std::weak_ptr<CALayer> weak = weak_from_this();
  if (animation->didStart) {
    RunLoop::main().performAt(animation->beginTime, [weak, animation] {
      if (auto layer = weak.lock(); layer && animation->didStart) animation->didStart();
    });
  }
  double end = animation->endTime();
  if (std::isfinite(end)) {
    RunLoop::main().performAt(end, [weak, animation] {
      if (auto layer = weak.lock()) layer->finishAnimation(animation);
    });
  }
  if (view_) view_->setNeedsDisplay();
}

void CALayer::finishAnimation(const std::shared_ptr<CAAnimation>& animation) {
  for (auto it = animations_.begin(); it != animations_.end(); ++it) {
    if (it->second != animation) continue;
    if (animation->removedOnCompletion) {
      animations_.erase(it);
      --runningAnimations;
    }
    if (animation->didStop) animation->didStop(true);
    return;
  }
}

void CALayer::stopAnimation(const std::shared_ptr<CAAnimation>& animation, bool finished) {
  if (animation->didStop) RunLoop::main().post([stop = animation->didStop, finished] { stop(finished); });
}

std::shared_ptr<CAAnimation> CALayer::animationForKey(const std::string& key) const {
  for (auto& [k, a] : animations_) {
    if (k == key) return a;
  }
  return nullptr;
}

void CALayer::removeAnimationForKey(const std::string& key) {
  for (auto it = animations_.begin(); it != animations_.end(); ++it) {
    if (it->first == key) {
      auto a = it->second;
      animations_.erase(it);
      --runningAnimations;
      stopAnimation(a, false);
      return;
    }
  }
}

void CALayer::removeAllAnimations() {
  auto all = std::move(animations_);
  animations_.clear();
  for (auto& [k, a] : all) {
    --runningAnimations;
    stopAnimation(a, false);
  }
}

std::vector<std::string> CALayer::animationKeys() const {
  std::vector<std::string> keys;
  for (auto& [k, a] : animations_) keys.push_back(k);
  return keys;
}

bool CALayer::blocksUserInteraction() const {
  double now = Clock::nowSeconds();
  for (auto& [k, a] : animations_) {
    if (a->blocksUserInteraction && now < a->endTime()) return true;
  }
  return false;
}

bool CALayer::anyAnimationRunning() { return runningAnimations.load() > 0; }

CALayer::Values CALayer::presentation() const { return presentationAt(Clock::nowSeconds()); }

CALayer::Values CALayer::presentationAt(double time) const {
  Values v = model_;
  for (auto& [k, a] : animations_) {
    auto progress = a->progressAt(time);
    if (!progress) continue;
    auto model = getKey(model_, a->keyPath);
    if (!model) continue;
    setKey(v, a->keyPath, a->valueAt(*progress, *model));
  }
  return v;
}

void CALayer::setNeedsDisplay() {
  if (view_) view_->setNeedsDisplay();
}
