#include "app/shell/HomeResourceGrid.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

HomeResourceGrid::HomeResourceGrid(CGRect frame) : UIScrollView(frame) {
  setBackgroundColor(UIColor::whiteColor());
  setAlwaysBounceVertical(true);
}

CGRect HomeResourceGrid::cellFrame(size_t index, CGFloat width) {
  const CGFloat third = std::floor(width / 3);
  const CGFloat middle = width - 2 * third;
  const size_t column = index % 3;
  const CGFloat x = column == 0 ? 0 : column == 1 ? third : third + middle;
  const CGFloat cellWidth = column == 1 ? middle : third;
  return CGRectMake(x, kCellHeight * static_cast<CGFloat>(index / 3), cellWidth, kCellHeight);
}

void HomeResourceGrid::reloadHomepageResources() { setResources(rssSqlite().allHomepageResInforForCurrentUser()); }

void HomeResourceGrid::setResources(std::vector<std::shared_ptr<QMResInfo>> resources) {
  resources_ = std::move(resources);
  buildCells();
}

void HomeResourceGrid::buildCells() {
  for (auto& cell : cells_) cell->removeFromSuperview();
  cells_.clear();
  const CGFloat width = bounds().size.width;
  for (size_t i = 0; i < resources_.size(); ++i) {
    const auto resource = resources_[i];
    auto cell = UIButton::buttonWithType(UIButtonTypeCustom);
    cell->setFrame(cellFrame(i, width));
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->layer().setBorderWidth(0.5);
    cell->layer().setBorderColor(UIColor::colorWithRGB255(230, 230, 230));
    const CGFloat cellWidth = cell->frame().size.width;
    auto logo = std::make_shared<UIImageView>(
        CGRectMake(std::round((cellWidth - kLogoSide) / 2), 18, kLogoSide, kLogoSide));
    logo->setUserInteractionEnabled(false);
    logo->layer().setCornerRadius(10);
    logo->setClipsToBounds(true);
    const auto placeholder = UIImage::imageNamed(kPlaceholderImage);
    logo->setImage(placeholder);
    if (const auto url = QMResParser::logoURLForSiteInRes(*resource); url && !url->empty())
      setImageWithURL(*logo, *url, placeholder);
    cell->addSubview(logo);
    auto title = std::make_shared<UILabel>(CGRectMake(4, 84, cellWidth - 8, 20));
    title->setUserInteractionEnabled(false);
    title->setFont(getDefaultFontWithSize(13));
    title->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
    title->setTextAlignment(NSTextAlignmentCenter);
    title->setText(QMResParser::titelForSiteInRes(*resource).value_or(""));
    cell->addSubview(title);
    cell->addTarget(
        [this, resource](UIControl&, UIEvent*) {
          if (select_) select_(resource);
        },
        UIControlEventTouchUpInside, this);
    addSubview(cell);
    cells_.push_back(std::move(cell));
  }
  const size_t rows = (resources_.size() + 2) / 3;
  setContentSize(CGSizeMake(width, kCellHeight * static_cast<CGFloat>(rows)));
  laidOutWidth_ = width;
}

void HomeResourceGrid::layoutSubviews() {
  UIScrollView::layoutSubviews();
  if (bounds().size.width != laidOutWidth_) buildCells();
}
