#include "platform/ui/UIImage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include <jpeglib.h>

#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/internal/CairoContext.h"
#include "platform/core/NSBundle.h"

namespace ui_internal {

std::shared_ptr<UIImage> imageFromSurface(cairo_surface_t* surface, CGFloat scale) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    if (surface) cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::make_shared<UIImage>(std::make_shared<UIImage::Impl>(surface), scale);
}

}  // namespace ui_internal

namespace {

bool isPng(const std::vector<uint8_t>& d) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return d.size() >= 8 && std::memcmp(d.data(), sig, 8) == 0;
}

bool isJpeg(const std::vector<uint8_t>& d) { return d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

struct ByteReader {
  const std::vector<uint8_t>* data;
  size_t pos = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length) {
  auto* r = static_cast<ByteReader*>(closure);
  if (r->pos + length > r->data->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, r->data->data() + r->pos, length);
  r->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

std::optional<UIImage::PixelSize> pngHeaderSize(const std::vector<uint8_t>& d) {
  // The IHDR chunk comes first: width and height at bytes 16 and 20.
  if (!isPng(d) || d.size() < 24) return std::nullopt;
  auto be32 = [&](size_t at) {
    return (int64_t(d[at]) << 24) | (int64_t(d[at + 1]) << 16) | (int64_t(d[at + 2]) << 8) | int64_t(d[at + 3]);
  };
  return UIImage::PixelSize{be32(16), be32(20)};
}

cairo_surface_t* decodePng(const std::vector<uint8_t>& d) {
  // The header's size is checked before Cairo allocates anything.
  auto size = pngHeaderSize(d);
  if (!size || !UIImage::decodersAccept(*size)) return nullptr;
  ByteReader reader{&d};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    s = argb;
  }
  return s;
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void jpegSilent(j_common_ptr, int) {}
void jpegNoOutput(j_common_ptr) {}

std::optional<UIImage::PixelSize> jpegHeaderSize(const std::vector<uint8_t>& d) {
  if (!isJpeg(d)) return std::nullopt;
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.emit_message = jpegSilent;
  err.mgr.output_message = jpegNoOutput;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, d.data(), static_cast<unsigned long>(d.size()));
  jpeg_read_header(&info, TRUE);
  UIImage::PixelSize size{info.image_width, info.image_height};
  jpeg_destroy_decompress(&info);
  return size;
}

// A truncated or corrupt file ends the decode through the error handler; the surface
// made so far is freed.
cairo_surface_t* decodeJpeg(const std::vector<uint8_t>& d) {
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.emit_message = jpegSilent;
  err.mgr.output_message = jpegNoOutput;
  cairo_surface_t* volatile surface = nullptr;
  std::vector<uint8_t> row;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    if (surface) cairo_surface_destroy(surface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, d.data(), static_cast<unsigned long>(d.size()));
  jpeg_read_header(&info, TRUE);
  if (!UIImage::decodersAccept({info.image_width, info.image_height})) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  unsigned char* base = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  row.resize(static_cast<size_t>(w) * info.output_components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    int y = static_cast<int>(info.output_scanline);
    jpeg_read_scanlines(&info, rows, 1);
    auto* out = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &row[static_cast<size_t>(x) * info.output_components];
      uint32_t r, g, b;
      if (cmyk) {  // Adobe writes inverted CMYK
        r = p[0] * p[3] / 255;
        g = p[1] * p[3] / 255;
        b = p[2] * p[3] / 255;
      } else {
        r = p[0];
        g = p[1];
        b = p[2];
      }
      out[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(surface);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return surface;
}

// The EXIF orientation of a JPEG (camera pictures are stored sideways with a tag
// saying how to turn them), read with every offset checked; Up when absent.
UIImageOrientation jpegOrientation(const std::vector<uint8_t>& d) {
  size_t pos = 2;
  while (pos + 4 <= d.size() && d[pos] == 0xFF) {
    uint8_t marker = d[pos + 1];
    size_t length = (size_t(d[pos + 2]) << 8) | d[pos + 3];
    if (marker == 0xDA || length < 2 || pos + 2 + length > d.size()) break;  // image data follows
    size_t body = pos + 4, end = pos + 2 + length;
    if (marker == 0xE1 && end - body >= 14 && std::memcmp(&d[body], "Exif\0\0", 6) == 0) {
      size_t tiff = body + 6;
      bool little = d[tiff] == 'I';
      auto u16 = [&](size_t at) -> size_t {
        if (at + 2 > end) return 0;
        return little ? d[at] | (size_t(d[at + 1]) << 8) : (size_t(d[at]) << 8) | d[at + 1];
      };
      auto u32 = [&](size_t at) -> size_t {
        if (at + 4 > end) return 0;
        return little ? u16(at) | (u16(at + 2) << 16) : (u16(at) << 16) | u16(at + 2);
      };
      size_t ifd = tiff + u32(tiff + 4);
      size_t count = u16(ifd);
      for (size_t i = 0; i < count && ifd + 2 + (i + 1) * 12 <= end; ++i) {
        size_t entry = ifd + 2 + i * 12;
        if (u16(entry) != 0x0112) continue;
        switch (u16(entry + 8)) {
          case 2: return UIImageOrientationUpMirrored;
          case 3: return UIImageOrientationDown;
          case 4: return UIImageOrientationDownMirrored;
          case 5: return UIImageOrientationLeftMirrored;
          case 6: return UIImageOrientationRight;
          case 7: return UIImageOrientationRightMirrored;
          case 8: return UIImageOrientationLeft;
          default: return UIImageOrientationUp;
        }
      }
    }
    pos = end;
  }
  return UIImageOrientationUp;
}

bool readFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Draws `src` (pixels of the surface) into `dst` (points), stretched or tiled.
void drawPart(cairo_t* cr, cairo_surface_t* surface, CGRect src, CGRect dst, CGFloat scale, bool tile) {
  if (src.size.width <= 0 || src.size.height <= 0 || dst.size.width <= 0 || dst.size.height <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, dst.origin.x, dst.origin.y, dst.size.width, dst.size.height);
  cairo_clip(cr);
  // A sub-surface per part, so that filtering never reaches into the neighbours.
  cairo_surface_t* sub = cairo_surface_create_for_rectangle(surface, src.origin.x, src.origin.y, src.size.width,
                                                            src.size.height);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(sub);
  cairo_surface_destroy(sub);
  cairo_matrix_t m;
  if (tile) {
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_matrix_init_scale(&m, scale, scale);
    cairo_matrix_translate(&m, -dst.origin.x, -dst.origin.y);
  } else {
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_matrix_init_scale(&m, src.size.width / dst.size.width, src.size.height / dst.size.height);
    cairo_matrix_translate(&m, -dst.origin.x, -dst.origin.y);
  }
  cairo_pattern_set_matrix(p, &m);
  cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

}  // namespace

UIImage::UIImage(std::shared_ptr<Impl> impl, CGFloat scale) : impl_(std::move(impl)), scale_(scale > 0 ? scale : 1) {}
UIImage::~UIImage() = default;

bool UIImage::decodersAccept(PixelSize size) {
  return size.width > 0 && size.height > 0 && size.width <= kMaxDimension && size.height <= kMaxDimension &&
         size.width * size.height <= kMaxPixels;
}

std::optional<UIImage::PixelSize> UIImage::pixelSizeOfData(const std::vector<uint8_t>& data) {
  return isPng(data) ? pngHeaderSize(data) : jpegHeaderSize(data);
}

std::shared_ptr<UIImage> UIImage::imageWithData(const std::vector<uint8_t>& data, CGFloat scale) {
  cairo_surface_t* s = isPng(data) ? decodePng(data) : isJpeg(data) ? decodeJpeg(data) : nullptr;
  if (!s) return nullptr;
  auto image = ui_internal::imageFromSurface(s, scale);
  if (image && isJpeg(data)) image->orientation_ = jpegOrientation(data);
  return image;
}

std::shared_ptr<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!readFile(path, bytes)) return nullptr;
  // "name@2x.png" carries its scale in its name.
  CGFloat scale = 1;
  auto slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  if (file.find("@2x") != std::string::npos) scale = 2;
  if (file.find("@3x") != std::string::npos) scale = 3;
  return imageWithData(bytes, scale);
}

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  static std::mutex mutex;
  static std::map<std::string, UIImagePtr> cache;
  std::lock_guard lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;

  std::string stem = name, ext = ".png";
  auto dot = name.find_last_of('.');
  auto slash = name.find_last_of('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    stem = name.substr(0, dot);
    ext = name.substr(dot);
  }
  int screenScale = static_cast<int>(UIScreen::mainScreen().scale());
  std::vector<std::string> candidates;
  for (int s = std::max(screenScale, 1); s >= 2; --s) candidates.push_back(stem + "@" + std::to_string(s) + "x" + ext);
  candidates.push_back(stem + ext);
  NSBundle bundle = NSBundle::mainBundle();
  // The bundle itself, then its "images" folder.
  for (std::string_view folder : {"", "images"}) {
    for (const auto& c : candidates) {
      std::string path = bundle.pathForResource(c, "", folder);
      if (path.empty()) continue;
      if (auto image = imageWithContentsOfFile(path)) {
        cache[name] = image;
        return image;
      }
    }
  }
  return nullptr;
}

