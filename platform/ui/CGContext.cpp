/*
 * Implements a drawing context on top of a cairo context. Transform, clip, path, line style and
 * operator live in cairo, while colours, alpha, shadow and interpolation quality live in the
 * Impl's state; saveGState and restoreGState move both together. The fill, stroke and gradient
 * calls open a ShadowedDrawing first, which collects their output and lays the shadow beneath it
 * when the call returns. Colours become a cairo source only at the moment of drawing, so changing
 * one affects later drawing alone.
 */
#include "platform/ui/CGContext.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIImage.h"
#include "platform/ui/internal/CairoContext.h"
#include "platform/ui/internal/ShadowBlur.h"

// Takes its own reference to the cairo context, which the destructor gives back. The matrix at
// this moment becomes the base that getCTM and shadow offsets are measured against, so any device
// scale must be applied before construction.
CGContext::Impl::Impl(cairo_t* c, CGFloat s) : cr(cairo_reference(c)), scale(s) {
  cairo_get_matrix(cr, &base);
}

CGContext::Impl::~Impl() { cairo_destroy(cr); }

void CGContext::Impl::setSource(const UIColor& color) {
  if (auto& image = color.patternImage()) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(image->impl().surface);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    // A pattern matrix maps user space to image pixels, so the image's scale enlarges here and
    // shrinks the tile: a 40-pixel-wide image at scale 2 repeats every 20 units.
    cairo_matrix_init_scale(&m, image->scale(), image->scale());
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(cr, p);
    // The cairo context holds its own reference to the pattern by now.
    cairo_pattern_destroy(p);
    return;
  }
  // The colour's alpha and the context's multiply: 0.5 under a context alpha of 0.5 paints at
  // 0.25.
  cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha() * state.alpha);
}

namespace ui_internal {

std::unique_ptr<CGContext> makeContext(cairo_surface_t* surface, CGFloat scale) {
  cairo_t* cr = cairo_create(surface);
  // A clip of the whole bitmap changes no pixel, and with it the clip is always
  // known to be whole pixels until a drawing narrows it (see clipIsPixelAligned).
  if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    // Must come before cairo_scale, since the surface's width and height count pixels, not scaled
    // units.
    cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_clip(cr);
  }
  cairo_scale(cr, scale, scale);
  auto ctx = std::make_unique<CGContext>(std::make_unique<CGContext::Impl>(cr, scale));
  // Drops the reference from cairo_create; the Impl keeps the context alive with its own.
  cairo_destroy(cr);
  return ctx;
}

// Translates a blend mode to the cairo operator of the same effect. A value outside the
// enumeration falls through to plain source-over.
cairo_operator_t cairoOperator(CGBlendMode mode) {
  switch (mode) {
    case kCGBlendModeNormal: return CAIRO_OPERATOR_OVER;
    case kCGBlendModeMultiply: return CAIRO_OPERATOR_MULTIPLY;
    case kCGBlendModeScreen: return CAIRO_OPERATOR_SCREEN;
    case kCGBlendModeOverlay: return CAIRO_OPERATOR_OVERLAY;
    case kCGBlendModeDarken: return CAIRO_OPERATOR_DARKEN;
    case kCGBlendModeLighten: return CAIRO_OPERATOR_LIGHTEN;
    case kCGBlendModeColorDodge: return CAIRO_OPERATOR_COLOR_DODGE;
    case kCGBlendModeColorBurn: return CAIRO_OPERATOR_COLOR_BURN;
    case kCGBlendModeSoftLight: return CAIRO_OPERATOR_SOFT_LIGHT;
    case kCGBlendModeHardLight: return CAIRO_OPERATOR_HARD_LIGHT;
    case kCGBlendModeDifference: return CAIRO_OPERATOR_DIFFERENCE;
    case kCGBlendModeExclusion: return CAIRO_OPERATOR_EXCLUSION;
    case kCGBlendModeHue: return CAIRO_OPERATOR_HSL_HUE;
    case kCGBlendModeSaturation: return CAIRO_OPERATOR_HSL_SATURATION;
    case kCGBlendModeColor: return CAIRO_OPERATOR_HSL_COLOR;
    case kCGBlendModeLuminosity: return CAIRO_OPERATOR_HSL_LUMINOSITY;
    case kCGBlendModeClear: return CAIRO_OPERATOR_CLEAR;
    case kCGBlendModeCopy: return CAIRO_OPERATOR_SOURCE;
    case kCGBlendModeSourceIn: return CAIRO_OPERATOR_IN;
    case kCGBlendModeSourceOut: return CAIRO_OPERATOR_OUT;
    case kCGBlendModeSourceAtop: return CAIRO_OPERATOR_ATOP;
    case kCGBlendModeDestinationOver: return CAIRO_OPERATOR_DEST_OVER;
    case kCGBlendModeDestinationIn: return CAIRO_OPERATOR_DEST_IN;
    case kCGBlendModeDestinationOut: return CAIRO_OPERATOR_DEST_OUT;
    case kCGBlendModeDestinationAtop: return CAIRO_OPERATOR_DEST_ATOP;
    case kCGBlendModeXOR: return CAIRO_OPERATOR_XOR;
    case kCGBlendModePlusLighter: return CAIRO_OPERATOR_ADD;
  }
  return CAIRO_OPERATOR_OVER;
}

