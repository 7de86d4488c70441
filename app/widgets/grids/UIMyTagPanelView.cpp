/*
 * Lays out titles as a cloud of buttons with random font sizes and colours, and animates them
 * between their places and a heap in the middle. A build finds a free rectangle for each title,
 * stores it at the same index as its button and starts the button near the centre; the closing
 * animation then carries each one to its rectangle. A flag raised by a build or a pinch is cleared
 * when the animation ends, and a reload that comes in between is dropped, not put off.
 */
#include "app/widgets/grids/UIMyTagPanelView.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPinchGestureRecognizer.h"
#include "platform/ui/UIScrollView.h"

namespace {

constexpr CGFloat kTagPanelStepFontSize = 14;
constexpr int64_t kTagPanelSmallestFont = 14;
constexpr int64_t kTagPanelLargestFont = 23;
constexpr int64_t kTagPanelLineStartLow = 10;
constexpr int64_t kTagPanelLineStartHigh = 29;
constexpr int64_t kTagPanelScatter = 30;
constexpr CGFloat kTagPanelFirstLineY = 10;

}  // namespace

const std::vector<std::string>& UIMyTagPanelView::colorNames() {
  static const std::vector<std::string> kNames = {
      "blackColor",      "grayColor",    "darkGrayColor", "lightGrayColor",          "redColor",
      "greenColor",      "blueColor",    "tableCellBlueTextColor", "cyanColor",      "magentaColor",
      "purpleColor",     "brownColor",   "tableSeparatorDarkColor", "tableSelectionColor",
      "orangeColor",     "darkTextColor", "pinStripeColor", "textFieldAtomPurpleColor"};
  return kNames;
}

UIMyTagPanelView::UIMyTagPanelView(CGRect frame) : UIView(frame), random_(std::random_device{}()) {
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // The size of one character at 14 points is the stride of the search for a free place, right by
  // its width and down by its height. Both must be above zero, or the search in InitSubViews could
  // not move on.
  const CGSize step = sizeWithFont("定", getDefaultFontWithSize(kTagPanelStepFontSize));
  stepHorizontal_ = step.width;
  stepVertical_ = step.height;
}

UIMyTagPanelView::~UIMyTagPanelView() = default;

// Both ends are included: 14 to 23 gives a span of 10, so the remainder 0 to 9 is added to 14.
// `highest` must not be below `lowest`, as a span of 0 would divide by zero.
int64_t UIMyTagPanelView::randomBetween(int64_t lowest, int64_t highest) {
  const auto span = static_cast<uint32_t>(highest - lowest + 1);
  return lowest + static_cast<int64_t>(random_() % span);
}

// Needs contentView_, which the first InitSubViews creates. Each call draws anew, so the tags of a
// heap do not lie exactly on one another.
CGPoint UIMyTagPanelView::scatteredCentre() {
  const CGPoint centre = CGRectGetCenter(contentView_->bounds());
  const CGFloat dx = randomBetween(-kTagPanelScatter, kTagPanelScatter - 1);
  const CGFloat dy = randomBetween(-kTagPanelScatter, kTagPanelScatter - 1);
  return CGPointMake(centre.x + dx, centre.y + dy);
}

void UIMyTagPanelView::reloadData() { InitSubViews(); }

void UIMyTagPanelView::layoutSubviews() {
  UIView::layoutSubviews();
  reloadData();
}

bool UIMyTagPanelView::rectIntersects(CGRect rect) const {
  // Starts at initCompareIndex_ to skip tags of lines well above. The clamp comes before the cast,
  // where a negative index would turn into a huge one.
  for (size_t i = static_cast<size_t>(std::max<int64_t>(0, initCompareIndex_)); i < frameArray_.size(); ++i) {
    const CGRect& other = frameArray_[i];
    const CGFloat w = std::min(CGRectGetMaxX(rect), CGRectGetMaxX(other)) - std::max(rect.origin.x, other.origin.x);
    const CGFloat h = std::min(CGRectGetMaxY(rect), CGRectGetMaxY(other)) - std::max(rect.origin.y, other.origin.y);
    // Rectangles that merely touch do not count: one ending at x = 50 and another starting there
    // give w = 0.
    if (w > 0 && h > 0) return true;
  }
  return false;
}

