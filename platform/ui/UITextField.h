#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextInputBuffer.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITextInput.h"

class UIButton;
class UILabel;
class UITextField;

enum UITextBorderStyle { UITextBorderStyleNone, UITextBorderStyleLine, UITextBorderStyleBezel, UITextBorderStyleRoundedRect };
enum UITextFieldViewMode { UITextFieldViewModeNever, UITextFieldViewModeWhileEditing,
                           UITextFieldViewModeUnlessEditing, UITextFieldViewModeAlways };

// Every operation is optional.
class UITextFieldDelegate {
 public:
  virtual ~UITextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(UITextField&) { return true; }
  virtual void textFieldDidBeginEditing(UITextField&) {}
  virtual bool textFieldShouldEndEditing(UITextField&) { return true; }
  virtual void textFieldDidEndEditing(UITextField&) {}
  virtual bool shouldChangeCharactersInRange(UITextField&, NSRange, const std::string&) { return true; }
  virtual bool textFieldShouldClear(UITextField&) { return true; }
  virtual bool textFieldShouldReturn(UITextField&) { return true; }
};

// A single-line text input. A tap makes it first responder (the keyboard rises);
// every change of its text by typing is offered to the delegate first and then
// sent as an editing-changed event and the text-did-change notification. The
// composition of an input method is shown but is not in `text` until committed.
// The rectangle methods place the parts and may be overridden.
class UITextField : public UIControl, public UITextInput, private TextInputBuffer::Client {
 public:
  static constexpr const char* kTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
  static constexpr const char* kTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
  static constexpr const char* kTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";
  static constexpr CGFloat kClearButtonSide = 19;

  UITextField();
  explicit UITextField(CGRect frame);
  ~UITextField() override;

  const std::string& text() const { return buffer_.plainText(); }
  virtual void setText(const std::string& text);
  NSAttributedString attributedText() const { return buffer_.text(); }
  void setAttributedText(const NSAttributedString& text);
  const std::string& placeholder() const { return placeholder_; }
  virtual void setPlaceholder(const std::string& placeholder);
  const std::optional<NSAttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
  void setAttributedPlaceholder(std::optional<NSAttributedString> placeholder);
  const UIFontPtr& font() const { return font_; }
  void setFont(UIFontPtr font);
  const UIColor& textColor() const { return textColor_; }
  void setTextColor(const UIColor& color);
  NSTextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(NSTextAlignment alignment);
  UITextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(UITextBorderStyle style);
  const UIImagePtr& background() const { return background_; }
  void setBackground(UIImagePtr image) { background_ = std::move(image); setNeedsDisplay(); }
  UITextFieldViewMode clearButtonMode() const { return clearMode_; }
  void setClearButtonMode(UITextFieldViewMode mode) { clearMode_ = mode; setNeedsLayout(); }
  bool clearsOnBeginEditing() const { return clearsOnBegin_; }
  void setClearsOnBeginEditing(bool on) { clearsOnBegin_ = on; }
  const std::shared_ptr<UIView>& leftView() const { return leftView_; }
  virtual void setLeftView(std::shared_ptr<UIView> view);
  UITextFieldViewMode leftViewMode() const { return leftMode_; }
  virtual void setLeftViewMode(UITextFieldViewMode mode) { leftMode_ = mode; setNeedsLayout(); }
  const std::shared_ptr<UIView>& rightView() const { return rightView_; }
  void setRightView(std::shared_ptr<UIView> view);
  UITextFieldViewMode rightViewMode() const { return rightMode_; }
  void setRightViewMode(UITextFieldViewMode mode) { rightMode_ = mode; setNeedsLayout(); }
  bool adjustsFontSizeToFitWidth() const { return adjustsFont_; }
  void setAdjustsFontSizeToFitWidth(bool on) { adjustsFont_ = on; }
  CGFloat minimumFontSize() const { return minimumFontSize_; }
  void setMinimumFontSize(CGFloat size) { minimumFontSize_ = size; }
  UITextInputTraits& traits() { return traits_; }
  const UITextInputTraits& textInputTraits() const override { return traits_; }
  void setKeyboardType(UIKeyboardType t) { traits_.keyboardType = t; }
  void setReturnKeyType(UIReturnKeyType t) { traits_.returnKeyType = t; }
  void setAutocorrectionType(UITextAutocorrectionType t) { traits_.autocorrectionType = t; }
  void setAutocapitalizationType(UITextAutocapitalizationType t) { traits_.autocapitalizationType = t; }
  bool isSecureTextEntry() const { return traits_.secureTextEntry; }
  void setSecureTextEntry(bool on);
  NSRange selectedRange() const override { return buffer_.selectedRange(); }
  void setSelectedRange(NSRange range) override { buffer_.setSelectedRange(range); }
  bool enablesReturnKeyAutomatically() const { return traits_.enablesReturnKeyAutomatically; }
  void setEnablesReturnKeyAutomatically(bool on) { traits_.enablesReturnKeyAutomatically = on; }
  std::shared_ptr<UIView> inputAccessoryView() const override { return accessoryView_; }
  void setInputAccessoryView(std::shared_ptr<UIView> view) { accessoryView_ = std::move(view); }