// Scope guard around one drawing call. With a visible shadow it redirects drawing into a group,
// and the destructor then paints that group's shadow followed by the group itself. The nesting
// count makes inner guards idle, so a drawing made of several calls casts a single shadow. The
// shadow state must stay set until the destructor has run, because it is read again there.
ShadowedDrawing::ShadowedDrawing(CGContext::Impl& impl) : impl_(impl) {
  const auto& shadow = impl_.state.shadow;
  if (!shadow || shadow->color.alpha() <= 0 || impl_.shadowNesting > 0) return;
  active_ = true;
  ++impl_.shadowNesting;
  cairo_push_group(impl_.cr);
}

ShadowedDrawing::~ShadowedDrawing() {
  if (!active_) return;
  --impl_.shadowNesting;
  cairo_t* cr = impl_.cr;
  cairo_pattern_t* drawn = cairo_pop_group(cr);
  const auto& shadow = *impl_.state.shadow;
  // The offset is in the context's base space: the current transform does not move it.
  double dx = shadow.offset.width, dy = shadow.offset.height;
  // Transforms a distance, so the base's translation is ignored: with a base scale of 2, an offset
  // of (0, 3) becomes (0, 6) pixels.
  cairo_matrix_transform_distance(&impl_.base, &dx, &dy);
  // The shadow goes first so that the drawing covers it. The blur is scaled to pixels like the
  // offset, and a negative one counts as 0.
  paintBlurredShadow(cr, drawn, shadow.color, 1, std::max(0.0, shadow.blur) * impl_.scale, dx, dy);
  cairo_set_source(cr, drawn);
  cairo_paint(cr);
  cairo_pattern_destroy(drawn);
}

bool clipIsPixelAligned(cairo_t* cr) {
  // Cairo lists the clip as rectangles only when it is a region of whole pixels.
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  const bool aligned = list->status == CAIRO_STATUS_SUCCESS;
  // The list has to be released even when it only carries an error status.
  cairo_rectangle_list_destroy(list);
  return aligned;
}

}  // namespace ui_internal

CGContext::CGContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
CGContext::~CGContext() = default;

// Cairo's stack and the saved vector grow and shrink in step. Touching one without the other would
// pair colours with the wrong transform and clip.
void CGContext::saveGState() {
  cairo_save(impl_->cr);
  impl_->saved.push_back(impl_->state);
}

void CGContext::restoreGState() {
  // An unmatched restore is ignored; passed on, it would put the cairo context into a lasting
  // error state in which it draws nothing more.
  if (impl_->saved.empty()) return;
  cairo_restore(impl_->cr);
  impl_->state = impl_->saved.back();
  impl_->saved.pop_back();
}

