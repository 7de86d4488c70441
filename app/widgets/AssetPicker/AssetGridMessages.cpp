/*
 * Places two hidden boxes in a view, then drives their text, alpha and stacking order. install
 * must come before the show and dismiss calls, which use the boxes without testing for null. The
 * short message keeps its timer's token so that a newer message or the destructor can cancel the
 * wait. The timers are given just a weak reference to this object.
 */
#include "app/widgets/AssetPicker/AssetGridMessages.h"

#include "app/widgets/AssetPicker/AssetPickerResources.h"
#include "app/widgets/AssetPicker/RectangleMessageView.h"
#include "app/widgets/Guarded.h"

AssetGridMessages::~AssetGridMessages() { pendingHide_.cancel(); }

void AssetGridMessages::install(UIView& view) {
  createMessageView(view);
  createRectangleMessageView(view);
}

void AssetGridMessages::createMessageView(UIView& view) {
  const CGSize size = view.bounds().size;
  // In a view of 320 by 568 the frame is (60, 433, 200, 60), which ends 75 points above the bottom
  // edge.
  messageView_ = std::make_shared<RectangleMessageView>(CGRectMake((size.width - 200) / 2, size.height - 135, 200, 60));
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                    UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  messageView_->setAlpha(0);
  view.addSubview(messageView_);
}

void AssetGridMessages::createRectangleMessageView(UIView& view) {
  const CGSize size = view.bounds().size;
  rectMsgView_ =
      std::make_shared<RectangleMessageView>(CGRectMake((size.width - 110) / 2, (size.height - 88) / 2, 110, 88));
  rectMsgView_->setShowIndicator(true);
  rectMsgView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                    UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  rectMsgView_->setAlpha(0);
  view.addSubview(rectMsgView_);
}

void AssetGridMessages::showMessage(const std::string& message) {
  messageView_->setMessage(message);
  messageView_->setAlpha(1);
  if (UIView* parent = messageView_->superview()) parent->bringSubviewToFront(messageView_.get());
  messageView_->show();
}

void AssetGridMessages::dismissMessageView() { messageView_->dismiss(); }

void AssetGridMessages::showAndDismissMessage(const std::string& message, double seconds) {
  // Without the cancel, the earlier timer would hide the newer text: with one-second messages at 0
  // and 0.8 seconds, the second would go at 1.0 instead of 1.8.
  pendingHide_.cancel();
  showMessage(message);
  pendingHide_ = RunLoop::main().performAfter(
      seconds, guardedBy(weak_from_this(), [](AssetGridMessages& messages) { messages.dismissMessageView(); }));
}

void AssetGridMessages::showSavingMsgView() { showMessageView(AssetPickerResources::text("处理中..."), false); }

void AssetGridMessages::showMessageView(const std::string& message, bool done) {
  rectMsgView_->setMessage(message);
  rectMsgView_->setAlpha(1);
  // The parent is looked up on each call because the box can lie in the grid's view or serve as
  // the camera's overlay.
  if (UIView* parent = rectMsgView_->superview()) parent->bringSubviewToFront(rectMsgView_.get());
  rectMsgView_->showMessageBelowIndicatorDone(done);
}

void AssetGridMessages::dismissRectMessageView() { rectMsgView_->dismiss(); }

void AssetGridMessages::dismissSaveDoneView() {
  showMessageView(AssetPickerResources::text("图片已经保存"), true);
  RunLoop::main().performAfter(
      kSaveDoneDuration, guardedBy(weak_from_this(), [](AssetGridMessages& messages) { messages.dismissRectMessageView(); }));
}
