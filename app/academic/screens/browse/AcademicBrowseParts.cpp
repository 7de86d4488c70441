/*
 * Shared building blocks for the browse screens: bars, a list, a swipe to go back, a count line,
 * hints, alerts and picker labels. The functions keep no state; they create or set up a view and
 * take the screen's behaviour as callbacks. Those starting with "add" attach their result to the
 * root view, while bottomBar, titleBar and countLine return a view that the caller still has to
 * place.
 */
#include "app/academic/screens/browse/AcademicBrowseParts.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace {

// Lets the swipe start only where the screen allows.
class BrowseSwipeFilter : public UIGestureRecognizerDelegate {
 public:
  // Keeps a reference to the root view, which must outlive the filter.
  BrowseSwipeFilter(UIView& root, std::function<bool(CGPoint)> startsAt) : root_(root), startsAt_(std::move(startsAt)) {}
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) override {
    // The point is given in the root view's coordinates, so startsAt can compare it with frames of
    // the root's direct subviews.
    return startsAt_(touch.locationInView(&root_));
  }

 private:
  UIView& root_;
  std::function<bool(CGPoint)> startsAt_;
};

}  // namespace

// Components run from 0 to 1, so 160 and 222 of 255 become about 0.627 and 0.871.
UIColor AcademicBrowseParts::buttonBlue() { return UIColor::colorWithRed(0, 160.0 / 255, 222.0 / 255); }

std::shared_ptr<UIView> AcademicBrowseParts::addBottomBar(UIView& root, std::function<void()> back) {
  auto bar = bottomBar(root, kBottomBarHeight, CGRectMake(0, 0, 60, kBottomBarHeight), std::move(back));
  bar->setBackgroundColor(UIColor::clearColor());
  root.addSubview(bar);
  return bar;
}

std::shared_ptr<UIView> AcademicBrowseParts::bottomBar(const UIView& root, CGFloat height, CGRect button,
                                                       std::function<void()> back) {
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  // Sits on the lower edge: with a root 480 high and a bar of 44, it starts at 436. The flexible
  // top margin below keeps it there when the root is resized.
  auto bar = std::make_shared<UIView>(CGRectMake(0, h - height, w, height));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  auto background = std::make_shared<UIImageView>(bar->bounds());
  background->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  background->setImage(UIImage::imageNamed("bottom_toolbar_bg.png"));
  background->setContentMode(UIViewContentModeScaleToFill);
  // Added before the button so that the image lies behind it.
  bar->addSubview(background);
  auto goBack = UIButton::buttonWithType(UIButtonTypeCustom);
  goBack->setFrame(button);
  goBack->setImage(UIImage::imageNamed("button_goback.png"), UIControlStateNormal);
  goBack->addTarget([back = std::move(back)](UIControl&, UIEvent*) { back(); }, UIControlEventTouchUpInside);
  bar->addSubview(goBack);
  return bar;
}

std::shared_ptr<ToolbarWithTitle> AcademicBrowseParts::titleBar(const UIView& root, const std::string& title) {
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, root.bounds().size.width, ScreenParts::barHeight()));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar->setTitle(title);
  return bar;
}

// Source and delegate are passed as weak pointers, so handing them over does not keep them alive;
// the caller must hold them as long as the list needs them.
std::shared_ptr<UIMyTableView> AcademicBrowseParts::addList(UIView& root, CGRect frame, int32_t refreshType,
                                                            std::weak_ptr<UIMyTableViewDataSource> source,
                                                            std::weak_ptr<UIMyTableViewDelegate> delegate) {
  auto list = UIMyTableView::create(frame);
  list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  list->setRefreshViewType(refreshType);
  list->setDataSource(std::move(source));
  list->setDelegate(std::move(delegate));
  root.addSubview(list);
  return list;
}

void AcademicBrowseParts::addSwipeBack(UIView& root, std::function<void()> back, std::function<bool(CGPoint)> startsAt) {
  // Without a startsAt function there is no filter, and the swipe may start anywhere.
  auto filter = startsAt ? std::make_shared<BrowseSwipeFilter>(root, std::move(startsAt)) : nullptr;
  // The handler captures the filter without using it, which keeps the filter alive as long as the
  // handler. Dropping the capture would leave its lifetime to whatever setDelegate holds.
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([back, filter](UIGestureRecognizer& r) {
    // Acts on the ended state alone, so other state changes do not trigger going back.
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
  // A line break in the text switches the hint to its multi-line display before the message is
  // set.
  hint.setIsMultLineDisplay(text.find('\n') != std::string::npos);
  hint.updateMessage(text);
  hint.setAlpha(1);
  // With zero or negative seconds no dismissal is scheduled here, and the hint stays until
  // something else hides it.
  if (seconds > 0) hint.dismissAfterDelay(seconds);
}

void AcademicBrowseParts::showAlert(const std::string& text, const std::string& button) {
  UIAlertView::create("", text, {}, button)->show();
}

std::shared_ptr<UILabel> AcademicBrowseParts::wheelRowLabel(UIPickerView& wheel, const std::shared_ptr<UIView>& reusing) {
  // The cast gives null both when there is no view to reuse and when it is not a label; a new one
  // is made in either case. Styling is applied again each time, so a reused label looks the same
  // as a new one. The caller sets the text.
  auto label = std::dynamic_pointer_cast<UILabel>(reusing);
  if (!label) label = std::make_shared<UILabel>(CGRectMake(0, 0, wheel.rowSizeForComponent(0).width, 32));
  label->setFont(getDefaultFontWithSize(16));
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}
