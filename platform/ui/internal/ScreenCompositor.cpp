/*
 * Keeps one picture per shown window between frames and redraws only its damaged parts. Each
 * update runs the display pass, steps the animations and takes the recorded damage, which is in
 * screen points. Scrolls that can be shown by shifting pixels are shifted first and add the
 * rectangles they leave to redraw; the other scrolls become plain damage. The damage then grows to
 * whole shadowed layers, is cut to each window and is drawn in that window's own coordinates.
 */
#include "platform/ui/internal/ScreenCompositor.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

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
      // The sublayers visited below are tested against this larger area too.
      if (meets) rects.push_back(*extent);
    }
  }
  for (auto& sublayer : layer.sublayers()) addShadowsMeeting(*sublayer, time, rects);
}

// Out to whole pixels at `scale`.
CGRect onWholePixels(CGRect r, CGFloat scale) {
  // At scale 2, x 10.3 with width 5 spans pixels 20.6 to 30.6, so it becomes 20 to 31: x 10, width
  // 5.5.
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
  // All parts form one clip, so the window is rendered once however many there are.
  cairo_clip(cr);
  cairo_save(cr);
  // The old pixels are cleared first, or translucent content would build up over its earlier
  // drawing.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  UIViewRenderInContext(window, *context);
  context.reset();
  cairo_surface_flush(image.impl().surface);
}

// The tolerance absorbs floating-point error: 10.5 at scale 2 is pixel 21 and passes, 10.25 is
// 20.5 and fails.
bool onPixel(CGFloat v, CGFloat scale) { return std::abs(v * scale - std::round(v * scale)) < 1e-6; }
bool onPixels(CGRect r, CGFloat scale) {
  return onPixel(r.origin.x, scale) && onPixel(r.origin.y, scale) && onPixel(r.size.width, scale) &&
         onPixel(r.size.height, scale);
}
// Rounds rather than truncates, so a product just under 21 does not become 20.
int pixelsOf(CGFloat v, CGFloat scale) { return static_cast<int>(std::lround(v * scale)); }

// Moves the pixels of a box of a picture by (dx, dy) within the box.
void movePixels(cairo_surface_t* surface, int x0, int y0, int w, int h, int dx, int dy) {
  // Cairo needs a flush before its pixels are touched directly, and the dirty mark below
  // afterwards.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  constexpr int kBytes = 4;
  // Needs |dx| no greater than w, or the unsigned size wraps; planMove refuses such moves.
  const size_t rowBytes = static_cast<size_t>(w - std::abs(dx)) * kBytes;
  // With x0 10, w 100 and dx -30, 70 pixels are copied from x 40 to x 10.
  const int toX = x0 + std::max(dx, 0), fromX = x0 + std::max(-dx, 0);
  auto moveRow = [&](int toY) {
    std::memmove(data + toY * stride + toX * kBytes, data + (toY - dy) * stride + fromX * kBytes, rowBytes);
  };
  // Rows are copied in the order that reads each source row before it is overwritten: from the
  // bottom when moving down, from the top otherwise. With y0 0, h 100 and dy 30, rows 99 to 30
  // take rows 69 to 0. Overlap within a row, when dy is 0, is left to memmove.
  if (dy > 0) {
    for (int y = y0 + h - 1; y >= y0 + dy; --y) moveRow(y);
  } else {
    for (int y = y0; y < y0 + h + dy; ++y) moveRow(y);
  }
  cairo_surface_mark_dirty_rectangle(surface, x0, y0, w, h);
}

