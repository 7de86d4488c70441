#pragma once

// Private to platform/ui: the pixels of groups and pictures in buffers kept between
// frames. Blocks of this size are mappings of their own (app/main.cpp), so a buffer
// freed and asked for again the next frame was mapped and faulted in anew page by
// page: cairo_push_group's window-sized group for a shadowed or translucent layer
// each frame of a slide, a page's picture each turn. A freed buffer waits here for
// the next picture of about its size, within a bound, until the window has been
// still for a while (releasePixelBuffers).

#include <cairo.h>

#include <cstddef>

namespace ui_internal {

// An image surface of width × height pixels (cleared, or left as the buffer was)
// whose buffer comes back here when the surface ends; a small one is cairo's own.
// A surface in error when the size is refused, as cairo gives it.
cairo_surface_t* keptImageSurface(cairo_format_t format, int width, int height, bool clear = true);

// Starts a group like cairo_push_group_with_content(cr, content): returns the context
// to draw the group with, with cr's transform, clip and drawing state, or cr itself
// when Cairo's own group was pushed (a clip that is not whole pixels, a target that
// is not an image).
cairo_t* pushGroup(cairo_t* cr, cairo_content_t content = CAIRO_CONTENT_COLOR_ALPHA);
// Ends the group pushGroup(cr) started and returns it as a pattern in cr's user
// space, as cairo_pop_group does; `group` is what pushGroup returned (and is ended).
cairo_pattern_t* popGroup(cairo_t* cr, cairo_t* group);

// Clips to the box of whole device pixels around a rectangle of user space (x, y,
// width, height): a group pushed then is no larger than that box.
void clipToPixelsAround(cairo_t* cr, double x, double y, double width, double height);

// Buffers from this size on are kept; a kept one serves a picture of at least
// kReuseShare of its bytes (a small picture does not hold a large buffer).
constexpr size_t kKeptBufferFromBytes = 64u << 10;
constexpr double kReuseShare = 0.75;
// The most free buffers kept, and the most bytes they hold together.
constexpr size_t kKeptBuffersMost = 4;
constexpr size_t kKeptBytesMost = 16u << 20;

struct PixelBufferCounts {
  size_t made = 0;       // kept-size buffers allocated so far
  size_t kept = 0;       // free ones waiting for the next picture
  size_t keptBytes = 0;  // and their bytes
};
PixelBufferCounts pixelBufferCounts();
// Gives the free buffers back (the window has been still for a while).
void releasePixelBuffers();

}  // namespace ui_internal
