/*
 * Creates bitmaps from encoded bytes, files, bundle names, pixel buffers or blank surfaces, and
 * draws, samples and encodes them through cairo. A file is read into bytes, decoded into a pixel
 * buffer and wrapped in a surface, which an Impl then holds. Variants of a picture share that Impl
 * and differ in scale, orientation and caps, which take effect when drawing or measuring. The draw
 * calls end in drawInContext, which hands each part to drawPart. Pixel reads and the encoders work
 * on the stored bitmap, before any orientation.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageEncoder.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/internal/CairoContext.h"
#include "platform/ui/internal/PixelBuffers.h"
#include "platform/core/NSBundle.h"

namespace ui_internal {

// Takes over the caller's surface reference in every case: a surface in an error state is
// destroyed here, a good one goes to the Impl. Callers must not destroy it afterwards.
std::shared_ptr<UIImage> imageFromSurface(cairo_surface_t* surface, CGFloat scale) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    if (surface) cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::make_shared<UIImage>(std::make_shared<UIImage::Impl>(surface), scale);
}

// The pixels start out undefined, so the caller has to paint every one of them before the image is
// shown.
std::shared_ptr<UIImage> unclearedImage(int width, int height, CGFloat scale) {
  if (width <= 0 || height <= 0 || !UIImage::decodersAccept({width, height})) return nullptr;
  cairo_surface_t* surface = keptImageSurface(CAIRO_FORMAT_ARGB32, width, height, false);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return imageFromSurface(surface, scale);
}

}  // namespace ui_internal

namespace ui_image {

// The decoded pixels become the surface's memory (no copy); the surface frees them.
std::shared_ptr<UIImage> imageFromPixels(PixelBuffer pixels, CGFloat scale) {
  // Cairo identifies user data by the key's address, so the key has to be static.
  static cairo_user_data_key_t ownerKey;
  // The buffer moves to the heap because the surface only points at its pixels, which must stay in
  // place until the surface's last reference goes.
  auto* owner = new PixelBuffer(std::move(pixels));
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(owner->data()), CAIRO_FORMAT_ARGB32,
                                          owner->width(), owner->height(), owner->width() * 4);
  if (cairo_surface_set_user_data(surface, &ownerKey, owner, [](void* p) { delete static_cast<PixelBuffer*>(p); }) !=
      CAIRO_STATUS_SUCCESS) {
    // The deleter was not registered, so the buffer is freed by hand, after the surface that
    // points into it.
    cairo_surface_destroy(surface);
    delete owner;
    return nullptr;
  }
  return ui_internal::imageFromSurface(surface, scale);
}

// A view of a surface's pixels for the encoders.
PixelView pixelView(const UIImage& image) {
  // The view borrows the surface's memory and is valid only while the image lives. The flush
  // completes pending drawing before the pixels are read, and the stride is turned from bytes into
  // pixels: 400 bytes a row are 100 pixels.
  cairo_surface_t* s = image.impl().surface;
  cairo_surface_flush(s);
  return {reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s)), cairo_image_surface_get_width(s),
          cairo_image_surface_get_height(s), static_cast<size_t>(cairo_image_surface_get_stride(s)) / 4};
}

}  // namespace ui_image

namespace {

// In one read of the file's size: a character at a time through the stream's
// iterators took longer than decoding the picture. Only a regular file (a folder
// opens too, and its end lies at the largest offset).
bool readFile(const std::string& path, std::vector<uint8_t>& out) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.resize(static_cast<size_t>(size));
  // A short read counts as failure. An empty file succeeds with an empty vector and is left for
  // the decoder to judge.
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)));
}

// Draws `src` (pixels of the surface) into `dst` (points), stretched or tiled.
cairo_filter_t imageFilter(CGInterpolationQuality quality) {
  switch (quality) {
    case kCGInterpolationNone: return CAIRO_FILTER_NEAREST;
    case kCGInterpolationLow: return CAIRO_FILTER_BILINEAR;
    default: return CAIRO_FILTER_GOOD;
  }
}

// Both the tiled and the stretched case set a matrix that maps points back to pixels of the part,
// as cairo patterns expect. Tiling at scale 2 into a dst starting at x 10 takes point 15 to pixel
// (15 - 10) * 2 = 10. Stretching 20 pixels over 50 points from x 10 takes point 35 to pixel 25 *
// 0.4 = 10, the middle.
void drawPart(cairo_t* cr, cairo_surface_t* surface, CGRect src, CGRect dst, CGFloat scale, bool tile,
              cairo_filter_t filter = CAIRO_FILTER_GOOD) {
  // Besides skipping needless work, this keeps the divisions below from a zero size and drops the
  // negative middle parts that arise when caps are wider than the target.
  if (src.size.width <= 0 || src.size.height <= 0 || dst.size.width <= 0 || dst.size.height <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, dst.origin.x, dst.origin.y, dst.size.width, dst.size.height);
  cairo_clip(cr);
  // A sub-surface per part, so that filtering never reaches into the neighbours.
  cairo_surface_t* sub = cairo_surface_create_for_rectangle(surface, src.origin.x, src.origin.y, src.size.width,
                                                            src.size.height);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(sub);
  // The pattern holds its own reference to the sub-surface.
  cairo_surface_destroy(sub);
  cairo_matrix_t m;
  if (tile) {
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_matrix_init_scale(&m, scale, scale);
    cairo_matrix_translate(&m, -dst.origin.x, -dst.origin.y);
  } else {
    // PAD repeats the edge pixels, so filtering at the border does not blend in transparency and
    // leave faint seams between parts.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_matrix_init_scale(&m, src.size.width / dst.size.width, src.size.height / dst.size.height);
    cairo_matrix_translate(&m, -dst.origin.x, -dst.origin.y);
  }
  cairo_pattern_set_matrix(p, &m);
  cairo_pattern_set_filter(p, filter);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

}  // namespace

// A scale of zero or less becomes 1, since size() divides by it.
UIImage::UIImage(std::shared_ptr<Impl> impl, CGFloat scale) : impl_(std::move(impl)), scale_(scale > 0 ? scale : 1) {}
UIImage::~UIImage() = default;

bool UIImage::decodersAccept(PixelSize size) { return ImageLimits::accept(size); }

std::optional<UIImage::PixelSize> UIImage::pixelSizeOfData(const std::vector<uint8_t>& data) {
  return ImageDecoder::pixelSize(data);
}

std::shared_ptr<UIImage> UIImage::imageWithData(const std::vector<uint8_t>& data, CGFloat scale) {
  auto decoded = ImageDecoder::decode(data);
  if (!decoded) return nullptr;
  auto image = ui_image::imageFromPixels(std::move(decoded->pixels), scale);
  // EXIF numbers the orientations 1 to 8; this is their order among ours.
  static constexpr UIImageOrientation kOrientation[] = {
      UIImageOrientationUp,           UIImageOrientationUpMirrored,    UIImageOrientationDown,
      UIImageOrientationDownMirrored, UIImageOrientationLeftMirrored,  UIImageOrientationRight,
      UIImageOrientationRightMirrored, UIImageOrientationLeft};
  // The EXIF value counts from 1, the table from 0: orientation 6 reads index 5,
  // UIImageOrientationRight.
  if (image) image->orientation_ = kOrientation[static_cast<int>(decoded->orientation) - 1];
  return image;
}

std::shared_ptr<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!readFile(path, bytes)) return nullptr;
  // "name@2x.png" carries its scale in its name.
  CGFloat scale = 1;
  // Only the file name is searched for the scale, so a folder with "@2x" in its name has no
  // effect.
  auto slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  if (file.find("@2x") != std::string::npos) scale = 2;
  if (file.find("@3x") != std::string::npos) scale = 3;
  return imageWithData(bytes, scale);
}

namespace ui_image {

// Named pictures up to this many pixels (an icon, a cell's accessory) stay cached for
// good; a larger one (a bar's background, a full-screen launch picture) only while
// something shows it, so a screen that goes takes its pictures with it (the reader's
// bars stayed decoded on the shelf after the book closed) and reads them again when
// it comes back.
constexpr int64_t kKeptNamedPixels = 128 * 128;

// `kept` holds small pictures for good and is null for large ones; `shown` refers weakly to
// either, so a large picture can be found again while someone else holds it.
struct NamedPicture {
  UIImagePtr kept;
  std::weak_ptr<UIImage> shown;
};

}  // namespace ui_image

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  static std::mutex mutex;
  static std::map<std::string, ui_image::NamedPicture> cache;
  // The lock is held through reading and decoding, so two threads asking for the same name do not
  // decode it twice; other names wait meanwhile.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) {
    if (it->second.kept) return it->second.kept;
    // When a large picture has gone, the search runs again and overwrites the stale entry.
    if (auto shown = it->second.shown.lock()) return shown;
  }

  std::string stem = name, ext = ".png";
  auto dot = name.find_last_of('.');
  auto slash = name.find_last_of('/');
  // A dot counts as the start of an extension only after the last slash. "Sub.bundle/x" therefore
  // keeps ".png", while "Sub.bundle/x.jpg" splits into "Sub.bundle/x" and ".jpg".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    stem = name.substr(0, dot);
    ext = name.substr(dot);
  }
  // The screen's scale, then each lower one down to the plain file, then each
  // higher one: a picture drawn only for other screens shows at the nearest scale.
  constexpr int kHighestScale = 3;
  const int screenScale = std::clamp(static_cast<int>(UIScreen::mainScreen().scale()), 1, kHighestScale);
  const auto scaled = [&](int s) { return s == 1 ? stem + ext : stem + "@" + std::to_string(s) + "x" + ext; };
  std::vector<std::string> candidates;
  for (int s = screenScale; s >= 1; --s) candidates.push_back(scaled(s));
  for (int s = screenScale + 1; s <= kHighestScale; ++s) candidates.push_back(scaled(s));
  NSBundle bundle = NSBundle::mainBundle();
  // The bundle itself, then its "images" folder.
  for (std::string_view folder : {"", "images"}) {
    for (const auto& c : candidates) {
      std::string path = bundle.pathForResource(c, "", folder);
      if (path.empty()) continue;
      // A file that exists but does not decode is passed over, and the next candidate gets its
      // turn.
      if (auto image = imageWithContentsOfFile(path)) {
        // The area decides, not the sides: 256 by 64 is 16384 pixels and is kept, 200 by 100 is
        // 20000 and is held weakly.
        const bool small =
            static_cast<int64_t>(image->pixelWidth()) * image->pixelHeight() <= ui_image::kKeptNamedPixels;
        cache[name] = {small ? image : nullptr, image};
        return image;
      }
    }
  }
  // Misses are not cached, so a missing name searches the bundle again on each call.
  return nullptr;
}

// The result shares the bitmap but starts with default caps, so a variant of a resizable image is
// no longer resizable.
std::shared_ptr<UIImage> UIImage::imageWithImage(const UIImage& image, CGFloat scale, UIImageOrientation orientation) {
  auto copy = std::make_shared<UIImage>(image.impl_, scale);
  copy->orientation_ = orientation;
  return copy;
}

std::shared_ptr<UIImage> UIImage::imageWithPixels(PixelBuffer pixels, CGFloat scale) {
  if (pixels.empty()) return nullptr;
  return ui_image::imageFromPixels(std::move(pixels), scale);
}

std::shared_ptr<UIImage> UIImage::imageWithPixelSize(int width, int height, CGFloat scale) {
  if (!decodersAccept({width, height})) return nullptr;
  return ui_internal::imageFromSurface(ui_internal::keptImageSurface(CAIRO_FORMAT_ARGB32, width, height), scale);
}

int UIImage::pixelWidth() const { return cairo_image_surface_get_width(impl_->surface); }
int UIImage::pixelHeight() const { return cairo_image_surface_get_height(impl_->surface); }

// Quarter turns swap the sides: 400 by 300 pixels at scale 2 are 200 by 150 points, reported as
// 150 by 200 for UIImageOrientationRight.
CGSize UIImage::size() const {
  CGSize s{pixelWidth() / scale_, pixelHeight() / scale_};
  switch (orientation_) {
    case UIImageOrientationLeft: case UIImageOrientationRight:
    case UIImageOrientationLeftMirrored: case UIImageOrientationRightMirrored:
      return {s.height, s.width};
    default:
      return s;
  }
}

std::shared_ptr<UIImage> UIImage::resizableImageWithCapInsets(UIEdgeInsets insets, UIImageResizingMode mode) const {
  auto copy = std::make_shared<UIImage>(impl_, scale_);
  copy->orientation_ = orientation_;
  copy->capInsets_ = insets;
  copy->resizingMode_ = mode;
  copy->resizable_ = true;
  return copy;
}

std::shared_ptr<UIImage> UIImage::stretchableImageWithLeftCapWidth(int left, int top) const {
  CGSize s = size();
  // The far cap is whatever leaves one point in the middle: width 21 with a left cap of 10 gives a
  // right cap of 10. A cap of 0 leaves the other side at 0 too, so that whole axis stretches. The
  // max below covers caps as wide as the picture, where the result would be negative.
  CGFloat right = left > 0 ? s.width - left - 1 : 0, bottom = top > 0 ? s.height - top - 1 : 0;
  return resizableImageWithCapInsets({CGFloat(top), CGFloat(left), std::max(0.0, bottom), std::max(0.0, right)},
                                     UIImageResizingModeStretch);
}

void UIImage::drawInRect(CGRect rect) const { drawInRect(rect, kCGBlendModeNormal, 1); }

void UIImage::drawInRect(CGRect rect, CGBlendMode mode, CGFloat alpha) const {
  // Without a current context nothing is drawn.
  if (CGContext* c = UIGraphicsGetCurrentContext()) drawInContext(*c, rect, mode, alpha);
}

void UIImage::drawAtPoint(CGPoint p) const { drawInRect({p, size()}); }

// Draws either nine parts cut at the cap insets or the whole bitmap turned by its orientation.
// Unless the draw can go straight to the target, the parts are composed in a group first, so that
// blend mode and opacity apply once to the finished picture.
void UIImage::drawInContext(CGContext& context, CGRect rect, CGBlendMode mode, CGFloat alpha) const {
  rect = CGRectStandardize(rect);
  if (CGRectIsEmpty(rect)) return;
  cairo_t* cr = context.impl().cr;
  ui_internal::ShadowedDrawing shadowed(context.impl());
  ++context.impl().operations;
  const double opacity = std::clamp(alpha, 0.0, 1.0) * context.alpha();
  const cairo_operator_t op = ui_internal::cairoOperator(mode);
  // One opaque picture in the normal mode within whole pixels of clip goes
  // straight into the target (a group would take a soft clip edge twice). Other
  // draws compose the parts in a group first and then apply mode and alpha.
  const bool direct = op == CAIRO_OPERATOR_OVER && opacity >= 1 && !resizable_ && ui_internal::clipIsPixelAligned(cr);
  cairo_save(cr);
  // `cr` may switch to the group's context below; `target` remembers where the result has to go.
  cairo_t* const target = cr;
  if (!direct) {
    // Nothing is drawn outside the rectangle: in the normal mode the group need be no
    // larger (other modes change what lies outside too).
    if (op == CAIRO_OPERATOR_OVER) {
      ui_internal::clipToPixelsAround(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    }
    cr = ui_internal::pushGroup(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_surface_t* surface = impl_->surface;
  CGFloat pw = pixelWidth(), ph = pixelHeight();
  if (resizable_) {
    const UIEdgeInsets& in = capInsets_;
    CGFloat l = in.left, r = in.right, t = in.top, b = in.bottom;
    // Source edges are in pixels, destination edges in points. With side caps of 10, scale 2 and a
    // 60 pixel bitmap, the source edges are 0, 20, 40, 60. Drawn 100 points wide from x 0, the
    // destination edges are 0, 10, 90, 100, so the caps keep their size and the middle fills 80
    // points.
    CGFloat xs[4] = {0, l * scale_, pw - r * scale_, pw};
    CGFloat ys[4] = {0, t * scale_, ph - b * scale_, ph};
    CGFloat xd[4] = {rect.origin.x, rect.origin.x + l, CGRectGetMaxX(rect) - r, CGRectGetMaxX(rect)};
    CGFloat yd[4] = {rect.origin.y, rect.origin.y + t, CGRectGetMaxY(rect) - b, CGRectGetMaxY(rect)};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        CGRect src{{xs[j], ys[i]}, {xs[j + 1] - xs[j], ys[i + 1] - ys[i]}};
        CGRect dst{{xd[j], yd[i]}, {xd[j + 1] - xd[j], yd[i + 1] - yd[i]}};
        // Corners have neither index at 1 and are not tiled; edges and centre follow the resizing
        // mode.
        bool stretchedPart = i == 1 || j == 1;
        drawPart(cr, surface, src, dst, scale_, stretchedPart && resizingMode_ == UIImageResizingModeTile,
                 imageFilter(context.interpolationQuality()));
      }
    }
  } else {
    // Orientation: turn the stored bitmap into the upright picture.
    CGFloat w = rect.size.width, h = rect.size.height;
    cairo_translate(cr, rect.origin.x, rect.origin.y);
    CGSize drawn{w, h};
    // Each turn first moves the origin to the corner where the bitmap's top left belongs, then
    // rotates. For Right in a 150 by 200 rect, the origin goes to the top right, and the bitmap is
    // drawn 200 by 150 in its own axes, hence the swapped `drawn`.
    switch (orientation_) {
      case UIImageOrientationDown: case UIImageOrientationDownMirrored:
        cairo_translate(cr, w, h);
        cairo_rotate(cr, M_PI);
        break;
      case UIImageOrientationLeft: case UIImageOrientationLeftMirrored:
        cairo_translate(cr, 0, h);
        cairo_rotate(cr, -M_PI / 2);
        drawn = {h, w};
        break;
      case UIImageOrientationRight: case UIImageOrientationRightMirrored:
        cairo_translate(cr, w, 0);
        cairo_rotate(cr, M_PI / 2);
        drawn = {h, w};
        break;
      default:
        break;
    }
    // Relies on the enum listing the mirrored orientations last, from UIImageOrientationUpMirrored
    // on. The flip comes after the rotation in code, so it acts along the bitmap's own x axis: x
    // becomes drawn.width - x.
    if (orientation_ >= UIImageOrientationUpMirrored) {
      cairo_translate(cr, drawn.width, 0);
      cairo_scale(cr, -1, 1);
    }
    drawPart(cr, surface, {{0, 0}, {pw, ph}}, {{0, 0}, drawn}, scale_, false, imageFilter(context.interpolationQuality()));
  }
  if (!direct) {
    cairo_pattern_t* drawn = ui_internal::popGroup(target, cr);
    cr = target;
    cairo_set_source(cr, drawn);
    // The context holds its own reference to the source, so the pattern can be released before
    // painting.
    cairo_pattern_destroy(drawn);
    cairo_set_operator(cr, op);
    cairo_paint_with_alpha(cr, opacity);
  }
  // Undoes the clip, transforms and operator set on the target since the save.
  cairo_restore(cr);
}

UIImage::RGBA UIImage::pixelAt(int x, int y) const {
  cairo_surface_t* s = impl_->surface;
  // A position outside the bitmap reads as transparent black.
  if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return {};
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  uint32_t px = *reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * cairo_image_surface_get_stride(s) +
                                                   static_cast<size_t>(x) * 4);
  uint8_t a = px >> 24;
  // Cairo stores colours multiplied by alpha; this divides it out with rounding. A stored 64 at
  // alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 returns 0 to avoid dividing by it, and
  // the min caps a colour stored larger than its alpha.
  auto un = [&](uint32_t c) -> uint8_t { return a ? static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : 0; };
  return {un((px >> 16) & 0xFF), un((px >> 8) & 0xFF), un(px & 0xFF), a};
}

// Encodes the stored bitmap; neither scale nor orientation is passed on, so a turned picture is
// written unturned.
std::vector<uint8_t> UIImagePNGRepresentation(const UIImage& image) {
  return ImageEncoder::png(ui_image::pixelView(image));
}

std::vector<uint8_t> UIImageFastPNGRepresentation(const UIImage& image) {
  return ImageEncoder::png(ui_image::pixelView(image), ImageEncoder::PngCompression::Fast);
}

std::vector<uint8_t> UIImageJPEGRepresentation(const UIImage& image, CGFloat quality) {
  return ImageEncoder::jpeg(ui_image::pixelView(image), quality);
}

bool UIImageWriteToFile(const std::vector<uint8_t>& bytes, const std::string& path) {
  // Returning before the open matters: opening truncates, and empty input would wipe an existing
  // file.
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // If the open failed, the stream is already in a failed state, the write does nothing and the
  // result is false.
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
