/*
 * Extends the pull strip with a spinner of its own kind, made during construction and handed to
 * the base class through overridden hooks. The hooks dereference the spinner unchecked, so each
 * constructor path has to end in createIndicator.
 */
#include "app/widgets/RefreshAndLoadMoreRefreshView.h"

#include "app/widgets/DOVezuruZevoduvIred.h"
#include "app/widgets/MessageCenterView.h"

RefreshAndLoadMoreRefreshView::RefreshAndLoadMoreRefreshView(CGRect frame, const std::string& arrowImageName)
    : PullRefreshView(frame, arrowImageName) {
  createIndicator();
}

RefreshAndLoadMoreRefreshView::RefreshAndLoadMoreRefreshView(CGRect frame)
    : RefreshAndLoadMoreRefreshView(frame, kDefaultArrowImageName) {}

RefreshAndLoadMoreRefreshView::~RefreshAndLoadMoreRefreshView() = default;

void RefreshAndLoadMoreRefreshView::createIndicator() {
  // A second call keeps the first spinner, so the strip never holds two.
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
  // The type is stored first, so the normal state is entered with the new type in place.
  setState(kNormal);
}
