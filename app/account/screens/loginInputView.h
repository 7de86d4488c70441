#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UITextField.h"

class UIImageView;
class UILabel;

// The bordered one-line field of the login, invitation-code and profile screens:
// a fixed caption at its left (`placeholderLable`, 14-point grey, 15 points wide
// per indentation level) after an optional 18-point icon; the text starts after
// them (15 points per level, 18 more with an icon) and stops 30 points before the
// right edge. App font 14, clear button while editing, the Done key, no
// autocorrection, a one-point grey border.
class loginInputView : public UITextField {
 public:
  explicit loginInputView(CGRect frame);
  loginInputView(CGRect frame, int64_t indentationLevel, std::optional<std::string> imageName);

  UILabel& placeholderLable() const { return *placeholderLable_; }
  int64_t indentationLevel() const { return indentationLevel_; }
  UIImageView* iconView() const { return iconView_.get(); }

  CGRect textRectForBounds(CGRect bounds) const override;
  CGRect editingRectForBounds(CGRect bounds) const override;
  void layoutSubviews() override;

 private:
  CGFloat textStart() const;

  std::shared_ptr<UILabel> placeholderLable_;
  int64_t indentationLevel_ = 0;
  std::shared_ptr<UIImageView> iconView_;
  std::optional<std::string> imageName_;
};
