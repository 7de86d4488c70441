/*
 * Allocates pictures whose pixels lie in a System V shared memory segment that both cairo and the
 * X server can address. A Segment record ties the memory, the pixmap and the XRender handle
 * together and travels as user data on the image's cairo surface. The painting functions look that
 * record up to find the server's side of a picture, and its absence marks a picture that was made
 * elsewhere. Cairo runs the cleanup when the surface goes.
 */
#include "platform/ui/desktop/DesktopPictures.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <cairo-xlib-xrender.h>
#include <cairo-xlib.h>
#include <gdk/gdkx.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/ui/UIImage.h"
#include "platform/ui/internal/CairoContext.h"

namespace desktop_pictures {

namespace {

// What a picture's image surface holds besides its pixels: the segment and the
// pixmap over it, ended with the image.
struct Segment {
  // Kept here because the cleanup callback receives nothing but this record.
  Display* display = nullptr;
  XShmSegmentInfo info{};
  Pixmap pixmap = 0;
  Picture picture = 0;  // XRender's handle of the pixmap, to paint from
};

// Cairo tells user data apart by the address of the key, so the content of this variable does not
// matter.
cairo_user_data_key_t kSegmentKey;

// Releases in reverse order of creation: the XRender handle, the pixmap, then the memory under
// them. A handle still 0 was not created and is skipped.
void endSegment(void* data) {
  auto* segment = static_cast<Segment*>(data);
  if (segment->picture) XRenderFreePicture(segment->display, segment->picture);
  if (segment->pixmap) XFreePixmap(segment->display, segment->pixmap);
  XShmDetach(segment->display, &segment->info);
  // The server may still read the segment for requests already sent; it keeps its
  // own attachment until it has processed the detach, so ours can go now.
  shmdt(segment->info.shmaddr);
  delete segment;
}

// Whether the display takes shared pixmaps of 32-bit pixels, asked once per display:
// a display over the network has the extension but cannot attach our memory.
bool displayShares(GdkDisplay* gdk, Display* display) {
  // Remembers one display and its answer; asking about another display runs the probe again and
  // replaces both.
  static GdkDisplay* asked = nullptr;
  static bool shares = false;
  // A failed check is remembered too: shares is set to false before the tests, so their early
  // returns leave that answer for later calls.
  if (asked == gdk) return shares;
  asked = gdk;
  shares = false;
  int major = 0, minor = 0;
  Bool pixmaps = False;
  if (!XShmQueryVersion(display, &major, &minor, &pixmaps) || !pixmaps || XShmPixmapFormat(display) != ZPixmap) {
    return false;
  }
  if (!XRenderFindStandardFormat(display, PictStandardARGB32)) return false;
  // The extension's own answers do not prove that the server can reach this memory, so a small
  // segment is attached for real.
  XShmSegmentInfo probe{};
  probe.shmid = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
  if (probe.shmid == -1) return false;
  probe.shmaddr = static_cast<char*>(shmat(probe.shmid, nullptr, 0));
  if (probe.shmaddr == reinterpret_cast<char*>(-1)) {
    shmctl(probe.shmid, IPC_RMID, nullptr);
    return false;
  }
  probe.readOnly = False;
  // XShmAttach only queues a request, and a refusal arrives later as an X error. The trap catches
  // it, and the XSync makes sure that it has arrived before the trap is popped.
  gdk_x11_display_error_trap_push(gdk);
  const bool attached = XShmAttach(display, &probe);
  XSync(display, False);
  if (attached) XShmDetach(display, &probe);
  XSync(display, False);
  // The trap is popped exactly once: here when the request was queued, or on the next line when it
  // was not.
  shares = attached && gdk_x11_display_error_trap_pop(gdk) == 0;
  if (!attached) gdk_x11_display_error_trap_pop_ignored(gdk);
  shmctl(probe.shmid, IPC_RMID, nullptr);
  shmdt(probe.shmaddr);
  return shares;
}

}  // namespace

std::shared_ptr<UIImage> make(GdkWindow* window, int width, int height, CGFloat scale) {
  if (!window || !GDK_IS_X11_WINDOW(window) || width <= 0 || height <= 0) return nullptr;
  if (!UIImage::decodersAccept({width, height})) return nullptr;
  GdkDisplay* gdk = gdk_window_get_display(window);
  Display* display = GDK_DISPLAY_XDISPLAY(gdk);
  if (!displayShares(gdk, display)) return nullptr;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  // A width of 320 must give a stride of 1280; a padded row would shift each following row in the
  // pixmap.
  if (stride != width * 4) return nullptr;  // the server's rows are whole 32-bit pixels

  auto segment = std::make_unique<Segment>();
  segment->display = display;
  // Widened before multiplying, so the product is not computed in int.
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  segment->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (segment->info.shmid == -1) return nullptr;
  segment->info.shmaddr = static_cast<char*>(shmat(segment->info.shmid, nullptr, 0));
  // Marked for removal at once: the segment goes when the last attachment does.
  shmctl(segment->info.shmid, IPC_RMID, nullptr);
  if (segment->info.shmaddr == reinterpret_cast<char*>(-1)) return nullptr;
  segment->info.readOnly = False;
  if (!XShmAttach(display, &segment->info)) {
    shmdt(segment->info.shmaddr);
    return nullptr;
  }
  // The window only tells the server which screen the pixmap belongs to; depth 32 keeps the alpha
  // channel.
  segment->pixmap = XShmCreatePixmap(display, GDK_WINDOW_XID(window), segment->info.shmaddr, &segment->info,
                                     static_cast<unsigned>(width), static_cast<unsigned>(height), 32);
  segment->picture =
      XRenderCreatePicture(display, segment->pixmap, XRenderFindStandardFormat(display, PictStandardARGB32), 0, nullptr);

  auto* pixels = reinterpret_cast<unsigned char*>(segment->info.shmaddr);  // a new segment is all zero: clear
  cairo_surface_t* image = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
  // From a successful call on, destroying the surface ends the segment. If either step fails, the
  // callback is not registered, so the surface is destroyed first and the segment is then ended by
  // hand.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(image, &kSegmentKey, segment.get(), endSegment) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    endSegment(segment.release());
    return nullptr;
  }
  segment.release();  // the image owns it now
  return ui_internal::imageFromSurface(image, scale);
}

