#pragma once

#include <memory>
#include <string>

#include "app/me/screens/BubbleDismissiveTextView.h"

class UILabel;

// The input bar's growing text view: a placeholder while it is empty, and the
// line counts the bar sizes itself by.
class BubbleMessageTextView : public BubbleDismissiveTextView {
 public:
  static std::shared_ptr<BubbleMessageTextView> create(CGRect frame);
  explicit BubbleMessageTextView(CGRect frame);
  ~BubbleMessageTextView() override;

  const std::string& placeHolder() const { return placeHolder_; }
  // A text longer than `maxCharactersPerLine` is cut to that less 8, trimmed, with "...".
  void setPlaceHolder(const std::string& text);
  const UIColor& placeHolderTextColor() const { return placeHolderTextColor_; }
  void setPlaceHolderTextColor(const UIColor& color);
  // Whether the placeholder shows now (an empty text and a placeholder).
  bool showsPlaceHolder() const;
  UILabel& placeHolderLabel() const { return *placeHolderLabel_; }

  // Top and bottom space inside the view (the bar sets 4 from the sixth line on).
  UIEdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(UIEdgeInsets inset);

  static int maxCharactersPerLine();  // 33 on a phone, 109 on a pad
  static int numberOfLinesForMessage(const std::string& text);
  int numberOfLinesOfText() const;

  void layoutSubviews() override;

 private:
  void setup();
  void refreshPlaceHolder();

  std::string placeHolder_;
  UIColor placeHolderTextColor_ = UIColor::lightGrayColor();
  std::shared_ptr<UILabel> placeHolderLabel_;
  UIEdgeInsets contentInset_{0, 0, 0, 0};
  NSNotificationCenter::ObserverToken textObserver_;
};
