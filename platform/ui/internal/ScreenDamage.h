#pragma once

// Private to platform/ui: which part of the screen changed since a window host last
// drew it. Off until a host turns it on, so headless runs record nothing.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/CGGeometry.h"

class CALayer;

namespace ui_internal {

// Changes are recorded in screen points: a layer's setters record where the layer
// and its sublayers showed before and show after, views' setNeedsDisplay where the
// view shows, layers joining or leaving a shown window where they show. A layer
// with animations is followed frame by frame (stepAnimations) until they end.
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
  void followAnimations(const std::weak_ptr<CALayer>& layer);

  // One frame at clock time `time`: damages where each followed layer showed at the
  // last frame and where it shows now. True while any animation runs in a shown window.
  bool stepAnimations(double time);
  bool isEmpty() const { return rects_.empty() && !all_; }
  // The damage so far (screen points), emptied; `all` when everything changed.
  struct Taken {
    bool all = false;
    std::vector<CGRect> rects;
  };
  Taken take();

  // Where a layer shows on the screen at a time: nothing when it is not in a shown
  // window or is hidden.
  static std::optional<CGRect> screenExtentOf(const CALayer& layer, double time);
  // The same for a part of the layer (its whole extent when nothing is given).
  static std::optional<CGRect> screenRectOf(const CALayer& layer, std::optional<CGRect> local, double time);

 private:
  void arrived();

  struct Followed {
    std::weak_ptr<CALayer> layer;
    std::optional<CGRect> last;
  };
  bool enabled_ = false;
  bool all_ = false;
  std::vector<CGRect> rects_;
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
