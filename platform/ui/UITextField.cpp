/*
 * Keeps the text in buffer_ and shows it through a label, with a second label for the placeholder.
 * Changes end in refresh, which copies the buffer into the labels and asks for a layout;
 * layoutSubviews then places the labels, the side views and the clear button. Gaining and losing
 * first responder switches editing_, which decides what shows and where, and is reported to the
 * delegate, the control's targets, the notification center and the keyboard, in that order.
 */
#include "platform/ui/UITextField.h"

#include <algorithm>

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/internal/TextCaretGeometry.h"
#include "platform/ui/internal/TextEditActions.h"

namespace {
constexpr CGFloat kTextInset = 7;
constexpr const char* kSecureBullet = "•";

// Secure text: one bullet a character at the field's size. The Chinese faces draw the
// bullet a full em wide, so it takes the pinned sans face, whose bullet is as wide as
// that of the faces the screens were designed with.
NSAttributes secureAttributes(NSAttributes typing, const UIFontPtr& font) {
  // A field without a font gets 17 points; if the face is not found, the typing font stays.
  if (UIFontPtr latin = UIFont::fontWithName("DejaVu Sans", font ? font->pointSize() : 17)) {
    typing[NSFontAttributeName] = latin;
  }
  return typing;
}
}  // namespace

UITextField::UITextField() : UITextField(CGRectZero) {}

UITextField::UITextField(CGRect frame) : UIControl(frame) {
  font_ = UIFont::systemFontOfSize(17);
  setBackgroundColor(std::nullopt);
  textLabel_ = std::make_shared<UILabel>();
  textLabel_->setBackgroundColor(UIColor::clearColor());
  // The labels take no touches, so a tap on the text reaches the field, whose touchesEnded starts
  // editing.
  textLabel_->setUserInteractionEnabled(false);
  placeholderLabel_ = std::make_shared<UILabel>();
  placeholderLabel_->setBackgroundColor(UIColor::clearColor());
  placeholderLabel_->setTextColor(UIColor::colorWithWhite(0.7));
  placeholderLabel_->setUserInteractionEnabled(false);
  clearButton_ = std::make_shared<UIButton>();
  clearButton_->setTitle("×", UIControlStateNormal);
  clearButton_->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
  clearButton_->addTarget([this](UIControl&, UIEvent*) { clearText(); }, UIControlEventTouchUpInside, this);
  refresh();
}

UITextField::~UITextField() {
  // A field destroyed while editing never gets to resignFirstResponder, so the keyboard is told
  // here.
  if (editing_) UIKeyboard::shared().inputDidEndEditing();
}

void UITextField::install() {
  // Called at every layout; the text label's superview tells whether the subviews are already in.
  if (textLabel_->superview() == this) return;
  addSubview(placeholderLabel_);
  addSubview(textLabel_);
  addSubview(clearButton_);
}

UIButton* UITextField::clearButton() { return clearButton_.get(); }
UILabel* UITextField::placeholderLabel() { return placeholderLabel_.get(); }

NSAttributes UITextField::typingAttributes() const {
  return {{NSFontAttributeName, font_}, {NSForegroundColorAttributeName, textColor_}};
}

void UITextField::setText(const std::string& text) {
  // Ends in refresh and not in textDidChange, so this method itself sends no EditingChanged event
  // and posts no notification.
  buffer_.setText(NSAttributedString(text, typingAttributes()));
  refresh();
}

void UITextField::setAttributedText(const NSAttributedString& text) {
  buffer_.setText(text);
  refresh();
}

void UITextField::setPlaceholder(const std::string& placeholder) {
  placeholder_ = placeholder;
  // refresh prefers the attributed placeholder, so an earlier one must go or it would hide the new
  // plain text.
  attributedPlaceholder_.reset();
  refresh();
}

void UITextField::setAttributedPlaceholder(std::optional<NSAttributedString> placeholder) {
  attributedPlaceholder_ = std::move(placeholder);
  // Keeps the plain string in step. Passing nullopt leaves that string in place, and it is then
  // shown plain.
  if (attributedPlaceholder_) placeholder_ = attributedPlaceholder_->string();
  refresh();
}

