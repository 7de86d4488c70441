/*
 * Shows contest entries as a paged carousel with a page indicator. ContestPageScrollView pulls the
 * entries from its data source into items_, builds one ContestPageView per entry, and turns the
 * scroll offset into currentPage_, which feeds both the indicator and the tap sent to the
 * delegate. A page creates its subviews the first time it shows an entry and then refreshes their
 * content; its picture arrives later through a callback. Vote counts can be refreshed without
 * rebuilding the pages. The data source has to be set before reload or loadWithIndex, or there is
 * nothing to show.
 */
#include "app/contest/screens/ContestPageScrollView.h"

#include <cmath>

#include "app/contest/data/ContestRequests.h"
#include "app/contest/screens/ContestPictures.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/widgets/MyImageStyle.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextView.h"

namespace {

constexpr CGFloat kCarouselInset = 37;
constexpr CGFloat kControlWidth = 100;
constexpr CGFloat kControlHeight = 20;

std::shared_ptr<UILabel> carouselLabel(CGRect frame, CGFloat fontSize) {
  auto label = std::make_shared<UILabel>(frame);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(UIColor::whiteColor());
  label->setFont(getDefaultFontWithSize(fontSize));
  return label;
}

}  // namespace

ContestPageControl::ContestPageControl(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  pill_ = std::make_shared<UIView>(CGRectZero);
  pill_->setBackgroundColor(UIColor::colorWithRGB255(0, 160, 222));
  pill_->layer().setCornerRadius(10);
  addSubview(pill_);
  label_ = carouselLabel(CGRectZero, 12);
  label_->setTextAlignment(NSTextAlignmentCenter);
  addSubview(label_);
  leftDot_ = std::make_shared<UIImageView>(UIImage::imageNamed(kDotImageName));
  rightDot_ = std::make_shared<UIImageView>(UIImage::imageNamed(kDotImageName));
  addSubview(leftDot_);
  addSubview(rightDot_);
  // Runs last because it writes to the label and both dots, which have to exist by then.
  setPages(0, 0);
}

void ContestPageControl::layoutSubviews() {
  UIView::layoutSubviews();
  const CGSize size = bounds().size;
  // In a control of 100 by 20 the pill spans x 25 to 75, and the dots sit 4 points outside it.
  const CGRect box = CGRectMake((size.width - 50) / 2, (size.height - 20) / 2, 50, 20);
  pill_->setFrame(box);
  label_->setFrame(box);
  const CGSize dot = leftDot_->frame().size;
  leftDot_->setFrame(CGRectMake(box.origin.x - dot.width - 4, (size.height - dot.height) / 2, dot.width, dot.height));
  rightDot_->setFrame(CGRectMake(CGRectGetMaxX(box) + 4, (size.height - dot.height) / 2, dot.width, dot.height));
}

void ContestPageControl::setPages(int64_t total, int64_t current) {
  total_ = total;
  current_ = current;
  label_->setText(std::to_string(current) + "/" + std::to_string(total));
  placeDots();
}

void ContestPageControl::showPointIndicator(bool on) {
  dots_ = on;
  placeDots();
}

void ContestPageControl::placeDots() {
  if (!dots_ || total_ <= 0) {
    leftDot_->setHidden(true);
    rightDot_->setHidden(true);
    return;
  }
  // On page 1 of 3 the right dot alone shows, on page 2 both do; a single page is first and last
  // at once and shows neither.
  leftDot_->setHidden(current_ == 1);
  rightDot_->setHidden(current_ == total_);
}

ContestPageView::ContestPageView(CGRect frame) : UIView(frame) {
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(CGPointMake(frame.size.width / 2, frame.size.height / 2));
  spinner_->setHidesWhenStopped(true);
  spinner_->startAnimating();
  addSubview(spinner_);
}

ContestPageView::~ContestPageView() = default;

void ContestPageView::setPageInfo(std::shared_ptr<ContestPageInfo> entry) {
  entry_ = std::move(entry);
  reload();
}

