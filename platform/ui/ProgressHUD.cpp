#include "platform/ui/ProgressHUD.h"

#include <algorithm>

#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr CGFloat kIndicatorSide = 37;
constexpr CGFloat kLabelGap = 8;
constexpr CGFloat kBoxOpacity = 0.85;
}  // namespace

ProgressHUD::ProgressHUD(const UIView& view) : UIView(view.bounds()) {
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  setBackgroundColor(UIColor::clearColor());
  setAlpha(0);
  box_ = std::make_shared<UIView>(CGRectZero);
  box_->setBackgroundColor(UIColor::colorWithWhite(0, kBoxOpacity));
  box_->layer().setCornerRadius(kCornerRadius);
  addSubview(box_);
  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhiteLarge);
  box_->addSubview(indicator_);
  label_ = std::make_shared<UILabel>(CGRectZero);
  label_->setBackgroundColor(UIColor::clearColor());
  label_->setTextColor(UIColor::whiteColor());
  label_->setFont(UIFont::boldSystemFontOfSize(kLabelFontSize));
  label_->setTextAlignment(NSTextAlignmentCenter);
  label_->setNumberOfLines(0);
  box_->addSubview(label_);
}

ProgressHUD::~ProgressHUD() { delayedHide_.cancel(); }

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(UIView& view, bool animated) {
  auto hud = std::make_shared<ProgressHUD>(view);
  view.addSubview(hud);
  hud->show(animated);
  return hud;
}

void ProgressHUD::setMode(ProgressHUDMode mode) {
  mode_ = mode;
  if (mode_ != ProgressHUDMode::Indeterminate) indicator_->stopAnimating();
  else if (showing_) indicator_->startAnimating();
  setNeedsLayout();
}

void ProgressHUD::setLabelText(const std::string& text) {
  labelText_ = text;
  label_->setText(text);
  setNeedsLayout();
}

void ProgressHUD::setLabelFont(UIFontPtr font) {
  label_->setFont(std::move(font));
  setNeedsLayout();
}

void ProgressHUD::setMargin(CGFloat margin) {
  margin_ = margin;
  setNeedsLayout();
}

void ProgressHUD::setYOffset(CGFloat offset) {
  yOffset_ = offset;
  setNeedsLayout();
}

void ProgressHUD::show(bool animated) {
  delayedHide_.cancel();
  ++generation_;
  showing_ = true;
  if (mode_ == ProgressHUDMode::Indeterminate) indicator_->startAnimating();
  layoutIfNeeded();
  if (animated) UIView::animateWithDuration(kAnimationDuration, [this] { setAlpha(1); });
  else setAlpha(1);
}

void ProgressHUD::hide(bool animated) {
  delayedHide_.cancel();
  if (!showing_) return;
  showing_ = false;
  if (!animated) {
    setAlpha(0);
    didHide();
    return;
  }
  // The animation lives in this overlay's layer, so its completion holds the overlay weakly.
  std::weak_ptr<UIView> weak = sharedView();
  const unsigned generation = generation_;
  UIView::animateWithDuration(kAnimationDuration, [this] { setAlpha(0); }, [weak, generation](bool) {
    auto self = std::static_pointer_cast<ProgressHUD>(weak.lock());
    if (self && self->generation_ == generation) self->didHide();
  });
}

void ProgressHUD::hide(bool animated, double delay) {
  delayedHide_.cancel();
  std::weak_ptr<UIView> weak = sharedView();
  delayedHide_ = RunLoop::main().performAfter(delay, [weak, animated] {
    if (auto self = std::static_pointer_cast<ProgressHUD>(weak.lock())) self->hide(animated);
  });
}

void ProgressHUD::didHide() {
  indicator_->stopAnimating();
  if (removeOnHide_) removeFromSuperview();
}

void ProgressHUD::layoutSubviews() {
  const CGRect area = bounds();
  const bool spinner = mode_ == ProgressHUDMode::Indeterminate;
  const CGFloat maxLabelWidth = std::max<CGFloat>(0, area.size.width - 4 * margin_);
  const CGSize text = labelText_.empty() ? CGSizeZero
                                         : sizeWithFont(labelText_, label_->font(), CGSizeMake(maxLabelWidth, MAXFLOAT));
  const CGFloat spinnerSide = spinner ? kIndicatorSide : 0;
  const CGFloat gap = spinner && !labelText_.empty() ? kLabelGap : 0;
  const CGFloat contentWidth = std::max(spinnerSide, text.width);
  const CGFloat contentHeight = spinnerSide + gap + text.height;
  const CGSize boxSize = CGSizeMake(contentWidth + 2 * margin_, contentHeight + 2 * margin_);
  box_->setFrame(CGRectMake(std::round((area.size.width - boxSize.width) / 2),
                            std::round((area.size.height - boxSize.height) / 2 + yOffset_), boxSize.width,
                            boxSize.height));
  indicator_->setHidden(!spinner);
  indicator_->setFrame(CGRectMake((boxSize.width - kIndicatorSide) / 2, margin_, kIndicatorSide, kIndicatorSide));
  label_->setFrame(CGRectMake((boxSize.width - text.width) / 2, margin_ + spinnerSide + gap, text.width, text.height));
}
