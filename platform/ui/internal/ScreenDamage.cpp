#include "platform/ui/internal/ScreenDamage.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/Clock.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CAShapeLayer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewContentGeometry.h"
#include "platform/ui/UIWindow.h"

namespace screen_damage_detail {

constexpr size_t kMaxRects = 16;

// A rectangle of a layer's bounds coordinates in its superlayer's.
CGRect placedInSuperlayer(const CALayer::Values& v, CGRect r) {
  r = CGRectOffset(r, -v.bounds.origin.x - v.anchorPoint.x * v.bounds.size.width,
                   -v.bounds.origin.y - v.anchorPoint.y * v.bounds.size.height);
  r = CGRectApplyAffineTransform(r, v.transform);
  return CGRectOffset(r, v.position.x, v.position.y);
}

CGFloat shadowRoom(const CALayer::Values& v) {
  if (v.shadowOpacity <= 0 || !v.shadowColor || v.shadowColor->alpha() <= 0) return 0;
  return 2 * std::max<CGFloat>(0, v.shadowRadius) + std::max(std::abs(v.shadowOffset.width), std::abs(v.shadowOffset.height)) + 1;
}

CGRect unite(CGRect a, CGRect b) {
  if (CGRectIsNull(a)) return b;
  if (CGRectIsNull(b)) return a;
  return CGRectUnion(a, b);
}

// Where a layer draws in its own coordinates: its bounds, contents fitted beyond
// them, a shape's path and stroke, its sublayers unless it clips, and its shadow.
CGRect ownExtent(const CALayer& layer, const CALayer::Values& v, double time) {
  CGRect r = v.bounds;
  const UIView* view = layer.delegate();
  if (!v.masksToBounds) {
    const int mode = view ? static_cast<int>(view->contentMode()) : -1;
    if (auto& image = layer.contents(); image && view) r = unite(r, UIViewContentRect(image->size(), v.bounds, mode));
    if (view) {
      if (auto& backing = view->backingImage(); backing && !(backing->size() == v.bounds.size)) {
        r = unite(r, UIViewContentRect(backing->size(), v.bounds, mode));
      }
    }
    if (auto* shape = dynamic_cast<const CAShapeLayer*>(&layer); shape && shape->path()) {
      const CGFloat w = shape->lineWidth() + 1;
      r = unite(r, CGRectInset(shape->path()->bounds(), -w, -w));
    }
    for (auto& sublayer : layer.sublayers()) {
      CALayer::Values s = sublayer->presentationAt(time);
      if (s.hidden) continue;
      r = unite(r, placedInSuperlayer(s, ownExtent(*sublayer, s, time)));
    }
  }
  if (const CGFloat room = shadowRoom(v); room > 0) r = CGRectInset(r, -room, -room);
  return r;
}

bool isClearColor(const std::optional<UIColor>& c) { return !c || c->isClear(); }

// Where a layer and its sublayers draw something, in its own coordinates (null when
// nothing): a layer that draws nothing of its own (no background, contents, drawing,
// border or drawing of a layer class of its own) adds only what its sublayers draw, so
// a clear view laid over a list to catch touches or to draw on later covers nothing.
CGRect drawnExtent(const CALayer& layer, const CALayer::Values& v, double time) {
  const UIView* view = layer.delegate();
  const bool drawsItself = !isClearColor(v.backgroundColor) || layer.contents() || v.borderWidth > 0 ||
                           typeid(layer) != typeid(CALayer) || (view && (view->backingImage() || view->drawsIntoTarget()));
  if (drawsItself) return ownExtent(layer, v, time);
  CGRect r = CGRectNull;
  for (auto& sublayer : layer.sublayers()) {
    const CALayer::Values s = sublayer->presentationAt(time);
    if (s.hidden || s.opacity <= 0) continue;
    const CGRect drawn = drawnExtent(*sublayer, s, time);
    if (!CGRectIsNull(drawn)) r = unite(r, placedInSuperlayer(s, drawn));
  }
  if (CGRectIsNull(r)) return r;
  if (v.masksToBounds) r = CGRectIntersection(r, v.bounds);
  if (const CGFloat room = shadowRoom(v); room > 0 && !CGRectIsNull(r)) r = CGRectInset(r, -room, -room);
  return r;
}

bool isAnimatingAt(const CALayer& layer, double time) {
  for (const auto& key : layer.animationKeys()) {
    auto animation = layer.animationForKey(key);
    if (animation && time < animation->endTime()) return true;
  }
  return false;
}

}  // namespace screen_damage_detail

