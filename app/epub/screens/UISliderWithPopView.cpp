/*
 * Drives the reader's page slider: a drag shows a popover with the page number and chapter title,
 * and a pagination progress bar can lie over the track. setEnabled and setSecondaryProgress store
 * state and ask for a layout; layoutSubviews then adds, sizes and finally schedules removal of the
 * bar. While the slider is disabled its own track and thumb are hidden, so the bar and its
 * background stand in for them. The bar's presence among the subviews is itself the record of
 * whether it is shown.
 */
#include "app/epub/screens/UISliderWithPopView.h"

#include "app/epub/screens/sliderValueViewController.h"
#include "app/widgets/PopoverController.h"
#include "platform/core/Format.h"
#include "platform/ui/UIImageView.h"

// Use this rather than the public constructor: without wire() the slider has no actions and no
// popover appears.
std::shared_ptr<UISliderWithPopView> UISliderWithPopView::create(CGRect frame) {
  auto slider = std::make_shared<UISliderWithPopView>(frame);
  slider->wire();
  return slider;
}

UISliderWithPopView::UISliderWithPopView(CGRect frame) : UISlider(frame) {
  _sliderValueController = std::make_shared<sliderValueViewController>();
  _popView = PopoverController::create(_sliderValueController);
  _popView->setTint(PopoverTintPaper);
  _popView->setPopoverContentSize(_sliderValueController->view()->bounds().size);
  // Both views stay off the slider until layoutSubviews adds them.
  for (auto* view : {&_backgroundImageView, &_secondaryProgressImageView}) {
    *view = std::make_shared<UIImageView>(CGRectZero);
    (*view)->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    (*view)->setClipsToBounds(true);
  }
  _secondaryProgressImageView->setContentMode(UIViewContentModeScaleToFill);
}

UISliderWithPopView::~UISliderWithPopView() {
  // The delayed removal is cancelled here, although its block holds the slider only weakly.
  removal_.cancel();
  _popView->removeObserverForContentViewContrller();
}

// The actions hold the slider weakly, so they are added once it is shared.
void UISliderWithPopView::wire() {
  auto self = std::static_pointer_cast<UISliderWithPopView>(sharedView());
  std::weak_ptr<UISliderWithPopView> weak = self;
  addTarget([weak](UIControl&, UIEvent*) {
    if (auto slider = weak.lock()) slider->valueChanged();
  }, UIControlEventValueChanged, this);
  addTarget([weak](UIControl&, UIEvent*) {
    if (auto slider = weak.lock()) slider->touchesEvent();
  }, UIControlEventTouchUpInside | UIControlEventTouchUpOutside, this);
}

CGFloat UISliderWithPopView::arrowX(float minimum, float maximum, float value, CGFloat width) {
  double m = minimum, top = maximum, v = value;
  // A negative minimum is shifted to zero along with the other two values: -10 to 10 with value 0
  // becomes 0 to 20 with value 10.
  if (m < 0) {
    v -= m;
    top -= m;
    m = 0;
  }
  // An empty or reversed range answers 0, which also avoids dividing by zero below.
  if (top <= m) return 0;
  double x = (v - m) / (top - m) * width;
  const double middle = (top + m) / 2;
  // The inset grows from almost nothing at the middle to 11 points at the ends. For 1 to 101 on a
  // width of 300, value 1 gives 0 + 11 * 51 / 51 = 11, value 51 stays at 150 and value 101 gives
  // 300 - 11 = 289.
  if (middle > 0) {
    if (v > middle) x -= kArrowInset * (m + v - middle) / middle;
    else if (v < middle) x += kArrowInset * (m + middle - v) / middle;
  }
  return x;
}

void UISliderWithPopView::valueChanged() {
  // The cast drops the fraction, so a value of 7.9 shows page 7.
  _sliderValueController->setShowText(stringWithFormat(kPageFormat, static_cast<int>(value())));
  _sliderValueController->setTitleText(_info.chapterTitle);
  const CGFloat x = arrowX(minimumValue(), maximumValue(), value(), frame().size.width);
  _popView->presentPopoverFromRect(CGRectMake(x, 0, 2, 2), sharedView(), PopoverArrowDirectionDown, true);
}

