#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIControl.h"

class UIImageView;
class UILabel;

// The home tab's title: one line of white text with a down arrow after it. The
// control fits itself to its title and stays centred in its superview; while it is
// selected (the invitation-code history is open) the arrow points up.
class HomepageTopButton : public UIControl {
 public:
  static constexpr double kFontSize = 16;
  static constexpr double kArrowGap = 4;
  static constexpr const char* kArrowImageName = "indicator_arrow_down.png";

  explicit HomepageTopButton(CGRect frame);

  void setTitle(const std::string& title);
  const std::string& title() const { return title_; }
  void setSelected(bool selected) override;

  UILabel& titleLabel() const { return *titleLabel_; }
  UIImageView& arrowView() const { return *arrowView_; }

 private:
  void fitToTitle();

  std::string title_;
  CGFloat maxWidth_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIImageView> arrowView_;
};
