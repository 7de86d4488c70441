#pragma once

#include <memory>
#include <string>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextInputBuffer.h"
#include "platform/ui/UITextInput.h"
#include "platform/ui/UIView.h"

class UILabel;
class UITextView;

// Every operation is optional.
class UITextViewDelegate {
 public:
  virtual ~UITextViewDelegate() = default;
  virtual bool textViewShouldBeginEditing(UITextView&) { return true; }
  virtual void textViewDidBeginEditing(UITextView&) {}
  virtual bool textViewShouldEndEditing(UITextView&) { return true; }
  virtual void textViewDidEndEditing(UITextView&) {}
  virtual bool shouldChangeTextInRange(UITextView&, NSRange, const std::string&) { return true; }
  virtual void textViewDidChange(UITextView&) {}
  virtual void textViewDidChangeSelection(UITextView&) {}
};

enum UIDataDetectorTypes : unsigned { UIDataDetectorTypeNone = 0, UIDataDetectorTypePhoneNumber = 1,
                                      UIDataDetectorTypeLink = 2, UIDataDetectorTypeAll = 0xFFFFFFFFu };

// A multi-line text, editable or not, plain or attributed, drawn inside its
// container inset; its content scrolls vertically when taller than the view. A tap
// on an editable view makes it first responder. Typed changes are offered to the
// delegate's shouldChangeTextInRange, then reported with textViewDidChange.
class UITextView : public UIView, public UITextInput, private TextInputBuffer::Client {
 public:
  static constexpr const char* kTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
  static constexpr const char* kTextDidChangeNotification = "UITextViewTextDidChangeNotification";
  static constexpr const char* kTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";

  UITextView();
  explicit UITextView(CGRect frame);
  ~UITextView() override;

  const std::string& text() const { return buffer_.plainText(); }
  void setText(const std::string& text);
  const NSAttributedString& attributedText() const { return buffer_.text(); }
  void setAttributedText(const NSAttributedString& text);
  const UIFontPtr& font() const { return font_; }
  // Through the application's TextFontRule, when one is installed.
  void setFont(UIFontPtr font);
  const UIColor& textColor() const { return textColor_; }
  void setTextColor(const UIColor& color);
  NSTextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(NSTextAlignment alignment);
  const NSAttributes& typingAttributes() const { return typing_; }
  void setTypingAttributes(NSAttributes attributes) { typing_ = std::move(attributes); }
  bool isEditable() const { return editable_; }
  void setEditable(bool editable);
  bool isSelectable() const { return selectable_; }
  void setSelectable(bool selectable) { selectable_ = selectable; }
  UIEdgeInsets textContainerInset() const { return inset_; }
  void setTextContainerInset(UIEdgeInsets inset) { inset_ = inset; refresh(); }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool on) { scrollEnabled_ = on; }
  CGPoint contentOffset() const { return offset_; }
  void setContentOffset(CGPoint offset, bool animated = false);
  CGSize contentSize() const;
  void scrollRangeToVisible(NSRange range);
  unsigned dataDetectorTypes() const { return detectors_; }
  void setDataDetectorTypes(unsigned types) { detectors_ = types; }
  bool allowsEditingTextAttributes() const { return allowsEditingAttributes_; }
  void setAllowsEditingTextAttributes(bool on) { allowsEditingAttributes_ = on; }
  NSRange selectedRange() const override { return buffer_.selectedRange(); }
  void setSelectedRange(NSRange range) override;
  UITextInputTraits& traits() { return traits_; }
  void setReturnKeyType(UIReturnKeyType t) { traits_.returnKeyType = t; }
  bool enablesReturnKeyAutomatically() const { return traits_.enablesReturnKeyAutomatically; }
  void setEnablesReturnKeyAutomatically(bool on) { traits_.enablesReturnKeyAutomatically = on; }
  std::shared_ptr<UIView> inputAccessoryView() const override { return accessoryView_; }
  void setInputAccessoryView(std::shared_ptr<UIView> view) { accessoryView_ = std::move(view); }
  const UITextInputTraits& textInputTraits() const override { return traits_; }

  std::shared_ptr<UITextViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UITextViewDelegate> d) { delegate_ = std::move(d); }

  bool canBecomeFirstResponder() const override { return editable_ && isUserInteractionEnabled(); }
  bool becomeFirstResponder() override;
  bool canResignFirstResponder() const override;
  bool resignFirstResponder() override;
  // The edit menu's "copy:", "cut:", "paste:" and "selectAll:" (cut and paste only
  // while editable); other actions go up the chain.
  bool canPerformAction(const std::string& action, const void* sender) const override;
  bool performAction(const std::string& action, const void* sender) override;

  bool hasText() const override { return !text().empty(); }
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  void setMarkedText(const std::string& markedText) override;
  void unmarkText() override;
  const std::string& markedText() const override { return buffer_.markedText(); }
  NSRange markedTextRange() const override { return buffer_.markedTextRange(); }
  void returnKeyPressed() override { insertText("\n"); }
  CGRect caretRectForPosition(UITextPosition position) override;
  CGRect firstRectForRange(const UITextRange& range) override;

  void layoutSubviews() override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  std::string displayedText() const override;
  CGSize sizeThatFits(CGSize size) const override;

 private:
  bool shouldChangeText(NSRange range, const std::string& replacement) override;
  void textDidChange() override;
  void markedTextDidChange() override;
  size_t documentLength() const override { return buffer_.text().length(); }
  void refresh();
  void install();

  TextInputBuffer buffer_{*this};
  NSAttributes typing_;
  UIFontPtr font_;
  UIColor textColor_ = UIColor::blackColor();
  NSTextAlignment alignment_ = NSTextAlignmentLeft;
  std::shared_ptr<UILabel> label_;
  std::shared_ptr<UIView> accessoryView_;
  UIEdgeInsets inset_{8, 0, 8, 0};
  CGPoint offset_;
  UITextInputTraits traits_;
  std::weak_ptr<UITextViewDelegate> delegate_;
  unsigned detectors_ = UIDataDetectorTypeNone;
  bool editable_ = true;
  bool selectable_ = true;
  bool scrollEnabled_ = true;
  bool allowsEditingAttributes_ = false;
  bool editing_ = false;
};
