/*
 * Shows a panel in the middle of a dimmed full-screen view, by default with two text fields and a
 * button. show builds the panel, hangs the view into the parent and animates it in; close animates
 * it out and then takes the views apart. A button press goes to the delegate with the button's
 * index and closes nothing by itself. After show, a keyboard notification moves the panel up if it
 * would be covered. The view must be owned by a shared pointer before show or close, since both
 * call sharedView.
 */
#include "app/widgets/CustomAlertView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/CustomTextField.h"
#include "platform/ui/CAGradientLayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace custom_alert_detail {

constexpr const char* kDefaultButtonTitle = "Close";
// Start scale of the opening and end scale of the closing animation; the panel shrinks in both,
// from 1.3 to 1 and from 1 to 0.6.
constexpr double kShowScale = 1.3;
constexpr double kCloseScale = 0.6;

UIColor grey(int v) { return UIColor::colorWithRGB255(v, v, v); }

}  // namespace custom_alert_detail

// Shared by all alert views; createContainerView sets both before addButtonsToView reads them, and
// both are 0 without buttons.
CGFloat CustomAlertView::buttonHeight_ = 0;
CGFloat CustomAlertView::buttonSpacerHeight_ = 0;

// The parent is held weakly and may be null; show then builds the panel but attaches the view to
// nothing.
CustomAlertView::CustomAlertView(UIView* parentView)
    : parentView_(parentView ? parentView->sharedView() : nullptr),
      buttonTitles_{custom_alert_detail::kDefaultButtonTitle} {}

CustomAlertView::~CustomAlertView() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// Serves when containerView_ is not set. The titles are read here and the container is reused by a
// later show, so they must be set before the first one.
std::shared_ptr<UIView> CustomAlertView::createDefaultContainerView() {
  using custom_alert_detail::grey;
  auto container = std::make_shared<UIView>(
      CGRectMake(0, 0, kDefaultContainerSize.width, kDefaultContainerSize.height));
  container->setBackgroundColor(UIColor::clearColor());

  auto title = std::make_shared<UILabel>(CGRectMake(0, 10, 280, 30));
  title->setFont(getDefaultFontWithSize(16));
  title->setTextAlignment(NSTextAlignmentCenter);
  title->setTextColor(UIColor::blackColor());
  title->setNumberOfLines(2);
  title->setText(mainTitle_);
  container->addSubview(title);

  auto subtitle = std::make_shared<UILabel>(CGRectMake(12, 40, 256, 20));
  subtitle->setFont(getDefaultFontWithSize(14));
  subtitle->setTextColor(grey(179));
  subtitle->setNumberOfLines(2);
  subtitle->setText(subTitle_);
  container->addSubview(subtitle);

  auto field = [&](CGRect frame) {
    auto f = std::make_shared<CustomTextField>(frame);
    f->setFont(getDefaultFontWithSize(16));
    f->setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
    f->setTextColor(grey(179));
    f->setPlaceColor(grey(179));
    f->setTextAlignment(NSTextAlignmentLeft);
    f->setClearButtonMode(UITextFieldViewModeWhileEditing);
    f->setBorderStyle(UITextBorderStyleNone);
    f->setBackgroundColor(UIColor::whiteColor());
    f->layer().setCornerRadius(5);
    container->addSubview(f);
    return f;
  };
  textUp_ = field(CGRectMake(12, 60, 256, 32));
  textDown_ = field(CGRectMake(12, 102, 256, 32));
  return container;
}

void CustomAlertView::show() {
  addKetBoardHeightObserver();
  dialogView_ = createContainerView();
  dialogView_->layer().setOpacity(0.5);
  dialogView_->layer().setAffineTransform(
      CGAffineTransformMakeScale(custom_alert_detail::kShowScale, custom_alert_detail::kShowScale));
  setBackgroundColor(UIColor::clearColor());
  addSubview(dialogView_);
  if (auto parent = parentView_.lock()) parent->addSubview(sharedView());
  auto dialog = dialogView_;
  UIView::animateWithDuration(kShowDuration, 0, UIViewAnimationOptionCurveEaseInOut,
                              [this, dialog] {
                                setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
                                dialog->layer().setOpacity(1);
                                dialog->layer().setAffineTransform(CGAffineTransformMakeScale(1, 1));
                              },
                              nullptr);
}

void CustomAlertView::dialogButtonTouchUpInside(UIControl& button) {
  if (auto d = delegate()) d->clickedButtonAtIndex(*this, button.tag());
}

void CustomAlertView::close() {
  if (!dialogView_) return;
  auto dialog = dialogView_;
  // Starts from full size and opacity even if the opening animation is still running.
  dialog->layer().setAffineTransform(CGAffineTransformMakeScale(1, 1));
  dialog->layer().setOpacity(1);
  std::weak_ptr<UIView> weak = sharedView();
  UIView::animateWithDuration(
      kShowDuration, 0, UIViewAnimationOptionTransitionNone,
      [this, dialog] {
        setBackgroundColor(UIColor::clearColor());
        dialog->layer().setAffineTransform(
            CGAffineTransformMakeScale(custom_alert_detail::kCloseScale, custom_alert_detail::kCloseScale));
        dialog->layer().setOpacity(0);
      },
      [weak](bool) {
        auto self = weak.lock();
        if (!self) return;
        // A copy of the list, because each removal changes the view's own list during the loop.
        const auto subviews = self->subviews();
        for (const auto& v : subviews) v->removeFromSuperview();
        self->removeFromSuperview();
      });
}

