/*
 * Builds the search field around its voice button and carries out the dictation round trip. A tap
 * on the button drops the keyboard and shows the pop-up with the field passed along, and the
 * pop-up's two callbacks then fill in the text and close it again.
 */
#include "app/widgets/VoiceSearchField.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

VoiceSearchField::VoiceSearchField(CGRect frame, const Look& look) : DictationTextField(frame), textInset_(look.textInset) {
  useSearchLook(kFontSize);
  setPlaceholder(look.placeholder);
  layer().setBorderWidth(1);
  layer().setBorderColor(UIColor::lightGrayColor());
  // The radius comes in pixels and the layer wants points: 6 on a screen of scale 2 becomes 3.
  if (look.cornerRadius > 0) {
    layer().setMasksToBounds(true);
    layer().setCornerRadius(look.cornerRadius / UIScreen::mainScreen().scale());
  }

  auto holder = std::make_shared<UIView>(CGRectMake(0, 0, 25, 20));
  voiceButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  voiceButton_->setFrame(CGRectMake(0, 0, 40, 20));
  voiceButton_->setImage(UIImage::imageNamed(kVoiceImageName), UIControlStateNormal);
  voiceButton_->addTarget([this](UIControl&, UIEvent*) { STTButtonDown(); }, UIControlEventTouchUpInside);
  holder->addSubview(voiceButton_);
  setLeftView(holder);
  setLeftViewMode(UITextFieldViewModeAlways);
}

VoiceSearchField::~VoiceSearchField() = default;

// textInset_ is taken from the full width although the text starts at 35, so it has to include
// those 35: a width of 300 with an inset of 45 puts the text from 35 to 290, 10 clear of the right
// edge.
CGRect VoiceSearchField::textRectForBounds(CGRect bounds) const {
  return CGRectMake(kTextX, bounds.origin.y, bounds.size.width - textInset_, bounds.size.height);
}

CGRect VoiceSearchField::editingRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }

void DictationTextField::STTButtonDown() {
  resignFirstResponder();
  if (UIWindow* window = this->window())
    VoiceRecognizerPopView::showInWindow(*window, std::static_pointer_cast<DictationTextField>(sharedView()));
}

void DictationTextField::useSearchLook(CGFloat fontSize) {
  setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
  setAutocorrectionType(UITextAutocorrectionTypeNo);
  setBorderStyle(UITextBorderStyleNone);
  setBackgroundColor(UIColor::whiteColor());
  setReturnKeyType(UIReturnKeySearch);
  setFont(getDefaultFontWithSize(fontSize));
  setClearButtonMode(UITextFieldViewModeWhileEditing);
}

void DictationTextField::recognizeResult(const std::string& text) { setText(text); }

void DictationTextField::quitPopViewWithResult(bool hasResult) {
  // Holds the field alive until this method returns, whatever is released while the pop-up goes
  // away.
  auto keep = sharedView();
  UIWindow* window = this->window();
  if (hasResult) becomeFirstResponder();
  VoiceRecognizerPopView::removeFromWindow(window);
}
