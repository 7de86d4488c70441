/*
 * Runs a horizontal pager: a strip of tab buttons above a paging scroll area, both kept in step
 * through one selected tag. The delegate supplies the pages once, in buildUI, and layoutSubviews
 * then places them side by side at the current size. A tab tap enters selectNameButton directly,
 * while a finished page turn reaches it through scrollViewDidEndDecelerating, so both share one
 * path that moves the bar and then tells the delegate. Pulls at the outer edges take a separate
 * route, from the scroll area's pan gesture to the delegate's edge calls. The delegate is held
 * weakly and looked up at each use, so it may be gone at any of these points.
 */
#include "app/course/screens/pages/SlideSwitchView.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

namespace slide_switch_detail {

// Leaves a gap of 5 points below the 40-point tab strip; with the strip hidden, the same gap is
// all that remains above the pages.
constexpr CGFloat kSlideAreaTop = 45;
constexpr CGFloat kSlideLoneAreaTop = 5;
constexpr double kSlideBarSeconds = 0.25;
constexpr unsigned kSlideSideMargins = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin;

}  // namespace slide_switch_detail

// Setup is a second step because initValues calls shared_from_this, which works only once a
// shared_ptr owns the view and so not in the constructor.
std::shared_ptr<SlideSwitchView> SlideSwitchView::initWithFrame(CGRect frame) {
  auto view = std::make_shared<SlideSwitchView>(frame);
  view->initValues();
  return view;
}

SlideSwitchView::SlideSwitchView(CGRect frame) : UIView(frame) {}

SlideSwitchView::~SlideSwitchView() {
  // The scroll area is shared and may outlive this view, so it must stop calling back here. It is
  // null when initValues never ran.
  if (rootScrollView_) rootScrollView_->setDelegate({});
}

// Splits the parsed number into bytes: "7B9F31" gives red 123, green 159 and blue 49, each divided
// by 255. Text that doesn't start as a hex number, or overflows, makes stoul throw and ends as
// black.
UIColor SlideSwitchView::colorFromHexRGB(const std::string& hex) {
  if (hex.empty()) return UIColor::blackColor();
  unsigned long value = 0;
  try {
    value = std::stoul(hex, nullptr, 16);
  } catch (...) {
    value = 0;
  }
  return UIColor::colorWithRed(((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0);
}

void SlideSwitchView::initValues() {
  // buildUI calls this again after initWithFrame; the flag keeps the second call from adding
  // another pair of scroll views and resetting the selection.
  if (setUp_) return;
  setUp_ = true;
  const CGFloat width = bounds().size.width;
  const CGFloat height = bounds().size.height;
  topScrollView_ = std::make_shared<UIScrollView>(CGRectMake(0, 0, width, kTabHeight));
  topScrollView_->setBackgroundColor(UIColor::whiteColor());
  topScrollView_->setPagingEnabled(false);
  topScrollView_->setShowsHorizontalScrollIndicator(false);
  topScrollView_->setShowsVerticalScrollIndicator(false);
  topScrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(topScrollView_);

  rootScrollView_ = std::make_shared<UIScrollView>(
      CGRectMake(0, slide_switch_detail::kSlideAreaTop, width, height - slide_switch_detail::kSlideAreaTop));
  rootScrollView_->setBackgroundColor(UIColor::clearColor());
  rootScrollView_->setPagingEnabled(true);
  rootScrollView_->setBounces(true);
  rootScrollView_->setAlwaysBounceHorizontal(true);
  rootScrollView_->setShowsHorizontalScrollIndicator(false);
  rootScrollView_->setShowsVerticalScrollIndicator(false);
  rootScrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  auto self = std::static_pointer_cast<SlideSwitchView>(shared_from_this());
  rootScrollView_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(self));
  // Listens to the scroll view's own pan gesture beside its normal scrolling, which is how edge
  // pulls are noticed without a second recognizer.
  rootScrollView_->panGestureRecognizer().addTarget(self, &SlideSwitchView::scrollHandlePan);
  addSubview(rootScrollView_);

  // A tag is kTabTagBase plus the position in viewArray_, so 100 is the first page and 102 the
  // third.
  userSelectedChannelID_ = kTabTagBase;
  viewArray_.clear();
  isBuildUI_ = false;
}

UIButton* SlideSwitchView::tabButton(size_t index) const {
  return index < buttons_.size() ? buttons_[index].get() : nullptr;
}

void SlideSwitchView::buildUI() {
  initValues();
  auto delegate = slideSwitchViewDelegate();
  const size_t count = delegate ? delegate->numberOfTab(*this) : 0;
  for (size_t i = 0; i < count; ++i) {
    auto page = delegate->slideSwitchViewViewOfTab(*this, i);
    // A null page is skipped and gets no tab; tags and widths count only the pages kept.
    if (!page) continue;
    auto pageView = page->sharedViewHandle();
    pageView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight |
                                  slide_switch_detail::kSlideSideMargins);
    viewArray_.push_back(page);
    rootScrollView_->addSubview(pageView);
  }
  createNameButtons();
  // The initial selection is reported too, with index 0 even when there are no pages, so a
  // delegate must check the index against its own list.
  if (delegate) delegate->slideSwitchViewDidselectTab(*this, static_cast<size_t>(userSelectedChannelID_ - kTabTagBase));
  isBuildUI_ = true;
  // One page or none needs no tabs, so the strip is hidden and the area grows upwards into its
  // place. This comes before createMsgView, which sizes itself from the area's bounds.
  if (viewArray_.size() < 2) {
    topScrollView_->setHidden(true);
    rootScrollView_->setFrame(CGRectMake(0, slide_switch_detail::kSlideLoneAreaTop, bounds().size.width,
                                         bounds().size.height - slide_switch_detail::kSlideLoneAreaTop));
  }
  if (viewArray_.empty()) createMsgView();
  // layoutSubviews does nothing until isBuildUI_ is set, so a fresh pass is requested to place the
  // pages.
  setNeedsLayout();
}