void UITextField::setFont(UIFontPtr font) {
  font_ = font ? std::move(font) : UIFont::systemFontOfSize(17);
  // Setting the same text again gives the characters already there the new font, and replaces
  // attributes that came from setAttributedText.
  setText(text());
}

void UITextField::setTextColor(const UIColor& color) {
  textColor_ = color;
  setText(text());
}

void UITextField::setTextAlignment(NSTextAlignment alignment) {
  alignment_ = alignment;
  refresh();
}

void UITextField::setSecureTextEntry(bool on) {
  // Changes only what is shown: buffer_ keeps the real characters.
  traits_.secureTextEntry = on;
  refresh();
}

void UITextField::setBorderStyle(UITextBorderStyle style) {
  borderStyle_ = style;
  switch (style) {
    case UITextBorderStyleRoundedRect:
      setBackgroundColor(UIColor::whiteColor());
      layer().setCornerRadius(5);
      layer().setBorderWidth(0.5);
      layer().setBorderColor(UIColor::colorWithWhite(0.8));
      break;
    case UITextBorderStyleLine:
      layer().setBorderWidth(1);
      layer().setBorderColor(UIColor::blackColor());
      break;
    case UITextBorderStyleBezel:
      layer().setBorderWidth(1);
      layer().setBorderColor(UIColor::grayColor());
      break;
    case UITextBorderStyleNone:
      layer().setBorderWidth(0);
      layer().setCornerRadius(0);
      break;
  }
}

void UITextField::setLeftView(std::shared_ptr<UIView> view) {
  // Layout knows only the current view, so the old one has to be removed here. The new one is
  // added at the next layout if its mode shows it.
  if (leftView_) leftView_->removeFromSuperview();
  leftView_ = std::move(view);
  setNeedsLayout();
}

void UITextField::setRightView(std::shared_ptr<UIView> view) {
  if (rightView_) rightView_->removeFromSuperview();
  rightView_ = std::move(view);
  setNeedsLayout();
}

bool UITextField::shows(UITextFieldViewMode mode) const {
  switch (mode) {
    case UITextFieldViewModeAlways: return true;
    case UITextFieldViewModeWhileEditing: return editing_;
    case UITextFieldViewModeUnlessEditing: return !editing_;
    default: return false;
  }
}

// Takes the size from the view's own frame and ignores its origin: a view 20 high in a field 44
// high gets y 12.
CGRect UITextField::leftViewRectForBounds(CGRect bounds) const {
  if (!leftView_) return CGRectZero;
  CGSize s = leftView_->frame().size;
  return CGRectMake(0, (bounds.size.height - s.height) / 2, s.width, s.height);
}

CGRect UITextField::rightViewRectForBounds(CGRect bounds) const {
  if (!rightView_) return CGRectZero;
  CGSize s = rightView_->frame().size;
  return CGRectMake(bounds.size.width - s.width, (bounds.size.height - s.height) / 2, s.width, s.height);
}

CGRect UITextField::clearButtonRectForBounds(CGRect bounds) const {
  // Leaves 5 points at the edge and moves left of a visible right view: in a field 200 wide with a
  // right view of 30, the button ends at 165.
  CGFloat right = bounds.size.width - 5;
  if (rightView_ && shows(rightMode_)) right -= rightViewRectForBounds(bounds).size.width;
  return CGRectMake(right - kClearButtonSide, (bounds.size.height - kClearButtonSide) / 2, kClearButtonSide,
                    kClearButtonSide);
}

// The inset is a minimum and is not added to a side view. With a border, a width of 200 and a left
// view 30 wide, the text runs from 30 to 193, so it is 163 wide. The clear button takes room only
// while there is text, and the width stops at 0 when the side views meet.
CGRect UITextField::textRectForBounds(CGRect bounds) const {
  CGFloat left = borderStyle_ == UITextBorderStyleNone ? 0 : kTextInset;
  CGFloat right = bounds.size.width - (borderStyle_ == UITextBorderStyleNone ? 0 : kTextInset);
  if (leftView_ && shows(leftMode_)) left = std::max(left, CGRectGetMaxX(leftViewRectForBounds(bounds)));
  if (rightView_ && shows(rightMode_)) right = std::min(right, CGRectGetMinX(rightViewRectForBounds(bounds)));
  if (shows(clearMode_) && hasText()) right = std::min(right, CGRectGetMinX(clearButtonRectForBounds(bounds)));
  return CGRectMake(bounds.origin.x + left, bounds.origin.y, std::max<CGFloat>(0, right - left), bounds.size.height);
}

