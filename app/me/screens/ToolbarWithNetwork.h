#pragma once

#include <memory>

#include "app/widgets/ToolbarWithTitle.h"

class UIActivityIndicatorView;
class UILabel;

// A title bar that can swap its title for a receiving state ("收取中..." with a
// small spinner beside it) while its screen fetches data. Either operation may be
// called any number of times in any order; each step acts only when its element is
// in the other state. Main thread only.
class ToolbarWithNetwork : public ToolbarWithTitle {
 public:
  static constexpr const char* kReceivingText = "收取中...";

  explicit ToolbarWithNetwork(CGRect frame);
  ~ToolbarWithNetwork() override;

  void startNetworkIndicator();
  void stopNetworkIndicator();
  bool isReceiving() const;

  UILabel& networkLable() const { return *networkLable_; }
  UIActivityIndicatorView& activityIndicator() const { return *activityIndicator_; }

 private:
  std::shared_ptr<UILabel> networkLable_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
};