std::shared_ptr<UIImage> UIImage::imageWithImage(const UIImage& image, CGFloat scale, UIImageOrientation orientation) {
  auto copy = std::make_shared<UIImage>(image.impl_, scale);
  copy->orientation_ = orientation;
  return copy;
}

std::shared_ptr<UIImage> UIImage::imageWithPixelSize(int width, int height, CGFloat scale) {
  if (!decodersAccept({width, height})) return nullptr;
  return ui_internal::imageFromSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), scale);
}

int UIImage::pixelWidth() const { return cairo_image_surface_get_width(impl_->surface); }
int UIImage::pixelHeight() const { return cairo_image_surface_get_height(impl_->surface); }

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
  CGFloat right = left > 0 ? s.width - left - 1 : 0, bottom = top > 0 ? s.height - top - 1 : 0;
  return resizableImageWithCapInsets({CGFloat(top), CGFloat(left), std::max(0.0, bottom), std::max(0.0, right)},
                                     UIImageResizingModeStretch);
}

void UIImage::drawInRect(CGRect rect) const { drawInRect(rect, kCGBlendModeNormal, 1); }

void UIImage::drawInRect(CGRect rect, CGBlendMode mode, CGFloat alpha) const {
  if (CGContext* c = UIGraphicsGetCurrentContext()) drawInContext(*c, rect, mode, alpha);
}

