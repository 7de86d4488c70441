/*
 * Builds colours and answers questions about them. The factories end in the private constructor,
 * which clamps each component to 0 to 1, so a colour is in range whichever factory made it. The
 * named colours are plain calls of that constructor or of the 0-255 factory, and a table finds
 * them by string. A pattern colour starts as an ordinary one and then gets its image, and the
 * presence of that image decides which questions can be answered in numbers.
 */
#include "platform/ui/UIColor.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {
// Values outside the range stick to the nearer end: 1.5 becomes 1 and -0.2 becomes 0.
CGFloat clamp01(CGFloat v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

UIColor::UIColor(CGFloat r, CGFloat g, CGFloat b, CGFloat a)
    : r_(clamp01(r)), g_(clamp01(g)), b_(clamp01(b)), a_(clamp01(a)) {}

UIColor UIColor::colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  return UIColor(red, green, blue, alpha);
}
UIColor UIColor::colorWithWhite(CGFloat white, CGFloat alpha) { return UIColor(white, white, white, alpha); }
// Dividing by 255.0 keeps the fraction, where an int division would give 0 for everything from 0
// to 254: 122 becomes about 0.478. Alpha is on the 0 to 1 scale already and is not divided.
UIColor UIColor::colorWithRGB255(int red, int green, int blue, CGFloat alpha) {
  return UIColor(red / 255.0, green / 255.0, blue / 255.0, alpha);
}
// The image sits on an opaque black base, so red(), green() and blue() of a pattern colour read 0.
// A null image leaves plain black, because a pattern is recognised by its non-null pointer.
UIColor UIColor::colorWithPatternImage(std::shared_ptr<UIImage> image) {
  UIColor c(0, 0, 0, 1);
  c.pattern_ = std::move(image);
  return c;
}

UIColor UIColor::clearColor() { return UIColor(0, 0, 0, 0); }
UIColor UIColor::blackColor() { return UIColor(0, 0, 0, 1); }
UIColor UIColor::whiteColor() { return UIColor(1, 1, 1, 1); }
UIColor UIColor::grayColor() { return UIColor(0.5, 0.5, 0.5, 1); }
UIColor UIColor::lightGrayColor() { return UIColor(2.0 / 3, 2.0 / 3, 2.0 / 3, 1); }
UIColor UIColor::darkGrayColor() { return UIColor(1.0 / 3, 1.0 / 3, 1.0 / 3, 1); }
UIColor UIColor::redColor() { return UIColor(1, 0, 0, 1); }
UIColor UIColor::greenColor() { return UIColor(0, 1, 0, 1); }
UIColor UIColor::blueColor() { return UIColor(0, 0, 1, 1); }
UIColor UIColor::yellowColor() { return UIColor(1, 1, 0, 1); }
UIColor UIColor::orangeColor() { return UIColor(1, 0.5, 0, 1); }
UIColor UIColor::purpleColor() { return UIColor(0.5, 0, 0.5, 1); }
UIColor UIColor::brownColor() { return UIColor(0.6, 0.4, 0.2, 1); }
UIColor UIColor::cyanColor() { return UIColor(0, 1, 1, 1); }
UIColor UIColor::magentaColor() { return UIColor(1, 0, 1, 1); }
UIColor UIColor::systemBlueColor() { return colorWithRGB255(0, 122, 255); }
UIColor UIColor::groupTableViewBackgroundColor() { return colorWithRGB255(239, 239, 244); }

UIColor UIColor::darkTextColor() { return UIColor(0, 0, 0, 1); }
UIColor UIColor::tableCellBlueTextColor() { return colorWithRGB255(56, 84, 135); }
UIColor UIColor::tableSeparatorDarkColor() { return colorWithRGB255(128, 133, 140); }
UIColor UIColor::tableSelectionColor() { return colorWithRGB255(27, 110, 222); }
UIColor UIColor::pinStripeColor() { return colorWithRGB255(94, 112, 138); }
UIColor UIColor::textFieldAtomPurpleColor() { return colorWithRGB255(104, 66, 170); }

std::optional<UIColor> UIColor::colorNamed(const std::string& name) {
  // Holds function pointers, so a colour is made only when asked for. A new named colour has to be
  // entered here as well before it can be found. Names match exactly, case included.
  static const std::map<std::string, UIColor (*)()> kUIColorNamed = {
      {"clearColor", &UIColor::clearColor},
      {"blackColor", &UIColor::blackColor},
      {"whiteColor", &UIColor::whiteColor},
      {"grayColor", &UIColor::grayColor},
      {"lightGrayColor", &UIColor::lightGrayColor},
      {"darkGrayColor", &UIColor::darkGrayColor},
      {"redColor", &UIColor::redColor},
      {"greenColor", &UIColor::greenColor},
      {"blueColor", &UIColor::blueColor},
      {"yellowColor", &UIColor::yellowColor},
      {"orangeColor", &UIColor::orangeColor},
      {"purpleColor", &UIColor::purpleColor},
      {"brownColor", &UIColor::brownColor},
      {"cyanColor", &UIColor::cyanColor},
      {"magentaColor", &UIColor::magentaColor},
      {"systemBlueColor", &UIColor::systemBlueColor},
      {"groupTableViewBackgroundColor", &UIColor::groupTableViewBackgroundColor},
      {"darkTextColor", &UIColor::darkTextColor},
      {"tableCellBlueTextColor", &UIColor::tableCellBlueTextColor},
      {"tableSeparatorDarkColor", &UIColor::tableSeparatorDarkColor},
      {"tableSelectionColor", &UIColor::tableSelectionColor},
      {"pinStripeColor", &UIColor::pinStripeColor},
      {"textFieldAtomPurpleColor", &UIColor::textFieldAtomPurpleColor},
  };
  auto it = kUIColorNamed.find(name);
  if (it == kUIColorNamed.end()) return std::nullopt;
  return it->second();
}

// Replaces the alpha instead of multiplying it: 0.5 asked of a colour at 0.5 gives 0.5, not 0.25.
// A pattern stays with the copy.
UIColor UIColor::colorWithAlphaComponent(CGFloat alpha) const {
  UIColor c = *this;
  c.a_ = clamp01(alpha);
  return c;
}

bool UIColor::getRed(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const {
  // A pattern has no single set of components: the answer is false and the outputs stay untouched.
  if (pattern_) return false;
  if (red) *red = r_;
  if (green) *green = g_;
  if (blue) *blue = b_;
  if (alpha) *alpha = a_;
  return true;
}

bool UIColor::getWhite(CGFloat* white, CGFloat* alpha) const {
  if (pattern_) return false;
  // The weights add up to 1, so a grey keeps its value apart from rounding, while pure green gives
  // 0.587.
  if (white) *white = 0.299 * r_ + 0.587 * g_ + 0.114 * b_;
  if (alpha) *alpha = a_;
  return true;
}

std::string UIColor::description() const {
  if (pattern_) return "UIPatternColor";
  char buf[96];
  // %g drops trailing zeros and keeps six significant digits, so 2/3 reads 0.666667.
  std::snprintf(buf, sizeof buf, "UIDeviceRGBColorSpace %g %g %g %g", r_, g_, b_, a_);
  return buf;
}

bool UIColor::operator==(const UIColor& o) const {
  // Two patterns are equal only when they share one image object. Components are compared exactly,
  // without a tolerance.
  return r_ == o.r_ && g_ == o.g_ && b_ == o.b_ && a_ == o.a_ && pattern_ == o.pattern_;
}
