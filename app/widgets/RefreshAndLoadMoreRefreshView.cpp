#include "app/widgets/RefreshAndLoadMoreRefreshView.h"

#include "app/widgets/DOVezuruZevoduvIred.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

RefreshAndLoadMoreRefreshView::RefreshAndLoadMoreRefreshView(CGRect frame, const std::string& arrowImageName)
    : PullRefreshView(frame, arrowImageName) {
  createIndicator();
}

RefreshAndLoadMoreRefreshView::RefreshAndLoadMoreRefreshView(CGRect frame)
    : RefreshAndLoadMoreRefreshView(frame, kDefaultArrowImageName) {}

RefreshAndLoadMoreRefreshView::~RefreshAndLoadMoreRefreshView() = default;

void RefreshAndLoadMoreRefreshView::createIndicator() {
  if (activityView_) return;
  activityView_ = std::make_shared<DOVezuruZevoduvIred>(spinnerFrame(bounds().size));
  activityView_->setLineColor(MessageCenterView::grayTextColor());
  addSubview(activityView_);
}

UIView& RefreshAndLoadMoreRefreshView::spinner() const { return *activityView_; }
void RefreshAndLoadMoreRefreshView::startSpinner() { activityView_->startAnimating(); }
void RefreshAndLoadMoreRefreshView::stopSpinner() { activityView_->stopAnimating(); }

void RefreshAndLoadMoreRefreshView::setPullType(int32_t type) {
  PullRefreshView::setPullType(type);
  setState(kNormal);
}

void RefreshAndLoadMoreRefreshView::setState(int32_t state) {
  if (state == state_) return;
  const int32_t previous = state_;
  switch (state) {
    case kLoading:
      statusLabel().setHidden(true);
      loadingLable().setHidden(false);
      loadingLable().setText(kLoadingText);
      startSpinner();
      quietly([&] {
        arrowImage().setHidden(true);
        lastUpdatedLabel().setHidden(true);
      });
      break;
    case kNormal:
      statusLabel().setHidden(false);
      loadingLable().setHidden(true);
      if (previous == kPulling) turnArrow(false, true);
      setPrompt(false);
      stopSpinner();
      quietly([&] {
        arrowImage().setHidden(false);
        if (previous != kPulling) arrowImage().setTransform(CGAffineTransformIdentity);
        lastUpdatedLabel().setHidden(!showLastUpdateTime_);
      });
      state_ = state;
      refreshLastUpdatedDate();
      break;
    case kPulling:
      loadingLable().setHidden(true);
      setPrompt(true);
      turnArrow(true, true);
      break;
    default:
      break;
  }
  state_ = state;
}

void RefreshAndLoadMoreRefreshView::refreshScrollViewDidScroll(UIScrollView& s) {
  if (pullType_ == kPullUp && state_ != kLoading && !isHostLoading() && pullDistanceBeyondEnd(s) >= 0) {
    startPullUpLoad(s);
    return;
  }
  if (state_ == kLoading) {
    followWhileLoading(s);
    return;
  }
  if (s.isDragging()) trackDrag(s);
}

void RefreshAndLoadMoreRefreshView::refreshScrollViewDidEndDragging(UIScrollView& s) {
  if (isHostLoading()) return;
  if (pullType_ == kPullDown && s.contentOffset().y + topInset_ <= -triggerRefreshEventLength_) startPullDownLoad(s);
}
