#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/CGGeometry.h"

class UIImage;

// A colour in device RGB with alpha, components 0 to 1, or a pattern image that tiles
// what it fills. A value type: copy it freely; "no colour" is std::optional<UIColor>.
class UIColor {
 public:
  UIColor() = default;  // opaque black
  static UIColor colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1);
  static UIColor colorWithWhite(CGFloat white, CGFloat alpha = 1);
  // 0-255 components, the form most screens use.
  static UIColor colorWithRGB255(int red, int green, int blue, CGFloat alpha = 1);
  static UIColor colorWithPatternImage(std::shared_ptr<UIImage> image);

  static UIColor clearColor();
  static UIColor blackColor();
  static UIColor whiteColor();
  static UIColor grayColor();       // white 0.5
  static UIColor lightGrayColor();  // white 2/3
  static UIColor darkGrayColor();   // white 1/3
  static UIColor redColor();
  static UIColor greenColor();
  static UIColor blueColor();
  static UIColor yellowColor();
  static UIColor orangeColor();
  static UIColor purpleColor();
  static UIColor brownColor();
  static UIColor cyanColor();
  static UIColor magentaColor();
  // The platform's tint blue (0, 122, 255) and grouped-table background.
  static UIColor systemBlueColor();
  static UIColor groupTableViewBackgroundColor();
  // Named colours of the platform that this layer gives values of its own.
  static UIColor darkTextColor();              // black
  static UIColor tableCellBlueTextColor();     // (56, 84, 135)
  static UIColor tableSeparatorDarkColor();    // (128, 133, 140)
  static UIColor tableSelectionColor();        // (27, 110, 222)
  static UIColor pinStripeColor();             // a slate blue-grey (94, 112, 138)
  static UIColor textFieldAtomPurpleColor();   // (104, 66, 170)
  // The class-level colour of that name ("blackColor", "tableSelectionColor", ...),
  // nothing for a name the layer does not know.
  static std::optional<UIColor> colorNamed(const std::string& name);

  UIColor colorWithAlphaComponent(CGFloat alpha) const;
  CGFloat red() const { return r_; }
  CGFloat green() const { return g_; }
  CGFloat blue() const { return b_; }
  CGFloat alpha() const { return a_; }
  bool getRed(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const;
  bool getWhite(CGFloat* white, CGFloat* alpha) const;
  const std::shared_ptr<UIImage>& patternImage() const { return pattern_; }
  bool isClear() const { return !pattern_ && a_ == 0; }

  // "UIDeviceRGBColorSpace 1 0 0 1"
  std::string description() const;

  bool operator==(const UIColor& other) const;

 private:
  UIColor(CGFloat r, CGFloat g, CGFloat b, CGFloat a);

  CGFloat r_ = 0, g_ = 0, b_ = 0, a_ = 1;
  std::shared_ptr<UIImage> pattern_;
};
