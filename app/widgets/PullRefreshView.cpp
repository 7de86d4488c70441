/*
 * Builds the strip's labels and arrow, and turns the host's forwarded scroll events into state
 * changes, insets and delegate calls. A drag moves state_ between kNormal and kPulling, a release
 * or a far enough pull-up scroll starts a load, and the host ends it through
 * refreshScrollViewDataSourceDidFinishedLoading. setState keeps the labels, arrow and spinner in
 * step, while the other methods set the insets, written whole with topInset_ as the resting top.
 */
#include "app/widgets/PullRefreshView.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Format.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/ui/CATransaction.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

namespace {
std::shared_ptr<UILabel> makeLabel(CGRect frame, CGFloat fontSize, const UIColor& color) {
  auto label = std::make_shared<UILabel>(frame);
  label->setFont(getDefaultFontWithSize(fontSize));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextAlignment(NSTextAlignmentLeft);
  label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  return label;
}
}  // namespace

// A 320 by 60 frame puts the labels at x 140 with width 180, ending at the right edge, the arrow
// at (110, 19), and the arming distance at 70. Don't call setState from here: it reaches
// startSpinner and stopSpinner, which are pure virtual and not yet overridden while this
// constructor runs.
PullRefreshView::PullRefreshView(CGRect frame, const std::string& arrowImageName) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  const CGFloat w = frame.size.width, h = frame.size.height;
  refreshViewHeight_ = h;
  triggerRefreshEventLength_ = h + 10;
  const CGFloat left = w / 2 - 20, width = w / 2 + 20;
  statusLabel_ = makeLabel(CGRectMake(left, (h - 15) / 2 - 2, width, 15), 13, UIColor::grayColor());
  loadingLable_ = makeLabel(CGRectMake(left, (h - 15) / 2, width, 15), 13, UIColor::grayColor());
  lastUpdatedLabel_ = makeLabel(CGRectMake(left, (h - 30) / 2 + 17, width, 15), 12, UIColor::lightGrayColor());
  lastUpdatedLabel_->setHidden(true);
  arrowImage_ = std::make_shared<UIImageView>(CGRectMake(w / 2 - 50, (h - 22) / 2, 22, 22));
  arrowImage_->setImage(UIImage::imageNamed(arrowImageName));
  arrowImage_->setContentMode(UIViewContentModeScaleAspectFit);
  addSubview(lastUpdatedLabel_);
  addSubview(statusLabel_);
  addSubview(loadingLable_);
  addSubview(arrowImage_);
}

PullRefreshView::~PullRefreshView() = default;

// Shares the arrow's left edge, so the spinner takes its place: a 320 by 60 strip gives (110, 20,
// 20, 20).
CGRect PullRefreshView::spinnerFrame(CGSize size) {
  return CGRectMake(size.width / 2 - 50, (size.height - 20) / 2, 20, 20);
}

void PullRefreshView::quietly(const std::function<void()>& changes) {
  CATransaction::begin();
  CATransaction::setDisableActions(true);
  changes();
  CATransaction::commit();
}

bool PullRefreshView::isArrowTurned() const { return !CGAffineTransformIsIdentity(arrowImage_->transform()); }

void PullRefreshView::turnArrow(bool armed, bool animated) {
  const CGAffineTransform t = armed ? CGAffineTransformMakeRotation(M_PI) : CGAffineTransformIdentity;
  if (animated) UIView::animateWithDuration(kArrowTurnDuration, [&] { arrowImage_->setTransform(t); });
  else quietly([&] { arrowImage_->setTransform(t); });
}

void PullRefreshView::setPrompt(bool armed) {
  if (armed) statusLabel_->setText(kReleaseText);
  else statusLabel_->setText(pullType_ == kPullDown ? kPullDownText : kPullUpText);
}

// The text is also saved under kLastRefreshKey. Without a delegate or a date the label is emptied,
// but the saved text stays.
void PullRefreshView::refreshLastUpdatedDate() {
  std::optional<double> date;
  if (auto d = delegate()) date = d->refreshTableHeaderDataSourceLastUpdated(*this);
  if (date) {
    const std::string text = stringWithFormat("最近刷新: %@", DateFormatter::format(*date, "HH:mm"));
    lastUpdatedLabel_->setText(text);
    auto& defaults = NSUserDefaults::standardUserDefaults();
    defaults.setString(text, kLastRefreshKey);
    defaults.synchronize();
  } else {
    lastUpdatedLabel_->setText("");
  }
  lastUpdatedLabel_->setHidden(!showLastUpdateTime_);
}

bool PullRefreshView::isHostLoading() {
  auto d = delegate();
  return d && d->refreshTableHeaderDataSourceIsLoading(*this);
}

// Zero when the content's end meets the bottom edge: content 1000 high in bounds of 600 at offset
// 450 gives 450 − 400 = 50.
double PullRefreshView::pullDistanceBeyondEnd(const UIScrollView& s) const {
  return s.contentOffset().y - (s.contentSize().height - s.bounds().size.height);
}

void PullRefreshView::startPullDownLoad(UIScrollView& s) {
  // The state changes before the inset and the delegate call, so code that reads state() during
  // either finds kLoading. A height of 60 with topInset_ 64 opens the top inset to 124.
  setState(kLoading);
  UIView::animateWithDuration(kStartLoadDuration,
                              [&] { s.setContentInset(UIEdgeInsetsMake(refreshViewHeight_ + topInset_, 0, 0, 0)); });
  if (auto d = delegate()) d->refreshTableHeaderDidTriggerPullDownRefresh(*this);
}

