#include "app/account/screens/AccountDialogView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/MessageView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"

AccountDialogView::AccountDialogView(CGRect frame, CGRect panelFrame, const std::string& title) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  panel_ = std::make_shared<UIView>(panelFrame);
  panel_->setBackgroundColor(UIColor::whiteColor());
  panel_->layer().setCornerRadius(4);
  panel_->layer().setShadowColor(UIColor::blackColor());
  panel_->layer().setShadowOpacity(0.5);
  addSubview(panel_);
  titleLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, panelFrame.size.width, kTitleHeight));
  titleLabel_->setText(title);
  titleLabel_->setFont(getDefaultFontWithSize(16));
  titleLabel_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  panel_->addSubview(titleLabel_);
}

AccountDialogView::~AccountDialogView() { NSNotificationCenter::defaultCenter().removeObserver(keyboardToken_); }

void AccountDialogView::finishPanel() {
  hint_ = MessageView::create(panel_->bounds());
  hint_->setAlpha(0);
  hint_->setUserInteractionEnabled(false);
  panel_->addSubview(hint_);
}

std::shared_ptr<UIButton> AccountDialogView::addBottomButton(const std::string& title, size_t index, size_t count,
                                                             std::function<void()> pressed) {
  const CGRect bounds = panel_->bounds();
  const CGFloat width = bounds.size.width / static_cast<CGFloat>(count);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(width * static_cast<CGFloat>(index), bounds.size.height - kButtonHeight, width,
                              kButtonHeight));
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithRGB255(2, 153, 255), UIControlStateNormal);
  button->setTitleColor(UIColor::lightGrayColor(), UIControlStateHighlighted);
  button->titleLabel()->setFont(getDefaultFontWithSize(16));
  button->layer().setBorderWidth(0.5);
  button->layer().setBorderColor(UIColor::colorWithRGB255(221, 221, 221));
  button->addTarget([pressed = std::move(pressed)](UIControl&, UIEvent*) { pressed(); }, UIControlEventTouchUpInside,
                    this);
  panel_->addSubview(button);
  return button;
}

void AccountDialogView::showHint(const std::string& text) {
  panel_->bringSubviewToFront(hint_.get());
  hint_->displayMessage(text);
}

void AccountDialogView::didMoveToSuperview() {
  UIView::didMoveToSuperview();
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  center.removeObserver(keyboardToken_);
  keyboardToken_ = {};
  if (!superview()) return;
  auto weak = std::weak_ptr<UIView>(sharedView());
  keyboardToken_ = center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                             [weak](const NSNotification& note) {
    if (auto dialog = std::static_pointer_cast<AccountDialogView>(weak.lock())) dialog->keyboardWillShow(note);
  });
}

void AccountDialogView::keyboardWillShow(const NSNotification& note) {
  bool editing = false;
  for (const auto& field : fields_) editing = editing || field->isFirstResponder();
  if (!editing) return;
  const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
  const CGRect frame = panel_->frame();
  const CGFloat height = bounds().size.height;
  if (keyboard.size.height + frame.origin.y + frame.size.height < height) return;
  const CGFloat top = height - keyboard.size.height - frame.size.height - 2;
  auto panel = panel_;
  UIView::animateWithDuration(0.25, [panel, top] {
    CGRect moved = panel->frame();
    moved.origin.y = top;
    panel->setFrame(moved);
  });
}