std::shared_ptr<UIView> CustomAlertView::createContainerView() {
  using custom_alert_detail::grey;
  const bool buttons = !buttonTitles_.empty();
  buttonHeight_ = buttons ? kButtonHeight : 0;
  buttonSpacerHeight_ = buttons ? kSeparatorHeight : 0;
  if (!containerView_) containerView_ = createDefaultContainerView();

  CGSize screen = UIScreen::mainScreen().bounds().size;
  // In landscape the sides change places, so 320 by 480 becomes 480 by 320 for the frame and the
  // centring.
  if (UIDeviceOrientationIsLandscape(UIDevice::currentDevice().orientation())) std::swap(screen.width, screen.height);
  setFrame(CGRectMake(0, 0, screen.width, screen.height));

  const CGSize size{containerView_->frame().size.width,
                    containerView_->frame().size.height + buttonHeight_ + buttonSpacerHeight_};
  // Centred by halving the space left over: a 280 by 200 panel on 320 by 480 lies at (20, 140).
  auto dialog = std::make_shared<UIView>(
      CGRectMake((screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width, size.height));

  auto gradient = CAGradientLayer::layer();
  gradient->setFrame(dialog->bounds());
  gradient->setColors({grey(218), grey(233), grey(218)});
  gradient->setCornerRadius(7);
  gradient->setMasksToBounds(true);  // the gradient itself keeps to the rounded corners
  dialog->layer().insertSublayer(gradient, 0);
  // The panel's own layer has a rounded border but is not masked, since masking would cut off the
  // shadow.
  dialog->layer().setCornerRadius(7);
  dialog->layer().setBorderColor(grey(198));
  dialog->layer().setBorderWidth(1);
  dialog->layer().setShadowRadius(12);
  dialog->layer().setShadowOpacity(0.1);
  dialog->layer().setShadowOffset(CGSizeMake(-6, -6));

  if (buttons) {
    auto line = std::make_shared<UIView>(
        CGRectMake(0, size.height - buttonHeight_ - buttonSpacerHeight_, size.width, 0.5));
    line->setBackgroundColor(grey(179));
    dialog->addSubview(line);
  }
  dialog->addSubview(containerView_);
  addButtonsToView(*dialog);
  return dialog;
}

// Divides the width evenly: two buttons on 280 get 140 each, at x 0 and 140, with one divider at
// 140 and none after the last. The tag carries the index that dialogButtonTouchUpInside reports.
void CustomAlertView::addButtonsToView(UIView& dialog) {
  if (buttonTitles_.empty()) return;
  const CGSize size = dialog.bounds().size;
  const CGFloat width = size.width / static_cast<CGFloat>(buttonTitles_.size());
  // The alert owns the buttons through its subviews; a strong pointer in their handlers would form
  // a cycle and keep the alert alive.
  std::weak_ptr<UIView> weak = sharedView();
  for (size_t i = 0; i < buttonTitles_.size(); ++i) {
    auto button = std::make_shared<UIButton>(
        CGRectMake(static_cast<CGFloat>(i) * width, size.height - buttonHeight_, width, buttonHeight_));
    button->setTag(static_cast<long>(i));
    button->setTitle(buttonTitles_[i], UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRed(0, 0.5, 1, 1), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRed(0.2, 0.2, 0.2, 0.5), UIControlStateHighlighted);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    button->layer().setCornerRadius(7);
    button->addTarget(
        [weak](UIControl& sender, UIEvent*) {
          if (auto self = std::static_pointer_cast<CustomAlertView>(weak.lock())) self->dialogButtonTouchUpInside(sender);
        },
        UIControlEventTouchUpInside);
    dialog.addSubview(button);
    if (i + 1 < buttonTitles_.size()) {
      auto line = std::make_shared<UIView>(
          CGRectMake(static_cast<CGFloat>(i + 1) * width, size.height - buttonHeight_, 0.5, buttonHeight_));
      line->setBackgroundColor(custom_alert_detail::grey(179));
      dialog.addSubview(line);
    }
  }
}

void CustomAlertView::addKetBoardHeightObserver() {
  // show can run more than once; removing the old registration first keeps the handler from being
  // called twice per notification.
  NSNotificationCenter::defaultCenter().removeObserver(this, UIKeyboard::kWillShowNotification);
  NSNotificationCenter::defaultCenter().addObserver(std::static_pointer_cast<CustomAlertView>(sharedView()),
                                                    &CustomAlertView::keyboardWillShow,
                                                    UIKeyboard::kWillShowNotification);
}

// Moves the panel up just far enough to rest on the keyboard. With a parent 480 high and a
// keyboard of 216 the limit is 264: a panel from 140 to 340 goes to y 64, one that ends at 264 or
// higher up stays. The end frame is read because it gives the keyboard's final height.
void CustomAlertView::keyboardWillShow(const NSNotification& notification) {
  auto parent = parentView_.lock();
  if (!dialogView_ || !parent) return;
  const CGFloat keyboard =
      UIKeyboardFrameFromUserInfo(notification.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height;
  const CGFloat limit = parent->bounds().size.height - keyboard;
  CGRect frame = dialogView_->frame();
  if (CGRectGetMaxY(frame) <= limit) return;
  frame.origin.y = limit - frame.size.height;
  auto dialog = dialogView_;
  UIView::animateWithDuration(kKeyboardMoveDuration, [dialog, frame] { dialog->setFrame(frame); });
}
