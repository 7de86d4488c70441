/*
 * Builds the host's two hint views, both hidden at first with alpha 0, and drives the centre box,
 * the error alert and the network check.
 */
#include "app/webapp/screens/WebAppHints.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "platform/ui/UIAlertView.h"

void WebAppHints::createMessageView(UIView& view, std::weak_ptr<MessageViewDelegate> delegate) {
  messageView_ = MessageView::create(view.bounds());
  messageView_->setAlpha(0);
  messageView_->setDelegate(std::move(delegate));
  view.addSubview(messageView_);
  // Shares the view just made, so the inline hint methods act on it only after this call.
  layer_ = HintLayer(messageView_);
}

void WebAppHints::createMessageCenterView(UIView& view) {
  const CGSize size = view.bounds().size;
  // In a view of 320 by 480 the box lies at x 60, y 345.
  messageCenterView_ =
      std::make_shared<MessageCenterView>(CGRectMake((size.width - 200) / 2, size.height - 135, 200, 60));
  messageCenterView_->setAlpha(0);
  view.addSubview(messageCenterView_);
}

void WebAppHints::showAndDismissMessage(const std::string& text) const {
  // Does nothing until createMessageCenterView has run.
  if (!messageCenterView_) return;
  // Views added to the parent later would otherwise cover the box.
  if (UIView* parent = messageCenterView_->superview()) parent->bringSubviewToFront(messageCenterView_.get());
  messageCenterView_->setShowIndicator(false);
  messageCenterView_->setMessage(text);
  messageCenterView_->show();
  messageCenterView_->setAlpha(1);
  messageCenterView_->dismissAfterDelay(3);
}

void WebAppHints::showError(const std::string& text) {
  UIAlertView::create("", text, {}, std::string("确定"))->show();
}

bool WebAppHints::checkNetWork() const {
  if (BaseAppConfigInfo::isNetWorkReachable()) return true;
  displayMessageAtBottom(kNoNetworkText);
  return false;
}