void UISliderWithPopView::touchesEvent() {
  if (_popView->isPopoverVisible()) _popView->dismissPopoverAnimated(true);
}

void UISliderWithPopView::setSecondaryProgress(double progress) {
  if (progress == _secondaryProgress) return;
  _secondaryProgress = progress;
  setNeedsLayout();
}

void UISliderWithPopView::setEnabled(bool enabled) {
  UISlider::setEnabled(enabled);
  showOwnParts(enabled);
  // A full bar left from an earlier pass is reset, because layoutSubviews adds the bar only while
  // progress is below 1.
  if (!enabled && _secondaryProgress >= 1) _secondaryProgress = 0;
  setNeedsLayout();
}

// The slider's own parts: the two track pieces and the thumb.
void UISliderWithPopView::showOwnParts(bool shown) {
  for (const auto& part : subviews()) {
    if (part != _backgroundImageView && part != _secondaryProgressImageView) part->setHidden(!shown);
  }
}

void UISliderWithPopView::setPopOverTint(int code) { _popView->setTint(code); }

void UISliderWithPopView::setNightModeEnable(bool night) {
  _sliderValueController->setTextColor(night ? UIColor::colorWithRGB255(102, 102, 102) : UIColor::blackColor());
}

bool UISliderWithPopView::progressBarShown() const { return _secondaryProgressImageView->superview() == this; }

void UISliderWithPopView::removeSecondaryProgressImageView() {
  // May be called off the main thread; the views are touched only on the main one, and a slider
  // that has gone by then is skipped.
  std::weak_ptr<UIView> weak = sharedView();
  auto remove = [weak] {
    auto view = weak.lock();
    auto* slider = view ? static_cast<UISliderWithPopView*>(view.get()) : nullptr;
    if (!slider) return;
    slider->_backgroundImageView->removeFromSuperview();
    slider->_secondaryProgressImageView->removeFromSuperview();
  };
  if (RunLoop::isMainThread()) remove();
  else RunLoop::main().post(remove);
}

void UISliderWithPopView::layoutSubviews() {
  UISlider::layoutSubviews();
  if (!progressBarShown() && _secondaryProgress < 1) {
    addSubview(_backgroundImageView);
    addSubview(_secondaryProgressImageView);
  }
  if (!progressBarShown()) return;
  // Our slider's parts are not the platform's, so the bar lies over the whole track.
  const CGRect track = trackRectForBounds(bounds());
  // A track image takes precedence over the tint colour.
  if (auto image = currentMinimumTrackImage()) {
    _secondaryProgressImageView->setImage(image);
  } else if (auto tint = minimumTrackTintColor()) {
    _secondaryProgressImageView->setBackgroundColor(*tint);
  }
  // The background replaces the hidden track only while the slider is disabled.
  _backgroundImageView->setHidden(isEnabled());
  if (!isEnabled()) {
    _backgroundImageView->setFrame(track);
    _backgroundImageView->setImage(maximumTrackImageForState(UIControlStateNormal));
  }
  // Progress outside 0 to 1 is clamped to keep the bar within the track: 0.35 on a 200-point track
  // gives 70 points.
  const double fraction = std::clamp(_secondaryProgress, 0.0, 1.0);
  _secondaryProgressImageView->setFrame(CGRectMake(track.origin.x, track.origin.y, track.size.width * fraction,
                                                   track.size.height));
  if (_secondaryProgress >= 1) {
    // Each layout at full progress restarts the delay, so one removal is pending at a time.
    removal_.cancel();
    std::weak_ptr<UIView> weak = sharedView();
    removal_ = RunLoop::main().performAfter(kProgressRemovalDelay, [weak] {
      if (auto view = weak.lock()) static_cast<UISliderWithPopView*>(view.get())->removeSecondaryProgressImageView();
    });
  }
}