void UIImage::drawAtPoint(CGPoint p) const { drawInRect({p, size()}); }

void UIImage::drawInContext(CGContext& context, CGRect rect, CGBlendMode mode, CGFloat alpha) const {
  rect = CGRectStandardize(rect);
  if (CGRectIsEmpty(rect)) return;
  cairo_t* cr = context.impl().cr;
  ++context.impl().operations;
  const double opacity = std::clamp(alpha, 0.0, 1.0) * context.alpha();
  const cairo_operator_t op = ui_internal::cairoOperator(mode);
  // One opaque picture in the normal mode within whole pixels of clip goes
  // straight into the target (a group would take a soft clip edge twice). Other
  // draws compose the parts in a group first and then apply mode and alpha.
  const bool direct = op == CAIRO_OPERATOR_OVER && opacity >= 1 && !resizable_ && ui_internal::clipIsPixelAligned(cr);
  cairo_save(cr);
  if (!direct) cairo_push_group(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_surface_t* surface = impl_->surface;
  CGFloat pw = pixelWidth(), ph = pixelHeight();
  if (resizable_) {
    const UIEdgeInsets& in = capInsets_;
    CGFloat l = in.left, r = in.right, t = in.top, b = in.bottom;
    CGFloat xs[4] = {0, l * scale_, pw - r * scale_, pw};
    CGFloat ys[4] = {0, t * scale_, ph - b * scale_, ph};
    CGFloat xd[4] = {rect.origin.x, rect.origin.x + l, CGRectGetMaxX(rect) - r, CGRectGetMaxX(rect)};
    CGFloat yd[4] = {rect.origin.y, rect.origin.y + t, CGRectGetMaxY(rect) - b, CGRectGetMaxY(rect)};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        CGRect src{{xs[j], ys[i]}, {xs[j + 1] - xs[j], ys[i + 1] - ys[i]}};
        CGRect dst{{xd[j], yd[i]}, {xd[j + 1] - xd[j], yd[i + 1] - yd[i]}};
        bool stretchedPart = i == 1 || j == 1;
        drawPart(cr, surface, src, dst, scale_, stretchedPart && resizingMode_ == UIImageResizingModeTile);
      }
    }
  } else {
    // Orientation: turn the stored bitmap into the upright picture.
    CGFloat w = rect.size.width, h = rect.size.height;
    cairo_translate(cr, rect.origin.x, rect.origin.y);
    CGSize drawn{w, h};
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
    if (orientation_ >= UIImageOrientationUpMirrored) {
      cairo_translate(cr, drawn.width, 0);
      cairo_scale(cr, -1, 1);
    }
    drawPart(cr, surface, {{0, 0}, {pw, ph}}, {{0, 0}, drawn}, scale_, false);
  }
  if (!direct) {
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, op);
    cairo_paint_with_alpha(cr, opacity);
  }
  cairo_restore(cr);
}