cairo_surface_t* serverSurfaceOf(const UIImage& picture, cairo_surface_t* target) {
  const auto* segment = static_cast<const Segment*>(cairo_surface_get_user_data(picture.impl().surface, &kSegmentKey));
  // The pixmap's id has meaning only on the connection that created it, so a target on another
  // display is refused.
  if (!segment || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_XLIB ||
      cairo_xlib_surface_get_display(target) != segment->display) {
    return nullptr;
  }
  // This surface wraps the existing pixmap and does not own it: destroying it leaves the picture
  // intact, but it must not be used after the picture is gone.
  return cairo_xlib_surface_create_with_xrender_format(
      segment->display, segment->pixmap, cairo_xlib_surface_get_screen(target),
      XRenderFindStandardFormat(segment->display, PictStandardARGB32), picture.pixelWidth(), picture.pixelHeight());
}

bool paintOnServer(GdkWindow* window, const cairo_region_t* region, const std::vector<Placed>& pictures) {
  // All pictures are looked up before the first drawing request, so a false result leaves the
  // window untouched and the caller can paint in another way.
  std::vector<const Segment*> segments;
  for (const Placed& placed : pictures) {
    const auto* segment =
        static_cast<const Segment*>(cairo_surface_get_user_data(placed.picture->impl().surface, &kSegmentKey));
    if (!segment) return false;
    segments.push_back(segment);
  }
  Display* display = GDK_WINDOW_XDISPLAY(window);
  // The target needs the format of the window's own visual, which may differ from the pictures'
  // ARGB32.
  XRenderPictFormat* format = XRenderFindVisualFormat(display, GDK_VISUAL_XVISUAL(gdk_window_get_visual(window)));
  if (!format) return false;
  std::vector<XRectangle> clip;
  for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    clip.push_back({static_cast<short>(r.x), static_cast<short>(r.y), static_cast<unsigned short>(r.width),
                    static_cast<unsigned short>(r.height)});
  }
  // An empty region counts as painted, so the caller does not fall back to another way.
  if (clip.empty()) return true;
  const Picture target = XRenderCreatePicture(display, GDK_WINDOW_XID(window), format, 0, nullptr);
  // The clip holds for the fill and for each composite below, so whole pictures can be sent while
  // only the region changes.
  XRenderSetPictureClipRectangles(display, target, 0, 0, clip.data(), static_cast<int>(clip.size()));
  const XRenderColor black{0, 0, 0, 0xffff};
  cairo_rectangle_int_t extents;
  cairo_region_get_extents(region, &extents);
  // Fills the bounding box in one request; the clip keeps black out of the gaps between
  // rectangles.
  XRenderFillRectangle(display, PictOpSrc, target, &black, extents.x, extents.y, static_cast<unsigned>(extents.width),
                       static_cast<unsigned>(extents.height));
  for (size_t i = 0; i < pictures.size(); ++i) {
    const UIImage& picture = *pictures[i].picture;
    // PictOpOver blends by the picture's alpha, so clear pixels let the black or an earlier
    // picture show through.
    XRenderComposite(display, PictOpOver, segments[i]->picture, None, target, 0, 0, 0, 0, pictures[i].x, pictures[i].y,
                     static_cast<unsigned>(picture.pixelWidth()), static_cast<unsigned>(picture.pixelHeight()));
  }
  XRenderFreePicture(display, target);
  // Sends the queued requests without waiting for the server to carry them out.
  XFlush(display);
  return true;
}

}  // namespace desktop_pictures
