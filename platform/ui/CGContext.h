#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIColor.h"

class UIImage;

enum CGBlendMode {
  kCGBlendModeNormal, kCGBlendModeMultiply, kCGBlendModeScreen, kCGBlendModeOverlay, kCGBlendModeDarken,
  kCGBlendModeLighten, kCGBlendModeColorDodge, kCGBlendModeColorBurn, kCGBlendModeSoftLight,
  kCGBlendModeHardLight, kCGBlendModeDifference, kCGBlendModeExclusion, kCGBlendModeHue,
  kCGBlendModeSaturation, kCGBlendModeColor, kCGBlendModeLuminosity, kCGBlendModeClear, kCGBlendModeCopy,
  kCGBlendModeSourceIn, kCGBlendModeSourceOut, kCGBlendModeSourceAtop, kCGBlendModeDestinationOver,
  kCGBlendModeDestinationIn, kCGBlendModeDestinationOut, kCGBlendModeDestinationAtop, kCGBlendModeXOR,
  kCGBlendModePlusLighter,
};

// How drawn images are resampled: the default, Medium and High smooth over every
// source pixel a target pixel covers; Low blends the four nearest (fast, enough
// for a factor up to 2); None takes the nearest.
enum CGInterpolationQuality {
  kCGInterpolationDefault = 0, kCGInterpolationNone = 1, kCGInterpolationLow = 2, kCGInterpolationHigh = 3,
  kCGInterpolationMedium = 4,
};

enum CGPathDrawingMode { kCGPathFill, kCGPathEOFill, kCGPathStroke, kCGPathFillStroke, kCGPathEOFillStroke };

enum CGGradientDrawingOptions {
  kCGGradientDrawsBeforeStartLocation = 1,
  kCGGradientDrawsAfterEndLocation = 2,
};

// Colours at locations 0 to 1 (evenly spread when no locations are given).
struct CGGradient {
  std::vector<UIColor> colors;
  std::vector<CGFloat> locations;
};

// A drawing surface: the view being drawn, a bitmap image context or the renderer's
// canvas. Coordinates are top-down in points; the context maps them to pixels at its
// scale. Images are drawn upright. Made by the layer (image contexts, rendering).
class CGContext {
 public:
  struct Impl;
  explicit CGContext(std::unique_ptr<Impl> impl);
  ~CGContext();
  CGContext(const CGContext&) = delete;
  CGContext& operator=(const CGContext&) = delete;

  void saveGState();
  void restoreGState();

  void translateCTM(CGFloat tx, CGFloat ty);
  void scaleCTM(CGFloat sx, CGFloat sy);
  void rotateCTM(CGFloat angle);
  void concatCTM(const CGAffineTransform& t);
  // The user-space transform (the pixel scale excluded).
  CGAffineTransform getCTM() const;
  CGFloat scale() const;

  void setFillColor(const UIColor& color);
  void setStrokeColor(const UIColor& color);
  void setAlpha(CGFloat alpha);
  void setLineWidth(CGFloat width);
  void setLineCap(CGLineCap cap);
  void setLineJoin(CGLineJoin join);
  void setMiterLimit(CGFloat limit);
  void setLineDash(CGFloat phase, const std::vector<CGFloat>& lengths);
  void setBlendMode(CGBlendMode mode);
  void setShouldAntialias(bool antialias);
  // Kept with the graphics state (saveGState, restoreGState).
  void setInterpolationQuality(CGInterpolationQuality quality);
  CGInterpolationQuality interpolationQuality() const;
  UIColor fillColor() const;
  CGFloat alpha() const;
  // What is drawn after this (fills, strokes, gradients, images, text) casts a shadow:
  // its alpha blurred by `blur` points (about a Gaussian of blur / 2), in `color`, moved
  // by `offset` points (right and down; the current transform neither turns nor scales
  // it). No colour, or a clear one, turns shadows off. Kept with the graphics state.
  void setShadow(CGSize offset, CGFloat blur, std::optional<UIColor> color);
  // In black at a third of full alpha.
  void setShadow(CGSize offset, CGFloat blur);

  void beginPath();
  void moveToPoint(CGFloat x, CGFloat y);
  void addLineToPoint(CGFloat x, CGFloat y);
  void addArc(CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
  void addQuadCurveToPoint(CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y);
  void addCurveToPoint(CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y);
  void addRect(CGRect rect);
  void addEllipseInRect(CGRect rect);
  void addPath(const UIBezierPath& path);
  void closePath();
  bool isPathEmpty() const;

  void fillPath();
  void eoFillPath();
  void strokePath();
  void drawPath(CGPathDrawingMode mode);
  void fillRect(CGRect rect);
  void strokeRect(CGRect rect);
  void clearRect(CGRect rect);
  void fillEllipseInRect(CGRect rect);
  void strokeEllipseInRect(CGRect rect);
  // Pairs of points: a segment from each even one to the next.
  void strokeLineSegments(const std::vector<CGPoint>& points);

  void clip();
  void eoClip();
  void clipToRect(CGRect rect);
  CGRect clipBoundingBox() const;

  void drawLinearGradient(const CGGradient& gradient, CGPoint start, CGPoint end, int options = 0);
  void drawRadialGradient(const CGGradient& gradient, CGPoint startCenter, CGFloat startRadius, CGPoint endCenter,
                          CGFloat endRadius, int options = 0);
  // Draws the whole image (cap insets ignored) into a rectangle, upright.
  void drawImage(CGRect rect, const UIImage& image);

  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};
