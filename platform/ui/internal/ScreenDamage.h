#pragma once

// Private to platform/ui: which part of the screen changed since a window host last
// drew it. Off until a host turns it on, so headless runs record nothing.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/CGGeometry.h"

class CALayer;
class UIWindow;

namespace ui_internal {

// Changes are recorded in screen points: a layer's setters record where the layer
// and its sublayers showed before and show after, views' setNeedsDisplay where the
// view shows, layers joining or leaving a shown window where they show. A layer
// with animations is followed frame by frame (stepAnimations) until they end. A
// scroll (a clipping layer's bounds moved, nothing else) of a layer that can show it
// by moving its pixels (showsScrollByMoving) is recorded as that move instead.
class ScreenDamage {
 public:
  static ScreenDamage& shared();

  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // Called on the main thread when damage arrives while none was pending, or an
  // animation starts: the host asks for a frame.
  void setWakeHandler(std::function<void()> handler) { wake_ = std::move(handler); }

  void addRect(CGRect screenRect);
  // Where `layer` (with its sublayers, shadow and overflowing contents) shows now.
  void addLayer(const CALayer& layer);
  // A part of the layer, in its bounds coordinates.
  void addLayerRect(const CALayer& layer, CGRect local);
  void addAll();
  // `layer`'s bounds move from `from` to `to`, their size kept, outside any
  // animation; call before the change. True when recorded as a move, false when the
  // change must be recorded as any other.
  bool addScroll(const CALayer& layer, CGPoint from, CGPoint to);
  void followAnimations(const std::weak_ptr<CALayer>& layer);

  // One frame at clock time `time`: damages where each followed layer showed at the
  // last frame and where it shows now. True while any animation runs in a shown window.
  bool stepAnimations(double time);
  bool isEmpty() const { return rects_.empty() && scrolls_.empty() && !all_; }
  // What a layer's scroll moved since the last frame: `clip` (screen points), where
  // the layer shows, had its pixels moved by `move`.
  struct Scroll {
    std::weak_ptr<const CALayer> layer;
    CGRect clip;
    CGPoint move;
  };
  // The damage so far (screen points), emptied; `all` when everything changed.
  struct Taken {
    bool all = false;
    std::vector<CGRect> rects;
    std::vector<Scroll> scrolls;
  };
  Taken take();

  // Where a layer shows on the screen at a time, within its window: nothing when it
  // is not in a shown window or is hidden or fully transparent.
  static std::optional<CGRect> screenExtentOf(const CALayer& layer, double time);
  // Where it draws something (its sublayers' drawing only, for a layer that draws
  // nothing of its own): nothing when that is nothing.
  static std::optional<CGRect> screenDrawnExtentOf(const CALayer& layer, double time);
  // Where a layer draws in its own coordinates: its bounds, contents fitted beyond
  // them, its sublayers' unless it clips, and its shadow.
  static CGRect ownExtentOf(const CALayer& layer, const CALayer::Values& v, double time);
  // The same for a part of the layer (its whole extent when nothing is given).
  static std::optional<CGRect> screenRectOf(const CALayer& layer, std::optional<CGRect> local, double time);
  // A scroll of `layer` shows right with its old pixels moved (and what comes into
  // view drawn): it clips to a square and shows nothing fixed in its bounds but its
  // background (no contents, drawing, border, mask, shadow, transition); under its
  // clip lies one colour (its own opaque background, or the first one above it, with
  // nothing else drawn there); it and the layers it shows in are only moved
  // (translations), whole, not fading, not animating, and in a shown window.
  static bool showsScrollByMoving(const CALayer& layer, double time);
  // The window a layer shows in, or nullptr.
  static UIWindow* windowOf(const CALayer& layer);
  // Where the layers drawn over `layer` (those after it and after the layers it
  // shows in) draw something that meets `screenRect`.
  static std::vector<CGRect> overlaysOf(const CALayer& layer, CGRect screenRect, double time);

 private:
  void arrived();

  struct Followed {
    std::weak_ptr<CALayer> layer;
    std::optional<CGRect> last;
  };
  bool enabled_ = false;
  bool all_ = false;
  std::vector<CGRect> rects_;
  std::vector<Scroll> scrolls_;
  std::vector<Followed> followed_;
  std::function<void()> wake_;
};

// Records where a layer shows before a change and again when the scope ends.
class LayerDamageScope {
 public:
  explicit LayerDamageScope(const CALayer& layer);
  ~LayerDamageScope();
  LayerDamageScope(const LayerDamageScope&) = delete;
  LayerDamageScope& operator=(const LayerDamageScope&) = delete;

 private:
  const CALayer* layer_;
};

}  // namespace ui_internal
