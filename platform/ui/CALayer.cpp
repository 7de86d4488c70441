/*
 * Keeps a layer's model values, its place in the layer tree and its animations, and works out how
 * the layer looks at a given time. Many setters go through changeValue, which reads the old value,
 * applies the new one, then records the pair for the open animation block or starts an implicit
 * animation. Beneath it, applyAndDamage reports where the layer showed before and after.
 * Animations leave model_ alone: presentationAt lays their values over a copy. Run loop timers
 * start and end them and hold the layer weakly, so a timer may outlive its layer.
 */
#include "platform/ui/CALayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CATransaction.h"
#include "platform/ui/CATransition.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewContentGeometry.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/AnimationContext.h"
#include "platform/ui/internal/LayerRendering.h"
#include "platform/ui/internal/ScreenDamage.h"

namespace calayer_detail {

// The layers that were given an animation and may still hold it (main thread only).
// A layer stays listed while it lives; the list is pruned when it is read.
std::vector<std::weak_ptr<CALayer>>& animatedLayers() {
  static std::vector<std::weak_ptr<CALayer>> layers;
  return layers;
}

void noteAnimated(const std::weak_ptr<CALayer>& layer) {
  if (layer.expired()) return;  // a layer no shared pointer owns is never listed
  auto& layers = animatedLayers();
  // Neither pointer ordering before the other means both share one owner, so a layer is listed
  // once however many animations it gets. The test needs no lock and also works on entries that
  // have expired.
  for (const auto& listed : layers)
    if (!listed.owner_before(layer) && !layer.owner_before(listed)) return;
  layers.push_back(layer);
}

double rotationOf(const CGAffineTransform& t) { return std::atan2(t.b, t.a); }
double scaleOf(const CGAffineTransform& t) { return std::hypot(t.a, t.b); }

// Replaces the angle and keeps scale, mirroring and translation; any shear is lost. The x scale is
// the length of (a, b), and the y scale comes from the determinant so that its sign survives: a =
// 2, d = -3 gives sx = 2, det = -6, sy = -3. Turned by a quarter this becomes a = 0, b = 2, c = 3,
// d = 0. A zero x scale would divide by zero, so sy is then 1.
CGAffineTransform withRotation(const CGAffineTransform& t, double angle) {
  double sx = std::hypot(t.a, t.b), det = t.a * t.d - t.b * t.c, sy = sx != 0 ? det / sx : 1;
  CGAffineTransform r = CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), CGAffineTransformMakeRotation(angle));
  r.tx = t.tx;
  r.ty = t.ty;
  return r;
}

// Sets one scale for both axes and keeps the angle and translation. A transform scaled 2 by 3 and
// given s = 4 ends up scaled 4 by 4.
CGAffineTransform withScale(const CGAffineTransform& t, double s) {
  CGAffineTransform r = CGAffineTransformConcat(CGAffineTransformMakeScale(s, s), CGAffineTransformMakeRotation(rotationOf(t)));
  r.tx = t.tx;
  r.ty = t.ty;
  return r;
}

// An empty result means that the key is not one of the common values. Callers rely on that to turn
// to the layer class's own keys, so a known key must give a value even when its property is unset.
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
  // An unset colour reads as clear, which gives an animation a colour to start from or end at.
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

// The type held by the value picks the group of keys first, then the key is matched within it. A
// key with the wrong type, such as a double for "position", returns false and leaves `v`
// untouched. setValueForKeyPath counts on that to tell whether a key belongs here.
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

// The property a key path changes: "position.x" changes "position".
std::string baseKeyOf(const std::string& keyPath) { return keyPath.substr(0, keyPath.find('.')); }

}  // namespace calayer_detail

using calayer_detail::getKey;
using calayer_detail::setKey;

CALayer::~CALayer() {
  // The stop callbacks are copied into posted tasks, so they run after the layer is gone and need
  // nothing from it.
  for (auto& [key, anim] : animations_) {
    if (anim->didStop) RunLoop::main().post([stop = anim->didStop] { stop(false); });
  }
  // Sublayers and the mask may live on through other shared pointers, so their raw pointers back
  // to this layer are cleared here.
  for (auto& s : sublayers_) s->superlayer_ = nullptr;
  if (mask_) mask_->maskOwner_ = nullptr;
}

std::optional<CAValue> CALayer::ownValueForKey(const std::string&) const { return std::nullopt; }
bool CALayer::setOwnValueForKey(const std::string&, const CAValue&) { return false; }

