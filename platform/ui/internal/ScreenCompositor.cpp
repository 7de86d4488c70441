#include "platform/ui/internal/ScreenCompositor.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/CairoContext.h"
#include "platform/ui/internal/ScreenDamage.h"

namespace screen_compositor_detail {

bool castsShadow(const CALayer::Values& v) { return v.shadowOpacity > 0 && v.shadowColor && v.shadowColor->alpha() > 0; }

// A shadow is blurred from everything its layer draws, so a damaged part of it
// becomes the whole shadowed layer.
void addShadowsMeeting(CALayer& layer, double time, std::vector<CGRect>& rects) {
  CALayer::Values v = layer.presentationAt(time);
  if (v.hidden) return;
  if (castsShadow(v)) {
    if (auto extent = ui_internal::ScreenDamage::screenExtentOf(layer, time)) {
      const bool meets = std::any_of(rects.begin(), rects.end(), [&](CGRect r) { return CGRectIntersectsRect(r, *extent); });
      if (meets) rects.push_back(*extent);
    }
  }
  for (auto& sublayer : layer.sublayers()) addShadowsMeeting(*sublayer, time, rects);
}

// Out to whole pixels at `scale`.
CGRect onWholePixels(CGRect r, CGFloat scale) {
  const CGFloat x0 = std::floor(r.origin.x * scale), y0 = std::floor(r.origin.y * scale);
  const CGFloat x1 = std::ceil(CGRectGetMaxX(r) * scale), y1 = std::ceil(CGRectGetMaxY(r) * scale);
  return {{x0 / scale, y0 / scale}, {(x1 - x0) / scale, (y1 - y0) / scale}};
}

// Redraws the parts (window points) of a window's picture.
void redraw(UIWindow& window, UIImage& image, const std::vector<CGRect>& parts, CGFloat scale) {
  auto context = ui_internal::makeContext(image.impl().surface, scale);
  cairo_t* cr = context->impl().cr;
  cairo_new_path(cr);
  for (const CGRect& r : parts) cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
  cairo_clip(cr);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  UIViewRenderInContext(window, *context);
  context.reset();
  cairo_surface_flush(image.impl().surface);
}

}  // namespace screen_compositor_detail

namespace ui_internal {

using namespace screen_compositor_detail;

std::shared_ptr<UIImage> ScreenCompositor::pictureOf(const UIWindow& window) const {
  for (const Picture& p : pictures_) {
    if (p.window.lock().get() == &window) return p.image;
  }
  return nullptr;
}

ScreenCompositor::Frame ScreenCompositor::update(CGFloat scale) {
  UIViewRunDisplayPass();
  auto& damage = ScreenDamage::shared();
  // The renderer reads the clock again a moment later: animations are drawn where
  // the damage found them, to within that moment.
  const double time = Clock::nowSeconds();
  Frame frame{{}, damage.stepAnimations(time)};
  std::vector<CGRect>& changed = frame.changed;
  ScreenDamage::Taken taken = damage.take();
  std::vector<Picture> kept;
  std::vector<std::shared_ptr<UIWindow>> shown;
  for (const auto& window : UIApplication::sharedApplication().windows()) {
    if (window && !window->isHidden()) shown.push_back(window);
  }
  if (!taken.all && !taken.rects.empty()) {
    for (const auto& window : shown) addShadowsMeeting(window->layer(), time, taken.rects);
  }
  for (const auto& window : shown) {
    const CGRect place = window->frame();
    const CGSize size = window->bounds().size;
    const int w = std::max(1, static_cast<int>(std::ceil(size.width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(size.height * scale)));
    auto old = std::find_if(pictures_.begin(), pictures_.end(), [&](const Picture& p) { return p.window.lock() == window; });
    Picture picture;
    if (old != pictures_.end() && old->scale == scale && old->frame == place && old->image &&
        old->image->pixelWidth() == w && old->image->pixelHeight() == h) {
      picture = *old;
    } else {
      if (old != pictures_.end()) changed.push_back(old->frame);
      picture = Picture{window, UIImage::imageWithPixelSize(w, h, scale), place, scale};
      if (!picture.image) continue;
      redraw(*window, *picture.image, {CGRect{{0, 0}, size}}, scale);
      changed.push_back(onWholePixels(place, scale));
      kept.push_back(picture);
      continue;
    }
    std::vector<CGRect> parts;
    const CGRect whole{{0, 0}, size};
    if (taken.all) {
      parts.push_back(whole);
    } else {
      for (const CGRect& r : taken.rects) {
        CGRect part = CGRectIntersection(CGRectOffset(r, -place.origin.x, -place.origin.y), whole);
        if (!CGRectIsNull(part) && !CGRectIsEmpty(part)) parts.push_back(onWholePixels(part, scale));
      }
    }
    if (!parts.empty()) {
      redraw(*window, *picture.image, parts, scale);
      for (const CGRect& part : parts) changed.push_back(CGRectOffset(part, place.origin.x, place.origin.y));
    }
    kept.push_back(picture);
  }
  // Windows that went: what lay under them shows again.
  for (const Picture& p : pictures_) {
    const bool stays = std::any_of(kept.begin(), kept.end(), [&](const Picture& k) { return k.image == p.image; });
    if (!stays) changed.push_back(onWholePixels(p.frame, scale));
  }
  pictures_ = std::move(kept);
  return frame;
}

}  // namespace ui_internal
