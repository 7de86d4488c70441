#pragma once

// Private to platform/ui: the Cairo state behind a CGContext and a UIImage.

#include <cairo.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIImage.h"

struct CGContext::Impl {
  struct Shadow {
    CGSize offset;
    CGFloat blur = 0;
    UIColor color = UIColor::blackColor();
  };
  struct State {
    UIColor fill = UIColor::blackColor();
    UIColor stroke = UIColor::blackColor();
    CGFloat alpha = 1;
    std::optional<Shadow> shadow;
    CGInterpolationQuality interpolation = kCGInterpolationDefault;
  };

  // Takes a reference to `cr`; user space starts `scale` pixels per point.
  Impl(cairo_t* cr, CGFloat scale);
  ~Impl();

  void setSource(const UIColor& color);

  cairo_t* cr = nullptr;
  CGFloat scale = 1;
  int operations = 0;  // fills, strokes, paints and texts drawn so far
  cairo_matrix_t base;  // the matrix at creation (points to pixels)
  State state;
  std::vector<State> saved;
  int shadowNesting = 0;  // drawings inside one shadowed drawing cast no shadow of their own
};

namespace ui_internal {

// Scope of one drawing operation: with a shadow set (CGContext::setShadow) what is
// drawn inside goes into a group, and at the end the group's blurred alpha is painted
// in the shadow's colour at its offset, then the group itself.
class ShadowedDrawing {
 public:
  explicit ShadowedDrawing(CGContext::Impl& impl);
  ~ShadowedDrawing();
  ShadowedDrawing(const ShadowedDrawing&) = delete;
  ShadowedDrawing& operator=(const ShadowedDrawing&) = delete;

 private:
  CGContext::Impl& impl_;
  bool active_ = false;
};

}  // namespace ui_internal

struct UIImage::Impl {
  explicit Impl(cairo_surface_t* s) : surface(s) {}  // takes the reference
  ~Impl() { cairo_surface_destroy(surface); }
  cairo_surface_t* surface;  // CAIRO_FORMAT_ARGB32
};

namespace ui_internal {

// A context drawing into `surface` at `scale` pixels per point.
std::unique_ptr<CGContext> makeContext(cairo_surface_t* surface, CGFloat scale);
cairo_operator_t cairoOperator(CGBlendMode mode);
// Whether the clip is made of whole device pixels only (no soft edges).
bool clipIsPixelAligned(cairo_t* cr);
// Ends the current image context and hands its bitmap over as an image, without
// the copy UIGraphicsGetImageFromCurrentImageContext makes; nullptr (and nothing
// ended) when the current context is no image context.
std::shared_ptr<UIImage> takeImageAndEndImageContext();
// An image that takes over a reference to an ARGB32 surface.
std::shared_ptr<UIImage> imageFromSurface(cairo_surface_t* surface, CGFloat scale);
// An image whose pixels are left as the allocator gives them, for a caller that
// paints every one of them (nothing when the size is refused).
std::shared_ptr<UIImage> unclearedImage(int width, int height, CGFloat scale);

}  // namespace ui_internal