std::optional<CAValue> CALayer::modelValue(const std::string& key) const {
  if (auto v = getKey(model_, key)) return v;
  return ownValueForKey(key);
}

// Applies to layers without a view that sit in a tree, or serve as a mask, and were already there
// when an earlier turn ended. Values set while a layer is being built and added therefore take
// effect at once.
bool CALayer::takesImplicitActions() const {
  return !view_ && (superlayer_ || maskOwner_) && committed_ && !CATransaction::disableActions() &&
         ui_internal::animationsEnabled();
}

// The starting value has to be read before `apply` overwrites the model. An implicit action, or a
// block that begins from the current state, starts from what is on screen: if a fade to 0 shows
// 0.4 when opacity is set to 1, the new animation runs from 0.4 to 1. Other blocks start from the
// model value, here 0.
void CALayer::changeValue(const std::string& key, const std::function<void()>& apply) {
  ui_internal::AnimationContext* ctx = ui_internal::currentAnimationContext();
  const bool implicit = !ctx && takesImplicitActions();
  std::optional<CAValue> from;
  if (ctx) {
    from = ctx->beginFromCurrentState ? presentationValueForKeyPath(key, Clock::nowSeconds()) : modelValue(key);
  } else if (implicit) {
    from = presentationValueForKeyPath(key, Clock::nowSeconds());
  }
  applyAndDamage(key, apply);
  // With no starting value there is nothing to animate: no block is open and implicit actions are
  // off, or the key is unknown.
  if (!from) return;
  auto to = modelValue(key);
  if (!to) return;
  if (ctx) {
    // The block collects the change even when both values are equal; the implicit path below skips
    // such a change. The layer is held weakly because the record may outlive it.
    ctx->changes.push_back({weak_from_this(), key, *from, *to, ctx->frameStart, ctx->frameStart + ctx->frameDuration});
  } else if (!(*from == *to)) {
    addImplicitAction(key, *from, *to);
  }
}

void CALayer::applyAndDamage(const std::string& key, const std::function<void()>& apply) {
  if (!ui_internal::ScreenDamage::shared().isEnabled()) {
    apply();
    return;
  }
  Values before = model_;
  const std::optional<CAValue> was = modelValue(key);
  apply();
  const std::optional<CAValue> is = modelValue(key);
  // Setting an equal value costs no redraw. A key without a readable value can't be compared, so
  // it counts as changed.
  if (was && is && *was == *is) return;
  // Where the layer showed with the old values, then where it shows now.
  std::swap(model_, before);
  // model_ holds the old values just for this call, so that the old place is measured. The second
  // swap must put the new values back before the new place is recorded.
  ui_internal::ScreenDamage::shared().addLayer(*this);
  std::swap(model_, before);
  ui_internal::ScreenDamage::shared().addLayer(*this);
}

// The action is stored under the property's own key, so another change of the same property
// replaces it instead of running beside it.
void CALayer::addImplicitAction(const std::string& key, const CAValue& from, const CAValue& to) {
  auto action = CABasicAnimation::animationWithKeyPath(key);
  action->fromValue = from;
  action->toValue = to;
  action->duration = CATransaction::animationDuration();
  action->timingFunction = CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kDefault);
  addAnimation(action, key);
}

