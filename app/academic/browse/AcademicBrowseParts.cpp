/*
 * Builds the view pieces the browsing screens share and hooks the bar and the swipe onto the root
 * view the caller passes in. Both store a copy of the caller's `back` and run it on a tap or a
 * finished swipe, so `back` must be callable and what it captures must stay valid as long as they
 * do. No state is kept here between calls; it lives in the views and closures.
 */
#include "app/academic/browse/AcademicBrowseParts.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace {

// Lets the swipe start only where the screen allows.
class BrowseSwipeFilter : public UIGestureRecognizerDelegate {
 public:
  BrowseSwipeFilter(UIView& root, std::function<bool(CGPoint)> startsAt) : root_(root), startsAt_(std::move(startsAt)) {}
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) override {
    return startsAt_(touch.locationInView(&root_));
  }

 private:
  UIView& root_;
  std::function<bool(CGPoint)> startsAt_;
};

}  // namespace

UIColor AcademicBrowseParts::buttonBlue() { return UIColor::colorWithRed(0, 160.0 / 255, 222.0 / 255); }

std::shared_ptr<UIView> AcademicBrowseParts::addBottomBar(UIView& root, std::function<void()> back) {
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  // The frame uses the root's size at the time of the call: a root 480 high puts the bar at y =
  // 436. The flexible top margin then keeps it on the bottom edge when the root is resized.
  auto bar = std::make_shared<UIView>(CGRectMake(0, h - kBottomBarHeight, w, kBottomBarHeight));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  bar->setBackgroundColor(UIColor::clearColor());
  auto background = std::make_shared<UIImageView>(bar->bounds());
  background->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  background->setImage(UIImage::imageNamed("bottom_toolbar_bg.png"));
  background->setContentMode(UIViewContentModeScaleToFill);
  bar->addSubview(background);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(0, 0, 60, kBottomBarHeight));
  button->setImage(UIImage::imageNamed("button_goback.png"), UIControlStateNormal);
  button->addTarget([back](UIControl&, UIEvent*) { back(); }, UIControlEventTouchUpInside);
  bar->addSubview(button);
  root.addSubview(bar);
  return bar;
}

void AcademicBrowseParts::addSwipeBack(UIView& root, std::function<void()> back, std::function<bool(CGPoint)> startsAt) {
  auto filter = startsAt ? std::make_shared<BrowseSwipeFilter>(root, std::move(startsAt)) : nullptr;
  // `filter` is captured though the handler does not use it: the capture keeps the filter alive as
  // long as the handler, whatever setDelegate itself holds.
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([back, filter](UIGestureRecognizer& r) {
    if (r.state() == UIGestureRecognizerStateEnded) back();
  });
  swipe->setDirection(UISwipeGestureRecognizerDirectionRight);
  if (filter) swipe->setDelegate(filter);
  root.addGestureRecognizer(swipe);
}

std::shared_ptr<UILabel> AcademicBrowseParts::countLine(CGFloat width) {
  auto label = std::make_shared<UILabel>(CGRectMake(0, 0, width, kCountLineHeight));
  label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  label->setBackgroundColor(UIColor::colorWithRed(0.627, 0.675, 0.714, 0.8));
  label->setTextColor(UIColor::whiteColor());
  label->setFont(getDefaultFontWithSize(12));
  return label;
}

void AcademicBrowseParts::showHint(MessageCenterView& hint, const std::string& text, double seconds) {
  // Set on every call, so a one-line text after a two-line one switches the box back.
  hint.setIsMultLineDisplay(text.find('\n') != std::string::npos);
  hint.updateMessage(text);
  // Makes the box visible again if an earlier hint has faded out.
  hint.setAlpha(1);
  if (seconds > 0) hint.dismissAfterDelay(seconds);
}

void AcademicBrowseParts::showAlert(const std::string& text, const std::string& button) {
  UIAlertView::create("", text, {}, button)->show();
}
