#pragma once

#include <memory>
#include <string>

#include "app/widgets/PullRefreshView.h"

class DOVezuruZevoduvIred;

// The refresh strip of the refresh-and-load-more table: the pull-down strip with a
// circular spinner, or (as the table's footer) the spinning load-more strip. It arms
// at its height + 10 points and starts a pull-down load on release; a pull-up strip
// starts as soon as the rows reach their end and never on release.
class RefreshAndLoadMoreRefreshView : public PullRefreshView {
 public:
  RefreshAndLoadMoreRefreshView(CGRect frame, const std::string& arrowImageName);
  explicit RefreshAndLoadMoreRefreshView(CGRect frame);
  ~RefreshAndLoadMoreRefreshView() override;

  void createIndicator();
  // Records the type and enters the normal state with its prompt.
  void setPullType(int32_t type) override;

  DOVezuruZevoduvIred& activityView() const { return *activityView_; }

 protected:
  UIView& spinner() const override;
  void startSpinner() override;
  void stopSpinner() override;
  std::optional<double> pullUpScrollStartDistance() const override { return 0; }
  std::optional<double> pullUpReleaseDistance() const override { return std::nullopt; }

 private:
  std::shared_ptr<DOVezuruZevoduvIred> activityView_;
};
