/*
 * Builds a book row and keeps its download button and spinner from showing together. A press hides
 * the button, starts the spinner and calls the weakly held delegate; the spinner then runs until
 * resetBookDownloadStatus() gets a state other than 0.
 */
#include "app/bookstore/screens/VevAvovListCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

VevAvovListCell::VevAvovListCell(UITableViewCellStyle style, const std::string& reuseIdentifier, CGFloat rowHeight,
                                 CGFloat width)
    : UITableViewCell(style, reuseIdentifier), rowHeight_(rowHeight) {
  createSubViews(rowHeight, width);
}

VevAvovListCell::~VevAvovListCell() = default;

void VevAvovListCell::createSubViews(CGFloat h, CGFloat w) {
  UIView& content = contentView();
  cover_ = std::make_shared<UIImageView>(CGRectMake(12, (h - kCoverHeight) / 2, kCoverWidth, kCoverHeight));
  cover_->setContentMode(UIViewContentModeScaleAspectFit);
  cover_->setBackgroundColor(UIColor::clearColor());
  // One device pixel, for example 0.5 point at scale 2.
  cover_->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  cover_->layer().setBorderColor(UIColor::colorWithRGB255(164, 164, 164));
  cover_->setImage(getDefaultCover());
  content.addSubview(cover_);

  downloadButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  downloadButton_->setFrame(CGRectMake(w - 55, 0, 50, h));
  downloadButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 0));
  // The done state disables the button, and its image must not be dimmed for that.
  downloadButton_->setAdjustsImageWhenDisabled(false);
  // The button is the cell's own, so the action never outlives it.
  downloadButton_->addTarget(
      [this](UIControl&, UIEvent*) { downloadBook(); }, UIControlEventTouchUpInside);
  content.addSubview(downloadButton_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(downloadButton_->center());
  spinner_->setHidesWhenStopped(true);
  content.addSubview(spinner_);

  // Text starts at 72 and ends at w - 60, 5 points before the button. With a width of 320 the
  // labels are 188 wide and end at 260, and the button begins at 265.
  const CGFloat x = 12 + kCoverWidth + 5;
  mainTitle_ = std::make_shared<UILabel>(CGRectMake(x, 10, w - x - 60, 40));
  mainTitle_->setFont(getDefaultFontWithSize(14));
  mainTitle_->setTextColor(UIColor::colorWithWhite(0.2, 1));
  mainTitle_->setNumberOfLines(0);
  mainTitle_->setBackgroundColor(UIColor::clearColor());
  content.addSubview(mainTitle_);
  subTitle_ = std::make_shared<UILabel>(CGRectMake(x, 50, w - x - 60, 20));
  subTitle_->setFont(getDefaultFontWithSize(12));
  subTitle_->setTextColor(UIColor::colorWithWhite(0.4, 1));
  subTitle_->setBackgroundColor(UIColor::clearColor());
  content.addSubview(subTitle_);
}

void VevAvovListCell::setMainTitle(const std::string& text) { mainTitle_->setText(text); }

void VevAvovListCell::setSubTitle(const std::string& text) { subTitle_->setText(text); }

void VevAvovListCell::setCoverWithAddress(const std::string& address, std::optional<WebImageLogin> login) {
  cover_->setFrame(CGRectMake(12, (rowHeight_ - kCoverHeight) / 2, kCoverWidth, kCoverHeight));
  if (address.empty()) {
    // Cancelling comes first: in a reused row, an earlier load that finished late could otherwise
    // replace the default cover.
    cancelImageLoad(*cover_);
    cover_->setImage(getDefaultCover());
    return;
  }
  setImageWithURL(*cover_, address, getDefaultCover(), 0, {}, std::move(login));
}

void VevAvovListCell::resetBookDownloadStatus(int state) {
  if (state == 0) {
    downloadButton_->setHidden(true);
    spinner_->startAnimating();
    return;
  }
  spinner_->stopAnimating();
  downloadButton_->setHidden(false);
  // Only -1 leaves the button enabled, so a press cannot request a finished book again.
  const bool notOnShelf = state == -1;
  downloadButton_->setImage(UIImage::imageNamed(notOnShelf ? kDownloadImageName : kDoneImageName),
                            UIControlStateNormal);
  downloadButton_->setEnabled(notOnShelf);
}

void VevAvovListCell::downloadBook() {
  // Without a delegate the press changes nothing, since the spinner would start with no one told
  // to act on it.
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  // The spinner is started before the call, so a delegate that resets the status at once has the
  // last word.
  downloadButton_->setHidden(true);
  spinner_->startAnimating();
  delegate->downloadButtonSelected(*this);
}

UIImagePtr VevAvovListCell::getStretchImageWithImage(const UIImagePtr& image, CGSize size) {
  if (!image) return nullptr;
  // The outer 2 points on each side keep their thickness and only the middle stretches, so the
  // picture's edges are not distorted.
  const auto stretchable = image->resizableImageWithCapInsets(UIEdgeInsetsMake(2, 2, 2, 2), UIImageResizingModeStretch);
  UIGraphicsBeginImageContextWithOptions(size, false, UIScreen::mainScreen().scale());
  stretchable->drawInRect(CGRectMake(0, 0, size.width, size.height));
  // The image has to be read before the context ends. The null check above returns before the
  // context begins, so each begin has its end.
  auto drawn = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return drawn;
}

UIImagePtr VevAvovListCell::getDefaultCover() {
  return getStretchImageWithImage(UIImage::imageNamed(kDefaultCoverName), CGSizeMake(kCoverWidth, kCoverHeight));
}
