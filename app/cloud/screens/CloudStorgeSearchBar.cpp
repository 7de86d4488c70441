/*
 * A search text field with a field selector button on its left and a dictation button on its
 * right. The constructor builds the layout, and create sets the selector's title and ties both
 * buttons to the bar through weak pointers. The selector's tap goes to the bar's delegate, while
 * the voice button opens the recognizer with the bar as its delegate; recognized text then
 * replaces the field's content, and closing the recognizer may bring the keyboard back.
 */
#include "app/cloud/screens/CloudStorgeSearchBar.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

std::shared_ptr<CloudStorgeSearchBar> CloudStorgeSearchBar::create(CGRect frame, const std::string& fieldTitle) {
  auto bar = std::make_shared<CloudStorgeSearchBar>(frame);
  bar->btnField_->setTitle(fieldTitle, UIControlStateNormal);
  std::weak_ptr<CloudStorgeSearchBar> weak = bar;
  bar->btnField_->addTarget(
      [weak](UIControl&, UIEvent*) {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->barDelegate_.lock()) delegate->showFieldSelecteView();
      },
      UIControlEventTouchUpInside);
  bar->voiceButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->STTButtonDown();
      },
      UIControlEventTouchUpInside);
  return bar;
}

CloudStorgeSearchBar::CloudStorgeSearchBar(CGRect frame) : UITextField(frame) {
  const CGFloat pixel = 1.0 / UIScreen::mainScreen().scale();
  setBackgroundColor(UIColor::whiteColor());
  setBorderStyle(UITextBorderStyleNone);
  layer().setBorderWidth(1);
  layer().setBorderColor(UIColor::lightGrayColor());
  // The radius is counted in physical pixels, 1.5 points at scale 2, while the border above is a
  // full point wide.
  layer().setCornerRadius(3 * pixel);
  setClipsToBounds(true);
  setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
  setAutocorrectionType(UITextAutocorrectionTypeNo);
  setReturnKeyType(UIReturnKeySearch);
  setFont(getDefaultFontWithSize(14));
  setPlaceholder(kPlaceholder);
  setClearButtonMode(UITextFieldViewModeNever);

  auto left = std::make_shared<UIView>(CGRectMake(0, 0, 60, frame.size.height));
  btnField_ = UIButton::buttonWithType(UIButtonTypeCustom);
  btnField_->setFrame(CGRectMake(0, (frame.size.height - 20) / 2, 60, 20));
  btnField_->setTitleColor(UIColor::colorWithWhite(0.4, 1), UIControlStateNormal);
  btnField_->titleLabel()->setFont(getDefaultFontWithSize(14));
  btnField_->setImage(UIImage::imageNamed(kArrowImage), UIControlStateNormal);
  // Opposite insets shift a part without resizing it. The title moves 15 left and the image 30
  // right, which puts the arrow after the text instead of before it.
  btnField_->setTitleEdgeInsets(UIEdgeInsetsMake(0, -15, 0, 15));
  btnField_->setImageEdgeInsets(UIEdgeInsetsMake(0, 30, 0, -30));
  left->addSubview(btnField_);
  auto line = std::make_shared<UIView>(CGRectMake(58, 5, pixel, 20));
  line->setBackgroundColor(UIColor::lightGrayColor());
  left->addSubview(line);
  setLeftView(left);
  setLeftViewMode(UITextFieldViewModeAlways);

  voiceButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  voiceButton_->setFrame(CGRectMake(0, 0, 40, 20));
  voiceButton_->setImage(UIImage::imageNamed(kVoiceImage), UIControlStateNormal);
  setRightView(voiceButton_);
  setRightViewMode(UITextFieldViewModeAlways);
}

void CloudStorgeSearchBar::setBarDelegate(std::weak_ptr<CloudStorgeSearchBarDelegate> delegate) {
  // The same delegate is stored twice, here for the selector button and in the base for the text
  // field's questions. Setting it through setDelegate alone would leave the selector's tap
  // unanswered. The copy comes first because the next line moves the parameter away.
  barDelegate_ = delegate;
  setDelegate(std::move(delegate));
}

CGRect CloudStorgeSearchBar::textRectForBounds(CGRect bounds) const {
  // The 60 matches the left view's width. In a bar 300 wide the text runs from 60 to 280.
  return CGRectMake(bounds.origin.x + 60, bounds.origin.y, bounds.size.width - 80, bounds.size.height);
}

// Using one rectangle for both states keeps the text from jumping when editing starts.
CGRect CloudStorgeSearchBar::editingRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }

void CloudStorgeSearchBar::STTButtonDown() {
  // The keyboard goes away before the recognizer opens. A bar that is in no window stops after
  // this step.
  resignFirstResponder();
  if (UIWindow* window = this->window())
    VoiceRecognizerPopView::showInWindow(*window, std::static_pointer_cast<CloudStorgeSearchBar>(sharedView()));
}

void CloudStorgeSearchBar::recognizeResult(const std::string& text) { setText(text); }

void CloudStorgeSearchBar::quitPopViewWithResult(bool recognized) {
  // Keeps the bar alive while the recognizer, which has it as delegate, is taken down.
  auto keep = sharedView();
  // Editing resumes only after a successful recognition, so the user can correct the text;
  // otherwise the keyboard stays away.
  if (recognized) becomeFirstResponder();
  VoiceRecognizerPopView::removeFromWindow(window());
}
