/*
 * Draws layer trees through cairo and makes pictures of views, layers and the whole screen.
 * Pending drawing, and layout where a view is the root, runs first; then a renderer with one fixed
 * clock time walks the tree, so that animated values belong to the same moment. It places a layer,
 * draws it directly or into a group when opacity, a mask or a shadow needs the finished picture,
 * and goes on to the sublayers. Groups replace the renderer's current context, so they have to be
 * closed in reverse order of opening.
 */
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/ui/CATransition.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/internal/CairoContext.h"
#include "platform/ui/internal/PixelBuffers.h"
#include "platform/ui/internal/LayerRendering.h"
#include "platform/ui/internal/ScreenDamage.h"
#include "platform/ui/internal/ShadowBlur.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWindow.h"

CGRect UIViewContentRect(CGSize c, CGRect b, int mode) {
  CGFloat x0 = b.origin.x, y0 = b.origin.y, w = b.size.width, h = b.size.height;
  switch (mode) {
    case UIViewContentModeScaleAspectFit:
    case UIViewContentModeScaleAspectFill: {
      // Empty content has no aspect ratio, and the divisions below would be by zero.
      if (c.width <= 0 || c.height <= 0) return b;
      // Content of 200 by 100 in a box of 100 by 100 gets a scale of 0.5 to fit, giving 100 by 50
      // at y = 25, and a scale of 1 to fill, giving 200 by 100 at x = -50. The overflow is not
      // clipped here.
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
    // Modes not named above, such as plain scaling, stretch the content over the whole box.
    default: return b;
  }
}

namespace view_renderer_detail {

// Replaces the current path and leaves the new one for the caller to fill, stroke or clip with.
// The radius is held to half the shorter side: 15 on a box of 100 by 20 becomes 10. The arcs run
// clockwise on screen, and cairo joins them with the straight sides.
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

// The side a transition's movement comes from, as a unit step: from the right is +x.
CGPoint directionOf(const std::string& subtype) {
  if (subtype == kCATransitionFromRight) return {1, 0};
  if (subtype == kCATransitionFromTop) return {0, -1};
  if (subtype == kCATransitionFromBottom) return {0, 1};
  // Any other subtype, an empty one included, counts as from the left.
  return {-1, 0};
}

// Draws layer trees as they look at one clock time.
class Renderer {
 public:
  Renderer(cairo_t* cr, CGFloat scale) : Renderer(cr, scale, Clock::nowSeconds()) {}
  Renderer(cairo_t* cr, CGFloat scale, double time) : cr_(cr), scale_(scale), time_(time) {}

  // A layer at its place in the superlayer (positioned) or at its bounds' origin.
  void render(CALayer& layer, bool positioned) {
    CALayer::Values v = layer.presentationAt(time_);
    // Returning here also leaves out the sublayers, since they are drawn from within this layer.
    if (v.hidden || v.opacity <= 0) return;
    cairo_save(cr_);
    // The shadow's offset is turned into device pixels before the layer's own transform applies,
    // so a turned layer does not turn the direction of its shadow. At a plain scale of 2, an
    // offset of (0, 3) becomes (0, 6).
    double sdx = v.shadowOffset.width, sdy = v.shadowOffset.height;
    cairo_user_to_device_distance(cr_, &sdx, &sdy);
    if (positioned) {
      cairo_translate(cr_, v.position.x, v.position.y);
      cairo_matrix_t m;
      cairo_matrix_init(&m, v.transform.a, v.transform.b, v.transform.c, v.transform.d, v.transform.tx, v.transform.ty);
      // The inversion is tried on a copy because it overwrites its argument. A matrix without an
      // inverse, such as a scale of 0, would put the cairo context into an error state and stop
      // all later drawing on it.
      cairo_matrix_t check = m;
      if (cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS) {
        cairo_restore(cr_);
        return;
      }
      cairo_transform(cr_, &m);
      // Position, transform and anchor have to be applied in this order, so that the transform
      // works about the anchor point. Without a transform, bounds of 100 by 50 with the anchor at
      // (0.5, 0.5) and position (60, 40) start at (10, 15).
      cairo_translate(cr_, -v.anchorPoint.x * v.bounds.size.width, -v.anchorPoint.y * v.bounds.size.height);
    }
    // The bounds' origin scrolls the content: with an origin of y = 30, what lies at 30 shows at
    // the layer's top.
    cairo_translate(cr_, -v.bounds.origin.x, -v.bounds.origin.y);
    CALayer* mask = layer.mask().get();
    bool shadow = v.shadowOpacity > 0 && v.shadowColor && v.shadowColor->alpha() > 0;
    // Opacity is applied to the finished picture, otherwise overlapping sublayers would show
    // through one another. A mask and a shadow need the finished alpha as well.
    bool group = v.opacity < 1 || shadow || mask;
    cairo_t* parent = cr_;
    if (group) {
      // A group is as large as the clip: keep it to what can show.
      if (auto extent = visibleExtent(layer, v, mask, shadow)) clipToDeviceBox(*extent);
      parent = beginGroup();
    }
    content(layer, v);
    if (group) {
      cairo_pattern_t* drawn = endGroup(parent);
      // The mask comes first so that a shadow taken from the drawing follows the masked shape, and
      // the shadow is painted before the drawing so that it lies beneath.
      if (mask) drawn = masked(drawn, *mask);
      if (shadow) drawShadow(layer, v, drawn, sdx, sdy);
      cairo_set_source(cr_, drawn);
      cairo_paint_with_alpha(cr_, v.opacity);
      cairo_pattern_destroy(drawn);
    }
    cairo_restore(cr_);
  }

  // What the layer shows in its own coordinates (the user space at its bounds), with a
  // running transition from what it showed before.
  void content(CALayer& layer, const CALayer::Values& v) {
    double progress = 0;
    const CATransition* transition = layer.transitionAt(time_, &progress);
    // A transition without an earlier picture has nothing to blend from, so the layer is drawn as
    // it stands.
    if (!transition || !transition->beforeImage) {
      body(layer, v);
      return;
    }
    cairo_t* parent = beginGroup();
    body(layer, v);
    cairo_pattern_t* now = endGroup(parent);
    drawTransition(*transition, progress, now, v.bounds);
    cairo_pattern_destroy(now);
  }

 private:
  // Where a layer's drawing can show, in its own coordinates: within its mask's frame
  // and, when it masks to bounds, its bounds (with room for its shadow); else where it
  // and its sublayers draw, unless a transition slides a picture beyond that. Nothing:
  // anywhere.
  std::optional<CGRect> visibleExtent(CALayer& layer, const CALayer::Values& v, CALayer* mask, bool shadow) const {
    std::optional<CGRect> extent;
    if (mask) extent = frameOf(mask->presentationAt(time_));
    if (v.masksToBounds) extent = extent ? CGRectIntersection(*extent, v.bounds) : v.bounds;
    if (!extent && !transitionRunsIn(layer)) return ui_internal::ScreenDamage::ownExtentOf(layer, v, time_);
    // An empty intersection becomes a zero rectangle, because returning nothing would mean that
    // the drawing can show anywhere.
    if (!extent || CGRectIsNull(*extent)) return extent ? std::optional<CGRect>(CGRectZero) : std::nullopt;
    if (shadow) {
      // For a shadow radius of 4 and an offset of (0, 3), the room is 2 * 4 + 3 = 11 on each side.
      // Twice the radius covers the blur's reach: at radius 10 its boxes spread 13 pixels.
      const CGFloat room = 2 * std::max(0.0, v.shadowRadius) + std::max(std::abs(v.shadowOffset.width),
                                                                          std::abs(v.shadowOffset.height));
      extent = CGRectInset(*extent, -room, -room);
    }
    return extent;
  }

  bool transitionRunsIn(CALayer& layer) const {
    // Sublayers count too, since a picture sliding in one of them can leave the extent worked out
    // for this layer.
    if (layer.transitionAt(time_, nullptr)) return true;
    for (CALayer* sublayer : layer.sublayersInDrawingOrder()) {
      if (transitionRunsIn(*sublayer)) return true;
    }
    return false;
  }

  static CGRect frameOf(const CALayer::Values& m) {
    // Follows the same order as placing a layer in render: anchor, transform, position. The
    // bounds' origin is left out because it moves the content and not the frame.
    CGRect local{{-m.anchorPoint.x * m.bounds.size.width, -m.anchorPoint.y * m.bounds.size.height}, m.bounds.size};
    return CGRectOffset(CGRectApplyAffineTransform(local, m.transform), m.position.x, m.position.y);
  }

  // Whether `r` (user space) covers whole device pixels at the screen's scale, unturned:
  // where a view's kept drawing would be copied pixel for pixel.
  bool landsOnWholePixels(CGRect r) const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    const double scale = UIScreen::mainScreen().scale();
    if (m.xy != 0 || m.yx != 0 || m.xx != scale || m.yy != scale) return false;
    // Positions have gone through several translations, so a tiny rounding error is accepted. At
    // scale 2 without translation, x = 10.5 lands on pixel 21 and passes, while 10.25 lands on
    // 20.5 and does not.
    auto whole = [](double d) { return std::abs(d - std::round(d)) < 1e-6; };
    double x = r.origin.x, y = r.origin.y;
    cairo_user_to_device(cr_, &x, &y);
    return whole(x) && whole(y) && whole(r.size.width * scale) && whole(r.size.height * scale);
  }

  // Clips to the box of whole device pixels around a rectangle of user space.
  void clipToDeviceBox(CGRect r) {
    ui_internal::clipToPixelsAround(cr_, r.origin.x, r.origin.y, r.size.width, r.size.height);
  }

  void body(CALayer& layer, const CALayer::Values& v) {
    CGRect b = v.bounds;
    UIView* view = layer.delegate();
    // The painting order is background, the layer's own drawing, its contents image, the view's
    // drawing, sublayers and last the border, with later steps covering earlier ones.
    if (v.backgroundColor && !v.backgroundColor->isClear()) {
      roundedRect(cr_, b, v.cornerRadius);
      setSource(*v.backgroundColor);
      cairo_fill(cr_);
    }
    cairo_save(cr_);
    // The clip holds for the layer's drawing and its sublayers until the restore below, so it does
    // not cut the border.
    if (v.masksToBounds) {
      roundedRect(cr_, b, v.cornerRadius);
      cairo_clip(cr_);
    }
    {
      CGContext context(std::make_unique<CGContext::Impl>(cr_, scale_));
      // Whatever state the layer's drawing code changes is put back before the images are drawn.
      context.saveGState();
      layer.drawInContext(context);
      context.restoreGState();
      if (auto& image = layer.contents()) {
        CGRect r = image->isResizable() || !view ? b : UIViewContentRect(image->size(), b, view->contentMode());
        image->drawInContext(context, r);
      }
      if (view) {
        const bool straight = view->drawsIntoTarget();
        // Direct drawing requires that the bounds shown now equal the view's own and fall on whole
        // pixels. Otherwise, for instance while the size is animated, the view's picture is drawn
        // as an image.
        if (straight && b == view->bounds() && landsOnWholePixels(b)) {
          view->drawIntoTarget(context);
        } else if (auto& backing = straight ? view->keptDrawing() : view->backingImage()) {
          CGSize drawn = backing->size();
          // A picture made for another size is placed by the content mode, not simply stretched to
          // the bounds.
          CGRect r = drawn == b.size ? b : UIViewContentRect(drawn, b, view->contentMode());
          backing->drawInContext(context, r);
        }
      }
    }
    for (CALayer* sublayer : layer.sublayersInDrawingOrder()) render(*sublayer, true);
    cairo_restore(cr_);
    if (v.borderWidth > 0) {
      CGFloat bw = v.borderWidth;
      // A stroke lies half on either side of its path, so insetting by half the width keeps it
      // within the bounds. For a border of 4 and a corner radius of 10, the path is inset by 2
      // with radius 8, and the outer edge keeps radius 10.
      roundedRect(cr_, CGRectInset(b, bw / 2, bw / 2), std::max(0.0, v.cornerRadius - bw / 2));
      setSource(v.borderColor);
      cairo_set_line_width(cr_, bw);
      cairo_stroke(cr_);
    }
  }

  // `drawn` kept where the mask layer, placed like a sublayer, has alpha.
  cairo_pattern_t* masked(cairo_pattern_t* drawn, CALayer& mask) {
    // One group collects the mask's alpha and a second one takes the drawing through it. The
    // pattern passed in is destroyed here, so the caller must go on with the returned one.
    cairo_t* parent = beginGroup();
    render(mask, true);
    cairo_pattern_t* alpha = endGroup(parent);
    parent = beginGroup();
    cairo_set_source(cr_, drawn);
    cairo_mask(cr_, alpha);
    cairo_pattern_t* result = endGroup(parent);
    cairo_pattern_destroy(alpha);
    cairo_pattern_destroy(drawn);
    return result;
  }

  void paintPattern(cairo_pattern_t* pattern, CGPoint offset, double alpha) {
    cairo_save(cr_);
    // The move has to come before the source is set, because cairo fixes a pattern to the matrix
    // in force at that moment. The pattern remains the caller's.
    cairo_translate(cr_, offset.x, offset.y);
    cairo_set_source(cr_, pattern);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
  }

  void paintImage(const UIImage& image, CGRect bounds, CGPoint offset, double alpha) {
    CGContext context(std::make_unique<CGContext::Impl>(cr_, scale_));
    // The picture keeps its own size from the bounds' origin and is not stretched if the bounds
    // have changed since.
    image.drawInContext(context, CGRectOffset({bounds.origin, image.size()}, offset.x, offset.y), kCGBlendModeNormal,
                        alpha);
  }

  // Both halves of a flip: the content squeezed about the bounds' middle.
  void paintTurned(const std::function<void()>& paint, CGRect bounds, bool horizontal, double squeeze) {
    // Seen edge-on there is nothing to paint, and a scale of 0 would be a matrix that cairo
    // rejects.
    if (squeeze <= 1e-3) return;
    cairo_save(cr_);
    CGFloat mx = CGRectGetMidX(bounds), my = CGRectGetMidY(bounds);
    cairo_translate(cr_, mx, my);
    cairo_scale(cr_, horizontal ? squeeze : 1, horizontal ? 1 : squeeze);
    cairo_translate(cr_, -mx, -my);
    paint();
    cairo_restore(cr_);
  }

  void drawTransition(const CATransition& t, double p, cairo_pattern_t* now, CGRect bounds) {
    const UIImage& before = *t.beforeImage;
    const CGPoint dir = directionOf(t.subtype);
    const CGFloat w = bounds.size.width, h = bounds.size.height;
    // Amounts are fractions of the layer's size. In a push from the right with width 320 and p =
    // 0.25, the old picture is at x = -80 and the new one at 240, so their edges meet.
    auto along = [&](double amount) { return CGPoint{dir.x * w * amount, dir.y * h * amount}; };
    if (t.type == kCATransitionPush) {
      paintImage(before, bounds, along(-p), 1);
      paintPattern(now, along(1 - p), 1);
    } else if (t.type == kCATransitionMoveIn) {
      paintImage(before, bounds, {0, 0}, 1);
      paintPattern(now, along(1 - p), 1);
    } else if (t.type == kCATransitionReveal) {
      paintPattern(now, {0, 0}, 1);
      // The old picture is painted last because it slides away on top of the new one; in a move-in
      // the new one is on top.
      paintImage(before, bounds, along(-p), 1);
    } else if (t.type == kCATransitionFlip) {
      const bool horizontal = dir.x != 0;
      // The squeeze falls from 1 to 0 at p = 0.5, where the old picture gives way to the new, and
      // rises to 1 again. At p = 0.25 it is about 0.71.
      const double squeeze = std::abs(std::cos(p * M_PI));
      if (p < 0.5) paintTurned([&] { paintImage(before, bounds, {0, 0}, 1); }, bounds, horizontal, squeeze);
      else paintTurned([&] { paintPattern(now, {0, 0}, 1); }, bounds, horizontal, squeeze);
    } else {
      // A fade adds the two weighted pictures, so what both show stays as it is.
      cairo_t* parent = beginGroup();
      // Types not handled above fade as well. Painting over instead of adding would make two
      // opaque pictures only 0.75 opaque at p = 0.5.
      paintImage(before, bounds, {0, 0}, 1 - p);
      cairo_set_operator(cr_, CAIRO_OPERATOR_ADD);
      paintPattern(now, {0, 0}, p);
      cairo_pattern_t* sum = endGroup(parent);
      cairo_set_source(cr_, sum);
      cairo_pattern_destroy(sum);
      cairo_paint(cr_);
    }
  }

  void setSource(const UIColor& c) {
    // A pattern colour is an image and needs the context's own way of setting a source; other
    // colours are four plain numbers.
    if (c.patternImage()) {
      CGContext context(std::make_unique<CGContext::Impl>(cr_, scale_));
      context.impl().setSource(c);
      return;
    }
    cairo_set_source_rgba(cr_, c.red(), c.green(), c.blue(), c.alpha());
  }

  void drawShadow(CALayer& layer, const CALayer::Values& v, cairo_pattern_t* content, double dx, double dy) {
    cairo_pattern_t* shape = content;
    // Records whether the shape was made here and has to be destroyed here; the content pattern
    // still belongs to the caller, which paints it next.
    bool own = false;
    if (auto& path = layer.shadowPath()) {
      cairo_t* parent = beginGroup(CAIRO_CONTENT_ALPHA);
      // In the layer's own coordinates, like everything drawn in it.
      CGContext context(std::make_unique<CGContext::Impl>(cr_, scale_));
      context.beginPath();
      context.addPath(*path);
      // Any opaque colour would do, since the group keeps alpha alone.
      context.setFillColor(UIColor::blackColor());
      context.fillPath();
      shape = endGroup(parent);
      own = true;
    }
    // The radius is scaled to pixels here, while dx and dy already are device pixels.
    ui_internal::paintBlurredShadow(cr_, shape, *v.shadowColor, v.shadowOpacity, std::max(0.0, v.shadowRadius) * scale_,
                                    dx, dy);
    if (own) cairo_pattern_destroy(shape);
  }

  // Draws into a group (a kept buffer where it can, PixelBuffers.h) until endGroup;
  // returns the context to go back to.
  cairo_t* beginGroup(cairo_content_t content = CAIRO_CONTENT_COLOR_ALPHA) {
    // The returned context has to be handed to the matching endGroup, as groups nest: drawing a
    // mask can open further ones.
    cairo_t* parent = cr_;
    cr_ = ui_internal::pushGroup(cr_, content);
    return parent;
  }
  cairo_pattern_t* endGroup(cairo_t* parent) {
    // The caller owns the returned pattern and has to destroy it or pass it on.
    cairo_pattern_t* drawn = ui_internal::popGroup(parent, cr_);
    cr_ = parent;
    return drawn;
  }

  // The current target, which is a group's context between beginGroup and endGroup.
  cairo_t* cr_;
  CGFloat scale_;
  double time_;
};

// Runs the pending drawing of the views in a layer's tree (no layout).
void displayViews(CALayer& layer) {
  if (UIView* view = layer.delegate()) view->displayIfNeeded();
  auto sublayers = layer.sublayers();
  for (auto& s : sublayers) displayViews(*s);
}

}  // namespace view_renderer_detail

