#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIColor.h"
#include "platform/ui/UIViewController.h"

class UILabel;

// The content of the page slider's popover: the chapter line over the page line,
// 250 × 60 points.
class sliderValueViewController : public UIViewController {
 public:
  static constexpr CGFloat kWidth = 250;
  static constexpr CGFloat kHeight = 60;

  void loadView() override;

  void setShowText(const std::string& text);
  void setTitleText(const std::string& text);
  void setTextColor(const UIColor& color);
  const UILabel& pageLabel() { loadViewIfNeeded(); return *_label; }
  const UILabel& chapterLabel() { loadViewIfNeeded(); return *_cateLabel; }

 private:
  std::shared_ptr<UILabel> _label;
  std::shared_ptr<UILabel> _cateLabel;
  UIColor _textColor = UIColor::blackColor();
};
