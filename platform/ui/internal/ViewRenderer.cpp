#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/internal/CairoContext.h"

CGRect UIViewContentRect(CGSize c, CGRect b, int mode) {
  CGFloat x0 = b.origin.x, y0 = b.origin.y, w = b.size.width, h = b.size.height;
  switch (mode) {
    case UIViewContentModeScaleAspectFit:
    case UIViewContentModeScaleAspectFill: {
      if (c.width <= 0 || c.height <= 0) return b;
      CGFloat s = mode == UIViewContentModeScaleAspectFit ? std::min(w / c.width, h / c.height)
                                                          : std::max(w / c.width, h / c.height);
      CGSize d{c.width * s, c.height * s};
      return {{x0 + (w - d.width) / 2, y0 + (h - d.height) / 2}, d};
    }
    case UIViewContentModeCenter: return {{x0 + (w - c.width) / 2, y0 + (h - c.height) / 2}, c};
    case UIViewContentModeTop: return {{x0 + (w - c.width) / 2, y0}, c};
    case UIViewContentModeBottom: return {{x0 + (w - c.width) / 2, y0 + h - c.height}, c};
    case UIViewContentModeLeft: return {{x0, y0 + (h - c.height) / 2}, c};
    case UIViewContentModeRight: return {{x0 + w - c.width, y0 + (h - c.height) / 2}, c};
    case UIViewContentModeTopLeft: return {{x0, y0}, c};
    case UIViewContentModeTopRight: return {{x0 + w - c.width, y0}, c};
    case UIViewContentModeBottomLeft: return {{x0, y0 + h - c.height}, c};
    case UIViewContentModeBottomRight: return {{x0 + w - c.width, y0 + h - c.height}, c};
    default: return b;
  }
}

namespace {

void roundedRect(cairo_t* cr, CGRect r, CGFloat radius) {
  cairo_new_path(cr);
  radius = std::clamp(radius, 0.0, std::min(r.size.width, r.size.height) / 2);
  if (radius <= 0) {
    cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    return;
  }
  CGFloat x0 = r.origin.x, y0 = r.origin.y, x1 = x0 + r.size.width, y1 = y0 + r.size.height;
  cairo_move_to(cr, x0 + radius, y0);
  cairo_arc(cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Three box passes approximate a Gaussian of sigma = radius / 2 (pixels).
cairo_surface_t* blurredAlpha(cairo_surface_t* source, double radius) {
  cairo_surface_flush(source);
  int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
  cairo_format_t format = cairo_image_surface_get_format(source);
  int sstride = cairo_image_surface_get_stride(source);
  const unsigned char* sdata = cairo_image_surface_get_data(source);
  std::vector<float> a(static_cast<size_t>(w) * h), tmp(a.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* row = sdata + static_cast<size_t>(y) * sstride;
      a[static_cast<size_t>(y) * w + x] =
          format == CAIRO_FORMAT_A8 ? row[x] : static_cast<float>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
    }
  }
  double sigma = radius / 2;
  int box = static_cast<int>(std::lround(std::sqrt(12 * sigma * sigma / 3 + 1)));
  int r = std::max(0, (box - 1) / 2);
  auto pass = [&](std::vector<float>& in, std::vector<float>& out, bool horizontal) {
    int len = horizontal ? w : h, lines = horizontal ? h : w;
    float norm = 1.0f / (2 * r + 1);
    for (int l = 0; l < lines; ++l) {
      auto at = [&](int i) -> float& {
        return horizontal ? in[static_cast<size_t>(l) * w + i] : in[static_cast<size_t>(i) * w + l];
      };
      auto put = [&](int i) -> float& {
        return horizontal ? out[static_cast<size_t>(l) * w + i] : out[static_cast<size_t>(i) * w + l];
      };
      float sum = 0;
      for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < len) ? at(i) : 0;
      for (int i = 0; i < len; ++i) {
        put(i) = sum * norm;
        int add = i + r + 1, drop = i - r;
        if (add < len) sum += at(add);
        if (drop >= 0) sum -= at(drop);
      }
    }
  };
  if (r > 0) {
    for (int k = 0; k < 3; ++k) {
      pass(a, tmp, true);
      pass(tmp, a, false);
    }
  }
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  unsigned char* odata = cairo_image_surface_get_data(out);
  int ostride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      odata[static_cast<size_t>(y) * ostride + x] =
          static_cast<unsigned char>(std::clamp(a[static_cast<size_t>(y) * w + x], 0.0f, 255.0f));
    }
  }
  cairo_surface_mark_dirty(out);
  double ox, oy;
  cairo_surface_get_device_offset(source, &ox, &oy);
  cairo_surface_set_device_offset(out, ox, oy);
  return out;
}

class Renderer {
 public:
  Renderer(cairo_t* cr, CGFloat scale) : cr_(cr), scale_(scale) {}