void ContestPageView::reload() {
  if (!entry_) return;
  setImage(entry_->pictureUrl);
  setText(entry_->text);
  setSourceInfo(entry_->facilityName, entry_->authorName);
  setVoteInfo(entry_->voteCount);
  // The spinner was added in the constructor, so the subviews created above would otherwise cover
  // it.
  bringSubviewToFront(spinner_.get());
}

void ContestPageView::setImage(const std::string& pictureUrl) {
  const CGSize size = bounds().size;
  if (!picture_) {
    picture_ = std::make_shared<UIImageView>(CGRectMake(15, 0, size.width - 30, size.height));
    picture_->layer().setBorderWidth(1);
    picture_->layer().setBorderColor(UIColor::grayColor());
    picture_->setBackgroundColor(UIColor::colorWithRGB255(223, 228, 230));
    picture_->setContentMode(UIViewContentModeCenter);
    picture_->setClipsToBounds(true);
    addSubview(picture_);
  }
  // A picture that arrived earlier left the view in aspect-fill mode; the placeholder needs
  // centring again, or a reload would show it enlarged.
  picture_->setContentMode(UIViewContentModeCenter);
  picture_->setImage(UIImage::imageNamed(kLoadingImageName));
  if (entry_->entryType == ContestPageInfo::kWordsOnly) {
    spinner_->stopAnimating();
    picture_->setImage(nullptr);
    return;
  }
  loading_ = true;
  // rebuildPages may drop this page while its picture is still loading. The weak pointer keeps the
  // callback from prolonging the page's life, and a picture for a page that is gone is ignored.
  // The page has to be owned by a shared_ptr before it gets its entry, since weak_from_this is
  // empty until then.
  std::weak_ptr<UIResponder> weak = weak_from_this();
  ContestPictures::load(pictureUrl, "mid", weak, [weak](std::shared_ptr<UIImage> image) {
    if (auto self = std::static_pointer_cast<ContestPageView>(weak.lock())) self->pictureArrived(image);
  });
}

void ContestPageView::pictureArrived(const std::shared_ptr<UIImage>& image) {
  loading_ = false;
  spinner_->stopAnimating();
  // A failed load takes the placeholder away too, leaving the plain grey frame.
  if (!image) {
    picture_->setImage(nullptr);
    return;
  }
  picture_->setImage(MyImageStyle().imageThatBestFit(image, picture_->bounds().size, false));
  picture_->setContentMode(UIViewContentModeScaleAspectFill);
}

void ContestPageView::setText(const std::string& text) {
  if (entry_->entryType != ContestPageInfo::kWordsOnly) return;
  const CGSize size = bounds().size;
  if (!text_) {
    // Leaves 40 points free above and below, which clears the vote badge, ending at 30, and the 30
    // high strip at the bottom.
    text_ = std::make_shared<UITextView>(CGRectMake(25, 40, size.width - 50, size.height - 80));
    text_->setEditable(false);
    text_->setTextColor(UIColor::darkGrayColor());
    text_->setFont(getDefaultFontWithSize(15));
    text_->setBackgroundColor(UIColor::clearColor());
    addSubview(text_);
  }
  text_->setText(text);
}

void ContestPageView::setSourceInfo(const std::string& facility, const std::string& author) {
  const CGSize size = bounds().size;
  if (!strip_) {
    strip_ = std::make_shared<UIView>(CGRectMake(15, size.height - 30, size.width - 30, 30));
    strip_->setBackgroundColor(UIColor::colorWithWhite(0, 0.6));
    authorLabel_ = carouselLabel(CGRectMake(10, 0, 80, 30), 13);
    // Label coordinates are relative to the strip, which is 30 narrower than the page. On a page
    // 246 wide the strip is 216 wide and this label runs from 100 to 206, leaving 10 at the right,
    // as the author has at the left.
    facilityLabel_ = carouselLabel(CGRectMake(100, 0, size.width - 140, 30), 13);
    facilityLabel_->setTextAlignment(NSTextAlignmentRight);
    strip_->addSubview(authorLabel_);
    strip_->addSubview(facilityLabel_);
    addSubview(strip_);
  }
  authorLabel_->setText(author);
  facilityLabel_->setText(facility);
}