void SlideSwitchView::createMsgView() {
  msgView_ = std::make_shared<UIView>(rootScrollView_->bounds());
  msgView_->setBackgroundColor(UIColor::clearColor());
  msgView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  const CGSize size = msgView_->bounds().size;
  auto label = std::make_shared<UILabel>(CGRectMake(0, (size.height - 20) / 2, size.width, 20));
  label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin |
                             UIViewAutoresizingFlexibleBottomMargin);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setText(kEmptyText);
  label->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  label->setFont(getDefaultFontWithSize(14));
  msgView_->addSubview(label);
  rootScrollView_->addSubview(msgView_);
}

void SlideSwitchView::createNameButtons() {
  const CGFloat width = bounds().size.width;
  shadowView_ = std::make_shared<UIView>(CGRectZero);
  shadowView_->setBackgroundColor(UIColor::colorWithRGB255(123, 159, 49));
  shadowView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | slide_switch_detail::kSlideSideMargins);
  shadowBackView_ = std::make_shared<UIView>(CGRectMake(0, 39.5, width, 0.5));
  shadowBackView_->setBackgroundColor(UIColor::colorWithRGB255(179, 179, 179));
  shadowBackView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);

  const size_t count = viewArray_.size();
  // Up to three tabs fill the width and further ones keep a third each: at 300 points, two tabs
  // are 150 wide, while five are 100 wide and make 500 points of scrollable content.
  const CGFloat tabWidth = count == 0 ? width : width / static_cast<CGFloat>(count > 3 ? 3 : count);
  CGFloat total = 0;
  auto self = std::static_pointer_cast<SlideSwitchView>(shared_from_this());
  // The view owns its buttons, so a strong capture in their handlers would form a cycle and keep
  // the view alive.
  std::weak_ptr<SlideSwitchView> weak = self;
  for (size_t i = 0; i < count; ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(static_cast<CGFloat>(i) * tabWidth, 0, tabWidth, kTabHeight));
    button->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | slide_switch_detail::kSlideSideMargins);
    button->setTag(static_cast<long>(kTabTagBase + static_cast<int64_t>(i)));
    button->setTitle(viewArray_[i]->title(), UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(16));
    button->setTitleColor(tabItemNormalColor_, UIControlStateNormal);
    button->setTitleColor(tabItemSelectedColor_, UIControlStateSelected);
    button->addTarget(
        [weak](UIControl& sender, UIEvent*) {
          if (auto view = weak.lock()) view->selectNameButton(static_cast<UIButton&>(sender));
        },
        UIControlEventTouchUpInside);
    if (i == 0) {
      button->setSelected(true);
      shadowView_->setFrame(CGRectMake(0, 39, tabWidth, 1));
    }
    topScrollView_->addSubview(button);
    buttons_.push_back(button);
    total += tabWidth;
  }
  shadowBackView_->setFrame(CGRectMake(0, 39.5, total, 0.5));
  topScrollView_->setContentSize(CGSizeMake(total, kTabHeight));
  // Added after the buttons so that the grey line and then the selection bar are drawn on top of
  // them.
  topScrollView_->addSubview(shadowBackView_);
  topScrollView_->addSubview(shadowView_);
}

