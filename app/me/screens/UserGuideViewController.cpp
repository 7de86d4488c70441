/*
 * Registers a factory for the guide request and, once the view loads, lays out every page's empty
 * image views in one horizontal paging strip. Scrolling then drives loadPage, using the same
 * neighbour rule as UserGuideView, to fill in the pictures. The navigation bar is hidden, so the
 * screen places its own button on top, which pops it off the navigation stack.
 */
#include "app/me/screens/UserGuideViewController.h"

#include "app/foundation/Device.h"
#include "app/me/data/records/MeScreenRequests.h"
#include "app/me/screens/UserGuideView.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Format.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"

void UserGuideViewController::install() {
  ScreenMakers::registerRequest<UserGuideRequest>([](const UserGuideRequest&) {
    auto guide = std::make_shared<UserGuideViewController>();
    // Set before the controller is handed out, since UIKit reads this flag at the push.
    guide->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(guide);
  });
}

UserGuideViewController::UserGuideViewController() = default;

UserGuideViewController::~UserGuideViewController() {
  // The scroll view may outlive the controller, so it is told to forget its delegate. It is null
  // when the view was never loaded.
  if (scrollView_) scrollView_->setDelegate({});
}

// Any device that matches neither check gets the smallest gap.
double UserGuideViewController::headTextGap() {
  if (Device::isIphone6plus()) return 64;
  if (Device::isIphone6()) return 58;
  return 50;
}

double UserGuideViewController::backButtonInset() {
  if (Device::isIphone6plus()) return 39;
  if (Device::isIphone6()) return 23;
  return 15;
}

void UserGuideViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  root.setBackgroundColor(UIColor::colorWithRed(0.937, 0.953, 0.965));
  const CGSize size = root.bounds().size;
  scrollView_ = std::make_shared<UIScrollView>(root.bounds());
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  // Without bounce the strip stops at its first and last page, so a pull past either end shows
  // nothing behind it.
  scrollView_->setBounces(false);
  scrollView_->setContentSize(CGSizeMake(size.width * kPageCount, size.height));
  scrollView_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(
      std::static_pointer_cast<UserGuideViewController>(sharedController())));
  const double gap = headTextGap();
  const double block = gap + kHeadHeight + kTextHeight + 5;
  // Centres the head, gap and text in the height above the bottom 50 points. With height 568 and
  // gap 50 the block is 50 + 258 + 61 + 5 = 374, so top is (568 - 50 - 374) / 2 = 72, the text
  // starts at 380 and the dots at 508.
  const double top = (size.height - 50 - block) / 2;
  for (int i = 0; i < kPageCount; ++i) {
    const double x = size.width * i;
    auto head = std::make_shared<UIImageView>(CGRectMake(x, top, size.width, kHeadHeight));
    auto text = std::make_shared<UIImageView>(CGRectMake(x, top + kHeadHeight + gap, size.width, kTextHeight));
    auto dots = std::make_shared<UIImageView>(CGRectMake(x, size.height - 50 - kDotsHeight, size.width, kDotsHeight));
    for (const auto& picture : {head, text, dots}) {
      picture->setContentMode(UIViewContentModeScaleAspectFit);
      scrollView_->addSubview(picture);
    }
    // The three lists grow together, so one page index is valid in all of them; loadPage and the
    // accessors rely on this.
    heads_.push_back(head);
    texts_.push_back(text);
    dots_.push_back(dots);
  }
  root.addSubview(scrollView_);
  // The button's frame sits 14 points closer to the edges than the inset says. For inset 15 and
  // width 320 the offset is 1, so x is 320 - 1 - 63 = 256, and y is 21 from system 7 on.
  const double inset = backButtonInset() - 14;
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(
      CGRectMake(size.width - inset - 63, inset + (AccountTitleBar::systemAtLeast7() ? 20 : 0), 63, 63));
  backButton_->setImage(UIImage::imageNamed("guide_go_back.png"), UIControlStateNormal);
  // Weak, because the controller owns the button and the button keeps this handler.
  std::weak_ptr<UserGuideViewController> weak = std::static_pointer_cast<UserGuideViewController>(sharedController());
  backButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto guide = weak.lock()) guide->goback();
      },
      UIControlEventTouchUpInside);
  // Added after the scroll view so that it lies above it and receives the taps.
  root.addSubview(backButton_);
  loadPage(0);
}

void UserGuideViewController::loadPage(int page) {
  if (page < 0 || page >= kPageCount) return;
  const auto i = static_cast<size_t>(page);
  // Each picture is checked by itself, so one that failed to load is tried again without reading
  // the others twice.
  if (!heads_[i]->image()) heads_[i]->setImage(UserGuideView::guidePicture(stringWithFormat("guide_head_0%d@2x", page + 1)));
  if (!texts_[i]->image()) texts_[i]->setImage(UserGuideView::guidePicture(stringWithFormat("guide_text_0%d@2x", page + 1)));
  if (!dots_[i]->image()) dots_[i]->setImage(UserGuideView::guidePicture(stringWithFormat("guide_page_0%d@2x", page + 1)));
}

void UserGuideViewController::scrollViewDidScroll(UIScrollView& scroll) {
  const double offset = scroll.contentOffset().x;
  // On the last page a forward move is clamped to that same page, which loadPage finds already
  // filled.
  if (offset >= 0) loadPage(UserGuideView::pageToPrepare(offset, lastOffset_, scroll.bounds().size.width, kPageCount));
  lastOffset_ = offset;
}

void UserGuideViewController::goback() {
  // Does nothing when the controller is not inside a navigation controller.
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}
