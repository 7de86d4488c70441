/*
 * Slides a row's panel between closed and open and switches its controls' touches to match. The
 * panel's x is the position the code goes by: 0 is closed, the rules' offset is open. The controls
 * accept touches only once the opening slide has ended. A rule left unset doesn't block a swipe,
 * but without an offset nothing opens.
 */
#include "app/widgets/SwipeRowPanel.h"

#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIView.h"

SwipeRowPanel::SwipeRowPanel(std::shared_ptr<UIView> panel, std::shared_ptr<UIView> controls, Rules rules)
    : panel_(std::move(panel)), controls_(std::move(controls)), rules_(std::move(rules)) {}

void SwipeRowPanel::addGestures(UIView& tapArea) {
  // Captures this object directly, so it has to live as long as `tapArea` can deliver taps.
  auto tap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& g) {
    if (g.state() == UIGestureRecognizerStateEnded) tapped();
  });
  tapArea.addGestureRecognizer(tap);
}

void SwipeRowPanel::slideTo(const std::shared_ptr<UIView>& view, CGFloat x, double seconds) {
  UIView::animateWithDuration(seconds, [view, x] {
    CGRect frame = view->frame();
    frame.origin.x = x;
    view->setFrame(frame);
  });
}

// Only a negative x counts, so the open offset must be negative for a tap to close the panel.
bool SwipeRowPanel::isOpen() const { return panel_->frame().origin.x < 0; }

bool SwipeRowPanel::swipedLeft() {
  if (rules_.mayOpen && !rules_.mayOpen()) return false;
  const CGFloat x = rules_.openOffset ? rules_.openOffset() : 0;
  if (x == 0) return false;
  // Already moved: no second slide starts, and the answer is the current edit status.
  if (panel_->frame().origin.x != 0) return state_->editStatus;
  state_->editStatus = true;
  UIView::animateWithDuration(
      kSlideDuration,
      [panel = panel_, x] {
        CGRect frame = panel->frame();
        frame.origin.x = x;
        panel->setFrame(frame);
      },
      [controls = controls_](bool) { controls->setUserInteractionEnabled(true); });
  return true;
}

void SwipeRowPanel::swipedRight() {
  if (rules_.mayClose && !rules_.mayClose()) return;
  const CGFloat x = rules_.openOffset ? rules_.openOffset() : 0;
  // Closes only from exactly the offset the rules give now.
  if (x == 0 || panel_->frame().origin.x != x) return;
  slideClosed(true);
}

void SwipeRowPanel::slideClosed(bool animated) {
  const auto move = [panel = panel_] {
    CGRect frame = panel->frame();
    frame.origin.x = 0;
    panel->setFrame(frame);
  };
  if (!animated) {
    state_->editStatus = false;
    move();
    controls_->setUserInteractionEnabled(false);
    return;
  }
  // The weak captures let the slide finish after this object is gone; the status and touches then
  // change only if still there.
  UIView::animateWithDuration(kSlideDuration, move,
                              [state = std::weak_ptr<State>(state_), controls = std::weak_ptr<UIView>(controls_)](bool) {
                                if (auto s = state.lock()) s->editStatus = false;
                                if (auto c = controls.lock()) c->setUserInteractionEnabled(false);
                              });
}

void SwipeRowPanel::tapped() {
  if (isOpen()) {
    slideClosed(true);
    return;
  }
  if (rules_.tappedClosed) rules_.tappedClosed();
}

void SwipeRowPanel::closeEditStatusAnimated(bool animated) {
  if (!isOpen()) return;
  // Cleared at once here, whereas slideClosed alone clears it only when an animated slide ends.
  state_->editStatus = false;
  slideClosed(animated);
}
