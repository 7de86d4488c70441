/*
 * Shows a column of buttons that slides up from the bottom edge over a dimmed background. Loading
 * the view builds the shadow and the panel, viewWillAppear moves the panel in, and
 * dismissActionSheet moves it out. A button carries its index as its tag, which is how a tap
 * becomes the number the delegate receives. Titles and images are read when the panel is built, so
 * they have to be set before the view loads.
 */
#include "app/pagebook/screens/reader/CustomActionSheet.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"

std::shared_ptr<CustomActionSheet> CustomActionSheet::initWithButtonTitles(std::vector<std::string> titles) {
  return std::make_shared<CustomActionSheet>(std::move(titles));
}

CustomActionSheet::CustomActionSheet(std::vector<std::string> titles) : titlesArray_(std::move(titles)) {
  // The controller itself only fades; the sliding of the panel is animated separately in
  // viewWillAppear and dismissActionSheet.
  setModalTransitionStyle(UIModalTransitionStyleCrossDissolve);
}

// Buttons plus a one-pixel gap between neighbours: three buttons at scale 2 take 3 × kButtonHeight
// + 1. Zero is handled first, since `buttons - 1` would wrap around in an unsigned type.
CGFloat CustomActionSheet::panelHeight(size_t buttons, CGFloat scale) {
  if (buttons == 0) return 0;
  return static_cast<CGFloat>(buttons) * kButtonHeight + static_cast<CGFloat>(buttons - 1) / scale;
}

void CustomActionSheet::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::clearColor());
  shadowView_ = std::make_shared<UIView>(root.bounds());
  shadowView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  shadowView_->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  auto tap = std::make_shared<UITapGestureRecognizer>();
  tap->addTarget(std::static_pointer_cast<CustomActionSheet>(sharedController()),
                 &CustomActionSheet::dismissActionSheet);
  shadowView_->addGestureRecognizer(tap);
  // Added before the panel so that it lies underneath; taps beside the buttons reach the shadow
  // and close the sheet.
  root.addSubview(shadowView_);
  // Without titles there is only the shadow, and customActionView_ stays null, which the
  // animations below allow for.
  if (titlesArray_.empty()) return;
  if (!customActionView_) buildButtons();
  root.addSubview(customActionView_);
}

void CustomActionSheet::buildButtons() {
  const CGFloat w = view()->bounds().size.width, h = view()->bounds().size.height;
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  const size_t n = titlesArray_.size();
  // Starts at y = h, just below the visible area, from where viewWillAppear slides it up.
  customActionView_ = std::make_shared<UIView>(CGRectMake(0, h, w, panelHeight(n, UIScreen::mainScreen().scale())));
  customActionView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  customActionView_->setBackgroundColor(UIColor::colorWithRGB255(240, 243, 247));
  auto self = std::static_pointer_cast<CustomActionSheet>(sharedController());
  // Images are used only if at least two are given; a single one is ignored. Buttons beyond the
  // end of the list show their title alone.
  const bool withImages = imagesArray_.size() >= 2;
  for (size_t i = 0; i < n; ++i) {
    // Rows advance by the button height plus one device pixel, which leaves the gap for the
    // separator. At scale 2 the third row starts at 2 × kButtonHeight + 1.
    const CGFloat y = static_cast<CGFloat>(i) * (kButtonHeight + pixel);
    auto button = std::make_shared<UIButton>(CGRectMake(0, y, w, kButtonHeight));
    button->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    button->setTag(static_cast<long>(i));
    button->setTitle(titlesArray_[i], UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRGB255(51, 51, 51), UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    if (withImages && i < imagesArray_.size()) {
      button->setImage(UIImage::imageNamed(imagesArray_[i]), UIControlStateNormal);
      button->setTitleEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 0));
    }
    button->addTarget(self, &CustomActionSheet::buttonSelected, UIControlEventTouchUpInside);
    customActionView_->addSubview(button);
    // No separator follows the last button, matching the n - 1 gaps counted by panelHeight.
    if (i + 1 < n) {
      auto separator = std::make_shared<UIView>(
          CGRectMake(kSeparatorInset, y + kButtonHeight, w - 2 * kSeparatorInset, pixel));
      separator->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
      separator->setBackgroundColor(UIColor::colorWithRGB255(178, 178, 178));
      customActionView_->addSubview(separator);
    }
  }
}

void CustomActionSheet::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  const CGFloat h = view()->bounds().size.height;
  // The starting state is set on each appearance, so a sheet shown again fades and slides in from
  // the beginning.
  shadowView_->setAlpha(0);
  auto panel = customActionView_;
  if (panel && panel->superview()) {
    CGRect frame = panel->frame();
    frame.origin.y = h;
    panel->setFrame(frame);
  }
  auto shadow = shadowView_;
  // The block owns shared pointers to both views and a copy of the height, so it does not depend
  // on the controller. With h = 800 and a panel 150 high, the panel comes to rest at y = 650.
  UIView::animateWithDuration(kSlideDuration, [shadow, panel, h] {
    shadow->setAlpha(1);
    if (panel && panel->superview()) {
      CGRect frame = panel->frame();
      frame.origin.y = h - frame.size.height;
      panel->setFrame(frame);
    }
  });
}

// Serves both the shadow tap and the buttons; on its own it tells the delegate nothing, so a tap
// on the shadow closes the sheet without a choice.
void CustomActionSheet::dismissActionSheet() {
  // The height and the views are taken before the dismissal begins, and the blocks use only these
  // copies rather than the controller.
  const CGFloat h = view()->bounds().size.height;
  auto panel = customActionView_;
  auto shadow = shadowView_;
  dismissViewControllerAnimated(true);
  UIView::animateWithDuration(
      kSlideDuration,
      [shadow, panel, h] {
        shadow->setAlpha(0);
        if (panel && panel->superview()) {
          CGRect frame = panel->frame();
          frame.origin.y = h;
          panel->setFrame(frame);
        }
      },
      [](bool) {
        // Runs after the slide and sets the root controller's presentation style to full screen;
        // without a key window or a root controller it is skipped.
        UIWindow* window = UIApplication::sharedApplication().keyWindow();
        if (window && window->rootViewController()) {
          window->rootViewController()->setModalPresentationStyle(UIModalPresentationFullScreen);
        }
      });
}

// The dismissal is started before the delegate is called, so the sheet is already on its way out
// when the delegate reacts. A delegate that no longer exists is skipped, and the sheet closes all
// the same.
void CustomActionSheet::buttonSelected(UIControl& button) {
  const long index = button.tag();
  dismissActionSheet();
  if (auto delegate = delegate_.lock()) delegate->willMissWithSelectedButtonIndex(index);
}
