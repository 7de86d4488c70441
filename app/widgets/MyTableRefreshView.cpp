#include "app/widgets/MyTableRefreshView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

MyTableRefreshView::MyTableRefreshView(CGRect frame, const std::string& arrowImageName)
    : PullRefreshView(frame, arrowImageName) {
  activityView_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  activityView_->setFrame(spinnerFrame(frame.size));
  addSubview(activityView_);
}

MyTableRefreshView::MyTableRefreshView(CGRect frame) : MyTableRefreshView(frame, kDefaultArrowImageName) {}

MyTableRefreshView::~MyTableRefreshView() = default;

UIView& MyTableRefreshView::spinner() const { return *activityView_; }
void MyTableRefreshView::startSpinner() { activityView_->startAnimating(); }
void MyTableRefreshView::stopSpinner() { activityView_->stopAnimating(); }

void MyTableRefreshView::layoutSubviews() {
  if (hasInitState_) return;
  hasInitState_ = true;
  setState(kNormal);
}

void MyTableRefreshView::setState(int32_t state) {
  if (state == state_) return;
  const int32_t previous = state_;
  switch (state) {
    case kLoading:
      statusLabel().setHidden(true);
      loadingLable().setHidden(false);
      loadingLable().setText(kLoadingText);
      startSpinner();
      quietly([&] {
        if (!autotriggerRefresh_ || autoDraggingRefresh_) arrowImage().setHidden(true);
        lastUpdatedLabel().setHidden(true);
      });
      break;
    case kNormal:
      statusLabel().setHidden(false);
      loadingLable().setHidden(true);
      stopSpinner();
      if (autotriggerRefresh_) {
        quietly([&] {
          lastUpdatedLabel().setHidden(!showLastUpdateTime_);
          arrowImage().setHidden(true);
        });
      } else {
        if (previous == kPulling) turnArrow(false, true);
        setPrompt(false);
        quietly([&] {
          arrowImage().setHidden(false);
          if (previous != kPulling) arrowImage().setTransform(CGAffineTransformIdentity);
          lastUpdatedLabel().setHidden(!showLastUpdateTime_);
        });
      }
      state_ = state;
      refreshLastUpdatedDate();
      break;
    case kPulling:
      loadingLable().setHidden(true);
      if (!autotriggerRefresh_) {
        setPrompt(true);
        turnArrow(true, true);
      }
      break;
    default:
      break;
  }
  state_ = state;
}

void MyTableRefreshView::refreshScrollViewDidScroll(UIScrollView& s) {
  const double y = s.contentOffset().y;
  const bool loading = isHostLoading();
  if (autotriggerRefresh_ && pullType_ == kPullUp && !loading && state_ != kLoading &&
      pullDistanceBeyondEnd(s) >= kAutotriggerDistance)
    startPullUpLoad(s);

  if (autoDraggingRefresh_) {
    if (!loading && state_ != kLoading && y + topInset_ <= -triggerRefreshEventLength_) startPullDownLoad(s);
    const double pulled = std::fabs(std::max(-y, 0.0) - topInset_);
    s.setContentInset(UIEdgeInsetsMake(topInset_ + std::min(pulled, refreshViewHeight_), 0, 0, 0));
    return;
  }
  if (state_ == kLoading) {
    followWhileLoading(s);
    return;
  }
  if (s.isDragging()) trackDrag(s);
}

void MyTableRefreshView::refreshScrollViewDidEndDragging(UIScrollView& s) {
  if (isHostLoading()) return;
  const double y = s.contentOffset().y;
  if (autotriggerRefresh_) {
    if (pullType_ == kPullDown && y + topInset_ <= -kAutotriggerDistance) startPullDownLoad(s);
    return;
  }
  if (pullType_ == kPullDown && y + topInset_ <= -triggerRefreshEventLength_) startPullDownLoad(s);
  else if (pullType_ == kPullUp && pullDistanceBeyondEnd(s) >= triggerRefreshEventLength_) startPullUpLoad(s);
}
