#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UIActivityIndicatorView;
class UIImageView;
class UILabel;

// A small grey loading box: a spinner on the left and the text
// "正在载入数据，请稍候..." (made at the first layout).
class webLoadIndicator : public UIView {
 public:
  static constexpr const char* kDefaultText = "正在载入数据，请稍候...";

  explicit webLoadIndicator(CGRect frame);
  ~webLoadIndicator() override;

  void layoutSubviews() override;
  void setText(const std::string& text);

  // Made over the bounds, with an empty image, when first asked for.
  UIImageView& backgroundImageView();
  UILabel* titleLabel() const { return titleLabel_.get(); }
  UIActivityIndicatorView* indicator() const { return indicator_.get(); }

 private:
  std::shared_ptr<UIImageView> background_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  std::string pendingText_;
};