  void render(UIView& view, bool positioned) {
    CALayer::Values v = view.layer().presentation();
    if (v.hidden || v.opacity <= 0) return;
    cairo_save(cr_);
    double sdx = v.shadowOffset.width, sdy = v.shadowOffset.height;
    cairo_user_to_device_distance(cr_, &sdx, &sdy);
    if (positioned) {
      cairo_translate(cr_, v.position.x, v.position.y);
      cairo_matrix_t m;
      cairo_matrix_init(&m, v.transform.a, v.transform.b, v.transform.c, v.transform.d, v.transform.tx, v.transform.ty);
      cairo_matrix_t check = m;
      if (cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS) {
        cairo_restore(cr_);
        return;
      }
      cairo_transform(cr_, &m);
      cairo_translate(cr_, -v.anchorPoint.x * v.bounds.size.width, -v.anchorPoint.y * v.bounds.size.height);
    }
    cairo_translate(cr_, -v.bounds.origin.x, -v.bounds.origin.y);
    bool shadow = v.shadowOpacity > 0 && v.shadowColor && v.shadowColor->alpha() > 0;
    bool group = v.opacity < 1 || shadow;
    if (group) cairo_push_group(cr_);
    body(view, v);
    if (group) {
      cairo_pattern_t* content = cairo_pop_group(cr_);
      if (shadow) drawShadow(view, v, content, sdx, sdy);
      cairo_set_source(cr_, content);
      cairo_paint_with_alpha(cr_, v.opacity);
      cairo_pattern_destroy(content);
    }
    cairo_restore(cr_);
  }

 private:
  void body(UIView& view, const CALayer::Values& v) {
    CGRect b = v.bounds;
    if (v.backgroundColor && !v.backgroundColor->isClear()) {
      roundedRect(cr_, b, v.cornerRadius);
      setSource(*v.backgroundColor);
      cairo_fill(cr_);
    }
    cairo_save(cr_);
    if (v.masksToBounds) {
      roundedRect(cr_, b, v.cornerRadius);
      cairo_clip(cr_);
    }
    CGContext context(std::make_unique<CGContext::Impl>(cr_, scale_));
    if (auto& image = view.layer().contents()) {
      CGRect r = image->isResizable() ? b : UIViewContentRect(image->size(), b, view.contentMode());
      image->drawInContext(context, r);
    }
    if (auto& backing = view.backingImage()) {
      CGSize drawn = backing->size();
      CGRect r = drawn == b.size ? b : UIViewContentRect(drawn, b, view.contentMode());
      backing->drawInContext(context, r);
    }
    std::vector<UIView*> children;
    for (auto& s : view.subviews()) children.push_back(s.get());
    std::stable_sort(children.begin(), children.end(), [](UIView* a, UIView* c) {
      return a->layer().zPosition() < c->layer().zPosition();
    });
    for (UIView* c : children) render(*c, true);
    cairo_restore(cr_);
    if (v.borderWidth > 0) {
      CGFloat bw = v.borderWidth;
      roundedRect(cr_, CGRectInset(b, bw / 2, bw / 2), std::max(0.0, v.cornerRadius - bw / 2));
      setSource(v.borderColor);
      cairo_set_line_width(cr_, bw);
      cairo_stroke(cr_);
    }
  }

  void setSource(const UIColor& c) {
    if (c.patternImage()) {
      CGContext context(std::make_unique<CGContext::Impl>(cr_, scale_));
      context.impl().setSource(c);
      return;
    }
    cairo_set_source_rgba(cr_, c.red(), c.green(), c.blue(), c.alpha());
  }

  void drawShadow(UIView& view, const CALayer::Values& v, cairo_pattern_t* content, double dx, double dy) {
    cairo_pattern_t* shape = content;
    bool own = false;
    if (auto& path = view.layer().shadowPath()) {
      cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
      // In the layer's own coordinates, like everything drawn in it.
      CGContext context(std::make_unique<CGContext::Impl>(cr_, scale_));
      context.beginPath();
      context.addPath(*path);
      context.setFillColor(UIColor::blackColor());
      context.fillPath();
      shape = cairo_pop_group(cr_);
      own = true;
    }
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(shape, &surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
      double radius = std::max(0.0, v.shadowRadius) * scale_;
      cairo_surface_t* blurred = blurredAlpha(surface, radius);
      const UIColor& c = *v.shadowColor;
      cairo_save(cr_);
      cairo_identity_matrix(cr_);
      cairo_set_source_rgba(cr_, c.red(), c.green(), c.blue(), c.alpha() * v.shadowOpacity);
      cairo_mask_surface(cr_, blurred, dx, dy);
      cairo_restore(cr_);
      cairo_surface_destroy(blurred);
    }
    if (own) cairo_pattern_destroy(shape);
  }

  cairo_t* cr_;
  CGFloat scale_;
};

}  // namespace

void UIViewRenderInContext(UIView& view, CGContext& context) {
  UIViewRunDisplayPass();
  view.layoutIfNeeded();
  std::function<void(UIView&)> display = [&](UIView& v) {
    v.displayIfNeeded();
    for (auto& s : v.subviews()) display(*s);
  };
  display(view);
  Renderer(context.impl().cr, context.scale()).render(view, false);
}

void CALayer::renderInContext(CGContext& context) {
  if (view_) UIViewRenderInContext(*view_, context);
}

std::shared_ptr<UIImage> UIViewSnapshot(UIView& view, CGFloat scale) {
  if (scale <= 0) scale = UIScreen::mainScreen().scale();
  CGRect b = view.bounds();
  int w = static_cast<int>(std::ceil(b.size.width * scale)), h = static_cast<int>(std::ceil(b.size.height * scale));
  auto image = UIImage::imageWithPixelSize(std::max(1, w), std::max(1, h), scale);
  if (!image) return nullptr;
  auto context = ui_internal::makeContext(image->impl().surface, scale);
  UIViewRenderInContext(view, *context);
  cairo_surface_flush(image->impl().surface);
  return image;
}

bool UIViewWriteSnapshotPNG(UIView& view, const std::string& path, CGFloat scale) {
  auto image = UIViewSnapshot(view, scale);
  return image && UIImageWriteToFile(UIImagePNGRepresentation(*image), path);
}
