/*
 * Shows a message box over the window and fades it out, on request or after a delay.
 * createMessageView has to run first, since the other methods use messageView_ without a check.
 * showMessage and dismissMessageView switch the touches of the root's view off and on, and both
 * cancel the pending timed dismissal.
 */
#include "app/shell/root/RootHintBox.h"

#include "app/shell/root/RootTabbarHost.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/ui/UIWindow.h"

namespace root_hint_box_detail {

constexpr CGFloat kMessageWidth = 200;
constexpr CGFloat kMessageHeight = 60;

}  // namespace root_hint_box_detail

RootHintBox::~RootHintBox() { pendingDismissal_.cancel(); }

void RootHintBox::createMessageView() {
  namespace d = root_hint_box_detail;
  UIView* screen = screenView_ ? screenView_() : nullptr;
  // With no root view the size is zero and the origin becomes (-100, -30); showMessage computes
  // the frame anew from the window.
  const CGSize size = screen ? screen->bounds().size : CGSize{};
  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((size.width - d::kMessageWidth) / 2, (size.height - d::kMessageHeight) / 2, d::kMessageWidth,
                 d::kMessageHeight));
  // Four flexible margins keep the box centred when its superview changes size.
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                    UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  messageView_->setAlpha(0);
}

void RootHintBox::showMessage(const std::string& text) {
  namespace d = root_hint_box_detail;
  // A timer left from an earlier timed hint would otherwise take this one down too early.
  pendingDismissal_.cancel();
  if (UIView* screen = screenView_ ? screenView_() : nullptr) screen->setUserInteractionEnabled(false);
  messageView_->setUserInteractionEnabled(true);
  messageView_->updateMessage(text);
  messageView_->setShowIndicator(true);
  messageView_->setAlpha(1);
  // Centred in the window, whatever frame the box had: a 320 x 480 window gives the origin (60,
  // 210).
  if (UIWindow* window = RootTabbarHost::keyOrFirstWindow()) {
    const CGSize size = window->bounds().size;
    messageView_->setFrame(CGRectMake((size.width - d::kMessageWidth) / 2, (size.height - d::kMessageHeight) / 2,
                                      d::kMessageWidth, d::kMessageHeight));
    window->addSubview(messageView_);
    window->bringSubviewToFront(messageView_.get());
  }
  messageView_->show();
}

void RootHintBox::dismissMessageView() {
  pendingDismissal_.cancel();
  const std::weak_ptr<RootHintBox> weak = weak_from_this();
  // The animation holds the message view itself, while the completion holds the hint box weakly
  // and does nothing once that is gone.
  UIView::animateWithDuration(
      MessageCenterView::kFadeDuration, [box = messageView_] { box->setAlpha(0); },
      [weak](bool) {
        const auto box = weak.lock();
        if (!box) return;
        // A box shown again during the fade stays.
        if (box->messageView_->alpha() == 0) box->messageView_->removeFromSuperview();
        if (UIView* screen = box->screenView_ ? box->screenView_() : nullptr) screen->setUserInteractionEnabled(true);
      });
}

void RootHintBox::showAndDismissMessage(const std::string& text) {
  pendingDismissal_.cancel();
  showMessage(text);
  const std::weak_ptr<RootHintBox> weak = weak_from_this();
  // The timer is set after showMessage, because showMessage cancels the pending one.
  pendingDismissal_ = RunLoop::main().performAfter(kMessageSeconds, [weak] {
    if (const auto box = weak.lock()) box->dismissMessageView();
  });
}

// Hides the box at once through its alpha and leaves it in its superview; the next showMessage
// makes it visible and touchable again.
void RootHintBox::dismissMessageWithNoAnimate() {
  messageView_->setUserInteractionEnabled(false);
  messageView_->setAlpha(0);
}
