#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIControl.h"

class UIImageView;
class UILabel;

// The home tab's title: one line of white text with a down arrow 7 points after it.
// The title is at most 208 points wide (148 on phones narrower than 375 points) and
// cut at its end beyond that; the text stays centred in the superview and the arrow
// hangs to its right. While the control is selected (the unit-code list is open)
// the arrow points up.
class HomepageTopButton : public UIControl {
 public:
  static constexpr double kFontSize = 16;
  static constexpr double kArrowGap = 7;
  static constexpr double kArrowWidth = 12;
  static constexpr double kArrowHeight = 7;
  static constexpr double kHeight = 25;
  static constexpr const char* kArrowImageName = "indicator_arrow_down.png";

  explicit HomepageTopButton(CGRect frame);

  void setTitle(const std::string& title);
  const std::string& title() const { return title_; }
  void setSelected(bool selected) override;

  UILabel& titleLabel() const { return *titleLabel_; }
  UIImageView& arrowView() const { return *arrowView_; }

 private:
  std::string title_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIImageView> arrowView_;
};
