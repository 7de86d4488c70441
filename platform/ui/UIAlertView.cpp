#include "platform/ui/UIAlertView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"

namespace {

constexpr CGFloat kPadding = 16;
constexpr CGFloat kButtonHeight = 44;
constexpr CGFloat kFieldHeight = 28;

std::shared_ptr<UILabel> makeAlertLabel(const std::string& text, UIFontPtr font, CGFloat width) {
  auto label = std::make_shared<UILabel>();
  label->setText(text);
  label->setFont(std::move(font));
  label->setNumberOfLines(0);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setBackgroundColor(UIColor::clearColor());
  CGSize size = label->sizeThatFits(CGSizeMake(width, MAXFLOAT));
  label->setFrame(CGRectMake(0, 0, width, text.empty() ? 0 : std::ceil(size.height)));
  return label;
}

std::shared_ptr<UIView> separator(CGRect frame) {
  auto line = std::make_shared<UIView>(frame);
  line->setBackgroundColor(UIColor::colorWithWhite(0.8));
  line->setUserInteractionEnabled(false);
  return line;
}

}  // namespace

UIAlertView::UIAlertView(std::string title, std::string message, std::weak_ptr<UIAlertViewDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
  if (cancelButtonTitle) setCancelButtonIndex(addButtonWithTitle(*cancelButtonTitle));
  for (auto& t : otherButtonTitles) addButtonWithTitle(t);
}

std::shared_ptr<UIAlertView> UIAlertView::create(std::string title, std::string message,
                                                 std::weak_ptr<UIAlertViewDelegate> delegate,
                                                 std::optional<std::string> cancelButtonTitle,
                                                 std::vector<std::string> otherButtonTitles) {
  return std::make_shared<UIAlertView>(std::move(title), std::move(message), std::move(delegate),
                                       std::move(cancelButtonTitle), std::move(otherButtonTitles));
}

long UIAlertView::firstOtherButtonIndex() const {
  for (long i = 0; i < numberOfButtons(); ++i) {
    if (i != cancelButtonIndex()) return i;
  }
  return -1;
}

UIAlertView* UIAlertView::visibleAlert() { return dynamic_cast<UIAlertView*>(topmostPanel()); }

void UIAlertView::setAlertViewStyle(UIAlertViewStyle style) {
  style_ = style;
  fields_.clear();
  const int count = style == UIAlertViewStyleDefault ? 0 : style == UIAlertViewStyleLoginAndPasswordInput ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    auto field = std::make_shared<UITextField>(CGRectMake(0, 0, kWidth - 2 * kPadding, kFieldHeight));
    field->setBorderStyle(UITextBorderStyleRoundedRect);
    field->setFont(UIFont::systemFontOfSize(13));
    const bool secure = style == UIAlertViewStyleSecureTextInput || (style == UIAlertViewStyleLoginAndPasswordInput && i == 1);
    field->setSecureTextEntry(secure);
    if (style == UIAlertViewStyleLoginAndPasswordInput) field->setPlaceholder(i == 0 ? "Login" : "Password");
    field->addTarget([this](UIControl&, UIEvent*) { updateFirstOtherButton(); }, UIControlEventEditingChanged, this);
    fields_.push_back(field);
  }
}

UITextField* UIAlertView::textFieldAtIndex(long index) const {
  return index >= 0 && index < static_cast<long>(fields_.size()) ? fields_[index].get() : nullptr;
}

void UIAlertView::show() { present(); }

std::vector<CGRect> UIAlertView::layoutContent(UIView& box) {
  box.setBackgroundColor(UIColor::colorWithWhite(0.97));
  box.layer().setCornerRadius(7);
  box.setClipsToBounds(true);
  const CGFloat inner = kWidth - 2 * kPadding;
  if (titleLabel_) titleLabel_->removeFromSuperview();
  if (messageLabel_) messageLabel_->removeFromSuperview();
  titleLabel_ = makeAlertLabel(title_, UIFont::boldSystemFontOfSize(17), inner);
  messageLabel_ = makeAlertLabel(message_, UIFont::systemFontOfSize(13), inner);
  CGFloat y = 20;
  for (auto* label : {titleLabel_.get(), messageLabel_.get()}) {
    if (label->frame().size.height == 0) continue;
    label->setFrame(CGRectMake(kPadding, y, inner, label->frame().size.height));
    box.addSubview(label->sharedView());
    y = CGRectGetMaxY(label->frame()) + 4;
  }
  for (auto& field : fields_) {
    y += 8;
    field->setFrame(CGRectMake(kPadding, y, inner, kFieldHeight));
    box.addSubview(field);
    y += kFieldHeight;
  }
  y += 16;
  std::vector<CGRect> frames(static_cast<size_t>(numberOfButtons()));
  if (numberOfButtons() == 2) {
    // Side by side, the cancel button on the left.
    const long left = cancelButtonIndex() == 1 ? 1 : 0;
    frames[left] = CGRectMake(0, y, kWidth / 2, kButtonHeight);
    frames[1 - left] = CGRectMake(kWidth / 2, y, kWidth / 2, kButtonHeight);
    box.addSubview(separator(CGRectMake(0, y, kWidth, 0.5)));
    box.addSubview(separator(CGRectMake(kWidth / 2, y, 0.5, kButtonHeight)));
    y += kButtonHeight;
  } else {
    // In a column, the cancel button last.
    std::vector<long> order;
    for (long i = 0; i < numberOfButtons(); ++i) {
      if (i != cancelButtonIndex()) order.push_back(i);
    }
    if (cancelButtonIndex() >= 0 && cancelButtonIndex() < numberOfButtons()) order.push_back(cancelButtonIndex());
    for (long i : order) {
      box.addSubview(separator(CGRectMake(0, y, kWidth, 0.5)));
      frames[i] = CGRectMake(0, y, kWidth, kButtonHeight);
      y += kButtonHeight;
    }
  }
  box.setFrame(CGRectMake(0, 0, kWidth, y));
  return frames;
}