namespace ui_internal {

using namespace screen_damage_detail;

ScreenDamage& ScreenDamage::shared() {
  static ScreenDamage damage;
  return damage;
}

void ScreenDamage::setEnabled(bool enabled) {
  enabled_ = enabled;
  rects_.clear();
  scrolls_.clear();
  followed_.clear();
  all_ = enabled;
}

void ScreenDamage::arrived() {
  if (wake_) wake_();
}

void ScreenDamage::addAll() {
  if (!enabled_) return;
  const bool wasEmpty = isEmpty();
  all_ = true;
  rects_.clear();
  scrolls_.clear();
  if (wasEmpty) arrived();
}

void ScreenDamage::addRect(CGRect r) {
  if (!enabled_ || all_) return;
  r = CGRectStandardize(r);
  if (CGRectIsNull(r) || CGRectIsEmpty(r) || !std::isfinite(r.size.width) || !std::isfinite(r.size.height)) return;
  const bool wasEmpty = isEmpty();
  // Rectangles that touch become one, so a moving list stays one rectangle.
  for (size_t i = 0; i < rects_.size();) {
    if (CGRectIntersectsRect(rects_[i], CGRectInset(r, -1, -1))) {
      r = CGRectUnion(r, rects_[i]);
      rects_.erase(rects_.begin() + static_cast<long>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  rects_.push_back(r);
  if (rects_.size() > kMaxRects) {
    CGRect all = rects_.front();
    for (const CGRect& each : rects_) all = CGRectUnion(all, each);
    rects_.assign(1, all);
  }
  if (wasEmpty) arrived();
}

namespace screen_damage_detail {

// The layer a layer shows in: its superlayer, or for a mask the layer it masks.
const CALayer* upFrom(const CALayer& l) { return l.superlayer() ? l.superlayer() : l.maskedLayer(); }

bool isInWindow(const CALayer& layer) { return ui_internal::ScreenDamage::windowOf(layer) != nullptr; }

bool dropsShadow(const CALayer::Values& v) { return v.shadowOpacity > 0 && v.shadowColor && v.shadowColor->alpha() > 0; }

bool onlyMoves(const CGAffineTransform& t) { return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1; }

// A layer that draws nothing fixed in its bounds but its background: no contents,
// view drawing, border or drawing of a layer class of its own.
bool drawsNothingFixed(const CALayer& l, const CALayer::Values& v) {
  if (l.contents() || v.borderWidth > 0 || typeid(l) != typeid(CALayer)) return false;
  const UIView* view = l.delegate();
  return !view || (!view->backingImage() && !view->drawsIntoTarget());
}

bool isPlainOpaque(const std::optional<UIColor>& c) { return c && c->alpha() >= 1 && !c->patternImage(); }
bool isClear(const std::optional<UIColor>& c) { return !c || c->isClear(); }

// One colour lies under a layer's clip: going up from the layer, the first background
// met is opaque and plain and covers the clip, or there is none (the picture's clear
// pixels), and nothing else is drawn under the clip on the way.
bool hasPlainBackdrop(const CALayer& layer, CGRect clip, double time) {
  for (const CALayer* l = &layer;;) {
    const CALayer::Values v = l->presentationAt(time);
    if (isPlainOpaque(v.backgroundColor)) {
      if (l == &layer) return true;
      auto covered = ui_internal::ScreenDamage::screenRectOf(*l, v.bounds, time);
      return v.cornerRadius == 0 && covered && CGRectContainsRect(*covered, clip);
    }
    if (!isClear(v.backgroundColor)) return false;
    const CALayer* up = l->superlayer();
    if (!up) return true;
    if (!drawsNothingFixed(*up, up->presentationAt(time))) return false;
    for (const CALayer* under : up->sublayersInDrawingOrder()) {
      if (under == l) break;
      auto extent = ui_internal::ScreenDamage::screenDrawnExtentOf(*under, time);
      if (extent && CGRectIntersectsRect(*extent, clip)) return false;
    }
    l = up;
  }
}

}  // namespace screen_damage_detail

using namespace ui_internal::screen_damage_detail;

std::optional<CGRect> ScreenDamage::screenRectOf(const CALayer& layer, std::optional<CGRect> local, double time) {
  if (!isInWindow(layer)) return std::nullopt;
  CALayer::Values v = layer.presentationAt(time);
  // A layer drawn at no opacity is not drawn at all, as a hidden one.
  if (v.hidden || v.opacity <= 0) return std::nullopt;
  CGRect r = local ? *local : ownExtent(layer, v, time);
  for (const CALayer* up = upFrom(layer); up; up = upFrom(*up)) {
    r = placedInSuperlayer(v, r);
    v = up->presentationAt(time);
    if (v.hidden || v.opacity <= 0) return std::nullopt;
    if (v.masksToBounds) r = CGRectIntersection(r, v.bounds);
    if (CGRectIsNull(r) || CGRectIsEmpty(r)) return std::nullopt;
    // A shadow that follows the content follows this change too.
    if (const CGFloat room = shadowRoom(v); room > 0) r = CGRectInset(r, -room, -room);
  }
  // The window's picture is its bounds: what lies past its edges is never shown (a
  // list taller than the screen it is on still scrolls by moving what shows).
  r = CGRectIntersection(r, v.bounds);
  if (CGRectIsNull(r) || CGRectIsEmpty(r)) return std::nullopt;
  return placedInSuperlayer(v, r);
}

UIWindow* ScreenDamage::windowOf(const CALayer& layer) {
  const CALayer* l = &layer;
  while (const CALayer* up = upFrom(*l)) l = up;
  return dynamic_cast<UIWindow*>(l->delegate());
}

bool ScreenDamage::showsScrollByMoving(const CALayer& layer, double time) {
  const CALayer::Values v = layer.presentationAt(time);
  if (!v.masksToBounds || v.cornerRadius > 0 || layer.mask() || !drawsNothingFixed(layer, v)) return false;
  double progress = 0;
  for (const CALayer* l = &layer; l; l = l->superlayer()) {
    const CALayer::Values u = l == &layer ? v : l->presentationAt(time);
    if (u.hidden || u.opacity < 1 || !onlyMoves(u.transform) || dropsShadow(u) || l->mask() || l->maskedLayer()) return false;
    if (l != &layer && (u.borderWidth > 0 || (u.masksToBounds && u.cornerRadius > 0))) return false;
    if (isAnimatingAt(*l, time) || l->transitionAt(time, &progress)) return false;
  }
  if (!windowOf(layer)) return false;
  auto clip = screenRectOf(layer, v.bounds, time);
  return clip && hasPlainBackdrop(layer, *clip, time);
}

std::vector<CGRect> ScreenDamage::overlaysOf(const CALayer& layer, CGRect screenRect, double time) {
  std::vector<CGRect> overlays;
  for (const CALayer* l = &layer; l->superlayer(); l = l->superlayer()) {
    const std::vector<CALayer*> order = l->superlayer()->sublayersInDrawingOrder();
    auto after = std::find(order.begin(), order.end(), l);
    if (after == order.end()) continue;
    for (auto it = after + 1; it != order.end(); ++it) {
      auto extent = screenDrawnExtentOf(**it, time);
      if (extent && CGRectIntersectsRect(*extent, screenRect)) overlays.push_back(*extent);
    }
  }
  return overlays;
}

bool ScreenDamage::addScroll(const CALayer& layer, CGPoint from, CGPoint to) {
  if (!enabled_) return false;
  if (all_) return true;
  const double time = Clock::nowSeconds();
  if (!showsScrollByMoving(layer, time)) return false;
  const CALayer::Values v = layer.presentationAt(time);
  auto clip = screenRectOf(layer, v.bounds, time);
  if (!clip) return true;  // out of sight
  const CGPoint move{from.x - to.x, from.y - to.y};
  for (Scroll& scroll : scrolls_) {
    if (scroll.layer.lock().get() != &layer) continue;
    if (!(scroll.clip == *clip)) return false;
    scroll.move.x += move.x;
    scroll.move.y += move.y;
    return true;
  }
  const bool wasEmpty = isEmpty();
  scrolls_.push_back({layer.weak_from_this(), *clip, move});
  if (wasEmpty) arrived();
  return true;
}

std::optional<CGRect> ScreenDamage::screenExtentOf(const CALayer& layer, double time) {
  return screenRectOf(layer, std::nullopt, time);
}

CGRect ScreenDamage::ownExtentOf(const CALayer& layer, const CALayer::Values& v, double time) {
  return ownExtent(layer, v, time);
}

std::optional<CGRect> ScreenDamage::screenDrawnExtentOf(const CALayer& layer, double time) {
  const CGRect drawn = drawnExtent(layer, layer.presentationAt(time), time);
  if (CGRectIsNull(drawn) || CGRectIsEmpty(drawn)) return std::nullopt;
  return screenRectOf(layer, drawn, time);
}

void ScreenDamage::addLayer(const CALayer& layer) {
  if (!enabled_ || all_) return;
  if (auto r = screenExtentOf(layer, Clock::nowSeconds())) addRect(*r);
}

void ScreenDamage::addLayerRect(const CALayer& layer, CGRect local) {
  if (!enabled_ || all_) return;
  if (auto r = screenRectOf(layer, local, Clock::nowSeconds())) addRect(*r);
}

void ScreenDamage::followAnimations(const std::weak_ptr<CALayer>& weak) {
  if (!enabled_) return;
  auto layer = weak.lock();
  if (!layer) return;
  for (auto& f : followed_) {
    if (f.layer.lock() == layer) return;
  }
  followed_.push_back({layer, screenExtentOf(*layer, Clock::nowSeconds())});
  arrived();
}

bool ScreenDamage::stepAnimations(double time) {
  bool running = false;
  for (size_t i = 0; i < followed_.size();) {
    Followed& f = followed_[i];
    auto layer = f.layer.lock();
    if (!layer) {
      followed_.erase(followed_.begin() + static_cast<long>(i));
      continue;
    }
    auto now = screenExtentOf(*layer, time);
    if (f.last) addRect(*f.last);
    if (now) addRect(*now);
    f.last = now;
    if (!isAnimatingAt(*layer, time)) {
      followed_.erase(followed_.begin() + static_cast<long>(i));
      continue;
    }
    // An animation in no shown window asks for no frames; it is looked at again
    // when something else brings a frame. One clipped away now may move into sight
    // (a screen sliding in from beside the window), so it keeps the frames coming.
    if (now || isInWindow(*layer)) running = true;
    ++i;
  }
  return running;
}

ScreenDamage::Taken ScreenDamage::take() {
  Taken taken{all_, std::move(rects_), std::move(scrolls_)};
  all_ = false;
  rects_.clear();
  scrolls_.clear();
  return taken;
}

LayerDamageScope::LayerDamageScope(const CALayer& layer)
    : layer_(ScreenDamage::shared().isEnabled() ? &layer : nullptr) {
  if (layer_) ScreenDamage::shared().addLayer(*layer_);
}

LayerDamageScope::~LayerDamageScope() {
  if (layer_) ScreenDamage::shared().addLayer(*layer_);
}

}  // namespace ui_internal
