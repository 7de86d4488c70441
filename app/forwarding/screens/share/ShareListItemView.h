#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIControl.h"

class UIImageView;
class UILabel;

// One target of the share sheet: a 50-point picture over a one-line title, 60 by
// 70 points, acting on touch-up inside.
class ShareListItemView : public UIControl {
 public:
  static constexpr CGFloat kWidth = 60;
  static constexpr CGFloat kHeight = 70;

  explicit ShareListItemView(CGRect frame);
  ~ShareListItemView() override;
  void setTitle(const std::string& title, const std::string& imageName);
  UILabel* titleLabel() const { return title_.get(); }
  UIImageView* imageView() const { return image_.get(); }

 private:
  std::shared_ptr<UIImageView> image_;
  std::shared_ptr<UILabel> title_;
};