void CALayer::setBounds(CGRect b) {
  // A scroll outside animations may be shown by moving the pixels it showed.
  auto& damage = ui_internal::ScreenDamage::shared();
  // Takes the short way only when the size stays, the origin moves and nothing would animate, as
  // in a scroll from (0, 0) to (0, 40). If addScroll declines, the change goes through changeValue
  // like any other.
  if (damage.isEnabled() && b.size == model_.bounds.size && !(b.origin == model_.bounds.origin) &&
      !ui_internal::currentAnimationContext() && !takesImplicitActions() &&
      damage.addScroll(*this, model_.bounds.origin, b.origin)) {
    model_.bounds = b;
    return;
  }
  changeValue("bounds", [&] { model_.bounds = b; });
}
void CALayer::setPosition(CGPoint p) {
  changeValue("position", [&] { model_.position = p; });
}
void CALayer::setAnchorPoint(CGPoint a) {
  // Goes past changeValue, so this setter never starts or records an animation. The position stays
  // and the frame moves instead: for an untransformed layer 100 wide, going from 0.5 to 0 in x
  // shifts the frame 50 to the right.
  applyAndDamage("anchorPoint", [&] { model_.anchorPoint = a; });
}
void CALayer::setAffineTransform(const CGAffineTransform& t) {
  changeValue("transform", [&] { model_.transform = t; });
}
void CALayer::setZPosition(double z) {
  changeValue("zPosition", [&] { model_.zPosition = z; });
}
void CALayer::setOpacity(double o) {
  changeValue("opacity", [&] { model_.opacity = std::clamp(o, 0.0, 1.0); });
}
void CALayer::setHidden(bool h) {
  if (h == model_.hidden) return;
  // The scope must be opened before the model changes, so that it spans the state on both sides of
  // the change.
  const ui_internal::LayerDamageScope damage(*this);
  model_.hidden = h;
}
void CALayer::setMasksToBounds(bool m) {
  if (m == model_.masksToBounds) return;
  const ui_internal::LayerDamageScope damage(*this);
  model_.masksToBounds = m;
}
void CALayer::setBackgroundColor(std::optional<UIColor> c) {
  changeValue("backgroundColor", [&] { model_.backgroundColor = std::move(c); });
}
void CALayer::setCornerRadius(CGFloat r) {
  changeValue("cornerRadius", [&] { model_.cornerRadius = r; });
}
void CALayer::setBorderWidth(CGFloat w) {
  changeValue("borderWidth", [&] { model_.borderWidth = w; });
}
void CALayer::setBorderColor(const UIColor& c) {
  changeValue("borderColor", [&] { model_.borderColor = c; });
}
void CALayer::setShadowColor(std::optional<UIColor> c) {
  // This setter changes the colour without animating it; setValueForKeyPath with "shadowColor"
  // goes through changeValue and can animate.
  const ui_internal::LayerDamageScope damage(*this);
  model_.shadowColor = std::move(c);
}
void CALayer::setShadowPath(std::shared_ptr<UIBezierPath> path) {
  const ui_internal::LayerDamageScope damage(*this);
  shadowPath_ = std::move(path);
}
void CALayer::setShadowOpacity(double o) {
  changeValue("shadowOpacity", [&] { model_.shadowOpacity = std::clamp(o, 0.0, 1.0); });
}
void CALayer::setShadowOffset(CGSize s) {
  changeValue("shadowOffset", [&] { model_.shadowOffset = s; });
}
void CALayer::setShadowRadius(CGFloat r) {
  changeValue("shadowRadius", [&] { model_.shadowRadius = r; });
}
void CALayer::setContents(std::shared_ptr<UIImage> image) {
  const ui_internal::LayerDamageScope damage(*this);
  contents_ = std::move(image);
  if (view_) view_->setNeedsDisplay();
}

// Limits the redraw to the changed parts, which works only if both pictures are fitted alike: they
// need the same size and neither may be resizable. Otherwise the whole contents are set anew.
void CALayer::replaceContents(std::shared_ptr<UIImage> image, const std::vector<CGRect>& changed) {
  if (!image || !contents_ || !(image->size() == contents_->size()) || image->isResizable() ||
      contents_->isResizable()) {
    setContents(std::move(image));
    return;
  }
  // Where the picture is drawn in the layer, as the renderer fits it.
  const CGSize size = image->size();
  const CGRect drawn = view_ ? UIViewContentRect(size, model_.bounds, view_->contentMode()) : model_.bounds;
  contents_ = std::move(image);
  // An empty picture shows nothing, and the scale below would divide by zero.
  if (size.width <= 0 || size.height <= 0) return;
  // Maps picture points to layer points. A 100 by 50 picture drawn at (10, 0) in 200 by 100 has a
  // scale of 2, so a change at (5, 5) sized 10 by 10 lands at (20, 10) sized 20 by 20.
  const CGFloat sx = drawn.size.width / size.width, sy = drawn.size.height / size.height;
  auto& damage = ui_internal::ScreenDamage::shared();
  for (const CGRect& r : changed) {
    damage.addLayerRect(*this, CGRectMake(drawn.origin.x + r.origin.x * sx, drawn.origin.y + r.origin.y * sy,
                                          r.size.width * sx, r.size.height * sy));
  }
}

// Places the bounds' size around the anchor point, transforms it and moves it to the position.
// Bounds 100 by 40 with the anchor at 0.5, 0.5 and position (200, 100) give (150, 80, 100, 40).
// The bounds' origin plays no part, so scrolling does not move the frame.
CGRect CALayer::frame() const {
  const Values& v = model_;
  CGRect local{{-v.anchorPoint.x * v.bounds.size.width, -v.anchorPoint.y * v.bounds.size.height}, v.bounds.size};
  CGRect r = CGRectApplyAffineTransform(local, v.transform);
  return CGRectOffset(r, v.position.x, v.position.y);
}

