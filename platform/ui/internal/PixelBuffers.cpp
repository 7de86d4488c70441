/*
 * Lends malloc'd memory to cairo image surfaces and takes it back when they end. keptImageSurface
 * attaches the buffer to the surface as user data, and the destroy callback of that data returns
 * it to a shared list guarded by one mutex. pushGroup builds a separate context on such a surface,
 * limited to the visible clip, and popGroup turns it into a pattern that keeps the surface, and so
 * the buffer, in use. When a group cannot be built this way, pushGroup uses cairo's own group and
 * returns the context it was given, which is how popGroup tells the two apart.
 */
#include "platform/ui/internal/PixelBuffers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace ui_internal {

namespace pixel_buffers_detail {

struct Buffer {
  unsigned char* bytes = nullptr;
  size_t capacity = 0;
};

// The free buffers, for any thread. Never destroyed: a picture's surface may end
// during the program's exit.
struct Buffers {
  std::mutex mutex;
  std::vector<Buffer*> free;  // oldest first
  size_t made = 0;

  // Takes no lock: the caller must hold the mutex, which is not recursive.
  size_t keptBytes() const {
    size_t bytes = 0;
    for (const Buffer* b : free) bytes += b->capacity;
    return bytes;
  }

  // The smallest free buffer that fits `bytes` and is not much larger, or a new one
  // (rounded up, so that a picture growing a little takes the same buffer again).
  Buffer* take(size_t bytes) {
    {
      std::lock_guard lock(mutex);
      auto best = free.end();
      for (auto it = free.begin(); it != free.end(); ++it) {
        const size_t capacity = (*it)->capacity;
        // With a share of 0.75, a free buffer of 1048576 bytes serves requests from 786432 to
        // 1048576 bytes.
        const bool fits = capacity >= bytes && static_cast<double>(bytes) >= kReuseShare * static_cast<double>(capacity);
        if (fits && (best == free.end() || capacity < (*best)->capacity)) best = it;
      }
      if (best != free.end()) {
        Buffer* b = *best;
        free.erase(best);
        return b;
      }
      // Counted while the lock is held; the allocation itself runs outside it, so other threads
      // need not wait.
      ++made;
    }
    // The step doubles until 16 steps cover the request. For 3000000 bytes it grows from 65536 to
    // 262144, and 12 steps give a capacity of 3145728.
    size_t step = kKeptBufferFromBytes;
    while (step * 16 < bytes) step *= 2;
    const size_t capacity = (bytes + step - 1) / step * step;
    auto* b = new Buffer;
    b->bytes = static_cast<unsigned char*>(std::malloc(capacity));
    // A failed allocation is returned with null bytes; the caller has to check for that.
    b->capacity = b->bytes ? capacity : 0;
    return b;
  }

  // Keeps a buffer for the next picture; past the bounds the longest unused go (what
  // the frames use now stays, not what a screen gone left).
  void give(Buffer* b) {
    // Collected under the lock and freed after it, so freeing large blocks does not hold up other
    // threads.
    std::vector<Buffer*> dropped;
    {
      std::lock_guard lock(mutex);
      free.push_back(b);
      // Drops from the front, where the oldest are. A buffer that alone exceeds the byte bound
      // empties the list, itself included.
      while (!free.empty() && (free.size() > kKeptBuffersMost || keptBytes() > kKeptBytesMost)) {
        dropped.push_back(free.front());
        free.erase(free.begin());
      }
    }
    for (Buffer* d : dropped) destroy(d);
  }

  std::vector<Buffer*> takeAll() {
    std::lock_guard lock(mutex);
    return std::exchange(free, {});
  }

  static void destroy(Buffer* b) {
    std::free(b->bytes);
    delete b;
  }
};

Buffers& buffers() {
  static auto* kept = new Buffers;
  return *kept;
}

// Only the address matters: cairo tells user data apart by the key's address.
const cairo_user_data_key_t kBufferKey{};

// Cleared by cairo itself, which then knows the surface is clear, as it knows a new
// one is: its first drawings compose as onto nothing (a memset would leave edges a
// level or two apart from those drawn on a new surface).
void clearWhole(cairo_surface_t* surface) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_destroy(cr);
}

// Runs on whichever thread drops the last reference to the surface, hence the mutex in give().
void giveBack(void* data) { buffers().give(static_cast<Buffer*>(data)); }

cairo_format_t formatOf(cairo_content_t content) {
  switch (content) {
    case CAIRO_CONTENT_ALPHA: return CAIRO_FORMAT_A8;
    case CAIRO_CONTENT_COLOR: return CAIRO_FORMAT_RGB24;
    default: return CAIRO_FORMAT_ARGB32;
  }
}

