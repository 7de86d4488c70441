/*
 * Sorts touches while they are being hit-tested: the result of the base class tells whether the
 * bubble or this layer was hit, and the matching block runs at once. Touches that are then
 * delivered to this layer go through forward, which relays them to the passthrough views under
 * them.
 */
#include "app/widgets/PopoverTouchView.h"

#include "platform/ui/UITouch.h"

bool PopoverTouchView::touchesInPassthroughViews(CGPoint point) const {
  for (const auto& view : passthroughViews_) {
    if (view && CGRectContainsPoint(view->convertRectToView(view->bounds(), this), point)) return true;
  }
  return false;
}

void PopoverTouchView::forward(const UITouchSet& touches, UIEvent* event, Handler handler) {
  // A handler may release the last owner of this view; the handle keeps it alive until the loop
  // ends.
  auto keep = sharedView();
  const auto views = passthroughViews_;  // a handler may change the list
  for (const auto& view : views) {
    if (!view) continue;
    const CGRect area = view->convertRectToView(view->bounds(), this);
    for (const auto& touch : touches) {
      // One touch inside is enough: the view gets the whole set, once.
      if (CGRectContainsPoint(area, touch->locationInView(this))) {
        (view.get()->*handler)(touches, event);
        break;
      }
    }
  }
}

void PopoverTouchView::touchesBegan(const UITouchSet& touches, UIEvent* event) {
  forward(touches, event, &UIResponder::touchesBegan);
}

void PopoverTouchView::touchesMoved(const UITouchSet& touches, UIEvent* event) {
  forward(touches, event, &UIResponder::touchesMoved);
}

void PopoverTouchView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  forward(touches, event, &UIResponder::touchesEnded);
}

void PopoverTouchView::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
  forward(touches, event, &UIResponder::touchesCancelled);
}

UIView* PopoverTouchView::hitTest(CGPoint point, UIEvent* event) {
  UIView* hit = UIView::hitTest(point, event);
  // Queries without a touch event get the plain answer and run no block.
  if (!event || event->type() != UIEventTypeTouches) return hit;
  if (hit == this) {
    if (!touchesInPassthroughViews(point) && touchedOutside_) {
      Block outside = touchedOutside_;  // the block may clear it
      outside();
    }
  } else if (hit && touchedInside_) {
    Block inside = touchedInside_;
    inside();
  }
  return hit;
}
