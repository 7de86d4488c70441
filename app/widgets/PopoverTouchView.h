#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/UIView.h"

// The full-screen catcher behind a popover's bubble: a touch that lands on it
// (outside the bubble) runs the outside block, unless it lies on one of the
// passthrough views, which then receive the touch as if it were theirs; a touch on
// the bubble runs the inside block.
class PopoverTouchView : public UIView {
 public:
  using Block = std::function<void()>;
  using UIView::UIView;

  void setPassthroughViews(std::vector<std::shared_ptr<UIView>> views) { passthroughViews_ = std::move(views); }
  const std::vector<std::shared_ptr<UIView>>& passthroughViews() const { return passthroughViews_; }
  void setTouchedOutsideBlock(Block block) { touchedOutside_ = std::move(block); }
  void setTouchedInsideBlock(Block block) { touchedInside_ = std::move(block); }

  // The point (in this view) lies within a passthrough view's bounds.
  bool touchesInPassthroughViews(CGPoint point) const;

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
  UIView* hitTest(CGPoint point, UIEvent* event) override;

 private:
  using Handler = void (UIResponder::*)(const UITouchSet&, UIEvent*);
  // Hands the touches to every passthrough view that one of them lies on.
  void forward(const UITouchSet& touches, UIEvent* event, Handler handler);

  Block touchedOutside_;
  Block touchedInside_;
  std::vector<std::shared_ptr<UIView>> passthroughViews_;
};