struct PixelBox {
  // Starts inside out, so the first point sets all four sides and a box that got no point counts
  // as empty.
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The clip as rectangles of whole pixels of the target, or false when it is not
// made of them.
bool clipPixels(cairo_t* cr, std::vector<PixelBox>& boxes) {
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  // Cairo reports a failed status for a clip that rectangles cannot express. An empty list, where
  // everything is clipped away, is refused too.
  const bool listed = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles > 0;
  cairo_surface_t* target = cairo_get_group_target(cr);
  double ox = 0, oy = 0, sx = 1, sy = 1;
  cairo_surface_get_device_offset(target, &ox, &oy);
  cairo_surface_get_device_scale(target, &sx, &sy);
  bool whole = listed;
  for (int i = 0; whole && i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    double xs[2] = {r.x, r.x + r.width}, ys[2] = {r.y, r.y + r.height};
    PixelBox box;
    for (double ux : xs) {
      for (double uy : ys) {
        double x = ux, y = uy;
        cairo_user_to_device(cr, &x, &y);
        // cairo_user_to_device applies only the context's matrix; the target's own scale and
        // offset are added here. With scale 2 and offset 10, x = 5.5 becomes pixel 21.
        x = x * sx + ox, y = y * sy + oy;
        const double rx = std::round(x), ry = std::round(y);
        // Allows for rounding in the matrix arithmetic; an edge farther than a thousandth from a
        // whole pixel refuses the clip.
        if (std::abs(x - rx) > 1e-3 || std::abs(y - ry) > 1e-3) whole = false;
        box.x0 = std::min(box.x0, static_cast<int>(rx)), box.x1 = std::max(box.x1, static_cast<int>(rx));
        box.y0 = std::min(box.y0, static_cast<int>(ry)), box.y1 = std::max(box.y1, static_cast<int>(ry));
      }
    }
    if (!box.empty()) boxes.push_back(box);
  }
  cairo_rectangle_list_destroy(list);
  return whole && !boxes.empty();
}

// What drawing keeps from cr besides its target, transform and clip.
void copyDrawingState(cairo_t* from, cairo_t* to) {
  cairo_set_operator(to, cairo_get_operator(from));
  cairo_set_antialias(to, cairo_get_antialias(from));
  cairo_set_tolerance(to, cairo_get_tolerance(from));
  cairo_set_fill_rule(to, cairo_get_fill_rule(from));
  cairo_set_line_width(to, cairo_get_line_width(from));
  cairo_set_line_cap(to, cairo_get_line_cap(from));
  cairo_set_line_join(to, cairo_get_line_join(from));
  cairo_set_miter_limit(to, cairo_get_miter_limit(from));
  // The array must have room for all dashes before cairo fills it. Without dashes the new context
  // keeps its solid line.
  if (const int dashes = cairo_get_dash_count(from); dashes > 0) {
    std::vector<double> dash(static_cast<size_t>(dashes));
    double offset = 0;
    cairo_get_dash(from, dash.data(), &offset);
    cairo_set_dash(to, dash.data(), dashes, offset);
  }
  cairo_set_font_face(to, cairo_get_font_face(from));
  cairo_matrix_t font;
  cairo_get_font_matrix(from, &font);
  cairo_set_font_matrix(to, &font);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_get_font_options(from, options);
  cairo_set_font_options(to, options);
  cairo_font_options_destroy(options);
  // Cairo ties a source to the matrix in effect when it is set, so `to` must already have its
  // transform here.
  cairo_set_source(to, cairo_get_source(from));
}

}  // namespace pixel_buffers_detail

namespace gs = pixel_buffers_detail;

cairo_surface_t* keptImageSurface(cairo_format_t format, int width, int height, bool clear) {
  const int stride = cairo_format_stride_for_width(format, std::max(width, 0));
  // Sizes that give no usable stride go straight to cairo, so the caller gets cairo's own answer.
  if (width <= 0 || height <= 0 || stride <= 0) return cairo_image_surface_create(format, width, height);
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  // In ARGB32, 128 × 128 pixels are 65536 bytes and use a kept buffer; 128 × 127 do not.
  if (bytes < kKeptBufferFromBytes) return cairo_image_surface_create(format, width, height);
  gs::Buffer* buffer = gs::buffers().take(bytes);
  if (!buffer->bytes) {
    gs::Buffers::destroy(buffer);
    return cairo_image_surface_create(format, width, height);
  }
  cairo_surface_t* surface = cairo_image_surface_create_for_data(buffer->bytes, format, width, height, stride);
  // On failure the callback is not attached, so the buffer is returned by hand. The surface is
  // destroyed first, because after give() another thread may take the memory or it may be freed.
  if (cairo_surface_set_user_data(surface, &gs::kBufferKey, buffer, gs::giveBack) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    gs::buffers().give(buffer);
    return cairo_image_surface_create(format, width, height);
  }
  // Without clearing, a reused buffer still shows its previous picture, so the caller must
  // overwrite every pixel.
  if (clear) gs::clearWhole(surface);
  return surface;
}

