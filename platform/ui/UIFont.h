#pragma once

#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

// A face at a point size with its metrics. Faces are resolved through the bundle's
// font configuration (fonts/fonts.conf), which maps every face name the screens use
// to a pinned installed font. Fonts are immutable and shared.
class UIFont {
 public:
  // nullptr when no pinned font has that face.
  static std::shared_ptr<UIFont> fontWithName(const std::string& name, CGFloat pointSize);
  static std::shared_ptr<UIFont> systemFontOfSize(CGFloat pointSize);
  static std::shared_ptr<UIFont> boldSystemFontOfSize(CGFloat pointSize);
  static std::shared_ptr<UIFont> italicSystemFontOfSize(CGFloat pointSize);
  static CGFloat systemFontSize() { return 14; }
  static CGFloat labelFontSize() { return 17; }
  static CGFloat buttonFontSize() { return 18; }

  // The face names of the system font.
  static constexpr const char* kSystemFontName = ".SystemFont";
  static constexpr const char* kBoldSystemFontName = ".SystemFont-Bold";

  std::shared_ptr<UIFont> fontWithSize(CGFloat pointSize) const;

  const std::string& fontName() const { return name_; }
  // The installed family behind the face ("Noto Sans CJK SC").
  const std::string& familyName() const { return family_; }
  CGFloat pointSize() const { return size_; }
  bool isBold() const { return bold_; }
  bool isItalic() const { return italic_; }
  CGFloat ascender() const { return ascender_; }
  CGFloat descender() const { return descender_; }  // negative: below the baseline
  CGFloat leading() const { return leading_; }
  CGFloat lineHeight() const { return ascender_ - descender_ + leading_; }
  CGFloat capHeight() const { return capHeight_; }
  CGFloat xHeight() const { return xHeight_; }

  bool isEqual(const UIFont& other) const { return name_ == other.name_ && size_ == other.size_; }
  // "<UIFont: name; size 14>" (for logs and tests).
  std::string description() const;

  struct Private;
  UIFont(const Private&, std::string name, std::string family, CGFloat size, bool bold, bool italic);

 private:
  std::string name_;
  std::string family_;
  CGFloat size_ = 0;
  bool bold_ = false;
  bool italic_ = false;
  CGFloat ascender_ = 0, descender_ = 0, leading_ = 0, capHeight_ = 0, xHeight_ = 0;
};

using UIFontPtr = std::shared_ptr<UIFont>;
