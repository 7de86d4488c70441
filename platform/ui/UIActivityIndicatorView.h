#pragma once

#include <memory>
#include <optional>

#include "platform/core/NSTimer.h"
#include "platform/ui/UIView.h"

enum UIActivityIndicatorViewStyle {
  UIActivityIndicatorViewStyleWhiteLarge, UIActivityIndicatorViewStyleWhite, UIActivityIndicatorViewStyleGray,
};

// The spinning spokes: twelve of them, turning one step every twelfth of a second
// while animating; hidden while stopped unless told otherwise.
class UIActivityIndicatorView : public UIView {
 public:
  explicit UIActivityIndicatorView(UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyleWhite);
  explicit UIActivityIndicatorView(CGRect frame);
  ~UIActivityIndicatorView() override;

  UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
  void setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style);
  UIColor color() const;
  void setColor(std::optional<UIColor> color);
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return timer_ != nullptr; }
  int step() const { return step_; }

  void drawRect(CGRect rect) override;
  CGSize sizeThatFits(CGSize size) const override;

 private:
  UIActivityIndicatorViewStyle style_;
  std::optional<UIColor> color_;
  bool hidesWhenStopped_ = true;
  std::shared_ptr<NSTimer> timer_;
  int step_ = 0;
};
