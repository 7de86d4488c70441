#include "platform/ui/TokenField.h"

#include <algorithm>

#include "platform/ui/CALayer.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

namespace token_field_detail {

constexpr CGFloat kTokenFieldMargin = 10;
constexpr CGFloat kTokenFieldGap = 6;
constexpr CGFloat kTokenFieldFontSize = 15;
constexpr CGFloat kTokenFieldMinimumTyping = 60;

}  // namespace token_field_detail

std::shared_ptr<TokenField> TokenField::create(CGRect frame) {
  auto field = std::make_shared<TokenField>(Passkey{}, frame);
  field->textField_->setDelegate(std::static_pointer_cast<TokenField>(field->sharedView()));
  std::weak_ptr<TokenField> weak = field;
  field->textField_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->textChanged();
      },
      UIControlEventEditingChanged, field.get());
  return field;
}

TokenField::TokenField(Passkey, CGRect frame) : UIView(frame) {
  using namespace token_field_detail;
  setBackgroundColor(UIColor::whiteColor());
  nameLabel_ = std::make_shared<UILabel>(CGRectZero);
  nameLabel_->setFont(UIFont::systemFontOfSize(kTokenFieldFontSize));
  nameLabel_->setTextColor(UIColor::colorWithWhite(0.5));
  nameLabel_->setBackgroundColor(UIColor::clearColor());
  addSubview(nameLabel_);
  textField_ = std::make_shared<UITextField>(CGRectZero);
  textField_->setFont(UIFont::systemFontOfSize(kTokenFieldFontSize));
  textField_->setAutocorrectionType(UITextAutocorrectionTypeNo);
  textField_->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  addSubview(textField_);
  border_ = std::make_shared<UIView>(CGRectZero);
  border_->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  border_->setHidden(true);
  addSubview(border_);
}

TokenField::~TokenField() = default;

void TokenField::setFieldName(const std::string& name) {
  fieldName_ = name;
  nameLabel_->setText(name);
  setNeedsLayout();
}

void TokenField::setKeyboardType(UIKeyboardType type) { textField_->setKeyboardType(type); }

void TokenField::setShowsBottomBorder(bool on) { border_->setHidden(!on); }

std::vector<std::string> TokenField::tokenTitles() const {
  std::vector<std::string> titles;
  for (const auto& token : tokens_) titles.push_back(token.displayText);
  return titles;
}

void TokenField::addToken(const TokenFieldToken& token) {
  tokens_.push_back(token);
  rebuildTokenViews();
  if (auto delegate = delegate_.lock()) delegate->tokenFieldDidAddToken(*this, token);
}

void TokenField::removeTokenAt(size_t index) {
  if (index >= tokens_.size()) return;
  const TokenFieldToken token = tokens_[index];
  tokens_.erase(tokens_.begin() + static_cast<long>(index));
  rebuildTokenViews();
  if (auto delegate = delegate_.lock()) delegate->tokenFieldDidRemoveToken(*this, token);
}

void TokenField::removeAllTokens() {
  while (!tokens_.empty()) removeTokenAt(tokens_.size() - 1);
}

const std::string& TokenField::typedText() const { return textField_->text(); }

void TokenField::setTypedText(const std::string& text) {
  textField_->setText(text);
  textChanged();
}

void TokenField::tokenizeText() {
  const std::string text = textField_->text();
  if (text.empty()) return;
  std::optional<TokenFieldToken> token;
  if (auto delegate = delegate_.lock())
    token = delegate->tokenFieldTokenForText(*this, text);
  else if (!text.empty())
    token = TokenFieldToken{text, text};
  if (!token) return;
  textField_->setText("");
  addToken(*token);
}

void TokenField::endEditing() {
  if (textField_->isFirstResponder())
    textField_->resignFirstResponder();  // tokenizes in textFieldDidEndEditing
  else
    tokenizeText();
}

