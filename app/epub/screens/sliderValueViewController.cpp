/*
 * Stacks a chapter line and a page line in a clear view for a popover, and each setter loads that
 * view first, so text and colour can be set before it is shown.
 */
#include "app/epub/screens/sliderValueViewController.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UILabel.h"

void sliderValueViewController::loadView() {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, kWidth, kHeight));
  root->setBackgroundColor(std::nullopt);
  _cateLabel = std::make_shared<UILabel>(CGRectMake(25, 0, 200, 40));
  _cateLabel->setFont(getDefaultFontWithSize(16));
  // Zero lifts the line limit, so a long chapter title wraps within its 200 × 40 points.
  _cateLabel->setNumberOfLines(0);
  _cateLabel->setLineBreakMode(NSLineBreakByWordWrapping);
  _label = std::make_shared<UILabel>(CGRectMake(45, 40, 160, 20));
  _label->setFont(getDefaultFontWithSize(14));
  for (const auto& label : {_cateLabel, _label}) {
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setBackgroundColor(std::nullopt);
    label->setTextColor(_textColor);
    root->addSubview(label);
  }
  setView(root);
}

void sliderValueViewController::setShowText(const std::string& text) {
  loadViewIfNeeded();
  _label->setText(text);
}

void sliderValueViewController::setTitleText(const std::string& text) {
  loadViewIfNeeded();
  _cateLabel->setText(text);
}

void sliderValueViewController::setTextColor(const UIColor& color) {
  loadViewIfNeeded();
  // The colour is kept as well, because loadView takes it from here whenever it builds the labels.
  _textColor = color;
  _label->setTextColor(color);
  _cateLabel->setTextColor(color);
}