namespace view_renderer_detail {

// The pending layout and drawing of every window, then of the view's tree.
void prepareToRender(UIView& view) {
  // Layout runs before the view's tree is displayed, since it can change sizes and so what needs
  // drawing.
  UIViewRunDisplayPass();
  view.layoutIfNeeded();
  std::function<void(UIView&)> display = [&](UIView& v) {
    v.displayIfNeeded();
    for (auto& s : v.subviews()) display(*s);
  };
  display(view);
}

}  // namespace view_renderer_detail

void UIViewRenderInContext(UIView& view, CGContext& context) {
  view_renderer_detail::prepareToRender(view);
  ++context.impl().operations;
  // With positioned false the view's position and transform are ignored: its bounds' top left
  // corner lands at the context's current origin.
  view_renderer_detail::Renderer(context.impl().cr, context.scale()).render(view.layer(), false);
}

void CALayer::renderInContext(CGContext& context) {
  // A view's layer takes the view's route, which also runs layout; a bare layer has its pending
  // drawing run and no more.
  if (view_) {
    UIViewRenderInContext(*view_, context);
    return;
  }
  view_renderer_detail::displayViews(*this);
  ++context.impl().operations;
  view_renderer_detail::Renderer(context.impl().cr, context.scale()).render(*this, false);
}