void CGContext::translateCTM(CGFloat tx, CGFloat ty) { cairo_translate(impl_->cr, tx, ty); }
void CGContext::scaleCTM(CGFloat sx, CGFloat sy) {
  // A zero factor makes the matrix singular, which cairo treats as an error that stops all later
  // drawing, so the call is skipped.
  if (sx != 0 && sy != 0) cairo_scale(impl_->cr, sx, sy);
}
void CGContext::rotateCTM(CGFloat angle) { cairo_rotate(impl_->cr, angle); }
void CGContext::concatCTM(const CGAffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  // The inversion serves only as a test for a singular matrix. It overwrites m on success, so m is
  // filled again before use.
  if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(impl_->cr, &m);
}

// Cairo's matrix is the user transform followed by the base; multiplying by the inverse base
// leaves the user part. With a base scale of 2, translateCTM(10, 0) gives cairo an x offset of 20,
// and this returns 10.
CGAffineTransform CGContext::getCTM() const {
  cairo_matrix_t m, inv = impl_->base;
  cairo_get_matrix(impl_->cr, &m);
  cairo_matrix_invert(&inv);
  cairo_matrix_t user;
  cairo_matrix_multiply(&user, &m, &inv);
  return {user.xx, user.yx, user.xy, user.yy, user.x0, user.y0};
}

CGFloat CGContext::scale() const { return impl_->scale; }