void ContestPageView::setVoteInfo(int64_t votes) {
  const CGSize size = bounds().size;
  if (!badge_) {
    // The right edge falls 20 points inside the page and so 5 inside the picture's frame.
    badge_ = std::make_shared<UIView>(CGRectMake(size.width - 85, 10, 65, 20));
    badge_->setBackgroundColor(UIColor::colorWithWhite(0, 0.7));
    badge_->layer().setCornerRadius(5);
    auto icon = std::make_shared<UIImageView>(UIImage::imageNamed(kVoteImageName));
    const CGSize iconSize = icon->frame().size;
    icon->setFrame(CGRectMake(5, (20 - iconSize.height) / 2, iconSize.width, iconSize.height));
    badge_->addSubview(icon);
    voteLabel_ = carouselLabel(CGRectMake(15, 0, 50, 20), 12);
    voteLabel_->setTextAlignment(NSTextAlignmentCenter);
    badge_->addSubview(voteLabel_);
    addSubview(badge_);
  }
  voteLabel_->setText(std::to_string(votes));
}

void ContestPageView::updateVoteCount(int64_t votes) {
  // The badge does not exist until an entry has been set, so a page without one ignores the
  // update.
  if (voteLabel_) voteLabel_->setText(std::to_string(votes));
}

// The two larger phones follow the given height, so 500 gives 360; other devices get 325 whatever
// the height.
CGFloat ContestPageScrollView::pageHeight(CGFloat height) {
  return Device::isIphone6() || Device::isIphone6plus() ? height - 140 : 325;
}

ContestPageScrollView::ContestPageScrollView(CGRect frame) : UIView(frame) {
  setClipsToBounds(true);
  const CGFloat w = frame.size.width;
  const CGFloat h = frame.size.height;
  const CGFloat page = pageHeight(h);
  // Paging moves by the scroll view's own width, so it is made as wide as one page: 246 in a
  // carousel 320 wide. The 29 points taken off the height are the indicator's 20 and the 9 below
  // it. With a height of 400 and a page of 325 the page runs from 23 to 348 and the indicator
  // starts at 371.
  scroll_ = std::make_shared<UIScrollView>(
      CGRectMake(kCarouselInset, std::floor((h - 20 - page - 9) / 2), w - 2 * kCarouselInset, page));
  scroll_->setPagingEnabled(true);
  scroll_->setShowsHorizontalScrollIndicator(false);
  scroll_->setShowsVerticalScrollIndicator(false);
  scroll_->setScrollsToTop(false);
  scroll_->setDelaysContentTouches(false);
  scroll_->setDecelerationRate(1.0);
  scroll_->setBackgroundColor(UIColor::clearColor());
  // Lets the neighbouring pages show in the 37 point margins; the carousel itself still clips at
  // its outer edge.
  scroll_->setClipsToBounds(false);
  addSubview(scroll_);
  scroll_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& tap) {
    if (tap.state() == UIGestureRecognizerStateEnded) pageTapped();
  }));

  control_ = std::make_shared<ContestPageControl>(
      CGRectMake((w - kControlWidth) / 2, std::floor(h - 29), kControlWidth, kControlHeight));
  addSubview(control_);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(CGPointMake(w / 2, h / 2));
  spinner_->setHidesWhenStopped(true);
  addSubview(spinner_);
  startActivity();
}

ContestPageScrollView::~ContestPageScrollView() {
  // Detaches the scroll view so that it sends no scroll callbacks to a carousel that is being
  // destroyed.
  if (scroll_) scroll_->setDelegate({});
}

// Returns false when the data source is gone or has nothing to give; items_ and the pages then
// stay as they were while the indicator goes to 0/0. An empty list is a valid answer: it returns
// true and leads to a carousel without pages.
bool ContestPageScrollView::readItems() {
  auto source = dataSource_.lock();
  std::optional<ContestEntries> items = source ? source->itemForPages() : std::nullopt;
  if (!items) {
    control_->setPages(0, 0);
    return false;
  }
  items_ = std::move(*items);
  return true;
}