std::shared_ptr<UIImage> ui_internal::snapshotLayerContent(CALayer& layer) {
  CALayer::Values v = layer.presentation();
  const CGFloat scale = UIScreen::mainScreen().scale();
  // Sizes round up so that a partly covered last pixel is kept: 10.3 points at scale 2 are 20.6
  // and become 21 pixels.
  int w = static_cast<int>(std::ceil(v.bounds.size.width * scale)), h = static_cast<int>(std::ceil(v.bounds.size.height * scale));
  if (w <= 0 || h <= 0) return nullptr;
  auto image = UIImage::imageWithPixelSize(w, h, scale);
  if (!image) return nullptr;
  view_renderer_detail::displayViews(layer);
  auto context = ui_internal::makeContext(image->impl().surface, scale);
  cairo_t* cr = context->impl().cr;
  cairo_translate(cr, -v.bounds.origin.x, -v.bounds.origin.y);
  // Calling content instead of render leaves out the layer's own opacity, transform, mask and
  // shadow, which is why the bounds' origin is taken off by hand above.
  view_renderer_detail::Renderer(cr, scale).content(layer, v);
  cairo_surface_flush(image->impl().surface);
  return image;
}
namespace view_renderer_detail {

// Whether drawing the layer at its bounds paints every pixel of a `w` × `h` picture
// first with its own background (opaque, plain, square, whole pixels, shown whole
// and without a transition), so the picture need not be cleared before.
bool paintsWholePicture(CALayer& layer, int w, int h, CGFloat scale, double time) {
  // A wrong yes would let whatever the uncleared picture held show through, so any doubtful case
  // has to answer no.
  const CALayer::Values v = layer.presentationAt(time);
  const auto& background = v.backgroundColor;
  if (v.hidden || v.opacity < 1 || !background || background->alpha() < 1 || background->patternImage()) return false;
  if (v.cornerRadius != 0 || layer.mask() || layer.transitionAt(time, nullptr)) return false;
  if (v.shadowOpacity > 0 && v.shadowColor && v.shadowColor->alpha() > 0) return false;
  // The comparison is exact: 20.6 pixels of bounds in a picture 21 wide would cover its last
  // column only in part.
  return v.bounds.size.width * scale == w && v.bounds.size.height * scale == h;
}

}  // namespace view_renderer_detail

