/*
 * Fades, flips or slides a view in or out over a given time. Both entry points first wrap the
 * caller's callback so that transforms and alpha are put back at the end, then set the starting
 * state and start one UIView animation. The flip is shared: a dismissal runs it with the two views
 * swapped.
 */
#include "platform/ui/internal/ModalTransition.h"

#include <memory>

namespace ui_internal {

namespace modal_transition {

// A view turned edge-on: a flip shows it as a line. Not zero, so the transform stays
// invertible for the conversions of the views inside.
constexpr CGFloat kEdgeOn = 0.001;

// Squeezes the width only: a view 400 wide shows 0.4 wide.
CGAffineTransform edgeOn() { return CGAffineTransformMakeScale(kEdgeOn, 1); }

std::weak_ptr<UIView> weakOf(UIView* view) { return view ? view->sharedView() : nullptr; }

// Puts the transforms and the presented view's alpha back once the animation has
// ended, then runs `done`.
ModalTransition::Done restoring(UIView& presented, UIView* other, ModalTransition::Done done) {
  // The alpha is read here, when the callback is built, so this has to run before a transition
  // changes it. The views are held weakly; one that is gone by the end is skipped.
  return [weakPresented = weakOf(&presented), weakOther = weakOf(other), alpha = presented.alpha(),
          done = std::move(done)](bool finished) {
    if (auto v = weakOther.lock()) v->setTransform(CGAffineTransformIdentity);
    if (auto v = weakPresented.lock()) {
      v->setTransform(CGAffineTransformIdentity);
      // A dissolved dismissal ends at alpha 0; without this the view would stay invisible if
      // presented again.
      v->setAlpha(alpha);
    }
    if (done) done(finished);
  };
}

// The first view turns away over the first half, the second turns in over the second.
void flip(UIView* away, UIView* in, double duration, ModalTransition::Done done) {
  // Set outside the animation, so the incoming view is a line during the first half. With a
  // duration of 0.4, one view turns until 0.2 and the other from 0.2 to 0.4.
  if (in) in->setTransform(edgeOn());
  auto weakAway = weakOf(away);
  auto weakIn = weakOf(in);
  UIView::animateKeyframesWithDuration(
      duration, 0, 0,
      [weakAway, weakIn] {
        UIView::addKeyframeWithRelativeStartTime(0, 0.5, [weakAway] {
          if (auto v = weakAway.lock()) v->setTransform(edgeOn());
        });
        UIView::addKeyframeWithRelativeStartTime(0.5, 0.5, [weakIn] {
          if (auto v = weakIn.lock()) v->setTransform(CGAffineTransformIdentity);
        });
      },
      std::move(done));
}

}  // namespace modal_transition

void ModalTransition::present(UIModalTransitionStyle style, UIView& presented, UIView* other, double duration,
                              Done done) {
  done = modal_transition::restoring(presented, other, std::move(done));
  const CGRect frame = presented.frame();
  const CGFloat alpha = presented.alpha();
  auto view = presented.sharedView();
  switch (style) {
    case UIModalTransitionStyleCrossDissolve:
      presented.setAlpha(0);
      // The block refers to the local `view`, so it must run before this call returns.
      UIView::animateWithDuration(duration, 0, UIViewAnimationOptionCurveEaseInOut,
                                  [&view, alpha] { view->setAlpha(alpha); }, std::move(done));
      break;
    case UIModalTransitionStyleFlipHorizontal:
      modal_transition::flip(other, &presented, duration, std::move(done));
      break;
    case UIModalTransitionStyleCoverVertical:
      // Starts one own height lower: a frame at y 0 with height 800 slides up from y 800.
      presented.setFrame(CGRectOffset(frame, 0, frame.size.height));
      UIView::animateWithDuration(duration, 0, UIViewAnimationOptionCurveEaseInOut,
                                  [&view, frame] { view->setFrame(frame); }, std::move(done));
      break;
  }
}

void ModalTransition::dismiss(UIModalTransitionStyle style, UIView& presented, UIView* other, double duration,
                              Done done) {
  done = modal_transition::restoring(presented, other, std::move(done));
  const CGRect frame = presented.frame();
  auto view = presented.sharedView();
  switch (style) {
    case UIModalTransitionStyleCrossDissolve:
      UIView::animateWithDuration(duration, 0, UIViewAnimationOptionCurveEaseInOut, [&view] { view->setAlpha(0); },
                                  std::move(done));
      break;
    case UIModalTransitionStyleFlipHorizontal:
      modal_transition::flip(&presented, other, duration, std::move(done));
      break;
    case UIModalTransitionStyleCoverVertical:
      // The frame is not among the things put back: the view stays one height below its place.
      UIView::animateWithDuration(duration, 0, UIViewAnimationOptionCurveEaseInOut,
                                  [&view, frame] { view->setFrame(CGRectOffset(frame, 0, frame.size.height)); },
                                  std::move(done));
      break;
  }
}

}  // namespace ui_internal
