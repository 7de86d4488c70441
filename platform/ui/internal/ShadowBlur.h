#pragma once

// Private to platform/ui: shadows as blurred alpha masks, for layer shadows and for
// the shadows of CGContext::setShadow.

#include <cairo.h>

#include "platform/ui/UIColor.h"

namespace ui_internal {

// An A8 surface of the alpha of an image surface blurred by about a Gaussian of
// sigma radius / 2 (pixels), with the source's device offset.
cairo_surface_t* blurredAlpha(cairo_surface_t* source, double radiusPixels);

// Paints the blurred alpha of `shape` (a pattern of an image surface, as
// cairo_pop_group gives) in `color` times `alpha`, moved by (dx, dy) device pixels.
// Other patterns cast no shadow.
void paintBlurredShadow(cairo_t* cr, cairo_pattern_t* shape, const UIColor& color, double alpha,
                        double radiusPixels, double dx, double dy);

}  // namespace ui_internal