// What a move of the content of `clip` by `move` brings into view.
void addUncovered(CGRect clip, CGPoint move, std::vector<CGRect>& rects) {
  // A clip at y 100, 400 high, moved by -30 uncovers the strip from y 470 to 500. A diagonal move
  // gives two strips that share a corner.
  const CGFloat x = clip.origin.x, y = clip.origin.y, w = clip.size.width, h = clip.size.height;
  if (move.y > 0) rects.push_back({{x, y}, {w, move.y}});
  if (move.y < 0) rects.push_back({{x, y + h + move.y}, {w, -move.y}});
  if (move.x > 0) rects.push_back({{x, y}, {move.x, h}});
  if (move.x < 0) rects.push_back({{x + w + move.x, y}, {-move.x, h}});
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

const ScreenCompositor::Picture* ScreenCompositor::keptPictureOf(const UIWindow& window, CGFloat scale) const {
  const CGSize size = window.bounds().size;
  const int w = std::max(1, static_cast<int>(std::ceil(size.width * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(size.height * scale)));
  for (const Picture& p : pictures_) {
    if (p.window.lock().get() != &window) continue;
    // The same test as in update, so pixels are moved only in a picture that update goes on using.
    const bool fits = p.scale == scale && p.frame == window.frame() && p.image && p.image->pixelWidth() == w &&
                      p.image->pixelHeight() == h;
    return fits ? &p : nullptr;
  }
  return nullptr;
}

std::optional<ScreenCompositor::Move> ScreenCompositor::planMove(const ScreenDamage::Scroll& scroll, CGFloat scale,
                                                                  double time) const {
  auto layer = scroll.layer.lock();
  // Checked again at frame time, since the layers may have changed after the scroll was recorded.
  if (!layer || !ScreenDamage::showsScrollByMoving(*layer, time)) return std::nullopt;
  UIWindow* window = ScreenDamage::windowOf(*layer);
  const Picture* picture = window ? keptPictureOf(*window, scale) : nullptr;
  if (!picture) return std::nullopt;
  auto clip = ScreenDamage::screenRectOf(*layer, layer->presentationAt(time).bounds, time);
  // The old pixels lie where the clip was when the scroll was recorded; if the layer shows
  // elsewhere now, they cannot be reused.
  if (!clip || !(*clip == scroll.clip)) return std::nullopt;
  // From screen points to the picture, whose origin is the window's frame origin.
  const CGRect local = CGRectOffset(*clip, -picture->frame.origin.x, -picture->frame.origin.y);
  if (!onPixels(local, scale) || !onPixel(scroll.move.x, scale) || !onPixel(scroll.move.y, scale)) return std::nullopt;
  Move move{layer, picture->image, *clip, scroll.move, pixelsOf(local.origin.x, scale), pixelsOf(local.origin.y, scale),
            pixelsOf(local.size.width, scale), pixelsOf(local.size.height, scale), pixelsOf(scroll.move.x, scale),
            pixelsOf(scroll.move.y, scale)};
  // movePixels checks no bounds, so the box must lie wholly within the picture.
  const bool inside = move.x >= 0 && move.y >= 0 && move.x + move.width <= picture->image->pixelWidth() &&
                      move.y + move.height <= picture->image->pixelHeight();
  // A move by the full width or height leaves no old pixels to keep.
  if (!inside || std::abs(move.dx) >= move.width || std::abs(move.dy) >= move.height) return std::nullopt;
  return move;
}

void ScreenCompositor::apply(const Move& m, double time, std::vector<CGRect>& rects) {
  movePixels(m.image->impl().surface, m.x, m.y, m.width, m.height, m.dx, m.dy);
  // The stale pixels of what else changed moved along with the rest.
  const size_t others = rects.size();
  // Takes a copy, because push_back may reallocate rects while an element of it is being passed
  // in.
  auto addMoved = [&](CGRect r) {
    r = CGRectIntersection(CGRectOffset(r, m.move.x, m.move.y), m.clip);
    if (!CGRectIsNull(r) && !CGRectIsEmpty(r)) rects.push_back(r);
  };
  // Stops at the count taken before the loop, so rectangles added here are not shifted a second
  // time. For a move of -30, damage at y 200 is also redrawn at y 170, as long as that lies in the
  // clip.
  for (size_t i = 0; i < others; ++i) addMoved(rects[i]);
  addUncovered(m.clip, m.move, rects);
  // What is drawn over the layer stays: drawn again where it is and where its pixels went.
  for (const CGRect& over : ScreenDamage::overlaysOf(*m.layer, m.clip, time)) {
    rects.push_back(over);
    addMoved(over);
  }
}

ScreenCompositor::Frame ScreenCompositor::update(CGFloat scale) {
  // Comes before the damage is taken, so that changes made by layout and drawing count in this
  // frame.
  UIViewRunDisplayPass();
  auto& damage = ScreenDamage::shared();
  // The renderer reads the clock again a moment later: animations are drawn where
  // the damage found them, to within that moment.
  const double time = Clock::nowSeconds();
  // Stepping adds the old and new places of animated layers to the damage, so it must precede
  // take.
  Frame frame{{}, {}, damage.stepAnimations(time)};
  std::vector<CGRect>& changed = frame.changed;
  ScreenDamage::Taken taken = damage.take();
  // Scrolls shown by moving pixels; the others are drawn again whole, and first, so
  // the moves carry their stale pixels along too.
  std::vector<Move> moves;
  // When everything changed, each window is redrawn whole and the scrolls no longer matter.
  if (!taken.all) {
    for (const ScreenDamage::Scroll& scroll : taken.scrolls) {
      if (auto move = planMove(scroll, scale, time)) {
        moves.push_back(*move);
        continue;
      }
      // Both the place recorded with the scroll and the layer's present extent are redrawn; if the
      // layer is gone, the first still is.
      taken.rects.push_back(scroll.clip);
      if (auto layer = scroll.layer.lock()) {
        if (auto now = ScreenDamage::screenExtentOf(*layer, time)) taken.rects.push_back(*now);
      }
    }
  }
  for (const Move& move : moves) {
    // Each move extends the same list, so a later move also carries along the stale areas left by
    // earlier ones.
    apply(move, time, taken.rects);
    changed.push_back(move.clip);
  }
  std::vector<Picture> kept;
  std::vector<std::shared_ptr<UIWindow>> shown;
  for (const auto& window : UIApplication::sharedApplication().windows()) {
    if (window && !window->isHidden()) shown.push_back(window);
  }
  // Runs after the moves, so shadows that meet the strips and overlays they added are included.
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
      // The copy shares the image, so drawing below goes into the kept pixels.
      picture = *old;
    } else {
      // The place the window had before must be shown anew, even where the new frame does not
      // cover it.
      if (old != pictures_.end()) changed.push_back(old->frame);
      std::shared_ptr<UIImage> image = makePicture_ ? makePicture_(w, h, scale) : nullptr;
      if (!image) image = UIImage::imageWithPixelSize(w, h, scale);
      picture = Picture{window, std::move(image), place, scale};
      // Without an image the window is left out of the kept pictures, so the next update tries
      // again.
      if (!picture.image) continue;
      redraw(*window, *picture.image, {CGRect{{0, 0}, size}}, scale);
      changed.push_back(onWholePixels(place, scale));
      frame.redrawn.push_back(changed.back());
      kept.push_back(picture);
      continue;
    }
    std::vector<CGRect> parts;
    const CGRect whole{{0, 0}, size};
    if (taken.all) {
      parts.push_back(whole);
    } else {
      for (const CGRect& r : taken.rects) {
        // The damage is in screen points, while drawing uses the window's own, so the frame origin
        // is taken off here and added back when reporting. A rectangle spanning two windows is
        // redrawn in both.
        CGRect part = CGRectIntersection(CGRectOffset(r, -place.origin.x, -place.origin.y), whole);
        if (!CGRectIsNull(part) && !CGRectIsEmpty(part)) parts.push_back(onWholePixels(part, scale));
      }
    }
    if (!parts.empty()) {
      redraw(*window, *picture.image, parts, scale);
      for (const CGRect& part : parts) {
        changed.push_back(CGRectOffset(part, place.origin.x, place.origin.y));
        frame.redrawn.push_back(changed.back());
      }
    }
    kept.push_back(picture);
  }
  // Windows that went: what lay under them shows again.
  for (const Picture& p : pictures_) {
    // Compared by image rather than window, so a picture replaced by a new image has its old place
    // reported too.
    const bool stays = std::any_of(kept.begin(), kept.end(), [&](const Picture& k) { return k.image == p.image; });
    if (!stays) {
      changed.push_back(onWholePixels(p.frame, scale));
      frame.redrawn.push_back(changed.back());
    }
  }
  // Replaced only now, since the loops above still look up the previous pictures.
  pictures_ = std::move(kept);
  return frame;
}

}  // namespace ui_internal
