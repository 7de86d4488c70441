#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UILabel;

// A short text in white on a red rounded shape, as the tab bar draws its badges:
// 18 points high, as wide as the text needs plus 10 points (at least a circle),
// with a thin white ring so it stands out on pictures. The view sizes itself to
// its text, keeping its top-right corner where it was. Main thread.
class BadgeView : public UIView {
 public:
  static constexpr CGFloat kHeight = 18;
  static constexpr CGFloat kTextPadding = 10;
  static constexpr CGFloat kFontSize = 13;

  static std::shared_ptr<BadgeView> create(const std::string& text);
  BadgeView();

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  // The size the text needs.
  CGSize sizeThatFits(CGSize size) const override;
  void layoutSubviews() override;

 private:
  std::string text_;
  std::shared_ptr<UILabel> label_;
};