// Undoes frame() for a layer without a transform: (10, 20, 100, 40) with the anchor in the middle
// sets the position to (60, 40). A negative size is normalised first, and the bounds' origin is
// kept so that a scroll offset survives. Size and position are two separate changes, each animated
// on its own.
void CALayer::setFrame(CGRect f) {
  f = CGRectStandardize(f);
  CGRect b = model_.bounds;
  b.size = f.size;
  setBounds(b);
  setPosition({f.origin.x + model_.anchorPoint.x * f.size.width, f.origin.y + model_.anchorPoint.y * f.size.height});
}

std::optional<CAValue> CALayer::valueForKeyPath(const std::string& keyPath) const { return modelValue(keyPath); }

bool CALayer::setValueForKeyPath(const std::string& keyPath, const CAValue& value) {
  // The value is tried on a copy, so an unknown key or wrong type leaves the layer as it was. A
  // part such as "position.x" is then applied as a change of the whole "position", which makes the
  // recorded start and end full points.
  Values v = model_;
  if (setKey(v, keyPath, value)) {
    changeValue(calayer_detail::baseKeyOf(keyPath), [&] { model_ = v; });
  } else if (ownValueForKey(keyPath)) {
    bool set = false;
    changeValue(keyPath, [&] { set = setOwnValueForKey(keyPath, value); });
    if (!set) return false;
  } else {
    return false;
  }
  if (view_) view_->setNeedsDisplay();
  return true;
}

// The tree.

void CALayer::markCommittedAfterThisTurn() {
  if (committed_) return;
  // Waits for a later run loop task, and a layer that has left its parent by then is not marked.
  // Once set, the flag stays, even if the layer is later moved or removed.
  RunLoop::main().post([weak = weak_from_this()] {
    if (auto layer = weak.lock(); layer && (layer->superlayer_ || layer->maskOwner_)) layer->committed_ = true;
  });
}

// Leaves the layer with neither parent nor mask owner. attach and setMask both call this first,
// which keeps a layer in one place at a time. The damage is recorded while the layer is still
// linked, since afterwards its place on screen can't be found. The caller must hold a shared
// pointer, because the parent's may be the last one.
void CALayer::detachFromParent() {
  if (superlayer_ || maskOwner_) ui_internal::ScreenDamage::shared().addLayer(*this);
  if (CALayer* parent = superlayer_) {
    auto& list = parent->sublayers_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& l) { return l.get() == this; });
    superlayer_ = nullptr;
    if (it != list.end()) list.erase(it);  // may release this layer: the caller keeps it
  }
  if (CALayer* owner = maskOwner_) {
    maskOwner_ = nullptr;
    owner->mask_.reset();
  }
}

void CALayer::attach(const std::shared_ptr<CALayer>& layer, size_t index) {
  if (!layer) return;
  // A layer never goes inside itself.
  for (const CALayer* l = this; l; l = l->superlayer_ ? l->superlayer_ : l->maskOwner_) {
    if (l == layer.get()) return;
  }
  auto keep = layer;
  layer->detachFromParent();
  // Clamped after the detach, which may have shortened this very list.
  index = std::min(index, sublayers_.size());
  sublayers_.insert(sublayers_.begin() + static_cast<long>(index), layer);
  layer->superlayer_ = this;
  layer->markCommittedAfterThisTurn();
  ui_internal::ScreenDamage::shared().addLayer(*layer);
}

void CALayer::addSublayer(const std::shared_ptr<CALayer>& layer) {
  auto keep = layer;
  if (layer && layer->superlayer_ == this) layer->detachFromParent();
  attach(layer, sublayers_.size());
}

// A layer already in this list is taken out first, so the index counts without it: moving A to 1
// in A, B, C gives B, A, C.
void CALayer::insertSublayer(const std::shared_ptr<CALayer>& layer, size_t index) {
  auto keep = layer;
  if (layer && layer->superlayer_ == this) layer->detachFromParent();
  attach(layer, index);
}

void CALayer::insertSublayerBelow(const std::shared_ptr<CALayer>& layer, const CALayer* sibling) {
  if (!layer || layer.get() == sibling) return;
  auto keep = layer;
  if (layer->superlayer_ == this) layer->detachFromParent();
  // Looked up after the detach, because taking the layer out may shift the sibling. Moving A below
  // C in A, B, C finds C at 1 and gives B, A, C.
  auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == sibling; });
  attach(layer, it == sublayers_.end() ? 0 : static_cast<size_t>(it - sublayers_.begin()));
}

