/*
 * Stacks an optional accessory view above the keys and derives the total height from both. The
 * keys are attached on first access or layout rather than in the constructor.
 */
#include "platform/ui/UIInputSetHostView.h"

#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIKeyboardView.h"

UIInputSetHostView::UIInputSetHostView() : keys_(std::make_shared<UIKeyboardView>()) {
  setBackgroundColor(std::nullopt);
}

void UIInputSetHostView::install() {
  if (keys_->superview() != this) addSubview(keys_);
}

UIKeyboardView& UIInputSetHostView::keyboardView() {
  install();
  return *keys_;
}

void UIInputSetHostView::setAccessoryView(std::shared_ptr<UIView> view) {
  if (view == accessory_) return;
  // An accessory that has since been moved to another parent is left there.
  if (accessory_ && accessory_->superview() == this) accessory_->removeFromSuperview();
  accessory_ = std::move(view);
  // Remembered because layoutSubviews() later sets the accessory's frame from this value.
  accessoryHeight_ = accessory_ ? accessory_->frame().size.height : 0;
  if (accessory_) addSubview(accessory_);
  setNeedsLayout();
}

CGFloat UIInputSetHostView::preferredHeight() const { return accessoryHeight() + UIKeyboard::kHeight; }

void UIInputSetHostView::layoutSubviews() {
  install();
  const CGFloat w = bounds().size.width;
  if (accessory_) accessory_->setFrame(CGRectMake(0, 0, w, accessoryHeight_));
  keys_->setFrame(CGRectMake(0, accessoryHeight(), w, UIKeyboard::kHeight));
}
