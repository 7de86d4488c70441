#pragma once

#include <memory>

#include "platform/ui/UICollectionViewCell.h"

class QMResInfo;
class UIImageView;
class UILabel;

// One tile of the home page's grid of subscribed resources: a round logo above a
// centred title of at most two lines, inside a hairline border.
class MyHomepageViewCell : public UICollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "GradientCell";
  static constexpr const char* kPlaceholderLogo = "res_default_logo.png";
  static constexpr CGFloat kLogoSize = 46;

  explicit MyHomepageViewCell(CGRect frame);

  // A resource fills the tile; nothing else changes it.
  void bindDataToCellWithInfo(const std::shared_ptr<QMResInfo>& info);
  void prepareForReuse() override;
  void layoutSubviews() override;

  UIImageView& imageView() const { return *imageView_; }
  UILabel& titleLabel() const { return *titleLabel_; }

 private:
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UILabel> titleLabel_;
};
