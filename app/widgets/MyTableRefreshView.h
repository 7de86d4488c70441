#pragma once

#include <memory>
#include <string>

#include "app/widgets/PullRefreshView.h"

class UIActivityIndicatorView;

// The refresh strip of the refreshable list (and the load-more footer of a few plain
// tables). Besides arming at its height + 10 points and loading on release, it knows
// two more ways to start: an autotrigger strip starts after a pull of 5 points without
// arming, and a refresh started by program starts as soon as the offset passes the
// arming distance.
class MyTableRefreshView : public PullRefreshView {
 public:
  static constexpr double kAutotriggerDistance = 5;

  MyTableRefreshView(CGRect frame, const std::string& arrowImageName);
  explicit MyTableRefreshView(CGRect frame);
  ~MyTableRefreshView() override;

  void layoutSubviews() override;

  bool hasInitState() const { return hasInitState_; }
  bool autotriggerRefresh() const { return autotriggerRefresh_; }
  void setAutotriggerRefresh(bool on) { autotriggerRefresh_ = on; }
  bool autoDraggingRefresh() const { return autoDraggingRefresh_; }
  void setAutoDraggingRefresh(bool on) { autoDraggingRefresh_ = on; }
  UIActivityIndicatorView& activityView() const { return *activityView_; }

 protected:
  UIView& spinner() const override;
  void startSpinner() override;
  void stopSpinner() override;
  bool endsLoadAtOnce() const override { return autotriggerRefresh_; }
  // An autotrigger strip shows only its spinner and starts 5 points beyond its edge.
  bool usesArrow() const override { return !autotriggerRefresh_; }
  bool hidesArrowWhileLoading() const override { return usesArrow() || autoDraggingRefresh_; }
  std::optional<double> pullUpScrollStartDistance() const override;
  double pullDownReleaseDistance() const override;
  std::optional<double> pullUpReleaseDistance() const override;
  // A refresh started by program: loads once the offset passes the arming distance
  // and keeps the inset open as far as the list is pulled.
  bool followScrollByProgram(UIScrollView& scrollView) override;

 private:
  std::shared_ptr<UIActivityIndicatorView> activityView_;
  bool hasInitState_ = false;
  bool autotriggerRefresh_ = true;
  bool autoDraggingRefresh_ = false;
};