std::shared_ptr<UIImage> UIViewSnapshot(UIView& view, CGFloat scale) {
  if (scale <= 0) scale = UIScreen::mainScreen().scale();
  CGRect b = view.bounds();
  int w = static_cast<int>(std::ceil(b.size.width * scale)), h = static_cast<int>(std::ceil(b.size.height * scale));
  // An empty view still gives a picture, of one pixel.
  w = std::max(1, w), h = std::max(1, h);
  view_renderer_detail::prepareToRender(view);
  // The same time serves the check and the drawing; with two readings, an animated background
  // could be opaque in the first and not in the second.
  const double time = Clock::nowSeconds();
  // A root whose background fills the picture spares the picture's clearing.
  auto image = view_renderer_detail::paintsWholePicture(view.layer(), w, h, scale, time)
                   ? ui_internal::unclearedImage(w, h, scale)
                   : UIImage::imageWithPixelSize(w, h, scale);
  if (!image) return nullptr;
  auto context = ui_internal::makeContext(image->impl().surface, scale);
  view_renderer_detail::Renderer(context->impl().cr, scale, time).render(view.layer(), false);
  cairo_surface_flush(image->impl().surface);
  return image;
}

namespace view_renderer_detail {

// Shared by the whole process and read at each write, so a change applies to snapshots written
// afterwards.
std::atomic<SnapshotCompression> snapshotCompression{SnapshotCompression::Small};

bool writeSnapshot(const UIImage& image, const std::string& path) {
  const bool fast = snapshotCompression.load() == SnapshotCompression::Fast;
  return UIImageWriteToFile(fast ? UIImageFastPNGRepresentation(image) : UIImagePNGRepresentation(image), path);
}

}  // namespace view_renderer_detail

