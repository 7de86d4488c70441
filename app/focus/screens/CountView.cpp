/*
 * Shows an icon button beside a count label and turns a tap on the button or the view into one
 * callback. The public fields reach the two child views only through configFinshed, which reads
 * the height from the frame, so the frame has to be set first. The static width functions share
 * its number format and gap, so an owner can work out the width before a control exists.
 */
#include "app/focus/screens/CountView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Format.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

constexpr double kCountViewGap = 3;
constexpr double kCountViewMeasureHeight = 15;

}  // namespace

std::shared_ptr<CountView> CountView::countView() {
  auto view = std::make_shared<CountView>();
  std::weak_ptr<CountView> weak = view;
  // Held weakly because the view owns the button and the recognizer, which own this handler; a
  // strong pointer would keep the view alive for ever.
  const auto tapped = [weak] {
    if (auto strong = weak.lock()) strong->countButtonAction();
  };
  view->countButton_->addTarget([tapped](UIControl&, UIEvent*) { tapped(); }, UIControlEventTouchUpInside);
  view->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([tapped](UIGestureRecognizer&) { tapped(); }));
  return view;
}

CountView::CountView()
    : UIView(CGRectZero),
      countButton_(UIButton::buttonWithType(UIButtonTypeCustom)),
      countLabel_(std::make_shared<UILabel>(CGRectZero)) {
  addSubview(countButton_);
  addSubview(countLabel_);
}

std::string CountView::FormattingNumber(int64_t count) {
  // 10000 itself is still shown in full, as are negative counts; 12345 becomes 1.2345 and so
  // "1.23万".
  if (count <= 10000) return stringWithFormat("%ld", static_cast<long>(count));
  return stringWithFormat("%.2f万", static_cast<double>(count) / 10000.0);
}

double CountView::getStringWidth(const std::string& text, double fontSize, bool /*fontBold*/, double viewHeight) {
  return TextMetrics::width(text, getDefaultFontWithSize(fontSize), viewHeight);
}

double CountView::widthForCountViewWithImageWidth(double imageWidth, int64_t count, double countFontSize) {
  return imageWidth + kCountViewGap + getStringWidth(FormattingNumber(count), countFontSize, false,
                                                    kCountViewMeasureHeight);
}

void CountView::configFinshed() {
  const double height = frame().size.height;
  // The picture of the current state decides the layout; without one the icon takes no width and
  // the count starts at 3. In a frame 20 high, a 14 by 12 icon sits at y (20 - 12) / 2 = 4 and the
  // count at x 14 + 3 = 17.
  const auto& shown = selected ? selectedImage : image;
  const CGSize icon = shown ? shown->size() : CGSizeZero;
  countButton_->setFrame(CGRectMake(0, (height - icon.height) / 2, icon.width, icon.height));
  const std::string text = FormattingNumber(count);
  countLabel_->setFrame(
      CGRectMake(icon.width + kCountViewGap, 0, getStringWidth(text, countFontSize, false, height), height));
  countButton_->setSelected(selected);
  countButton_->setImage(image, UIControlStateNormal);
  countButton_->setImage(selectedImage, UIControlStateSelected);
  countLabel_->setFont(UIFont::systemFontOfSize(countFontSize));
  countLabel_->setText(text);
  countLabel_->setTextColor(selected ? selectedCountColor : countColor);
}

void CountView::countButtonAction() {
  if (imageDidSelected) imageDidSelected();
}
