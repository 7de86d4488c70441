#pragma once

#include <memory>

#include "platform/ui/UIView.h"

class CloudStorgeGuideViewDelegate {
 public:
  virtual ~CloudStorgeGuideViewDelegate() = default;
  virtual void dismissCSGuideViewAnimated(bool animated) = 0;
};

// The dimmed guide over an empty my disk: an arrow to the more button and its
// text; a tap asks the owner to hide it.
class CloudStorgeGuideView : public UIView {
 public:
  explicit CloudStorgeGuideView(CGRect frame);
  void setDelegate(std::weak_ptr<CloudStorgeGuideViewDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::weak_ptr<CloudStorgeGuideViewDelegate> delegate_;
};