UIImage::RGBA UIImage::pixelAt(int x, int y) const {
  cairo_surface_t* s = impl_->surface;
  if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return {};
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  uint32_t px = *reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * cairo_image_surface_get_stride(s) +
                                                   static_cast<size_t>(x) * 4);
  uint8_t a = px >> 24;
  auto un = [&](uint32_t c) -> uint8_t { return a ? static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : 0; };
  return {un((px >> 16) & 0xFF), un((px >> 8) & 0xFF), un(px & 0xFF), a};
}

namespace {
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::vector<uint8_t> UIImagePNGRepresentation(const UIImage& image) {
  std::vector<uint8_t> out;
  cairo_surface_flush(image.impl().surface);
  if (cairo_surface_write_to_png_stream(image.impl().surface, appendBytes, &out) != CAIRO_STATUS_SUCCESS) out.clear();
  return out;
}

std::vector<uint8_t> UIImageJPEGRepresentation(const UIImage& image, CGFloat quality) {
  cairo_surface_t* s = image.impl().surface;
  cairo_surface_flush(s);
  int w = image.pixelWidth(), h = image.pixelHeight();
  if (w <= 0 || h <= 0) return {};
  jpeg_compress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, static_cast<int>(std::clamp(quality, 0.0, 1.0) * 100 + 0.5), TRUE);
  jpeg_start_compress(&info, TRUE);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  while (info.next_scanline < info.image_height) {
    // Premultiplied pixels: transparency comes out over black.
    auto* px = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(info.next_scanline) * stride);
    for (int x = 0; x < w; ++x) {
      row[x * 3] = (px[x] >> 16) & 0xFF;
      row[x * 3 + 1] = (px[x] >> 8) & 0xFF;
      row[x * 3 + 2] = px[x] & 0xFF;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  free(buffer);
  return out;
}

bool UIImageWriteToFile(const std::vector<uint8_t>& bytes, const std::string& path) {
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
