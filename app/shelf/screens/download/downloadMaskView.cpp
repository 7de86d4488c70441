/*
 * Builds the overlay's views at a default size in loadView; viewDidLoad then gives them the masks
 * that keep them centred once the cell resizes it.
 */
#include "app/shelf/screens/download/downloadMaskView.h"

#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr CGFloat kMaskImageSide = 36;
constexpr CGFloat kMaskLabelHeight = 18;
}  // namespace

downloadMaskView::downloadMaskView() = default;

// The layout of the overlay: a dimmed cover, the picture a little above the middle
// and the text below it.
void downloadMaskView::loadView() {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, kDefaultWidth, kDefaultHeight));
  root->setBackgroundColor(UIColor::colorWithWhite(0, 0.55));
  // Touches pass through the cover to the cell beneath it.
  root->setUserInteractionEnabled(false);
  // In the default 90 by 125 the picture sits at x (90 - 36) / 2 = 27 and y (125 - 36) / 2 - 10 =
  // 34.5, ending at 70.5. The text starts at 161 / 2 - 4 = 76.5, 6 points below.
  image_ = std::make_shared<UIImageView>(
      CGRectMake((kDefaultWidth - kMaskImageSide) / 2, (kDefaultHeight - kMaskImageSide) / 2 - 10, kMaskImageSide,
                 kMaskImageSide));
  image_->setContentMode(UIViewContentModeScaleAspectFit);
  image_->setImage(UIImage::imageNamed(kDownloadingImage));
  label_ = std::make_shared<UILabel>(
      CGRectMake(0, (kDefaultHeight + kMaskImageSide) / 2 - 4, kDefaultWidth, kMaskLabelHeight));
  label_->setBackgroundColor(std::nullopt);
  label_->setTextColor(UIColor::whiteColor());
  label_->setFont(UIFont::systemFontOfSize(12));
  label_->setTextAlignment(NSTextAlignmentCenter);
  root->addSubview(image_);
  root->addSubview(label_);
  setView(root);
}

void downloadMaskView::viewDidLoad() {
  // Only the margins flex, so both views keep their size and extra room is shared around them.
  const int centred = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                      UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;
  image_->setAutoresizingMask(centred);
  label_->setAutoresizingMask(centred);
}
