#include "platform/ui/UITextView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/TextFontRule.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/internal/TextCaretGeometry.h"
#include "platform/ui/internal/TextEditActions.h"

UITextView::UITextView() : UITextView(CGRectZero) {}

UITextView::UITextView(CGRect frame) : UIView(frame) {
  font_ = UIFont::systemFontOfSize(12);
  typing_ = {{NSFontAttributeName, font_}, {NSForegroundColorAttributeName, textColor_}};
  setBackgroundColor(UIColor::whiteColor());
  setClipsToBounds(true);
  label_ = std::make_shared<UILabel>();
  label_->setNumberOfLines(0);
  label_->setLineBreakMode(NSLineBreakByWordWrapping);
  label_->setBackgroundColor(UIColor::clearColor());
  label_->setUserInteractionEnabled(false);
}

UITextView::~UITextView() {
  if (editing_) UIKeyboard::shared().inputDidEndEditing();
}

void UITextView::install() {
  if (label_->superview() != this) addSubview(label_);
}

void UITextView::setText(const std::string& text) {
  buffer_.setText(NSAttributedString(text, typing_));
  refresh();
}

void UITextView::setAttributedText(const NSAttributedString& text) {
  buffer_.setText(text);
  refresh();
}

void UITextView::setFont(UIFontPtr font) {
  font_ = TextFontRule::apply(font ? std::move(font) : UIFont::systemFontOfSize(12));
  typing_[NSFontAttributeName] = font_;
  NSMutableAttributedString t(buffer_.text());
  t.addAttribute(NSFontAttributeName, font_, NSMakeRange(0, t.length()));
  buffer_.setText(t);
  refresh();
}

void UITextView::setTextColor(const UIColor& color) {
  textColor_ = color;
  typing_[NSForegroundColorAttributeName] = color;
  NSMutableAttributedString t(buffer_.text());
  t.addAttribute(NSForegroundColorAttributeName, color, NSMakeRange(0, t.length()));
  buffer_.setText(t);
  refresh();
}

void UITextView::setTextAlignment(NSTextAlignment alignment) {
  alignment_ = alignment;
  refresh();
}

void UITextView::setEditable(bool editable) {
  editable_ = editable;
  if (!editable && isFirstResponder()) resignFirstResponder();
}

void UITextView::setSelectedRange(NSRange range) {
  buffer_.setSelectedRange(range);
  if (auto d = delegate()) d->textViewDidChangeSelection(*this);
}

CGSize UITextView::contentSize() const {
  CGFloat width = std::max<CGFloat>(0, bounds().size.width - inset_.left - inset_.right);
  CGSize text = label_->sizeThatFits(CGSizeMake(width, MAXFLOAT));
  return CGSizeMake(bounds().size.width, std::ceil(text.height) + inset_.top + inset_.bottom);
}

CGSize UITextView::sizeThatFits(CGSize size) const {
  CGFloat width = std::max<CGFloat>(0, size.width - inset_.left - inset_.right);
  CGSize text = label_->sizeThatFits(CGSizeMake(width, MAXFLOAT));
  return CGSizeMake(size.width, std::ceil(text.height) + inset_.top + inset_.bottom);
}

void UITextView::setContentOffset(CGPoint offset, bool) {
  CGFloat maxY = std::max<CGFloat>(0, contentSize().height - bounds().size.height);
  offset_ = CGPointMake(0, std::clamp<CGFloat>(offset.y, 0, maxY));
  setNeedsLayout();
}

void UITextView::scrollRangeToVisible(NSRange) {
  // The caret stands at the end of what was typed: show the end of the text.
  setContentOffset(CGPointMake(0, contentSize().height));
}

void UITextView::refresh() {
  NSAttributedString shown = buffer_.displayedText(typing_);
  label_->setAttributedText(shown);
  label_->setFont(font_);  // the caret's height while the text is empty
  label_->setTextAlignment(alignment_);
  setNeedsLayout();
}

