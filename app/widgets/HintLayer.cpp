/*
 * Passes a screen's hints on to its MessageView. Showing goes through inFront, which locks the
 * weak handle, raises the layer and sets whether it takes touches. Dismissing leaves the order of
 * views as it is.
 */
#include "app/widgets/HintLayer.h"

#include "app/widgets/MessageView.h"

std::shared_ptr<MessageView> HintLayer::inFront(bool catchesTouches) const {
  auto layer = layer_.lock();
  if (!layer) return nullptr;
  if (UIView* screen = layer->superview()) screen->bringSubviewToFront(layer.get());
  layer->setUserInteractionEnabled(catchesTouches);
  return layer;
}

void HintLayer::show(const std::string& text) const {
  if (auto layer = inFront(true)) layer->showMessage(text);
}

void HintLayer::showAtBottom(const std::string& text) const {
  if (auto layer = inFront(true)) layer->showMessageAtBottom(text);
}

void HintLayer::display(const std::string& text) const {
  if (auto layer = inFront(false)) layer->displayMessage(text);
}

void HintLayer::displayAtBottom(const std::string& text) const {
  if (auto layer = inFront(false)) layer->displayMessageAtBottom(text);
}

void HintLayer::dismiss() const {
  if (auto layer = layer_.lock()) {
    // Touches are let through before the box starts to go, so the screen responds without waiting
    // for it.
    layer->setUserInteractionEnabled(false);
    layer->dismissMessageView();
  }
}

void HintLayer::dismissWithoutAnimation() const {
  if (auto layer = layer_.lock()) {
    layer->setUserInteractionEnabled(false);
    layer->dismissMessageViewWithoutAnimation();
  }
}

void HintLayer::fadeOut(double seconds, std::function<void()> done) const {
  auto layer = layer_.lock();
  if (!layer) {
    if (done) done();
    return;
  }
  // Both blocks hold the layer strongly, so it lives until the fade has ended and `done` has run.
  UIView::animateWithDuration(
      seconds, [layer] { layer->setAlpha(0); },
      [layer, done = std::move(done)](bool) {
        layer->setUserInteractionEnabled(false);
        if (done) done();
      });
}
