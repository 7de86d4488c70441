/*
 * Lays category buttons out page by page in a scroll view and runs the cycle that fetches further
 * pages. addItems places a page and resets the loading state; a drag released past the bottom goes
 * through askForMore to the delegate, and the owner has to answer with addItems or loadFailed, as
 * nothing else clears loading_. Button numbers start at 1 and double as tags, so button n sits at
 * buttons_[n - 1], while the delegate gets positions from 0.
 */
#include "app/openclass/screens/OpenClassCategoryView.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/openclass/screens/OpenClassRequests.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kCategoryLoadingRowWidth = 200, kCategoryLoadingRowHeight = 30;

}  // namespace

// The view is its own scroll delegate, which needs a shared_ptr to it and so can't be set in the
// constructor. The call is qualified because this class's setDelegate, for the category delegate,
// hides the base one.
std::shared_ptr<OpenClassCategoryView> OpenClassCategoryView::create(CGRect frame) {
  auto view = std::make_shared<OpenClassCategoryView>(Passkey{}, frame);
  view->UIScrollView::setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(view));
  return view;
}

OpenClassCategoryView::OpenClassCategoryView(Passkey, CGRect frame) : UIScrollView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 238));
  setShowsHorizontalScrollIndicator(false);
  setAlwaysBounceVertical(true);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(CGPointMake(frame.size.width / 2, frame.size.height / 2));
  spinner_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  spinner_->startAnimating();
  addSubview(spinner_);
  // Starts hidden under the visible area; addItems moves it below the last button.
  loadingRow_ = std::make_shared<UIView>(CGRectMake((frame.size.width - kCategoryLoadingRowWidth) / 2, frame.size.height,
                                                    kCategoryLoadingRowWidth, kCategoryLoadingRowHeight));
  auto rowSpinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  rowSpinner->setCenter(CGPointMake(45, kCategoryLoadingRowHeight / 2));
  rowSpinner->startAnimating();
  loadingRow_->addSubview(rowSpinner);
  auto label = std::make_shared<UILabel>(CGRectMake(60, 0, 140, kCategoryLoadingRowHeight));
  label->setText("正在加载...");
  label->setFont(getDefaultFontWithSize(12));
  label->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  label->setBackgroundColor(UIColor::clearColor());
  loadingRow_->addSubview(label);
  loadingRow_->setHidden(true);
  addSubview(loadingRow_);
}

void OpenClassCategoryView::addItems(const std::vector<Json>& items) {
  spinner_->stopAnimating();
  spinner_->setHidden(true);
  const size_t n = items.size();
  CGRect frame = this->frame();
  // The height follows the size of this page, not the total; 4 to 6 entries leave it unchanged.
  if (n <= 3) frame.size.height = 50;
  if (n >= 7) frame.size.height = 145;
  UIView::animateWithDuration(0.2, [this, frame] { setFrame(frame); });
  const CGFloat width = bounds().size.width;
  // Equal gaps between the columns and at both edges, 0 when the buttons don't fit: width 320 with
  // 3 columns gives (320 - 237) / 4 = 20.75.
  const CGFloat gap = std::max<CGFloat>(0, (width - kButtonWidth * static_cast<CGFloat>(columnCount_)) /
                                               static_cast<CGFloat>(columnCount_ + 1));
  // A later page opens a new row even if the last one isn't full. Seven buttons in 3 columns end
  // at 10 + 2 * 39 + 29 = 117, so the next page starts at 127.
  const CGFloat start = buttons_.empty() ? 10 : contentSize().height;
  CGFloat lowest = start;
  for (size_t i = 0; i < n; ++i) {
    const int64_t position = static_cast<int64_t>(i);
    const CGFloat column = static_cast<CGFloat>(position % columnCount_);
    const CGFloat row = static_cast<CGFloat>(position / columnCount_);
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(gap + column * (kButtonWidth + gap), start + row * kRowStep, kButtonWidth, kButtonHeight));
    const int64_t number = itemCount_ + position + 1;
    button->setTag(static_cast<long>(number));
    button->setTitle(OpenClassRequests::categoryField(items[i], "catename"), UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    button->setTitleColor(UIColor::colorWithRGB255(102, 102, 102), UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateSelected);
    button->addTarget([this, number](UIControl&, UIEvent*) { buttonTapped(number); }, UIControlEventTouchUpInside);
    addSubview(button);
    buttons_.push_back(button);
    lowest = std::max(lowest, CGRectGetMaxY(button->frame()));
  }
  setContentSize(CGSizeMake(width, lowest + 10));
  loadingRow_->setFrame(CGRectMake((width - kCategoryLoadingRowWidth) / 2, lowest + 10, kCategoryLoadingRowWidth,
                                   kCategoryLoadingRowHeight));
  loadingRow_->setHidden(true);
  setContentInset(UIEdgeInsetsZero);
  auto delegate = delegate_.lock();
  // Without a delegate nobody could supply more, so the list counts as complete.
  allLoaded_ = delegate ? delegate->isLoadedAll() : true;
  loading_ = false;
  itemCount_ += static_cast<int64_t>(n);
}

// A number out of range keeps the current choice. The delegate isn't told, so the owner can call
// this itself; buttonTapped does the telling.
void OpenClassCategoryView::setSelectedCategory(int64_t number) {
  if (number < 1 || number > static_cast<int64_t>(buttons_.size())) return;
  for (const auto& button : buttons_) button->setSelected(button->tag() == number);
  UIButton& chosen = *buttons_[static_cast<size_t>(number - 1)];
  if (!chosenBlock_) {
    chosenBlock_ = std::make_shared<UIView>(CGRectZero);
    chosenBlock_->setBackgroundColor(UIColor::colorWithRGB255(14, 111, 231));
    chosenBlock_->setUserInteractionEnabled(false);
  }
  chosenBlock_->setFrame(chosen.frame());
  // Below the button, or the block would cover its title.
  insertSubviewBelow(chosenBlock_, &chosen);
}

void OpenClassCategoryView::buttonTapped(int64_t number) {
  setSelectedCategory(number);
  if (auto delegate = delegate_.lock()) delegate->categorySelected(number - 1);
}

// Only reveals the row; the request waits for the release, 5 points further on. With content 166
// high in a view of 145, the row appears past offset 21 and a release asks past 26.
void OpenClassCategoryView::scrollViewDidScroll(UIScrollView&) {
  if (!allLoaded_ && !buttons_.empty() && contentOffset().y + bounds().size.height > contentSize().height)
    loadingRow_->setHidden(false);
}

void OpenClassCategoryView::scrollViewDidEndDragging(UIScrollView&, bool) {
  if (contentOffset().y + bounds().size.height > contentSize().height + 5) askForMore();
}

void OpenClassCategoryView::askForMore() {
  if (allLoaded_ || loading_ || buttons_.empty()) return;
  auto delegate = delegate_.lock();
  if (!delegate) return;
  // Set before the delegate is called: an answer given within that call clears it, and setting it
  // afterwards would leave it stuck at true.
  loading_ = true;
  loadingRow_->setHidden(false);
  // The row lies just beyond the content, so the inset keeps it in view once the bounce settles.
  setContentInset(UIEdgeInsetsMake(0, 0, kCategoryLoadingRowHeight, 0));
  delegate->loadMoreCategoryItems();
}

// allLoaded_ stays false, so the next drag past the bottom asks again.
void OpenClassCategoryView::loadFailed() {
  loading_ = false;
  loadingRow_->setHidden(true);
  setContentInset(UIEdgeInsetsZero);
}