void CALayer::insertSublayerAbove(const std::shared_ptr<CALayer>& layer, const CALayer* sibling) {
  if (!layer || layer.get() == sibling) return;
  auto keep = layer;
  if (layer->superlayer_ == this) layer->detachFromParent();
  auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == sibling; });
  // One past the sibling: moving A above C in A, B, C finds C at 1, inserts at 2 and gives B, C,
  // A.
  attach(layer, it == sublayers_.end() ? sublayers_.size() : static_cast<size_t>(it - sublayers_.begin()) + 1);
}

void CALayer::removeFromSuperlayer() {
  if (!superlayer_) return;
  // The parent may hold the last reference, so this one keeps the layer alive until
  // detachFromParent has returned. A mask has no superlayer and is left alone by this method.
  auto keep = shared_from_this();
  detachFromParent();
}

std::vector<CALayer*> CALayer::sublayersInDrawingOrder() const {
  std::vector<CALayer*> order;
  order.reserve(sublayers_.size());
  for (auto& l : sublayers_) order.push_back(l.get());
  // A stable sort keeps list order among equal values: A, B, C at 0, 1, 0 are drawn A, C, B. The
  // order follows the model value, not a zPosition still being animated.
  std::stable_sort(order.begin(), order.end(),
                   [](const CALayer* a, const CALayer* b) { return a->model_.zPosition < b->model_.zPosition; });
  return order;
}

void CALayer::setMask(std::shared_ptr<CALayer> mask) {
  if (mask == mask_) return;
  if (mask) {
    // A layer can't be masked by itself or by anything it sits in; such a call changes nothing.
    for (const CALayer* l = this; l; l = l->superlayer_ ? l->superlayer_ : l->maskOwner_) {
      if (l == mask.get()) return;
    }
    mask->detachFromParent();
  }
  const ui_internal::LayerDamageScope damage(*this);
  // The old mask may live on elsewhere, so its link back is cleared before the reference to it is
  // dropped.
  if (mask_) mask_->maskOwner_ = nullptr;
  mask_ = std::move(mask);
  if (mask_) {
    mask_->maskOwner_ = this;
    mask_->markCommittedAfterThisTurn();
  }
}

void CALayer::drawInContext(CGContext&) {}

// Fills in a missing start time and key path on the animation object itself, stores it, and sets
// timers for its start and end. The new animation goes to the back of the list, where its values
// override earlier ones for the same property.
void CALayer::addAnimation(std::shared_ptr<CAAnimation> animation, const std::string& key) {
  if (!animation) return;
  double now = Clock::nowSeconds();
  if (animation->beginTime <= 0) animation->beginTime = now;
  if (animation->keyPath.empty()) animation->keyPath = key;
  // Without a key, the object's address makes the name unique, so several unnamed animations of
  // one property can run together.
  std::string k = key.empty() ? animation->keyPath + "#" + std::to_string(reinterpret_cast<uintptr_t>(animation.get())) : key;
  if (auto* transition = dynamic_cast<CATransition*>(animation.get())) {
    // What shows now, an earlier transition included, is what the new content replaces.
    transition->beforeImage = ui_internal::snapshotLayerContent(*this);
  }
  for (auto it = animations_.begin(); it != animations_.end(); ++it) {
    if (it->first == k) {
      auto old = it->second;
      animations_.erase(it);
      // Posted rather than called, so the old animation's callback runs once the new one is in
      // place.
      if (old->didStop) RunLoop::main().post([stop = old->didStop] { stop(false); });
      break;
    }
  }
  animations_.emplace_back(k, animation);
  calayer_detail::noteAnimated(weak_from_this());
  ui_internal::ScreenDamage::shared().followAnimations(weak_from_this());
  std::weak_ptr<CALayer> weak = weak_from_this();
  if (animation->didStart) {
    RunLoop::main().performAt(animation->beginTime, [weak, animation] {
      if (auto layer = weak.lock(); layer && animation->didStart) animation->didStart();
    });
  }
  double end = animation->endTime();
  // An animation that repeats forever has no finite end and gets no timer; it stays until it is
  // removed or replaced.
  if (std::isfinite(end)) {
    RunLoop::main().performAt(end, [weak, animation] {
      if (auto layer = weak.lock()) layer->finishAnimation(animation);
    });
  }
  if (view_) view_->setNeedsDisplay();
}

