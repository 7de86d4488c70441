#pragma once

// Pictures of the desktop window's screens in memory the X server shares (MIT-SHM
// pixmaps): the server paints from the pixels where they lie, so a frame sends no
// pixels and the client keeps no copy of them for the upload. Every picture has a
// segment of its own, given back to the system with the picture.

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "platform/core/CGGeometry.h"

class UIImage;

namespace desktop_pictures {

// A cleared picture of width × height pixels at `scale` that the display of `window`
// reads in place; nullptr when that display cannot share memory with the client.
std::shared_ptr<UIImage> make(GdkWindow* window, int width, int height, CGFloat scale);

// A picture at its place, in pixels of the window painted on.
struct Placed {
  const UIImage* picture;
  int x, y;
};

// Paints on `window`'s X window, within `region` (its pixels), black and then the
// pictures in their order, by the server from the shared pixels: no pixel goes over
// the connection and no copy is made on the client. False, with nothing painted,
// when one of them is no picture made by make(). The server reads the pixels after
// this returns: sync with the display before drawing into the pictures again.
bool paintOnServer(GdkWindow* window, const cairo_region_t* region, const std::vector<Placed>& pictures);

// The picture as the server holds it (its shared pixmap), for painting on a surface
// of the same display with cairo: the server copies it, no pixel goes over the
// connection nor through a buffer of cairo's. nullptr for a picture not made by make()
// or a target that is not the display's. The caller destroys it.
cairo_surface_t* serverSurfaceOf(const UIImage& picture, cairo_surface_t* target);

}  // namespace desktop_pictures
