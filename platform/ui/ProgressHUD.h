#pragma once

#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIView.h"

class UIActivityIndicatorView;
class UILabel;

enum class ProgressHUDMode {
  Indeterminate,  // a large white spinner above the label
  Text,           // the label only
};

// A progress overlay: a dark rounded box with a spinner and a short text, centred
// on the view it covers (moved down by `yOffset`). It fills that view, so with
// user interaction enabled (the default) touches on the view stop at it. Showing
// and hiding fade the alpha on the clock; a hidden overlay stops its spinner and,
// when asked, removes itself from its superview.
class ProgressHUD : public UIView {
 public:
  static constexpr double kAnimationDuration = 0.3;
  static constexpr CGFloat kDefaultMargin = 20;
  static constexpr CGFloat kCornerRadius = 10;
  static constexpr CGFloat kLabelFontSize = 16;

  // An overlay of the view's bounds, not yet shown.
  explicit ProgressHUD(const UIView& view);
  ~ProgressHUD() override;

  // Makes an overlay over `view`, adds it on top of the view's subviews and shows it.
  static std::shared_ptr<ProgressHUD> showHUDAddedTo(UIView& view, bool animated);

  ProgressHUDMode mode() const { return mode_; }
  void setMode(ProgressHUDMode mode);
  const std::string& labelText() const { return labelText_; }
  void setLabelText(const std::string& text);
  void setLabelFont(UIFontPtr font);
  CGFloat margin() const { return margin_; }
  void setMargin(CGFloat margin);
  CGFloat yOffset() const { return yOffset_; }
  void setYOffset(CGFloat offset);
  bool removeFromSuperViewOnHide() const { return removeOnHide_; }
  void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }

  void show(bool animated);
  void hide(bool animated);
  // Hides after `delay` seconds on the main run loop; a later show cancels it.
  void hide(bool animated, double delay);
  // Shown and not yet hidden (the fade may still be running).
  bool isShowing() const { return showing_; }

  // The rounded box and its parts, for layout checks and drivers.
  const UIView& box() const { return *box_; }
  UIActivityIndicatorView& indicator() const { return *indicator_; }
  UILabel& label() const { return *label_; }

  void layoutSubviews() override;
  std::string displayedText() const override { return labelText_; }

 private:
  void didHide();

  std::shared_ptr<UIView> box_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  std::shared_ptr<UILabel> label_;
  ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
  std::string labelText_;
  CGFloat margin_ = kDefaultMargin;
  CGFloat yOffset_ = 0;
  bool removeOnHide_ = false;
  bool showing_ = false;
  unsigned generation_ = 0;  // tells a finished fade-out from a later show
  PerformToken delayedHide_;
};
