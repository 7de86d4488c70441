#pragma once

#include <optional>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"

// The process-wide values of navigation bars (UINavigationBar::appearance()): title
// text attributes (NSFontAttributeName, NSForegroundColorAttributeName), bar tint and
// background picture. A bar without a value of its own uses the one here; widgets
// that draw bars of their own read it as their fallback. Main thread only.
class UINavigationBarAppearance {
 public:
  const NSAttributes& titleTextAttributes() const { return titleTextAttributes_; }
  void setTitleTextAttributes(NSAttributes attributes) { titleTextAttributes_ = std::move(attributes); }
  // The title font and colour of the attributes (none when not given).
  UIFontPtr titleFont() const { return NSAttributesFont(titleTextAttributes_); }
  std::optional<UIColor> titleColor() const {
    return NSAttributesColor(titleTextAttributes_, NSForegroundColorAttributeName);
  }

  const std::optional<UIColor>& barTintColor() const { return barTintColor_; }
  void setBarTintColor(std::optional<UIColor> color) { barTintColor_ = std::move(color); }
  const UIImagePtr& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(UIImagePtr image) { backgroundImage_ = std::move(image); }

  // Tests: no values.
  void reset() { *this = UINavigationBarAppearance(); }

 private:
  NSAttributes titleTextAttributes_;
  std::optional<UIColor> barTintColor_;
  UIImagePtr backgroundImage_;
};
