#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITextView.h"

class UILabel;

// The input bar's text field: a text view that shows a grey placeholder line
// while it holds no text.
class DXMessageTextView : public UITextView {
 public:
  explicit DXMessageTextView(CGRect frame);

  void setPlaceHolder(const std::string& text);
  const std::string& placeHolder() const { return placeHolder_; }
  bool isShowingPlaceHolder() const;
  void layoutSubviews() override;

 private:
  std::string placeHolder_;
  std::shared_ptr<UILabel> placeHolderLabel_;
};