void UIMyTagPanelView::InitSubViews() {
  // layoutSubviews also leads here, so a layout during the animation would otherwise tear down the
  // buttons that are moving.
  if (isReloading_) return;
  isReloading_ = true;
  if (!contentView_) {
    contentView_ = std::make_shared<UIScrollView>(bounds());
    contentView_->setBackgroundColor(UIColor::clearColor());
    // The scroll view's own pinch is switched off so that it does not compete with the recognizer
    // added below.
    contentView_->pinchGestureRecognizer().setEnabled(false);
    auto pinchRecognizer = std::make_shared<UIPinchGestureRecognizer>();
    std::weak_ptr<UIView> weakSelf = sharedView();
    // The lock tests that the panel still exists before the plain `this` is used.
    pinchRecognizer->addTarget([weakSelf, this](UIGestureRecognizer& r) {
      if (weakSelf.lock()) pinch(r);
    });
    contentView_->addGestureRecognizer(pinchRecognizer);
    addSubview(contentView_);
  }
  // The content view holds the buttons too, so they must leave it before the array that lists them
  // is cleared.
  for (auto& button : itemsArray_) button->removeFromSuperview();
  contentView_->setFrame(bounds());
  contentView_->setContentSize(bounds().size);
  contentView_->setScrollEnabled(false);
  itemsArray_.clear();
  frameArray_.clear();
  fontSizes_.clear();
  initCompareIndex_ = 0;
  std::vector<int64_t> lineStarts;

  const CGFloat W = bounds().size.width, H = bounds().size.height;
  auto delegate = delegate_.lock();
  const int64_t n = delegate ? delegate->NumberOfItemsInTagPanelView(*this) : 0;
  const CGFloat x0 = randomBetween(kTagPanelLineStartLow, kTagPanelLineStartHigh);
  CGFloat lineY = kTagPanelFirstLineY;
  for (int64_t i = 0; i < n; ++i) {
    const auto title = delegate->TagPanelViewTitleForItemAtIndex(*this, i);
    if (!title) continue;
    int64_t fontSize = randomBetween(kTagPanelSmallestFont, kTagPanelLargestFont);
    CGSize text = sizeWithFont(*title, getDefaultFontWithSize(fontSize));
    // Shrinks a title that is too wide one point at a time. The limit of 1 ends the loop even when
    // the panel has no width yet.
    while (text.width + kTagPadding > W - kEdge && fontSize > 1) {
      --fontSize;
      text = sizeWithFont(*title, getDefaultFontWithSize(fontSize));
    }
    CGRect rect = CGRectMake(x0, lineY, text.width + kTagPadding, text.height);
    bool wrapped = false;
    // Slides the tag right until it is free. If it still overlaps once past the right edge, it
    // drops by one step and starts from a new random x, which may happen several times, as larger
    // fonts are taller than one step.
    while (rectIntersects(rect)) {
      if (CGRectGetMaxX(rect) > W - kEdge) {
        rect.origin.x = randomBetween(kTagPanelLineStartLow, kTagPanelLineStartHigh);
        rect.origin.y += stepVertical_;
        wrapped = true;
      } else {
        rect.origin.x += stepHorizontal_;
      }
    }
    if (wrapped) {
      // The line starts by place among the tags, so titles left out do not shift it.
      lineStarts.push_back(static_cast<int64_t>(frameArray_.size()));
      // Compares from the tag just before the third-last recorded line start: with starts 4, 9 and
      // 13 the index becomes 3, and tags 0 to 2 are no longer checked.
      if (lineStarts.size() >= 3) initCompareIndex_ = lineStarts[lineStarts.size() - 3] - 1;
      // The next tags begin their search on this line, not at the top again.
      lineY = rect.origin.y;
    }
    frameArray_.push_back(rect);
    fontSizes_.push_back(static_cast<CGFloat>(fontSize));

    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setBounds(CGRectMake(0, 0, rect.size.width, rect.size.height));
    const auto& names = colorNames();
    // A name that gives no colour falls back to black. The list must not be empty, or the range
    // would have no values.
    const auto colour = UIColor::colorNamed(names[static_cast<size_t>(randomBetween(0, names.size() - 1))]);
    button->setTitleColor(colour.value_or(UIColor::blackColor()), UIControlStateNormal);
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentCenter);
    button->titleLabel()->setFont(getDefaultFontWithSize(fontSize));
    button->setTitle(*title, UIControlStateNormal);
    button->setBackgroundColor(UIColor::clearColor());
    // The tag holds the delegate's index plus one, not the place in itemsArray_: if item 1 has no
    // title, item 2 gets tag 3 but stands at place 1. btnPressed takes the one off again.
    button->setTag(i + 1);
    button->setCenter(scatteredCentre());
    std::weak_ptr<UIView> weakSelf = sharedView();
    // The action belongs to the button, so capturing the shared pointer would make the button keep
    // itself alive.
    UIButton* raw = button.get();
    button->addTarget(
        [weakSelf, this, raw](UIControl&, UIEvent*) {
          if (weakSelf.lock()) btnPressed(*raw);
        },
        UIControlEventTouchUpInside);
    contentView_->addSubview(button);
    itemsArray_.push_back(button);

    if (CGRectGetMaxY(rect) > H - kEdge) {
      contentView_->setScrollEnabled(true);
      // 10 points below the lowest tag (a later, smaller tag of its line keeps it).
      const CGFloat height = std::max(contentView_->contentSize().height, CGRectGetMaxY(rect) + kBottomMargin);
      contentView_->setContentSize(CGSizeMake(W, height));
    }
  }

  // Runs even with no tags, since the flag raised above is cleared in this animation's completion.
  moveItems(true);
}

void UIMyTagPanelView::moveItems(bool gathered) {
  std::weak_ptr<UIView> weakSelf = sharedView();
  UIView::animateWithDuration(
      kAnimationDuration,
      [this, gathered] {
        // The two arrays grow together, one entry per tag, so an index fits both.
        for (size_t i = 0; i < itemsArray_.size(); ++i)
          itemsArray_[i]->setCenter(gathered ? CGRectGetCenter(frameArray_[i]) : scatteredCentre());
      },
      [weakSelf, this, gathered](bool) {
        if (!weakSelf.lock()) return;
        isReloading_ = false;
        // Changes when the animation ends, so until then pinch still sees the former state.
        isNormalState_ = gathered;
      });
}

void UIMyTagPanelView::btnPressed(UIButton& button) {
  if (auto d = delegate_.lock()) d->TagPanelViewDidSelectItemAtIndex(*this, button.tag() - 1);
}

void UIMyTagPanelView::pinch(UIGestureRecognizer& recognizer) {
  if (recognizer.state() != UIGestureRecognizerStateEnded) return;
  const CGFloat scale = static_cast<UIPinchGestureRecognizer&>(recognizer).scale();
  // Pinching in scatters a laid-out cloud into the heap, and pinching out brings it back. A scale
  // of exactly 1, or a pinch towards the state already reached, does nothing.
  if (scale < 1 && isNormalState_) {
    isReloading_ = true;
    moveItems(false);
  } else if (scale > 1 && !isNormalState_) {
    isReloading_ = true;
    moveItems(true);
  }
}
