/*
 * Draws a path with a fill and a stroke whose colours and width can be animated. A new path asks
 * for a redraw directly, while colours and line width change through changeValue under a key. The
 * same keys are served by ownValueForKey and setOwnValueForKey. At draw time the values come from
 * presentationValueForKeyPath, so a running animation shows without altering the stored ones.
 */
#include "platform/ui/CAShapeLayer.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/ui/CGContext.h"

void CAShapeLayer::setPath(std::shared_ptr<UIBezierPath> path) {
  path_ = std::move(path);
  setNeedsDisplay();
}

void CAShapeLayer::setFillColor(std::optional<UIColor> color) {
  changeValue("fillColor", [&] { fillColor_ = std::move(color); });
}

void CAShapeLayer::setStrokeColor(std::optional<UIColor> color) {
  changeValue("strokeColor", [&] { strokeColor_ = std::move(color); });
}

void CAShapeLayer::setLineWidth(CGFloat width) {
  changeValue("lineWidth", [&] { lineWidth_ = std::max(0.0, width); });
}

std::optional<CAValue> CAShapeLayer::ownValueForKey(const std::string& key) const {
  // A missing colour is reported as clear, so the key still yields a colour value.
  if (key == "fillColor") return fillColor_.value_or(UIColor::clearColor());
  if (key == "strokeColor") return strokeColor_.value_or(UIColor::clearColor());
  if (key == "lineWidth") return lineWidth_;
  return std::nullopt;
}

bool CAShapeLayer::setOwnValueForKey(const std::string& key, const CAValue& value) {
  if (const auto* color = std::get_if<UIColor>(&value)) {
    if (key == "fillColor") fillColor_ = *color;
    else if (key == "strokeColor") strokeColor_ = *color;
    else return false;
    return true;
  }
  const auto* number = std::get_if<double>(&value);
  if (!number || key != "lineWidth") return false;
  lineWidth_ = std::max(0.0, *number);
  return true;
}

void CAShapeLayer::drawInContext(CGContext& context) {
  if (!path_ || path_->isEmpty()) return;
  // One clock reading serves all three values, so they belong to the same instant of an animation.
  const double now = Clock::nowSeconds();
  auto color = [&](const char* key) -> std::optional<UIColor> {
    auto v = presentationValueForKeyPath(key, now);
    const UIColor* c = v ? std::get_if<UIColor>(&*v) : nullptr;
    // A fully transparent colour counts as none, which skips its pass below.
    if (!c || c->alpha() <= 0) return std::nullopt;
    return *c;
  };
  const auto fill = color("fillColor"), stroke = color("strokeColor");
  auto width = presentationValueForKeyPath("lineWidth", now);
  // Without a presented number the stored width is used.
  const CGFloat lineWidth = width && std::holds_alternative<double>(*width) ? std::get<double>(*width) : lineWidth_;
  context.saveGState();
  if (fill) {
    context.beginPath();
    context.addPath(*path_);
    context.setFillColor(*fill);
    if (fillRule_ == kCAFillRuleEvenOdd) context.eoFillPath();
    else context.fillPath();
  }
  if (stroke && lineWidth > 0) {
    // Filling consumed the context's path, so the stroke has to add it again.
    context.beginPath();
    context.addPath(*path_);
    context.setStrokeColor(*stroke);
    context.setLineWidth(lineWidth);
    context.setLineCap(lineCap_);
    context.setLineJoin(lineJoin_);
    context.setLineDash(0, lineDashPattern_);
    context.strokePath();
  }
  context.restoreGState();
}