// Matches the object, not the key, so the timer of an animation that was replaced or removed finds
// nothing and reports no second stop. The method returns right after the callback, which may
// itself change the list and make the iterator invalid.
void CALayer::finishAnimation(const std::shared_ptr<CAAnimation>& animation) {
  for (auto it = animations_.begin(); it != animations_.end(); ++it) {
    if (it->second != animation) continue;
    if (animation->removedOnCompletion) animations_.erase(it);
    if (animation->didStop) animation->didStop(true);
    return;
  }
}

// Only reports the stop, after the current task; callers have already taken the animation out of
// the list.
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
      stopAnimation(a, false);
      return;
    }
  }
}

void CALayer::removeAllAnimations() {
  // The list is emptied before any stop is reported, so the callbacks find none of these
  // animations still in place.
  auto all = std::move(animations_);
  animations_.clear();
  for (auto& [k, a] : all) stopAnimation(a, false);
}

std::vector<std::string> CALayer::animationKeys() const {
  std::vector<std::string> keys;
  for (auto& [k, a] : animations_) keys.push_back(k);
  return keys;
}

bool CALayer::blocksUserInteraction() const {
  double now = Clock::nowSeconds();
  for (auto& [k, a] : animations_) {
    // The end time is checked as well, because an animation kept after completion stays in the
    // list but no longer blocks touches.
    if (a->blocksUserInteraction && now < a->endTime()) return true;
  }
  return false;
}

bool CALayer::anyAnimationRunning() {
  const double now = Clock::nowSeconds();
  auto& layers = calayer_detail::animatedLayers();
  bool running = false;
  for (size_t i = 0; i < layers.size();) {
    const std::shared_ptr<CALayer> layer = layers[i].lock();
    // Erasing moves the next entry into this slot, so the index stays put.
    if (!layer || layer->animations_.empty()) {
      layers.erase(layers.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
    // Once one running animation is found, the loop goes on only to prune the rest of the list.
    if (running) continue;
    const UIWindow* window = ui_internal::ScreenDamage::windowOf(*layer);
    if (!window || window->isHidden()) continue;
    for (const auto& [key, animation] : layer->animations_)
      if (now < animation->endTime()) running = true;
  }
  return running;
}

CALayer::Values CALayer::presentation() const { return presentationAt(Clock::nowSeconds()); }

void CALayer::presentAnimations(double time, const CAAnimation::Present& present) const {
  if (animations_.empty()) return;
  const CAAnimation::ModelValue model = [this](const std::string& key) { return modelValue(key); };
  // List order decides: when two animations set the same key, the later one is applied last and
  // wins.
  for (auto& [k, a] : animations_) a->presentAt(time, CAAnimation::kDefaultDuration, model, present);
}

CALayer::Values CALayer::presentationAt(double time) const {
  Values v = model_;
  // Keys that belong to a layer class have no field in Values, so setKey refuses them and they are
  // left out here; presentationValueForKeyPath can return them.
  presentAnimations(time, [&](const std::string& key, const CAValue& value) { setKey(v, key, value); });
  return v;
}

// Common keys are read from the animated copy, so a part follows an animation of the whole: with
// "position" at (30, 10), "position.x" gives 30. A layer class's own key starts at its model value
// and is replaced only by an animation of exactly that key.
std::optional<CAValue> CALayer::presentationValueForKeyPath(const std::string& keyPath, double time) const {
  Values v = model_;
  const bool base = getKey(model_, keyPath).has_value();
  std::optional<CAValue> own = base ? std::nullopt : ownValueForKey(keyPath);
  presentAnimations(time, [&](const std::string& key, const CAValue& value) {
    if (!setKey(v, key, value) && key == keyPath) own = value;
  });
  return base ? getKey(v, keyPath) : own;
}

const CATransition* CALayer::transitionAt(double time, double* progress) const {
  // Searched from the back, so the transition added last wins when several are under way.
  // `progress` is written only when one is found.
  for (auto it = animations_.rbegin(); it != animations_.rend(); ++it) {
    auto* transition = dynamic_cast<const CATransition*>(it->second.get());
    if (!transition) continue;
    if (auto p = transition->progressAt(time)) {
      if (progress) *progress = std::clamp(*p, 0.0, 1.0);
      return transition;
    }
  }
  return nullptr;
}

void CALayer::setNeedsDisplay() {
  // A layer without a view has no drawing pass to ask for, so its area is marked for redrawing
  // directly.
  if (view_) view_->setNeedsDisplay();
  else ui_internal::ScreenDamage::shared().addLayer(*this);
}