void ContestPageScrollView::reload() {
  // Set here and not in the constructor, because no shared pointer to this view can exist while it
  // is still being constructed.
  scroll_->setDelegate(std::static_pointer_cast<ContestPageScrollView>(sharedView()));
  if (!readItems()) return;
  const auto count = static_cast<int64_t>(items_.size());
  control_->setPages(count, count > 0 ? 1 : 0);
  rebuildPages();
}

void ContestPageScrollView::loadWithIndex(int64_t) {
  scroll_->setDelegate(std::static_pointer_cast<ContestPageScrollView>(sharedView()));
  if (!readItems()) return;
  control_->setPages(static_cast<int64_t>(items_.size()), 1);
  rebuildPages();
}

// Replaces all pages with new ones matching items_, index for index. With a scroll width of 246,
// five entries make the content 1230 wide and the page at index 2 starts at 492. Old pages leave
// the view tree before the list drops them, since the scroll view holds them as subviews as well.
void ContestPageScrollView::rebuildPages() {
  const CGSize size = scroll_->bounds().size;
  scroll_->setContentSize(CGSizeMake(size.width * static_cast<CGFloat>(items_.size()), size.height));
  for (const auto& page : pages_) page->removeFromSuperview();
  pages_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    auto page = std::make_shared<ContestPageView>(
        CGRectMake(static_cast<CGFloat>(i) * size.width, 0, size.width, size.height));
    page->setBackgroundColor(UIColor::clearColor());
    page->setPageInfo(items_[i]);
    scroll_->addSubview(page);
    pages_.push_back(page);
  }
}

void ContestPageScrollView::movePageWithIndex(int64_t index) {
  scroll_->setContentOffset(CGPointMake(static_cast<CGFloat>(index) * scroll_->bounds().size.width, 0), false);
  // Called directly so that currentPage_ and the indicator match the new offset by the time this
  // returns.
  scrollViewDidScroll(*scroll_);
}

void ContestPageScrollView::updateVoteCount() {
  readItems();
  // Pages are matched to entries by position. The fresh list may differ in length from the pages
  // on screen, so the loop ends with the shorter one.
  for (size_t i = 0; i < pages_.size() && i < items_.size(); ++i) pages_[i]->updateVoteCount(items_[i]->voteCount);
}

void ContestPageScrollView::updateVoteCountAtIndex(int64_t index) {
  readItems();
  // Checks both lists, since readItems may have changed items_ without rebuilding pages_.
  if (index < 0 || index >= static_cast<int64_t>(pages_.size()) || index >= static_cast<int64_t>(items_.size())) return;
  pages_[static_cast<size_t>(index)]->updateVoteCount(items_[static_cast<size_t>(index)]->voteCount);
}

void ContestPageScrollView::startActivity() {
  spinner_->setHidden(false);
  spinner_->startAnimating();
}

void ContestPageScrollView::stopActivity() { spinner_->stopAnimating(); }

void ContestPageScrollView::scrollViewDidScroll(UIScrollView& scrollView) {
  const CGFloat w = scrollView.bounds().size.width;
  if (w <= 0) return;
  // Rounds to the nearest page, switching at the halfway point. With a width of 246, offset 122
  // gives -1 + 1 = 0 and offset 123 gives 0 + 1 = 1.
  const auto page = static_cast<int64_t>(std::floor((scrollView.contentOffset().x - w / 2) / w)) + 1;
  const auto count = static_cast<int64_t>(items_.size());
  // Pulling past either end by more than half a page gives an index outside the list; the last
  // valid page then stays current.
  if (page < 0 || page >= count) return;
  currentPage_ = page;
  control_->setPages(count, page + 1);
}

void ContestPageScrollView::pageTapped() {
  if (pages_.empty()) return;
  auto delegate = delegate_.lock();
  if (!delegate) return;
  // rebuildPages leaves currentPage_ alone, so it can point past a list that became shorter: 4
  // with three pages is cut to 2.
  const auto index = std::min<int64_t>(currentPage_, static_cast<int64_t>(pages_.size()) - 1);
  delegate->selectPageView(*pages_[static_cast<size_t>(index)], index);
}
