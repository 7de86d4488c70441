/*
 * Fills and lays out one logo-and-title tile of a collection view. The constructor builds both
 * subviews with empty frames, and layoutSubviews places them from the current bounds. Binding sets
 * the text and picks the placeholder or a web image, while prepareForReuse undoes this before the
 * tile shows another resource.
 */
#include "app/subscriptions/screens/MyHomepageViewCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

MyHomepageViewCell::MyHomepageViewCell(CGRect frame) : UICollectionViewCell(frame) {
  // One point divided by the scale is one physical pixel, a third of a point at scale 3.
  layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  layer().setBorderColor(UIColor::colorWithRGB255(229, 229, 229));
  imageView_ = std::make_shared<UIImageView>(CGRectZero);
  imageView_->setBackgroundColor(UIColor::clearColor());
  // Half of kLogoSize (46), which makes the square image view a circle; change the two together.
  imageView_->layer().setCornerRadius(23);
  imageView_->setClipsToBounds(true);
  contentView().addSubview(imageView_);
  titleLabel_ = std::make_shared<UILabel>(CGRectZero);
  titleLabel_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  titleLabel_->setFont(getDefaultFontWithSize(14));
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  contentView().addSubview(titleLabel_);
}

void MyHomepageViewCell::bindDataToCellWithInfo(const std::shared_ptr<QMResInfo>& info) {
  // A null resource leaves the tile showing what it had.
  if (!info) return;
  titleLabel_->setText(QMResParser::titelForSiteInRes(*info).value_or(""));
  const auto placeholder = UIImage::imageNamed(kPlaceholderLogo);
  const std::string url = QMResParser::logoURLForSiteInRes(*info).value_or("");
  if (url.empty()) {
    imageView_->setImage(placeholder);
  } else {
    // The service sizes the logo for the screen's pixels.
    const std::string pixels =
        stringWithFormat("%d", static_cast<int>(UIScreen::mainScreen().scale()) * static_cast<int>(kLogoSize));
    // At scale 3 both placeholders become 138 (3 * 46); a URL without them passes through
    // unchanged.
    const std::string sized = Strings::replaceAll(Strings::replaceAll(url, "{WIDTH}", pixels), "{HEIGHT}", pixels);
    setImageWithURL(*imageView_, sized, placeholder);
  }
  setNeedsLayout();
}

void MyHomepageViewCell::prepareForReuse() {
  UICollectionViewCell::prepareForReuse();
  // Cancelled before clearing, so that a late logo of the previous resource can't land in the
  // reused tile.
  cancelImageLoad(*imageView_);
  imageView_->setImage(nullptr);
  titleLabel_->setText("");
}

void MyHomepageViewCell::layoutSubviews() {
  UICollectionViewCell::layoutSubviews();
  const CGSize size = bounds().size;
  // The logo ends at 71 and the title starts 41 above the bottom, so tiles under 112 high make
  // them overlap.
  imageView_->setFrame(CGRectMake((size.width - kLogoSize) / 2, 25, kLogoSize, kLogoSize));
  titleLabel_->setFrame(CGRectMake(10, size.height - 41, size.width - 20, 35));
}