void UITextField::refresh() {
  NSAttributedString shown = buffer_.displayedText(typingAttributes());
  if (traits_.secureTextEntry) {
    std::string bullets;
    // One bullet per UTF-16 unit, so an emoji stored as a surrogate pair shows two and the bullets
    // are as many units long as the text they stand for.
    for (size_t i = 0, n = Strings::utf16Length(buffer_.plainText()); i < n; ++i) bullets += kSecureBullet;
    NSMutableAttributedString secure(NSAttributedString(bullets, secureAttributes(typingAttributes(), font_)));
    // Text still being composed stays readable, after the bullets.
    secure.appendAttributedString(NSAttributedString(buffer_.markedText(), typingAttributes()));
    shown = secure;
  }
  textLabel_->setAttributedText(shown);
  textLabel_->setFont(font_);  // the caret's height while the text is empty
  textLabel_->setTextAlignment(alignment_);
  if (attributedPlaceholder_) placeholderLabel_->setAttributedText(*attributedPlaceholder_);
  else {
    placeholderLabel_->setAttributedText(std::nullopt);
    placeholderLabel_->setText(placeholder_);
  }
  placeholderLabel_->setFont(font_);
  placeholderLabel_->setTextAlignment(alignment_);
  // Marked text hides the placeholder too, since it is drawn in the same place before it counts as
  // entered.
  placeholderLabel_->setHidden(hasText() || hasMarkedText());
  // The text rect and the clear button depend on whether there is text, so new content needs a new
  // layout.
  setNeedsLayout();
}

void UITextField::layoutSubviews() {
  install();
  const CGRect b = bounds();
  textLabel_->setFrame(editing_ ? editingRectForBounds(b) : textRectForBounds(b));
  placeholderLabel_->setFrame(placeholderRectForBounds(b));
  clearButton_->setHidden(!(shows(clearMode_) && hasText()));
  clearButton_->setFrame(clearButtonRectForBounds(b));
  for (auto [view, mode, left] : {std::tuple{leftView_.get(), leftMode_, true}, std::tuple{rightView_.get(), rightMode_, false}}) {
    if (!view) continue;
    // Unlike the clear button, which is only hidden, a side view leaves the hierarchy when its
    // mode does not show it.
    if (!shows(mode)) {
      view->removeFromSuperview();
      continue;
    }
    if (view->superview() != this) addSubview(view->sharedView());
    view->setFrame(left ? leftViewRectForBounds(b) : rightViewRectForBounds(b));
  }
}

std::string UITextField::displayedText() const { return textLabel_->displayedText(); }

CGRect UITextField::caretRectForPosition(UITextPosition position) {
  // refresh only schedules a layout, so without this the label could still have its old frame when
  // it is measured.
  layoutIfNeeded();
  return ui_internal::TextCaretGeometry(*textLabel_, *this).caretRect(buffer_.displayedIndex(position.offset));
}

CGRect UITextField::firstRectForRange(const UITextRange& range) {
  layoutIfNeeded();
  return ui_internal::TextCaretGeometry(*textLabel_, *this)
      .firstRect(buffer_.displayedIndex(range.start.offset), buffer_.displayedIndex(range.end.offset));
}

void UITextField::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  // Read before the base class handles the end of the touch, which may change the tracking state.
  const bool inside = !touches.empty() && isTouchInside();
  UIControl::touchesEnded(touches, event);
  if (inside && isEnabled() && !isFirstResponder()) becomeFirstResponder();
}