cairo_t* pushGroup(cairo_t* cr, cairo_content_t content) {
  // The group target, not the plain target, so that a group pushed inside one of cairo's groups
  // lies on that group.
  cairo_surface_t* target = cairo_get_group_target(cr);
  std::vector<gs::PixelBox> boxes;
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || !gs::clipPixels(cr, boxes)) {
    cairo_push_group_with_content(cr, content);
    return cr;
  }
  gs::PixelBox extent;
  for (const gs::PixelBox& b : boxes) {
    extent.x0 = std::min(extent.x0, b.x0), extent.y0 = std::min(extent.y0, b.y0);
    extent.x1 = std::max(extent.x1, b.x1), extent.y1 = std::max(extent.y1, b.y1);
  }
  // The clip may reach past the target; pixels outside it would never show.
  extent.x0 = std::max(extent.x0, 0), extent.y0 = std::max(extent.y0, 0);
  extent.x1 = std::min(extent.x1, cairo_image_surface_get_width(target));
  extent.y1 = std::min(extent.y1, cairo_image_surface_get_height(target));
  if (extent.empty()) {
    cairo_push_group_with_content(cr, content);
    return cr;
  }
  cairo_surface_t* surface =
      keptImageSurface(gs::formatOf(content), extent.x1 - extent.x0, extent.y1 - extent.y0);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    cairo_push_group_with_content(cr, content);
    return cr;
  }
  // The group takes the target's scale, and its offset is moved by the extent's corner: with
  // extent.x0 = 100, pixel 130 of the target is pixel 30 of the group.
  double ox = 0, oy = 0, sx = 1, sy = 1;
  cairo_surface_get_device_offset(target, &ox, &oy);
  cairo_surface_get_device_scale(target, &sx, &sy);
  // Where the group lies on the target, as cairo_push_group places its surface.
  cairo_surface_set_device_offset(surface, ox - extent.x0, oy - extent.y0);
  cairo_surface_set_device_scale(surface, sx, sy);
  cairo_t* group = cairo_create(surface);
  // The context holds its own reference, so the surface now lives as long as the context or a
  // pattern made from it.
  cairo_surface_destroy(surface);
  cairo_new_path(group);
  // The boxes are in target pixels, so they are converted back through offset and scale, and
  // clipped while the matrix is still the identity. Setting cr's matrix first would transform them
  // a second time.
  for (const gs::PixelBox& b : boxes) {
    cairo_rectangle(group, (b.x0 - ox) / sx, (b.y0 - oy) / sy, (b.x1 - b.x0) / sx, (b.y1 - b.y0) / sy);
  }
  cairo_clip(group);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_set_matrix(group, &m);
  gs::copyDrawingState(cr, group);
  return group;
}

cairo_pattern_t* popGroup(cairo_t* cr, cairo_t* group) {
  if (group == cr) return cairo_pop_group(cr);
  // The pattern takes a reference to the surface before the context is destroyed; the buffer
  // returns to the list once the pattern ends.
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(cairo_get_target(group));
  cairo_matrix_t m;
  // A pattern's matrix leads from user space to the pattern, so cr's current matrix puts the group
  // back where it was drawn.
  cairo_get_matrix(cr, &m);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_destroy(group);
  return pattern;
}

void clipToPixelsAround(cairo_t* cr, double x, double y, double width, double height) {
  // All four corners are transformed, since under a rotation or a flip any of them can be the
  // outermost.
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (double ux : {x, x + width}) {
    for (double uy : {y, y + height}) {
      double dx = ux, dy = uy;
      cairo_user_to_device(cr, &dx, &dy);
      x0 = std::min(x0, dx), y0 = std::min(y0, dy), x1 = std::max(x1, dx), y1 = std::max(y1, dy);
    }
  }
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // The box is in device units, so the matrix is set aside while clipping and put back after. A
  // span from 10.3 to 20.6 becomes 10 to 21. The clip narrows the present one and stays until the
  // caller restores cr, and the current path is lost.
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, std::floor(x0), std::floor(y0), std::ceil(x1) - std::floor(x0), std::ceil(y1) - std::floor(y0));
  cairo_clip(cr);
  cairo_set_matrix(cr, &m);
}

PixelBufferCounts pixelBufferCounts() {
  gs::Buffers& b = gs::buffers();
  std::lock_guard lock(b.mutex);
  PixelBufferCounts figures;
  figures.made = b.made;
  figures.kept = b.free.size();
  figures.keptBytes = b.keptBytes();
  return figures;
}

void releasePixelBuffers() {
  // Buffers still in use by surfaces are not in the list; they come back through giveBack later
  // and are kept again.
  for (gs::Buffer* b : gs::buffers().takeAll()) gs::Buffers::destroy(b);
}

}  // namespace ui_internal
