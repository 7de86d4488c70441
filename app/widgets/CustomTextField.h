#pragma once

#include <optional>

#include "platform/ui/UITextField.h"

// A text field whose text keeps 10 points from both sides, with the placeholder
// centred vertically and, optionally, in a colour of its own.
class CustomTextField : public UITextField {
 public:
  using UITextField::UITextField;

  CGRect placeholderRectForBounds(CGRect bounds) const override;
  CGRect textRectForBounds(CGRect bounds) const override;
  CGRect editingRectForBounds(CGRect bounds) const override;
  void layoutSubviews() override;

  const std::optional<UIColor>& placeColor() const { return placeColor_; }
  void setPlaceColor(std::optional<UIColor> color) { placeColor_ = std::move(color); setNeedsLayout(); }

 private:
  std::optional<UIColor> placeColor_;
};