void UITextView::layoutSubviews() {
  install();
  CGFloat width = std::max<CGFloat>(0, bounds().size.width - inset_.left - inset_.right);
  // Exactly as high as the text: a label centres its text, and a text view's starts at the top.
  CGFloat height = std::max<CGFloat>(0, contentSize().height - inset_.top - inset_.bottom);
  label_->setFrame(CGRectMake(inset_.left, inset_.top - offset_.y, width, height));
}

CGRect UITextView::caretRectForPosition(UITextPosition position) {
  layoutIfNeeded();
  return ui_internal::TextCaretGeometry(*label_, *this).caretRect(buffer_.displayedIndex(position.offset));
}

CGRect UITextView::firstRectForRange(const UITextRange& range) {
  layoutIfNeeded();
  return ui_internal::TextCaretGeometry(*label_, *this)
      .firstRect(buffer_.displayedIndex(range.start.offset), buffer_.displayedIndex(range.end.offset));
}

std::string UITextView::displayedText() const { return label_->displayedText(); }

void UITextView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  if (editable_ && !isFirstResponder()) becomeFirstResponder();
  else UIView::touchesEnded(touches, event);
}

bool UITextView::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  auto keep = sharedView();
  if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
  UIKeyboard::shared().setSwitchingInputs(true);
  const bool became = UIView::becomeFirstResponder();
  UIKeyboard::shared().setSwitchingInputs(false);
  if (!became) return false;
  editing_ = true;
  if (auto d = delegate()) d->textViewDidBeginEditing(*this);
  NSNotificationCenter::defaultCenter().postNotificationName(kTextDidBeginEditingNotification, this);
  UIKeyboard::shared().inputDidBeginEditing();
  return true;
}

bool UITextView::canResignFirstResponder() const {
  if (UIView::isForcingEndEditing()) return true;
  auto d = delegate();
  return !d || d->textViewShouldEndEditing(const_cast<UITextView&>(*this));
}

bool UITextView::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  if (!canResignFirstResponder()) return false;
  auto keep = sharedView();
  buffer_.unmark(typing_);
  UIView::resignFirstResponder();
  editing_ = false;
  if (auto d = delegate()) d->textViewDidEndEditing(*this);
  NSNotificationCenter::defaultCenter().postNotificationName(kTextDidEndEditingNotification, this);
  UIKeyboard::shared().inputDidEndEditing();
  return true;
}

void UITextView::insertText(const std::string& text) { buffer_.insert(text, typing_); }
void UITextView::deleteBackward() { buffer_.deleteBackward(typing_); }

bool UITextView::canPerformAction(const std::string& action, const void* sender) const {
  if (!ui_internal::isTextEditAction(action)) return UIView::canPerformAction(action, sender);
  if (!editable_ && (action == "cut:" || action == "paste:")) return false;
  return ui_internal::canPerformTextEditAction(buffer_, action, false);
}

bool UITextView::performAction(const std::string& action, const void* sender) {
  if (!ui_internal::isTextEditAction(action)) return UIView::performAction(action, sender);
  return canPerformAction(action, sender) && ui_internal::performTextEditAction(buffer_, action, false, typing_);
}
void UITextView::setMarkedText(const std::string& markedText) { buffer_.setMarked(markedText); }
void UITextView::unmarkText() { buffer_.unmark(typing_); }

bool UITextView::shouldChangeText(NSRange range, const std::string& replacement) {
  auto d = delegate();
  return !d || d->shouldChangeTextInRange(*this, range, replacement);
}

void UITextView::textDidChange() {
  refresh();
  if (isFirstResponder()) UIKeyboard::shared().inputTextDidChange();
  auto keep = sharedView();
  if (auto d = delegate()) d->textViewDidChange(*this);
  NSNotificationCenter::defaultCenter().postNotificationName(kTextDidChangeNotification, this);
}

void UITextView::markedTextDidChange() {
  refresh();
  if (isFirstResponder()) UIKeyboard::shared().inputTextDidChange();
}
