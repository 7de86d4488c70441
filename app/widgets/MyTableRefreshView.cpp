#include "app/widgets/MyTableRefreshView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIActivityIndicatorView.h"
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

std::optional<double> MyTableRefreshView::pullUpScrollStartDistance() const {
  return autotriggerRefresh_ ? std::optional<double>(kAutotriggerDistance) : std::nullopt;
}

double MyTableRefreshView::pullDownReleaseDistance() const {
  return autotriggerRefresh_ ? kAutotriggerDistance : triggerRefreshEventLength_;
}

std::optional<double> MyTableRefreshView::pullUpReleaseDistance() const {
  return autotriggerRefresh_ ? std::nullopt : std::optional<double>(triggerRefreshEventLength_);
}

bool MyTableRefreshView::followScrollByProgram(UIScrollView& s) {
  if (!autoDraggingRefresh_) return false;
  const double y = s.contentOffset().y;
  if (!isHostLoading() && state_ != kLoading && y + topInset_ <= -triggerRefreshEventLength_) startPullDownLoad(s);
  const double pulled = std::fabs(std::max(-y, 0.0) - topInset_);
  s.setContentInset(UIEdgeInsetsMake(topInset_ + std::min(pulled, refreshViewHeight_), 0, 0, 0));
  return true;
}