void CGContext::setFillColor(const UIColor& c) { impl_->state.fill = c; }
void CGContext::setStrokeColor(const UIColor& c) { impl_->state.stroke = c; }
void CGContext::setAlpha(CGFloat a) { impl_->state.alpha = std::clamp(a, 0.0, 1.0); }
void CGContext::setLineWidth(CGFloat w) { cairo_set_line_width(impl_->cr, std::max(0.0, w)); }
void CGContext::setLineCap(CGLineCap cap) {
  cairo_set_line_cap(impl_->cr, cap == kCGLineCapRound    ? CAIRO_LINE_CAP_ROUND
                                : cap == kCGLineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                                          : CAIRO_LINE_CAP_BUTT);
}
void CGContext::setLineJoin(CGLineJoin join) {
  cairo_set_line_join(impl_->cr, join == kCGLineJoinRound   ? CAIRO_LINE_JOIN_ROUND
                                 : join == kCGLineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                            : CAIRO_LINE_JOIN_MITER);
}
void CGContext::setMiterLimit(CGFloat limit) { cairo_set_miter_limit(impl_->cr, limit); }
void CGContext::setLineDash(CGFloat phase, const std::vector<CGFloat>& lengths) {
  // An empty list turns dashing off and gives a solid line.
  cairo_set_dash(impl_->cr, lengths.data(), static_cast<int>(lengths.size()), phase);
}
void CGContext::setBlendMode(CGBlendMode mode) { cairo_set_operator(impl_->cr, ui_internal::cairoOperator(mode)); }
void CGContext::setShouldAntialias(bool on) {
  cairo_set_antialias(impl_->cr, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}
void CGContext::setInterpolationQuality(CGInterpolationQuality quality) { impl_->state.interpolation = quality; }
CGInterpolationQuality CGContext::interpolationQuality() const { return impl_->state.interpolation; }
UIColor CGContext::fillColor() const { return impl_->state.fill; }
void CGContext::setShadow(CGSize offset, CGFloat blur, std::optional<UIColor> color) {
  // No colour, or a fully transparent one, switches the shadow off.
  if (!color || color->alpha() <= 0) {
    impl_->state.shadow.reset();
    return;
  }
  impl_->state.shadow = Impl::Shadow{offset, blur, *color};
}
void CGContext::setShadow(CGSize offset, CGFloat blur) {
  // Without a given colour the shadow is black at one third opacity.
  setShadow(offset, blur, UIColor::colorWithWhite(0, 1.0 / 3));
}
CGFloat CGContext::alpha() const { return impl_->state.alpha; }

void CGContext::beginPath() { cairo_new_path(impl_->cr); }
void CGContext::moveToPoint(CGFloat x, CGFloat y) { cairo_move_to(impl_->cr, x, y); }
void CGContext::addLineToPoint(CGFloat x, CGFloat y) {
  // With no current point, the line's end also becomes its start.
  if (!cairo_has_current_point(impl_->cr)) cairo_move_to(impl_->cr, x, y);
  cairo_line_to(impl_->cr, x, y);
}
void CGContext::addArc(CGFloat x, CGFloat y, CGFloat r, CGFloat a0, CGFloat a1, bool clockwise) {
  UIBezierPath p;
  if (cairo_has_current_point(impl_->cr)) {
    double cx, cy;
    cairo_get_current_point(impl_->cr, &cx, &cy);
    p.moveToPoint({cx, cy});
  }
  p.addArcWithCenter({x, y}, r, a0, a1, clockwise);
  addPath(p);
}
// Cairo has only cubic curves, so the quadratic is raised to one: each control point lies two
// thirds of the way from an end towards the quadratic's control point. On one axis, start 0,
// control 3 and end 6 give cubic controls 2 and 4. With no current point the curve starts at its
// own end point.
void CGContext::addQuadCurveToPoint(CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y) {
  double sx = x, sy = y;
  if (cairo_has_current_point(impl_->cr)) cairo_get_current_point(impl_->cr, &sx, &sy);
  else cairo_move_to(impl_->cr, x, y);
  cairo_curve_to(impl_->cr, sx + 2.0 / 3 * (cpx - sx), sy + 2.0 / 3 * (cpy - sy), x + 2.0 / 3 * (cpx - x),
                 y + 2.0 / 3 * (cpy - y), x, y);
}
void CGContext::addCurveToPoint(CGFloat c1x, CGFloat c1y, CGFloat c2x, CGFloat c2y, CGFloat x, CGFloat y) {
  if (!cairo_has_current_point(impl_->cr)) cairo_move_to(impl_->cr, x, y);
  cairo_curve_to(impl_->cr, c1x, c1y, c2x, c2y, x, y);
}
void CGContext::addRect(CGRect r) {
  // Turns negative sizes into positive ones with a moved origin, so each rectangle is traced in
  // the same direction; the winding rule depends on direction.
  r = CGRectStandardize(r);
  cairo_rectangle(impl_->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
}
void CGContext::addEllipseInRect(CGRect r) { addPath(*UIBezierPath::bezierPathWithOvalInRect(r)); }
void CGContext::addPath(const UIBezierPath& path) {
  cairo_t* cr = impl_->cr;
  bool skipFirstMove = false;
  for (const auto& e : path.elements()) {
    switch (e.type) {
      case UIBezierPath::ElementType::MoveTo:
        if (!skipFirstMove) cairo_move_to(cr, e.points[0].x, e.points[0].y);
        break;
      case UIBezierPath::ElementType::LineTo: cairo_line_to(cr, e.points[0].x, e.points[0].y); break;
      case UIBezierPath::ElementType::CurveTo:
        cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x, e.points[2].y);
        break;
      case UIBezierPath::ElementType::Close: cairo_close_path(cr); break;
    }
    skipFirstMove = false;
  }
}
void CGContext::closePath() { cairo_close_path(impl_->cr); }
bool CGContext::isPathEmpty() const {
  // The copy belongs to the caller and must be destroyed, even when it is empty.
  cairo_path_t* p = cairo_copy_path(impl_->cr);
  bool empty = p->num_data == 0;
  cairo_path_destroy(p);
  return empty;
}

void CGContext::fillPath() {
  // Declared first so that everything painted below lands in its group; its destructor composes
  // the result as the method returns. The fill also clears the current path, so filling and then
  // stroking the same shape needs drawPath or a path added again.
  ui_internal::ShadowedDrawing shadowed(*impl_);
  ++impl_->operations;
  impl_->setSource(impl_->state.fill);
  cairo_set_fill_rule(impl_->cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(impl_->cr);
}
void CGContext::eoFillPath() {
  ui_internal::ShadowedDrawing shadowed(*impl_);
  ++impl_->operations;
  impl_->setSource(impl_->state.fill);
  cairo_set_fill_rule(impl_->cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(impl_->cr);
  // Puts back the winding rule, so that even-odd does not leak into later operations.
  cairo_set_fill_rule(impl_->cr, CAIRO_FILL_RULE_WINDING);
}
void CGContext::strokePath() {
  ui_internal::ShadowedDrawing shadowed(*impl_);
  ++impl_->operations;
  impl_->setSource(impl_->state.stroke);
  cairo_stroke(impl_->cr);
}
void CGContext::drawPath(CGPathDrawingMode mode) {
  // This guard spans both fill and stroke. The one inside strokePath then stays idle, so the
  // stroke casts no separate shadow onto the fill.
  ui_internal::ShadowedDrawing shadowed(*impl_);
  cairo_t* cr = impl_->cr;
  bool fill = mode != kCGPathStroke, stroke = mode == kCGPathStroke || mode == kCGPathFillStroke ||
                                               mode == kCGPathEOFillStroke;
  if (fill) {
    impl_->setSource(impl_->state.fill);
    cairo_set_fill_rule(cr, mode == kCGPathEOFill || mode == kCGPathEOFillStroke ? CAIRO_FILL_RULE_EVEN_ODD
                                                                                 : CAIRO_FILL_RULE_WINDING);
    // Keeps the path when a stroke follows, as a plain fill would leave nothing to stroke.
    if (stroke) cairo_fill_preserve(cr); else cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  }
  if (stroke) strokePath();
}
void CGContext::fillRect(CGRect r) {
  // Any path under construction is discarded here, and the fill leaves the path empty afterwards.
  cairo_new_path(impl_->cr);
  addRect(r);
  fillPath();
}
void CGContext::strokeRect(CGRect r) {
  cairo_new_path(impl_->cr);
  addRect(r);
  strokePath();
}
// Erases to transparent within the current clip. The save and restore pair brings the caller's
// blend mode back, but the path is not part of cairo's saved state, so the caller's path is lost.
void CGContext::clearRect(CGRect r) {
  ++impl_->operations;
  cairo_save(impl_->cr);
  cairo_new_path(impl_->cr);
  addRect(r);
  cairo_set_operator(impl_->cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(impl_->cr);
  cairo_restore(impl_->cr);
}
void CGContext::fillEllipseInRect(CGRect r) {
  cairo_new_path(impl_->cr);
  addEllipseInRect(r);
  fillPath();
}
void CGContext::strokeEllipseInRect(CGRect r) {
  cairo_new_path(impl_->cr);
  addEllipseInRect(r);
  strokePath();
}
void CGContext::strokeLineSegments(const std::vector<CGPoint>& pts) {
  cairo_new_path(impl_->cr);
  // Points are taken in pairs, each a separate segment. A last point without a partner is ignored:
  // five points give two lines.
  for (size_t i = 0; i + 1 < pts.size(); i += 2) {
    cairo_move_to(impl_->cr, pts[i].x, pts[i].y);
    cairo_line_to(impl_->cr, pts[i + 1].x, pts[i + 1].y);
  }
  strokePath();
}

// Intersects the clip with the path and clears the path. A clip can only shrink this way;
// restoring an earlier saved state is what widens it again.
void CGContext::clip() {
  cairo_set_fill_rule(impl_->cr, CAIRO_FILL_RULE_WINDING);
  cairo_clip(impl_->cr);
}
void CGContext::eoClip() {
  cairo_set_fill_rule(impl_->cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(impl_->cr);
  cairo_set_fill_rule(impl_->cr, CAIRO_FILL_RULE_WINDING);
}
void CGContext::clipToRect(CGRect r) {
  cairo_new_path(impl_->cr);
  addRect(r);
  clip();
}
CGRect CGContext::clipBoundingBox() const {
  double x0, y0, x1, y1;
  // The extents come in current user coordinates, so the same clip reads differently after a
  // transform.
  cairo_clip_extents(impl_->cr, &x0, &y0, &x1, &y1);
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

namespace {
// Adds one stop per colour, with the context's alpha multiplied in. A colour without a location is
// placed by its index: three colours and no locations give 0, 0.5 and 1. A single colour goes to
// 0, which avoids dividing by n - 1 = 0.
void addStops(cairo_pattern_t* p, const CGGradient& g, CGFloat alpha) {
  size_t n = g.colors.size();
  for (size_t i = 0; i < n; ++i) {
    CGFloat loc = i < g.locations.size() ? g.locations[i] : (n > 1 ? CGFloat(i) / (n - 1) : 0);
    const UIColor& c = g.colors[i];
    cairo_pattern_add_color_stop_rgba(p, loc, c.red(), c.green(), c.blue(), c.alpha() * alpha);
  }
}
}  // namespace

void CGContext::drawLinearGradient(const CGGradient& g, CGPoint s, CGPoint e, int options) {
  ui_internal::ShadowedDrawing shadowed(*impl_);
  ++impl_->operations;
  cairo_pattern_t* p = cairo_pattern_create_linear(s.x, s.y, e.x, e.y);
  addStops(p, g, impl_->state.alpha);
  // Keeps the band's clip and the gradient source from outliving this call.
  cairo_save(impl_->cr);
  if ((options & (kCGGradientDrawsBeforeStartLocation | kCGGradientDrawsAfterEndLocation)) == 0) {
    // Only the band between the two points: clip to it.
    CGFloat dx = e.x - s.x, dy = e.y - s.y, len = std::hypot(dx, dy);
    // Coinciding points give no direction to build a band from, and the division below would fail.
    if (len > 0) {
      // A vector across the gradient, 100000 units long, so the band outruns ordinary drawings on
      // both sides. From (0, 0) to (100, 0) it is (0, 100000), and the clip covers x from 0 to
      // 100.
      CGFloat nx = -dy / len * 1e5, ny = dx / len * 1e5;
      cairo_new_path(impl_->cr);
      cairo_move_to(impl_->cr, s.x + nx, s.y + ny);
      cairo_line_to(impl_->cr, e.x + nx, e.y + ny);
      cairo_line_to(impl_->cr, e.x - nx, e.y - ny);
      cairo_line_to(impl_->cr, s.x - nx, s.y - ny);
      cairo_close_path(impl_->cr);
      cairo_clip(impl_->cr);
    }
  }
  // Beyond its ends the gradient continues in the end colours, wherever the clip lets it show.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  cairo_set_source(impl_->cr, p);
  cairo_paint(impl_->cr);
  cairo_restore(impl_->cr);
  cairo_pattern_destroy(p);
}

void CGContext::drawRadialGradient(const CGGradient& g, CGPoint c0, CGFloat r0, CGPoint c1, CGFloat r1, int options) {
  ui_internal::ShadowedDrawing shadowed(*impl_);
  ++impl_->operations;
  cairo_pattern_t* p = cairo_pattern_create_radial(c0.x, c0.y, r0, c1.x, c1.y, r1);
  addStops(p, g, impl_->state.alpha);
  // Without the after-end option, nothing is painted outside the area the two circles span.
  cairo_pattern_set_extend(p, (options & kCGGradientDrawsAfterEndLocation) ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
  cairo_save(impl_->cr);
  cairo_set_source(impl_->cr, p);
  cairo_paint(impl_->cr);
  cairo_restore(impl_->cr);
  cairo_pattern_destroy(p);
}

void CGContext::drawImage(CGRect rect, const UIImage& image) {
  // The image is first remade with its own scale and orientation, and that new image draws itself
  // into this context at full opacity.
  UIImagePtr plain = UIImage::imageWithImage(image, image.scale(), image.imageOrientation());
  plain->drawInContext(*this, rect, kCGBlendModeNormal, 1);
}
