#pragma once

#include <memory>
#include <optional>

#include "platform/ui/UIImageView.h"

class BubbleMessageTextView;
class UIButton;

class BubbleMessageInputViewDelegate {
 public:
  virtual ~BubbleMessageInputViewDelegate() = default;
  // 0 default (the field picture over the text view), 1 flat; none: 0.
  virtual std::optional<int> inputBarStyle() { return std::nullopt; }
};

// The conversation's input bar: the growing text view and the send button on a
// bar picture. The delegate of the bar made last answers the style for the whole
// conversation (held weakly).
class BubbleMessageInputView : public UIImageView {
 public:
  static constexpr double kTextViewLineHeight = 36;
  static constexpr int kMaxLines = 4;
  static constexpr double kMaxHeight = (kMaxLines + 1) * kTextViewLineHeight;  // 180
  static constexpr int kStyleDefault = 0;
  static constexpr int kStyleFlat = 1;

  static std::shared_ptr<BubbleMessageInputView> create(CGRect frame,
                                                        const std::shared_ptr<BubbleMessageInputViewDelegate>& delegate);
  explicit BubbleMessageInputView(CGRect frame);
  ~BubbleMessageInputView() override;

  static int inputBarStyle();
  // "input-field.png" stretched; none in the flat style.
  static UIImagePtr inputField();

  BubbleMessageTextView& textView() const { return *textView_; }
  UIButton* sendButton() const { return sendButton_.get(); }
  // Takes the previous button off the bar and puts this one on it.
  void setSendButton(std::shared_ptr<UIButton> button);
  // Grows or shrinks the text view by `change`, with the insets and scrolling its
  // line count asks for.
  void adjustTextViewHeightBy(double change);

  bool resignFirstResponder() override;

 private:
  void setup();

  std::shared_ptr<BubbleMessageTextView> textView_;
  std::shared_ptr<UIImageView> fieldImage_;
  std::shared_ptr<UIButton> sendButton_;
};