CGRect UIAlertView::panelFrame(CGRect screen, CGSize size) const {
  CGFloat y = std::round((screen.size.height - size.height) / 2);
  if (!fields_.empty()) y = std::max<CGFloat>(20, y - 80);  // above the keyboard
  return CGRectMake(std::round((screen.size.width - kWidth) / 2), y, kWidth, size.height);
}

void UIAlertView::updateFirstOtherButton() {
  auto d = delegate();
  auto* button = buttonAtIndex(firstOtherButtonIndex());
  if (!d || !button) return;
  if (auto enable = d->alertViewShouldEnableFirstOtherButton(*this)) button->setEnabled(*enable);
}

void UIAlertView::willPresent() {
  if (auto d = delegate()) d->willPresentAlertView(*this);
}

void UIAlertView::didPresent() {
  updateFirstOtherButton();
  if (!fields_.empty()) fields_.front()->becomeFirstResponder();
  if (auto d = delegate()) d->didPresentAlertView(*this);
}

void UIAlertView::clicked(long index) {
  if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
}

void UIAlertView::willDismiss(long index) {
  for (auto& field : fields_) {
    if (field->isFirstResponder()) field->endEditing(true);
  }
  if (auto d = delegate()) d->willDismissWithButtonIndex(*this, index);
}

void UIAlertView::didDismiss(long index) {
  if (auto d = delegate()) d->didDismissWithButtonIndex(*this, index);
}

// Action sheets.

UIActionSheet::UIActionSheet(std::string title, std::weak_ptr<UIActionSheetDelegate> delegate,
                             std::optional<std::string> cancelButtonTitle,
                             std::optional<std::string> destructiveButtonTitle,
                             std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), delegate_(std::move(delegate)) {
  if (destructiveButtonTitle) destructiveIndex_ = addButtonWithTitle(*destructiveButtonTitle);
  for (auto& t : otherButtonTitles) addButtonWithTitle(t);
  if (cancelButtonTitle) setCancelButtonIndex(addButtonWithTitle(*cancelButtonTitle));
}

std::shared_ptr<UIActionSheet> UIActionSheet::create(std::string title, std::weak_ptr<UIActionSheetDelegate> delegate,
                                                     std::optional<std::string> cancelButtonTitle,
                                                     std::optional<std::string> destructiveButtonTitle,
                                                     std::vector<std::string> otherButtonTitles) {
  return std::make_shared<UIActionSheet>(std::move(title), std::move(delegate), std::move(cancelButtonTitle),
                                         std::move(destructiveButtonTitle), std::move(otherButtonTitles));
}

long UIActionSheet::firstOtherButtonIndex() const {
  for (long i = 0; i < numberOfButtons(); ++i) {
    if (i != cancelButtonIndex() && i != destructiveIndex_) return i;
  }
  return -1;
}

void UIActionSheet::showInView(UIView*) { present(); }

void UIActionSheet::styleButton(UIButton& button, long index) const {
  ButtonPanelView::styleButton(button, index);
  button.setBackgroundColor(UIColor::colorWithWhite(0.97));
  if (index == destructiveIndex_) button.setTitleColor(UIColor::redColor(), UIControlStateNormal);
}

std::vector<CGRect> UIActionSheet::layoutContent(UIView& box) {
  box.setBackgroundColor(UIColor::clearColor());
  const CGFloat width = box.bounds().size.width;
  const CGFloat inner = width - 16;
  CGFloat y = 0;
  if (titleLabel_) titleLabel_->removeFromSuperview();
  if (!title_.empty()) {
    titleLabel_ = makeAlertLabel(title_, UIFont::systemFontOfSize(13), inner);
    titleLabel_->setTextColor(UIColor::grayColor());
    titleLabel_->setBackgroundColor(UIColor::colorWithWhite(0.97));
    titleLabel_->setFrame(CGRectMake(8, 0, inner, titleLabel_->frame().size.height + 24));
    box.addSubview(titleLabel_);
    y = CGRectGetMaxY(titleLabel_->frame());
  }
  std::vector<CGRect> frames(static_cast<size_t>(numberOfButtons()));
  for (long i = 0; i < numberOfButtons(); ++i) {
    if (i == cancelButtonIndex()) continue;
    frames[i] = CGRectMake(8, y + 0.5, inner, kRowHeight - 0.5);
    y += kRowHeight;
  }
  if (cancelButtonIndex() >= 0 && cancelButtonIndex() < numberOfButtons()) {
    y += 8;
    frames[cancelButtonIndex()] = CGRectMake(8, y, inner, kRowHeight);
    y += kRowHeight;
  }
  y += 8;
  box.setFrame(CGRectMake(0, 0, width, y));
  return frames;
}

CGRect UIActionSheet::panelFrame(CGRect screen, CGSize size) const {
  return CGRectMake(0, screen.size.height - size.height, screen.size.width, size.height);
}

void UIActionSheet::willPresent() {
  if (auto d = delegate()) d->willPresentActionSheet(*this);
}
void UIActionSheet::didPresent() {
  if (auto d = delegate()) d->didPresentActionSheet(*this);
}
void UIActionSheet::clicked(long index) {
  if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
}
void UIActionSheet::willDismiss(long index) {
  if (auto d = delegate()) d->willDismissWithButtonIndex(*this, index);
}
void UIActionSheet::didDismiss(long index) {
  if (auto d = delegate()) d->didDismissWithButtonIndex(*this, index);
}