void TokenField::rebuildTokenViews() {
  using namespace token_field_detail;
  for (const auto& view : tokenViews_) view->removeFromSuperview();
  tokenViews_.clear();
  for (const auto& token : tokens_) {
    auto label = std::make_shared<UILabel>(CGRectZero);
    label->setText(token.displayText);
    label->setFont(UIFont::systemFontOfSize(kTokenFieldFontSize - 1));
    label->setTextColor(UIColor::colorWithRGB255(0, 122, 230));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setBackgroundColor(UIColor::colorWithRGB255(226, 238, 252));
    label->layer().setCornerRadius(kTokenHeight / 2);
    label->layer().setMasksToBounds(true);
    addSubview(label);
    tokenViews_.push_back(label);
  }
  setNeedsLayout();
  layoutIfNeeded();
}

CGFloat TokenField::layoutContent(bool apply) {
  using namespace token_field_detail;
  const CGFloat width = bounds().size.width;
  const CGSize nameSize = sizeWithFont(fieldName_, nameLabel_->font());
  const CGFloat start = kTokenFieldMargin + (fieldName_.empty() ? 0 : nameSize.width + kTokenFieldGap);
  const CGFloat firstTop = (kMinimumHeight - kRowHeight) / 2;
  CGFloat x = start;
  CGFloat y = firstTop;
  for (size_t i = 0; i < tokenViews_.size(); ++i) {
    const CGSize size = sizeWithFont(tokens_[i].displayText, tokenViews_[i]->font());
    const CGFloat tokenWidth = std::min(size.width + 20, width - start - kTokenFieldMargin);
    if (x > start && x + tokenWidth > width - kTokenFieldMargin) {
      x = start;
      y += kRowHeight;
    }
    if (apply)
      tokenViews_[i]->setFrame(CGRectMake(x, y + (kRowHeight - kTokenHeight) / 2, tokenWidth, kTokenHeight));
    x += tokenWidth + kTokenFieldGap;
  }
  if (x > start && x + kTokenFieldMinimumTyping > width - kTokenFieldMargin) {
    x = start;
    y += kRowHeight;
  }
  if (apply) {
    nameLabel_->setFrame(CGRectMake(kTokenFieldMargin, firstTop, nameSize.width, kRowHeight));
    textField_->setFrame(CGRectMake(x, y, std::max<CGFloat>(0, width - kTokenFieldMargin - x), kRowHeight));
  }
  return std::max(kMinimumHeight, y + kRowHeight + firstTop);
}

void TokenField::layoutSubviews() {
  UIView::layoutSubviews();
  const CGFloat height = layoutContent(true);
  border_->setFrame(CGRectMake(0, bounds().size.height - 0.5, bounds().size.width, 0.5));
  if (height != reportedHeight_) {
    const bool first = reportedHeight_ == 0;
    reportedHeight_ = height;
    if (!first || height != bounds().size.height)
      if (auto delegate = delegate_.lock()) delegate->tokenFieldDidChangeHeight(*this, height);
  }
}

void TokenField::textChanged() {
  std::string text = textField_->text();
  // A separator ends the entry typed before it.
  const size_t separator = text.find_first_of(",;");
  if (separator != std::string::npos) {
    textField_->setText(text.substr(0, separator));
    tokenizeText();
    text = textField_->text();
  }
  if (auto delegate = delegate_.lock()) delegate->tokenFieldTextDidChange(*this, text);
}

void TokenField::textFieldDidBeginEditing(UITextField&) {
  if (auto delegate = delegate_.lock()) delegate->tokenFieldDidBeginEditing(*this);
}

void TokenField::textFieldDidEndEditing(UITextField&) {
  tokenizeText();
  if (auto delegate = delegate_.lock()) delegate->tokenFieldDidEndEditing(*this);
}

bool TokenField::shouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& text) {
  if (text.empty() && range.location == 0 && range.length == 0 && field.text().empty() && !tokens_.empty()) {
    removeTokenAt(tokens_.size() - 1);
    return false;
  }
  return true;
}

bool TokenField::textFieldShouldReturn(UITextField&) {
  tokenizeText();
  return false;
}
