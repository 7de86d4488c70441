#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITextView.h"

class UILabel;

// A text view with a centred placeholder line in grey, in the app font at 25
// points. The placeholder stays when there is text: the voice recorder uses it as
// its status line.
class TextView : public UITextView {
 public:
  static constexpr CGFloat kFontSize = 25;

  explicit TextView(CGRect frame);
  ~TextView() override;

  // The placeholder label, made on first use.
  UILabel& placeTextLabel();
  const std::string& placeHolder() const { return placeHolder_; }
  void setPlaceHolder(const std::string& text);
  // The text's font and the placeholder's.
  void setFont(UIFontPtr font);

 private:
  std::string placeHolder_;
  std::shared_ptr<UILabel> placeTextLabel_;
};
