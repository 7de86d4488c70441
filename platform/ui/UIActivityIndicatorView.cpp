#include "platform/ui/UIActivityIndicatorView.h"

#include <cmath>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

namespace {
CGSize sizeOf(UIActivityIndicatorViewStyle s) {
  return s == UIActivityIndicatorViewStyleWhiteLarge ? CGSize{37, 37} : CGSize{20, 20};
}
}  // namespace

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(CGRect{{0, 0}, sizeOf(style)}), style_(style) {
  setOpaque(false);
  setHidden(true);
  setUserInteractionEnabled(false);
  setContentMode(UIViewContentModeRedraw);
}

UIActivityIndicatorView::UIActivityIndicatorView(CGRect frame) : UIActivityIndicatorView() { setFrame(frame); }

UIActivityIndicatorView::~UIActivityIndicatorView() {
  if (timer_) timer_->invalidate();
}

void UIActivityIndicatorView::setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style) {
  style_ = style;
  setNeedsDisplay();
}

UIColor UIActivityIndicatorView::color() const {
  if (color_) return *color_;
  return style_ == UIActivityIndicatorViewStyleGray ? UIColor::grayColor() : UIColor::whiteColor();
}

void UIActivityIndicatorView::setColor(std::optional<UIColor> c) {
  color_ = std::move(c);
  setNeedsDisplay();
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  if (!isAnimating()) setHidden(hides);
}

void UIActivityIndicatorView::startAnimating() {
  if (timer_) return;
  setHidden(false);
  std::weak_ptr<UIView> weak = sharedView();
  timer_ = NSTimer::scheduledTimerWithTimeInterval(1.0 / 12, true, [weak](NSTimer& t) {
    auto self = std::static_pointer_cast<UIActivityIndicatorView>(weak.lock());
    if (!self) {
      t.invalidate();
      return;
    }
    self->step_ = (self->step_ + 1) % 12;
    self->setNeedsDisplay();
  });
}

void UIActivityIndicatorView::stopAnimating() {
  if (!timer_) return;
  timer_->invalidate();
  timer_.reset();
  if (hidesWhenStopped_) setHidden(true);
}

void UIActivityIndicatorView::drawRect(CGRect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  CGRect b = bounds();
  CGFloat r = std::min(b.size.width, b.size.height) / 2;
  CGPoint center = CGRectGetCenter(b);
  c->setLineCap(kCGLineCapRound);
  c->setLineWidth(std::max(1.5, r * 0.2));
  UIColor base = color();
  for (int i = 0; i < 12; ++i) {
    double angle = (i - step_) * M_PI / 6 - M_PI / 2;
    // The leading spoke is solid; those behind it fade.
    double alpha = 1.0 - ((i + 12) % 12) / 13.0;
    c->setStrokeColor(base.colorWithAlphaComponent(base.alpha() * alpha));
    c->beginPath();
    c->moveToPoint(center.x + std::cos(angle) * r * 0.5, center.y + std::sin(angle) * r * 0.5);
    c->addLineToPoint(center.x + std::cos(angle) * r * 0.9, center.y + std::sin(angle) * r * 0.9);
    c->strokePath();
  }
}

CGSize UIActivityIndicatorView::sizeThatFits(CGSize) const { return sizeOf(style_); }
