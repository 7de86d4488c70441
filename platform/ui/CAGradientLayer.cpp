/*
 * Draws a linear gradient across the layer's bounds, using the values shown at the current moment,
 * so running animations are included. The start and end points are exposed by key through
 * ownValueForKey() and setOwnValueForKey(), and drawing asks for them under the same names.
 * Colours and locations have no key here and are read directly.
 */
#include "platform/ui/CAGradientLayer.h"

#include "platform/core/Clock.h"
#include "platform/ui/CGContext.h"

void CAGradientLayer::setColors(std::vector<UIColor> colors) {
  colors_ = std::move(colors);
  setNeedsDisplay();
}

void CAGradientLayer::setLocations(std::vector<double> locations) {
  locations_ = std::move(locations);
  setNeedsDisplay();
}

void CAGradientLayer::setStartPoint(CGPoint point) {
  changeValue("startPoint", [&] { startPoint_ = point; });
}

void CAGradientLayer::setEndPoint(CGPoint point) {
  changeValue("endPoint", [&] { endPoint_ = point; });
}

std::optional<CAValue> CAGradientLayer::ownValueForKey(const std::string& key) const {
  if (key == "startPoint") return startPoint_;
  if (key == "endPoint") return endPoint_;
  return std::nullopt;
}

// Returns false, changing nothing, for a value that is not a point or a key that is not one of the
// two.
bool CAGradientLayer::setOwnValueForKey(const std::string& key, const CAValue& value) {
  const auto* point = std::get_if<CGPoint>(&value);
  if (!point) return false;
  if (key == "startPoint") startPoint_ = *point;
  else if (key == "endPoint") endPoint_ = *point;
  else return false;
  return true;
}

void CAGradientLayer::drawInContext(CGContext& context) {
  if (colors_.empty()) return;
  const double now = Clock::nowSeconds();
  const CGRect b = presentationAt(now).bounds;
  if (CGRectIsEmpty(b)) return;
  auto pointValue = [&](const char* key, CGPoint fallback) {
    auto v = presentationValueForKeyPath(key, now);
    const CGPoint* p = v ? std::get_if<CGPoint>(&*v) : nullptr;
    return p ? *p : fallback;
  };
  const CGPoint s = pointValue("startPoint", startPoint_), e = pointValue("endPoint", endPoint_);
  CGGradient gradient;
  gradient.colors = colors_;
  // Locations are passed on only when there is one per colour; otherwise the gradient's list is
  // left unfilled.
  if (locations_.size() == colors_.size()) gradient.locations.assign(locations_.begin(), locations_.end());
  // Maps unit coordinates to the bounds: (0.5, 1) in a 200 x 100 box at the origin is (100, 100).
  auto at = [&](CGPoint unit) {
    return CGPoint{b.origin.x + unit.x * b.size.width, b.origin.y + unit.y * b.size.height};
  };
  context.saveGState();
  context.clipToRect(b);
  // One colour, or two equal points, gives no direction to blend along, so the first colour fills
  // the box.
  if (colors_.size() == 1 || s == e) {
    context.setFillColor(colors_.front());
    context.fillRect(b);
  } else {
    context.drawLinearGradient(gradient, at(s), at(e),
                               kCGGradientDrawsBeforeStartLocation | kCGGradientDrawsAfterEndLocation);
  }
  context.restoreGState();
}