void SlideSwitchView::layoutSubviews() {
  UIView::layoutSubviews();
  if (!isBuildUI_) return;
  const CGSize area = rootScrollView_->bounds().size;
  // A content height of 0 leaves nothing to scroll vertically.
  rootScrollView_->setContentSize(CGSizeMake(area.width * static_cast<CGFloat>(viewArray_.size()), 0));
  for (size_t i = 0; i < viewArray_.size(); ++i)
    viewArray_[i]->view()->setFrame(CGRectMake(static_cast<CGFloat>(i) * area.width, 0, area.width, area.height));
  // After a size change the old offset would fall between pages, so the selected page's offset is
  // set again, without animation.
  rootScrollView_->setContentOffset(
      CGPointMake(static_cast<CGFloat>(userSelectedChannelID_ - kTabTagBase) * bounds().size.width, 0), false);
  if (auto* button = tabButton(static_cast<size_t>(userSelectedChannelID_ - kTabTagBase)))
    adjustScrollViewContentX(*button);
}

// Scrolls the strip just far enough to show the whole button. With a 300-point strip at offset 0
// and 100-point tabs, the tab at 300 exceeds 200, so the offset becomes 300 - (300 - 100) = 100. A
// tab starting at or left of the offset is aligned with the left edge.
void SlideSwitchView::adjustScrollViewContentX(UIButton& button) {
  const CGFloat left = button.frame().origin.x;
  const CGFloat buttonWidth = button.frame().size.width;
  const CGFloat stripWidth = topScrollView_->bounds().size.width;
  if (left - topScrollView_->contentOffset().x > bounds().size.width - buttonWidth)
    topScrollView_->setContentOffset(CGPointMake(left - (stripWidth - buttonWidth), 0), true);
  if (left <= topScrollView_->contentOffset().x) topScrollView_->setContentOffset(CGPointMake(left, 0), true);
}

void SlideSwitchView::selectNameButton(UIButton& button) {
  adjustScrollViewContentX(button);
  if (button.tag() != userSelectedChannelID_) {
    // The old button is found through the selected tag, so it must be deselected before the tag is
    // overwritten.
    if (auto* old = tabButton(static_cast<size_t>(userSelectedChannelID_ - kTabTagBase))) old->setSelected(false);
    userSelectedChannelID_ = button.tag();
  }
  // Choosing the tab that is already selected ends here, with no animation and no call to the
  // delegate.
  if (button.isSelected()) return;
  button.setSelected(true);
  const CGRect target = CGRectMake(button.frame().origin.x, 39, button.frame().size.width, 1);
  auto bar = shadowView_;
  std::weak_ptr<SlideSwitchView> weak = std::static_pointer_cast<SlideSwitchView>(shared_from_this());
  const long tag = button.tag();
  UIView::animateWithDuration(
      slide_switch_detail::kSlideBarSeconds, [bar, target] { bar->setFrame(target); },
      [weak, tag](bool) {
        auto view = weak.lock();
        if (!view) return;
        // After a page turn the area already rests on the page; only a tap has to scroll it there.
        if (!view->isRootScroll_)
          view->rootScrollView_->setContentOffset(
              CGPointMake(static_cast<CGFloat>(tag - kTabTagBase) * view->bounds().size.width, 0), true);
        view->isRootScroll_ = false;
        if (auto delegate = view->slideSwitchViewDelegate())
          delegate->slideSwitchViewDidselectTab(*view, static_cast<size_t>(view->userSelectedChannelID_ - kTabTagBase));
      });
}

void SlideSwitchView::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
  if (&scrollView != rootScrollView_.get()) return;
  isRootScroll_ = true;
  const CGFloat width = bounds().size.width;
  if (width <= 0) return;
  // At a width of 320, an offset of 640 gives page 2. An offset left of the first page floors to a
  // negative index, which must be rejected before the cast to size_t; one beyond the last page
  // finds no button.
  const double index = std::floor(scrollView.contentOffset().x / width);
  if (index < 0) return;
  if (auto* button = tabButton(static_cast<size_t>(index))) selectNameButton(*button);
}

// Judges the pull by where the area stands when the finger lifts, not by the distance dragged.
// With three pages of 320 points, an offset of 0 or less is the left edge and 640 or more the
// right; anything between is left to ordinary paging.
void SlideSwitchView::scrollHandlePan(UIGestureRecognizer& pan) {
  if (pan.state() != UIGestureRecognizerStateEnded) return;
  auto delegate = slideSwitchViewDelegate();
  if (!delegate) return;
  const CGFloat x = rootScrollView_->contentOffset().x;
  // With one page or none there is no paging range, so every finished pan counts as an edge pull,
  // and any offset above 0 means right.
  if (viewArray_.size() < 2) {
    if (x <= 0) delegate->slideSwitchViewPanLeftEdge(*this, pan);
    else delegate->slideSwitchViewPanRightEdge(*this, pan);
    return;
  }
  if (x <= 0) delegate->slideSwitchViewPanLeftEdge(*this, pan);
  else if (x >= rootScrollView_->contentSize().width - rootScrollView_->bounds().size.width)
    delegate->slideSwitchViewPanRightEdge(*this, pan);
}
