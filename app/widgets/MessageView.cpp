#include "app/widgets/MessageView.h"

#include "app/widgets/MessageCenterView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

std::shared_ptr<MessageView> MessageView::create(CGRect frame) {
  auto view = std::make_shared<MessageView>(Passkey{}, frame);
  view->createGesture();
  return view;
}

MessageView::MessageView(Passkey, CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  createMessageCenterView();
}

MessageView::~MessageView() {
  pendingFade_.cancel();
  if (UIView* parent = superview(); parent && tap_) parent->removeGestureRecognizer(tap_.get());
}

void MessageView::createMessageCenterView() {
  const CGSize size = bounds().size;
  box_ = std::make_shared<MessageCenterView>(CGRectMake((size.width - kBoxSize.width) / 2,
                                                        (size.height - kBoxSize.height) / 2, kBoxSize.width,
                                                        kBoxSize.height));
  box_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                            UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  addSubview(box_);
}

// The tap recogniser sits on the superview and only watches: touches around the box
// go to what lies below the layer (a back button), and a tap there is still told.
void MessageView::createGesture() {
  auto self = std::static_pointer_cast<MessageView>(sharedView());
  tap_ = std::make_shared<UITapGestureRecognizer>(self, &MessageView::tapToCancel);
  tap_->setNumberOfTapsRequired(1);
  tap_->setCancelsTouchesInView(false);
  tap_->setDelaysTouchesEnded(false);
  tap_->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(self));
  if (UIView* parent = superview()) parent->addGestureRecognizer(tap_);
}

void MessageView::willMoveToSuperview(UIView* newSuperview) {
  UIView::willMoveToSuperview(newSuperview);
  if (UIView* parent = superview(); parent && tap_ && parent != newSuperview) parent->removeGestureRecognizer(tap_.get());
  if (!newSuperview && box_) box_->stopIndicator();  // taken off the screen: nothing turns unseen
}

void MessageView::didMoveToSuperview() {
  UIView::didMoveToSuperview();
  if (UIView* parent = superview(); parent && tap_) parent->addGestureRecognizer(tap_);
}

UIView* MessageView::hitTest(CGPoint point, UIEvent* event) {
  UIView* hit = UIView::hitTest(point, event);
  return hit == this ? nullptr : hit;  // only the box takes touches
}

void MessageView::setM_messageCenterView(std::shared_ptr<MessageCenterView> box) {
  if (box_ == box) return;
  if (box_) box_->removeFromSuperview();
  box_ = std::move(box);
  if (box_) addSubview(box_);
}

void MessageView::tapToCancel() {
  if (auto d = delegate()) d->tapToCancel();
}

bool MessageView::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  if (isHidden() || alpha() < 0.01 || !delegate()) return false;  // nothing shown, or nobody to tell
  const CGPoint p = touch.locationInView(this);
  return CGRectContainsPoint(bounds(), p) && !(box_ && CGRectContainsPoint(box_->frame(), p));
}

bool MessageView::shouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer&, UIGestureRecognizer&) {
  return true;
}

void MessageView::present(const std::string& text, bool atBottom) {
  const CGSize size = bounds().size;
  box_->setMessage(text);
  CGRect frame = CGRectMake((size.width - kBoxSize.width) / 2, (size.height - kBoxSize.height) / 2, kBoxSize.width,
                            kBoxSize.height);
  if (atBottom) frame.origin.y = size.height - kBoxSize.height - kBottomGap;
  box_->setFrame(frame);
  box_->show();
  setAlpha(1);
}

void MessageView::scheduleFadeOut() {
  if (!isInViewTree()) return;
  pendingFade_.cancel();
  std::weak_ptr<UIView> weak = sharedView();
  pendingFade_ = RunLoop::main().performAfter(kDisplayDuration, [weak] {
    if (auto self = std::static_pointer_cast<MessageView>(weak.lock())) self->fadeOut();
  });
}

void MessageView::displayMessage(const std::string& text) {
  present(text, false);
  scheduleFadeOut();
}

void MessageView::displayMessageAtBottom(const std::string& text) {
  present(text, true);
  scheduleFadeOut();
}

// A message that stays also outlives the fade of an earlier timed message.
void MessageView::showMessage(const std::string& text) {
  pendingFade_.cancel();
  present(text, false);
  bringSubviewToFront(box_.get());
}

void MessageView::showMessageAtBottom(const std::string& text) {
  pendingFade_.cancel();
  present(text, true);
  bringSubviewToFront(box_.get());
}

// Once the layer is faded out (and not shown again meanwhile), the box's spinner stops.
void MessageView::dismissMessageView() {
  std::weak_ptr<UIView> weak = sharedView();
  UIView::animateWithDuration(kFadeDuration, [this] { setAlpha(0); }, [weak](bool) {
    auto self = std::static_pointer_cast<MessageView>(weak.lock());
    if (self && self->alpha() == 0 && self->box_) self->box_->stopIndicator();
  });
}

void MessageView::dismissMessageViewWithoutAnimation() {
  setAlpha(0);
  if (box_) box_->stopIndicator();
}

void MessageView::fadeOut() { dismissMessageView(); }
