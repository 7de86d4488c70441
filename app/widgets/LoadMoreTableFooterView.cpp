#include "app/widgets/LoadMoreTableFooterView.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/CATransaction.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

namespace {
constexpr double kTurnDuration = 0.18;
const CGAffineTransform kTurned = CGAffineTransformMakeRotation(M_PI);
}  // namespace

LoadMoreTableFooterView::LoadMoreTableFooterView(CGRect frame) : UIView(frame) {
  const CGFloat w = frame.size.width;
  pullAreaHeight_ = static_cast<int>(std::min<CGFloat>(frame.size.height, 50));
  pullTriggerHeight_ = pullAreaHeight_ + 5;
  const int h = pullAreaHeight_ / 2;
  statusLabel_ = std::make_shared<UILabel>(CGRectMake(w / 2 - 15, h - 15, w / 2, 30));
  statusLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleLeftMargin |
                                    UIViewAutoresizingFlexibleRightMargin);
  statusLabel_->setFont(getDefaultFontWithSize(12));
  statusLabel_->setShadowOffset(CGSizeMake(0, 1));
  statusLabel_->setBackgroundColor(UIColor::clearColor());
  statusLabel_->setTextAlignment(NSTextAlignmentLeft);
  addSubview(statusLabel_);
  arrowImage_ = std::make_shared<UIImageView>(CGRectMake(80, h - 10, 30, 30));
  arrowImage_->setContentMode(UIViewContentModeScaleAspectFit);
  addSubview(arrowImage_);
  activityView_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  activityView_->setColor(UIColor::grayColor());
  activityView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  const CGSize spinner = activityView_->frame().size;
  activityView_->setFrame(CGRectMake(w / 2 - 50, h - spinner.height / 2, spinner.width, spinner.height));
  addSubview(activityView_);
  setState(kNormal);
  setBackgroundColor(std::nullopt, std::nullopt, nullptr);
}

LoadMoreTableFooterView::~LoadMoreTableFooterView() = default;

void LoadMoreTableFooterView::layoutSubviews() { arrowImage_->setCenter(activityView_->center()); }

CGFloat LoadMoreTableFooterView::scrollViewOffsetFromBottom(const UIScrollView& s) {
  const CGFloat content = s.contentSize().height;
  return content - (s.contentOffset().y + std::min(s.bounds().size.height, content));
}

CGFloat LoadMoreTableFooterView::visibleTableHeightDiffWithBoundsHeight(const UIScrollView& s) {
  const CGFloat height = s.bounds().size.height;
  return height - std::min(height, s.contentSize().height);
}

void LoadMoreTableFooterView::setState(int state) {
  switch (state) {
    case kPulling:
      statusLabel_->setText(kPullingText);
      UIView::animateWithDuration(kTurnDuration, [&] { arrowImage_->setTransform(CGAffineTransformIdentity); });
      break;
    case kNormal:
      if (state_ == kPulling) UIView::animateWithDuration(kTurnDuration, [&] { arrowImage_->setTransform(kTurned); });
      statusLabel_->setText(kNormalText);
      activityView_->stopAnimating();
      CATransaction::begin();
      CATransaction::setDisableActions(true);
      arrowImage_->setHidden(false);
      arrowImage_->setTransform(kTurned);
      CATransaction::commit();
      break;
    case kLoading:
      statusLabel_->setText(kLoadingText);
      activityView_->startAnimating();
      CATransaction::begin();
      CATransaction::setDisableActions(true);
      arrowImage_->setHidden(true);
      CATransaction::commit();
      break;
    default:
      break;
  }
  state_ = state;
}

void LoadMoreTableFooterView::setBackgroundColor(std::optional<UIColor> background, std::optional<UIColor> text,
                                                 UIImagePtr arrow) {
  UIView::setBackgroundColor(background.value_or(UIColor::clearColor()));
  const UIColor textColor = text.value_or(UIColor::colorWithRGB255(102, 102, 102));
  statusLabel_->setTextColor(textColor);
  statusLabel_->setShadowColor(textColor.colorWithAlphaComponent(0.1));
  arrowImage_->setImage(arrow ? arrow : UIImage::imageNamed("table_refresh_blueArrow.png"));
}

void LoadMoreTableFooterView::trigger(UIScrollView& s) {
  if (auto d = delegate()) d->loadMoreTableFooterDidTriggerLoadMore(*this);
  startAnimatingWithScrollView(s);
}

void LoadMoreTableFooterView::loadMoreScrollViewDidScroll(UIScrollView& s) {
  if (!enable_) return;
  const CGFloat d = scrollViewOffsetFromBottom(s);
  if (state_ == kLoading) {
    const CGFloat pull = std::max<CGFloat>(-d, 0);
    UIEdgeInsets inset = s.contentInset();
    inset.bottom = pull == 0 ? 0 : std::min<CGFloat>(pull, pullAreaHeight_) + visibleTableHeightDiffWithBoundsHeight(s);
    s.setContentInset(inset);
    return;
  }
  if (!s.isDragging()) return;
  if (state_ == kPulling && d > -pullTriggerHeight_ && d < 0 && !isLoading_) {
    setState(kNormal);
  } else if (state_ == kNormal && d < -pullTriggerHeight_ && !isLoading_) {
    trigger(s);
    return;
  }
  if (s.contentInset().bottom != 0) {
    UIEdgeInsets inset = s.contentInset();
    inset.bottom = 0;
    s.setContentInset(inset);
  }
}

void LoadMoreTableFooterView::loadMoreScrollViewDidEndDragging(UIScrollView& s) {
  if (enable_ && scrollViewOffsetFromBottom(s) <= -pullTriggerHeight_ && !isLoading_) trigger(s);
}

void LoadMoreTableFooterView::startAnimatingWithScrollView(UIScrollView& s) {
  isLoading_ = true;
  setState(kLoading);
  UIView::animateWithDuration(0.2, [&] {
    UIEdgeInsets inset = s.contentInset();
    inset.bottom = pullAreaHeight_ + visibleTableHeightDiffWithBoundsHeight(s);
    s.setContentInset(inset);
  });
  if (scrollViewOffsetFromBottom(s) == 0) {
    CGPoint offset = s.contentOffset();
    offset.y += pullTriggerHeight_;
    s.setContentOffset(offset, true);
  }
}

void LoadMoreTableFooterView::loadMoreScrollViewDataSourceDidFinishedLoading(UIScrollView& s) {
  isLoading_ = false;
  UIView::animateWithDuration(0.3, [&] {
    UIEdgeInsets inset = s.contentInset();
    inset.bottom = 0;
    s.setContentInset(inset);
  });
  setState(kNormal);
}

void LoadMoreTableFooterView::showBelowRowsOf(UIScrollView& list) {
  const CGFloat y = std::max(list.bounds().size.height, list.contentSize().height);
  setFrame(CGRectMake(0, y, list.bounds().size.width, 30));
  loadMoreScrollViewDataSourceDidFinishedLoading(list);
  setHidden(false);
  setEnable(true);
}

void LoadMoreTableFooterView::hideAndDisable() {
  setHidden(true);
  setEnable(false);
}