void UISetSnapshotCompression(SnapshotCompression compression) {
  view_renderer_detail::snapshotCompression.store(compression);
}

bool UIViewWriteSnapshotPNG(UIView& view, const std::string& path, CGFloat scale) {
  auto image = UIViewSnapshot(view, scale);
  return image && view_renderer_detail::writeSnapshot(*image, path);
}

// The whole screen (platform/ui/ScreenSnapshot.h).
std::shared_ptr<UIImage> UIScreenSnapshot() {
  const UIScreen& screen = UIScreen::mainScreen();
  // The screen as the interface stands: turned across in landscape (the players),
  // as their windows are.
  CGSize size = screen.bounds().size;
  const bool landscape = UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation());
  // The sides are swapped only when shape and orientation disagree: 320 by 568 in landscape
  // becomes 568 by 320, while a size that is already wide stays.
  if (landscape != (size.width > size.height)) std::swap(size.width, size.height);
  UIGraphicsBeginImageContextWithOptions(size, true, screen.scale());
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!context) {
    // The begin call is balanced even when it gave no context.
    UIGraphicsEndImageContext();
    return nullptr;
  }
  for (const auto& window : UIApplication::sharedApplication().windows()) {
    if (!window || window->isHidden()) continue;
    const CGRect frame = window->frame();
    context->saveGState();
    // Rendering ignores the window's own position, so its frame's origin is applied here. Later
    // windows in the list cover earlier ones.
    context->translateCTM(frame.origin.x, frame.origin.y);
    UIViewRenderInContext(*window, *context);
    context->restoreGState();
  }
  // The image has to be taken before its context is ended.
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

bool UIWriteSnapshotPNG(const UIImage& image, const std::string& path) {
  return view_renderer_detail::writeSnapshot(image, path);
}

bool UIScreenWriteSnapshotPNG(const std::string& path) {
  const auto image = UIScreenSnapshot();
  return image && view_renderer_detail::writeSnapshot(*image, path);
}