  std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UITextFieldDelegate> d) { delegate_ = std::move(d); }
  bool isEditing() const { return editing_; }

  // The parts' rectangles.
  virtual CGRect borderRectForBounds(CGRect bounds) const { return bounds; }
  virtual CGRect textRectForBounds(CGRect bounds) const;
  virtual CGRect placeholderRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }
  virtual CGRect editingRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }
  virtual CGRect clearButtonRectForBounds(CGRect bounds) const;
  virtual CGRect leftViewRectForBounds(CGRect bounds) const;
  virtual CGRect rightViewRectForBounds(CGRect bounds) const;

  // The clear button's action: asks the delegate, then empties the text.
  void clearText();
  UIButton* clearButton();
  UILabel* placeholderLabel();

  // Responder.
  bool canBecomeFirstResponder() const override { return isEnabled() && isUserInteractionEnabled(); }
  bool becomeFirstResponder() override;
  bool canResignFirstResponder() const override;
  bool resignFirstResponder() override;
  // The edit menu's "copy:", "cut:", "paste:" and "selectAll:" on the text (no copy
  // or cut of secure text); other actions go up the chain.
  bool canPerformAction(const std::string& action, const void* sender) const override;
  bool performAction(const std::string& action, const void* sender) override;

  // Text input.
  bool hasText() const override { return !text().empty(); }
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  void setMarkedText(const std::string& markedText) override;
  void unmarkText() override;
  const std::string& markedText() const override { return buffer_.markedText(); }
  NSRange markedTextRange() const override { return buffer_.markedTextRange(); }
  void returnKeyPressed() override;
  CGRect caretRectForPosition(UITextPosition position) override;
  CGRect firstRectForRange(const UITextRange& range) override;

  void layoutSubviews() override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  std::string displayedText() const override;

 private:
  bool shouldChangeText(NSRange range, const std::string& replacement) override;
  void textDidChange() override;
  void markedTextDidChange() override;
  size_t documentLength() const override { return buffer_.text().length(); }
  NSAttributes typingAttributes() const;
  bool shows(UITextFieldViewMode mode) const;
  void install();
  void refresh();

  TextInputBuffer buffer_{*this};
  std::string placeholder_;
  std::optional<NSAttributedString> attributedPlaceholder_;
  UIFontPtr font_;
  UIColor textColor_ = UIColor::blackColor();
  NSTextAlignment alignment_ = NSTextAlignmentLeft;
  UITextBorderStyle borderStyle_ = UITextBorderStyleNone;
  UIImagePtr background_;
  UITextFieldViewMode clearMode_ = UITextFieldViewModeNever;
  UITextFieldViewMode leftMode_ = UITextFieldViewModeNever;
  UITextFieldViewMode rightMode_ = UITextFieldViewModeNever;
  std::shared_ptr<UIView> leftView_, rightView_, accessoryView_;
  std::shared_ptr<UILabel> textLabel_, placeholderLabel_;
  std::shared_ptr<UIButton> clearButton_;
  UITextInputTraits traits_;
  std::weak_ptr<UITextFieldDelegate> delegate_;
  CGFloat minimumFontSize_ = 0;
  bool adjustsFont_ = false;
  bool clearsOnBegin_ = false;
  bool editing_ = false;
};
