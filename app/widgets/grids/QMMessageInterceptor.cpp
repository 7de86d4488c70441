/*
 * Forwards scroll view delegate calls to one of two parties. Messages that have a bit in the mask
 * pass through one routing step that picks the middle man or the receiver; zooming and
 * scroll-to-top go to the receiver directly. The receiver is locked anew for each message, so one
 * that has been destroyed simply stops getting them.
 */
#include "app/widgets/grids/QMMessageInterceptor.h"

// The caller owns `keep`, which holds the locked receiver alive until the forwarded call returns;
// the raw pointer alone would not. It stays empty when the middle man is chosen.
UIScrollViewDelegate* QMMessageInterceptor::target(Message message,
                                                   std::shared_ptr<UIScrollViewDelegate>& keep) const {
  // With a mask of kDidScroll (1), did-scroll gives 1 & 1 and goes to the middle man, while
  // kWillBeginDragging gives 1 & 2 = 0 and falls through to the receiver.
  if (middleMan_ && (answered_ & message)) return middleMan_;
  keep = receiver_.lock();
  return keep.get();
}

void QMMessageInterceptor::scrollViewDidScroll(UIScrollView& v) {
  std::shared_ptr<UIScrollViewDelegate> keep;
  if (auto* t = target(kDidScroll, keep)) t->scrollViewDidScroll(v);
}
void QMMessageInterceptor::scrollViewWillBeginDragging(UIScrollView& v) {
  std::shared_ptr<UIScrollViewDelegate> keep;
  if (auto* t = target(kWillBeginDragging, keep)) t->scrollViewWillBeginDragging(v);
}
void QMMessageInterceptor::scrollViewWillEndDragging(UIScrollView& v, CGPoint velocity, CGPoint* targetOffset) {
  std::shared_ptr<UIScrollViewDelegate> keep;
  // The pointer itself is handed on, so a resting point changed by the receiver reaches the scroll
  // view.
  if (auto* t = target(kWillEndDragging, keep)) t->scrollViewWillEndDragging(v, velocity, targetOffset);
}
void QMMessageInterceptor::scrollViewDidEndDragging(UIScrollView& v, bool decelerate) {
  std::shared_ptr<UIScrollViewDelegate> keep;
  if (auto* t = target(kDidEndDragging, keep)) t->scrollViewDidEndDragging(v, decelerate);
}
void QMMessageInterceptor::scrollViewWillBeginDecelerating(UIScrollView& v) {
  std::shared_ptr<UIScrollViewDelegate> keep;
  if (auto* t = target(kWillBeginDecelerating, keep)) t->scrollViewWillBeginDecelerating(v);
}
void QMMessageInterceptor::scrollViewDidEndDecelerating(UIScrollView& v) {
  std::shared_ptr<UIScrollViewDelegate> keep;
  if (auto* t = target(kDidEndDecelerating, keep)) t->scrollViewDidEndDecelerating(v);
}
void QMMessageInterceptor::scrollViewDidEndScrollingAnimation(UIScrollView& v) {
  std::shared_ptr<UIScrollViewDelegate> keep;
  if (auto* t = target(kDidEndScrollingAnimation, keep)) t->scrollViewDidEndScrollingAnimation(v);
}

// Zooming and the scroll-to-top questions have no middle-man form: the receiver's
// answer, else the default one.
UIView* QMMessageInterceptor::viewForZoomingInScrollView(UIScrollView& v) {
  auto r = receiver_.lock();
  // Null means that no view zooms.
  return r ? r->viewForZoomingInScrollView(v) : nullptr;
}
void QMMessageInterceptor::scrollViewWillBeginZooming(UIScrollView& v, UIView* view) {
  if (auto r = receiver_.lock()) r->scrollViewWillBeginZooming(v, view);
}
void QMMessageInterceptor::scrollViewDidZoom(UIScrollView& v) {
  if (auto r = receiver_.lock()) r->scrollViewDidZoom(v);
}
void QMMessageInterceptor::scrollViewDidEndZooming(UIScrollView& v, UIView* view, CGFloat scale) {
  if (auto r = receiver_.lock()) r->scrollViewDidEndZooming(v, view, scale);
}
bool QMMessageInterceptor::scrollViewShouldScrollToTop(UIScrollView& v) {
  auto r = receiver_.lock();
  return r ? r->scrollViewShouldScrollToTop(v) : true;
}
void QMMessageInterceptor::scrollViewDidScrollToTop(UIScrollView& v) {
  if (auto r = receiver_.lock()) r->scrollViewDidScrollToTop(v);
}
