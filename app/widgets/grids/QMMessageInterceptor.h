#pragma once

#include <memory>

#include "platform/ui/UIScrollView.h"

// Splits a scroll view's delegate messages: each goes to the middle man when it
// answers that message, else to the receiver, else to the default handling. Neither
// is retained; the middle man (the view that owns the interceptor) outlives it.
class QMMessageInterceptor : public UIScrollViewDelegate {
 public:
  // The messages a middle man may answer.
  enum Message : unsigned {
    kDidScroll = 1u << 0,
    kWillBeginDragging = 1u << 1,
    kWillEndDragging = 1u << 2,
    kDidEndDragging = 1u << 3,
    kWillBeginDecelerating = 1u << 4,
    kDidEndDecelerating = 1u << 5,
    kDidEndScrollingAnimation = 1u << 6,
  };

  std::shared_ptr<UIScrollViewDelegate> receiver() const { return receiver_.lock(); }
  void setReceiver(std::weak_ptr<UIScrollViewDelegate> receiver) { receiver_ = std::move(receiver); }
  UIScrollViewDelegate* middleMan() const { return middleMan_; }
  // `answered`: the Message bits the middle man handles.
  void setMiddleMan(UIScrollViewDelegate* middleMan, unsigned answered) {
    middleMan_ = middleMan;
    answered_ = answered;
  }

  void scrollViewDidScroll(UIScrollView& v) override;
  void scrollViewWillBeginDragging(UIScrollView& v) override;
  void scrollViewWillEndDragging(UIScrollView& v, CGPoint velocity, CGPoint* target) override;
  void scrollViewDidEndDragging(UIScrollView& v, bool decelerate) override;
  void scrollViewWillBeginDecelerating(UIScrollView& v) override;
  void scrollViewDidEndDecelerating(UIScrollView& v) override;
  void scrollViewDidEndScrollingAnimation(UIScrollView& v) override;
  UIView* viewForZoomingInScrollView(UIScrollView& v) override;
  void scrollViewWillBeginZooming(UIScrollView& v, UIView* view) override;
  void scrollViewDidZoom(UIScrollView& v) override;
  void scrollViewDidEndZooming(UIScrollView& v, UIView* view, CGFloat scale) override;
  bool scrollViewShouldScrollToTop(UIScrollView& v) override;
  void scrollViewDidScrollToTop(UIScrollView& v) override;

 private:
  // The one to tell: the middle man when it answers, else the receiver (may be null).
  UIScrollViewDelegate* target(Message message, std::shared_ptr<UIScrollViewDelegate>& keep) const;

  std::weak_ptr<UIScrollViewDelegate> receiver_;
  UIScrollViewDelegate* middleMan_ = nullptr;
  unsigned answered_ = 0;
};
