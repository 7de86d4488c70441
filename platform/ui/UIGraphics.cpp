/*
 * Keeps a per-thread stack of drawing contexts and lets callers draw into off-screen bitmaps. An
 * entry either borrows a pushed context or owns an image context along with its cairo surface, and
 * `owned` tells the two apart. Pop removes just the first kind, end and take just the second, so a
 * mismatched call leaves the stack as it is. Drawing goes to the top entry, and a finished bitmap
 * leaves as a UIImage.
 */
#include "platform/ui/UIGraphics.h"

#include <cmath>
#include <vector>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/internal/CairoContext.h"
#include "platform/ui/internal/PixelBuffers.h"

namespace {

struct Entry {
  CGContext* context = nullptr;
  std::unique_ptr<CGContext> owned;  // set for image contexts
  cairo_surface_t* surface = nullptr;
  CGFloat scale = 1;
};

std::vector<Entry>& contextStack() {
  thread_local std::vector<Entry> s;
  return s;
}

}  // namespace

CGContext* UIGraphicsGetCurrentContext() { return contextStack().empty() ? nullptr : contextStack().back().context; }

void UIGraphicsPushContext(CGContext& context) { contextStack().push_back({&context, nullptr, nullptr, 1}); }

void UIGraphicsPopContext() {
  if (!contextStack().empty() && !contextStack().back().owned) contextStack().pop_back();
}

void UIGraphicsBeginImageContext(CGSize size) { UIGraphicsBeginImageContextWithOptions(size, false, 1); }

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool, CGFloat scale) {
  if (scale <= 0) scale = UIScreen::mainScreen().scale();
  int w = std::max(0, static_cast<int>(std::ceil(size.width * scale)));
  int h = std::max(0, static_cast<int>(std::ceil(size.height * scale)));
  // An oversized bitmap becomes 0 by 0 instead of failing, so an entry is still pushed and the
  // matching end call stays balanced. The product is taken in 64 bits because two large ints could
  // overflow.
  if (static_cast<int64_t>(w) * h > UIImage::kMaxPixels) w = h = 0;
  cairo_surface_t* surface = ui_internal::keptImageSurface(CAIRO_FORMAT_ARGB32, w, h);
  Entry e;
  e.owned = ui_internal::makeContext(surface, scale);
  e.context = e.owned.get();
  e.surface = surface;
  e.scale = scale;
  contextStack().push_back(std::move(e));
}

std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext() {
  if (contextStack().empty() || !contextStack().back().owned) return nullptr;
  Entry& e = contextStack().back();
  cairo_surface_flush(e.surface);
  int w = cairo_image_surface_get_width(e.surface), h = cairo_image_surface_get_height(e.surface);
  cairo_surface_t* copy = ui_internal::keptImageSurface(CAIRO_FORMAT_ARGB32, w, h, false);  // painted whole
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, e.surface, 0, 0);
  // SOURCE replaces the copy's pixels, alpha included; the default OVER would blend with whatever
  // the uncleared buffer held.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return ui_internal::imageFromSurface(copy, e.scale);
}

std::shared_ptr<UIImage> ui_internal::takeImageAndEndImageContext() {
  if (contextStack().empty() || !contextStack().back().owned) return nullptr;
  Entry& e = contextStack().back();
  // The context goes before its surface is handed over. imageFromSurface then takes the entry's
  // surface reference, so this function does not destroy it.
  e.owned.reset();
  cairo_surface_flush(e.surface);
  auto image = imageFromSurface(e.surface, e.scale);
  contextStack().pop_back();
  return image;
}

std::shared_ptr<UIImage> UIGraphicsTakeImageAndEndImageContext() { return ui_internal::takeImageAndEndImageContext(); }

void UIGraphicsEndImageContext() {
  if (contextStack().empty() || !contextStack().back().owned) return;
  Entry& e = contextStack().back();
  e.owned.reset();
  cairo_surface_destroy(e.surface);
  contextStack().pop_back();
}