void PullRefreshView::startPullUpLoad(UIScrollView& s) {
  setState(kLoading);
  UIView::animateWithDuration(kStartLoadDuration,
                              [&] { s.setContentInset(UIEdgeInsetsMake(topInset_, 0, refreshViewHeight_, 0)); });
  if (auto d = delegate()) d->refreshTableHeaderDidTriggerPullUpRefresh(*this);
}

// Clamping keeps the added inset between 0 and the strip's height: for a pull-down strip 60 high,
// offset −30 adds 30, −100 adds 60 and 20 adds 0.
void PullRefreshView::followWhileLoading(UIScrollView& s) {
  const double y = s.contentOffset().y;
  if (pullType_ == kPullDown)
    s.setContentInset(UIEdgeInsetsMake(topInset_ + std::min(std::max(-y, 0.0), refreshViewHeight_), 0, 0, 0));
  else
    s.setContentInset(UIEdgeInsetsMake(topInset_, 0, std::min(std::max(y, 0.0), refreshViewHeight_), 0));
}

void PullRefreshView::trackDrag(UIScrollView& s) {
  const double y = s.contentOffset().y;
  const double e = triggerRefreshEventLength_;
  if (!isHostLoading()) {
    if (pullType_ == kPullDown) {
      // With a trigger length of 70 and topInset_ 0, offset −70 arms and −69 disarms. At 0 or more
      // an armed strip keeps its state.
      const double d = y + topInset_;
      if (state_ == kNormal && d <= -e) setState(kPulling);
      else if (state_ == kPulling && d > -e && d < 0) setState(kNormal);
    } else {
      const double d = y + topInset_ - (s.contentSize().height - s.bounds().size.height);
      if (state_ == kNormal && d >= e) setState(kPulling);
      else if (state_ == kPulling && d > 0 && d < e) setState(kNormal);
    }
  }
  const UIEdgeInsets inset = s.contentInset();
  const UIEdgeInsets rest = UIEdgeInsetsMake(topInset_, 0, 0, 0);
  // Reached even while the host is loading. The comparison with rest avoids setting the same inset
  // again on later drag events.
  if ((inset.top != 0 || inset.bottom != 0) && inset != rest) s.setContentInset(rest);
}

void PullRefreshView::refreshScrollViewDataSourceDidFinishedLoading(UIScrollView& s) {
  setHidden(true);
  setState(kNormal);
  const UIEdgeInsets rest = UIEdgeInsetsMake(topInset_, 0, 0, 0);
  if (endsLoadAtOnce()) s.setContentInset(rest);
  else UIView::animateWithDuration(kEndLoadDuration, [&] { s.setContentInset(rest); });
}

void PullRefreshView::setState(int32_t state) {
  // Repeated events in one state end here, so the arrow's turn and the spinner aren't restarted.
  // state_ begins as kPulling, so a first call with kNormal does its full work.
  if (state == state_) return;
  const int32_t previous = state_;
  switch (state) {
    case kLoading:
      statusLabel_->setHidden(true);
      loadingLable_->setHidden(false);
      loadingLable_->setText(kLoadingText);
      startSpinner();
      quietly([&] {
        if (hidesArrowWhileLoading()) arrowImage_->setHidden(true);
        lastUpdatedLabel_->setHidden(true);
      });
      break;
    case kNormal:
      statusLabel_->setHidden(false);
      loadingLable_->setHidden(true);
      stopSpinner();
      if (usesArrow()) {
        if (previous == kPulling) turnArrow(false, true);
        setPrompt(false);
      }
      quietly([&] {
        lastUpdatedLabel_->setHidden(!showLastUpdateTime_);
        arrowImage_->setHidden(!usesArrow());
        if (usesArrow() && previous != kPulling) arrowImage_->setTransform(CGAffineTransformIdentity);
      });
      // Set before refreshLastUpdatedDate, which calls the delegate, so state() already answers
      // kNormal there.
      state_ = state;
      refreshLastUpdatedDate();
      break;
    case kPulling:
      loadingLable_->setHidden(true);
      if (usesArrow()) {
        setPrompt(true);
        turnArrow(true, true);
      }
      break;
    default:
      break;
  }
  state_ = state;
}

void PullRefreshView::refreshScrollViewDidScroll(UIScrollView& s) {
  const std::optional<double> scrollStart = pullUpScrollStartDistance();
  // The kLoading test keeps later scroll events from starting a running load again.
  if (scrollStart && pullType_ == kPullUp && state_ != kLoading && !isHostLoading() &&
      pullDistanceBeyondEnd(s) >= *scrollStart) {
    startPullUpLoad(s);  // the inset opens with the start's animation; following begins next frame
    return;
  }
  // Comes before the loading and drag handling, so an override that answers true replaces both.
  if (followScrollByProgram(s)) return;
  if (state_ == kLoading) {
    followWhileLoading(s);
    return;
  }
  if (s.isDragging()) trackDrag(s);
}

// Measures the offset again instead of reading state_, since the release distances are hooks and
// may differ from the arming distance.
void PullRefreshView::refreshScrollViewDidEndDragging(UIScrollView& s) {
  if (isHostLoading()) return;
  if (pullType_ == kPullDown) {
    if (s.contentOffset().y + topInset_ <= -pullDownReleaseDistance()) startPullDownLoad(s);
    return;
  }
  const std::optional<double> release = pullUpReleaseDistance();
  if (release && pullDistanceBeyondEnd(s) >= *release) startPullUpLoad(s);
}