bool UITextField::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  // Holds the field alive in case a callback below drops the last other reference to it.
  auto keep = sharedView();
  if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
  // Taking over may make another field resign, which reports the end of its input to the keyboard;
  // the flag marks that as a switch. It is lowered before the result is checked, so a refusal does
  // not leave it set.
  UIKeyboard::shared().setSwitchingInputs(true);
  const bool became = UIControl::becomeFirstResponder();
  UIKeyboard::shared().setSwitchingInputs(false);
  if (!became) return false;
  // Set before refresh and the callbacks, as shows() and the layout read it.
  editing_ = true;
  if (clearsOnBegin_ && hasText()) setText("");
  refresh();
  if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(UIControlEventEditingDidBegin);
  NSNotificationCenter::defaultCenter().postNotificationName(kTextDidBeginEditingNotification, this);
  UIKeyboard::shared().inputDidBeginEditing();
  return true;
}

bool UITextField::canResignFirstResponder() const {
  // A forced end does not ask the delegate.
  if (UIView::isForcingEndEditing()) return true;
  auto d = delegate();
  return !d || d->textFieldShouldEndEditing(const_cast<UITextField&>(*this));
}

bool UITextField::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  if (!canResignFirstResponder()) return false;
  auto keep = sharedView();
  // Settles text still being composed while the field is first responder, so the delegate finds it
  // finished.
  buffer_.unmark(typingAttributes());
  UIControl::resignFirstResponder();
  editing_ = false;
  refresh();
  if (auto d = delegate()) d->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(UIControlEventEditingDidEnd);
  NSNotificationCenter::defaultCenter().postNotificationName(kTextDidEndEditingNotification, this);
  UIKeyboard::shared().inputDidEndEditing();
  return true;
}

void UITextField::clearText() {
  if (!hasText()) return;
  if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return;
  // The user's clearing counts as an edit, so it goes on to textDidChange, unlike setText.
  buffer_.setText(NSAttributedString("", typingAttributes()));
  textDidChange();
}

void UITextField::insertText(const std::string& text) {
  // Only a lone newline is the return key; a longer text containing one goes to the buffer.
  if (text == "\n") {
    returnKeyPressed();
    return;
  }
  buffer_.insert(text, typingAttributes());
}

bool UITextField::canPerformAction(const std::string& action, const void* sender) const {
  if (!ui_internal::isTextEditAction(action)) return UIControl::canPerformAction(action, sender);
  // Passes the same secure flag as performAction, so what is offered and what is carried out
  // follow one setting.
  return ui_internal::canPerformTextEditAction(buffer_, action, traits_.secureTextEntry);
}

bool UITextField::performAction(const std::string& action, const void* sender) {
  if (!ui_internal::isTextEditAction(action)) return UIControl::performAction(action, sender);
  return ui_internal::performTextEditAction(buffer_, action, traits_.secureTextEntry, typingAttributes());
}

void UITextField::deleteBackward() { buffer_.deleteBackward(typingAttributes()); }
void UITextField::setMarkedText(const std::string& markedText) { buffer_.setMarked(markedText); }
void UITextField::unmarkText() { buffer_.unmark(typingAttributes()); }

void UITextField::returnKeyPressed() {
  auto keep = sharedView();
  buffer_.unmark(typingAttributes());
  auto d = delegate();
  if (d && !d->textFieldShouldReturn(*this)) return;
  // Return ends editing only if a target listens for EditingDidEndOnExit; otherwise the field
  // stays first responder even when the delegate agrees.
  if (allControlEvents() & UIControlEventEditingDidEndOnExit) {
    sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
    resignFirstResponder();
  }
}

bool UITextField::shouldChangeText(NSRange range, const std::string& replacement) {
  auto d = delegate();
  // Without a delegate every change is accepted.
  return !d || d->shouldChangeCharactersInRange(*this, range, replacement);
}

void UITextField::textDidChange() {
  // Refreshes first, so that targets and observers find the label already showing the new text.
  refresh();
  if (isFirstResponder()) UIKeyboard::shared().inputTextDidChange();
  auto keep = sharedView();
  sendActionsForControlEvents(UIControlEventEditingChanged);
  NSNotificationCenter::defaultCenter().postNotificationName(kTextDidChangeNotification, this);
}

// Composing redraws and tells the keyboard, but sends no EditingChanged event or notification.
void UITextField::markedTextDidChange() {
  refresh();
  if (isFirstResponder()) UIKeyboard::shared().inputTextDidChange();
}
