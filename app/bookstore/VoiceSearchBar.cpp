#include "app/bookstore/VoiceSearchBar.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

VoiceSearchBar::VoiceSearchBar(CGRect frame) : UITextField(frame) {
  setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
  setAutocorrectionType(UITextAutocorrectionTypeNo);
  setBorderStyle(UITextBorderStyleNone);
  setBackgroundColor(UIColor::whiteColor());
  setReturnKeyType(UIReturnKeySearch);
  setFont(getDefaultFontWithSize(kFontSize));
  setPlaceholder(kPlaceholder);
  setClearButtonMode(UITextFieldViewModeWhileEditing);
  layer().setMasksToBounds(true);
  layer().setBorderWidth(1);
  layer().setBorderColor(UIColor::lightGrayColor());
  layer().setCornerRadius(3 / UIScreen::mainScreen().scale());

  auto holder = std::make_shared<UIView>(CGRectMake(0, 0, 25, 20));
  voiceButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  voiceButton_->setFrame(CGRectMake(0, 0, 40, 20));
  voiceButton_->setImage(UIImage::imageNamed(kVoiceImageName), UIControlStateNormal);
  voiceButton_->addTarget([this](UIControl&, UIEvent*) { STTButtonDown(); }, UIControlEventTouchUpInside);
  holder->addSubview(voiceButton_);
  setLeftView(holder);
  setLeftViewMode(UITextFieldViewModeAlways);
}

VoiceSearchBar::~VoiceSearchBar() = default;

CGRect VoiceSearchBar::textRectForBounds(CGRect bounds) const {
  return CGRectMake(kTextX, bounds.origin.y, bounds.size.width - kTextInset, bounds.size.height);
}

CGRect VoiceSearchBar::editingRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }

void VoiceSearchBar::STTButtonDown() {
  resignFirstResponder();
  if (UIWindow* window = this->window())
    VoiceRecognizerPopView::showInWindow(*window, std::static_pointer_cast<VoiceSearchBar>(sharedView()));
}

void VoiceSearchBar::recognizeResult(const std::string& text) { setText(text); }

void VoiceSearchBar::quitPopViewWithResult(bool hasResult) {
  auto keep = sharedView();
  if (hasResult) becomeFirstResponder();
  VoiceRecognizerPopView::removeFromWindow(window());
}
