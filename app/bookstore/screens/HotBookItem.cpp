/*
 * Shows a book or a banner as a button whose placeholder background gives way to a downloaded
 * image. Both looks clear the old image, put their own stretched background in place and then
 * start the same download through loadCover. Taps go to a delegate that is held weakly, so without
 * one a tap does nothing.
 */
#include "app/bookstore/screens/HotBookItem.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace hot_book_item_detail {
// The caps keep the image's edges unscaled while its middle stretches to the button's size. An
// image that can't be found gives null, and the button then has only its background colour.
UIImagePtr stretched(const char* name, UIEdgeInsets caps) {
  UIImagePtr image = UIImage::imageNamed(name);
  return image ? image->resizableImageWithCapInsets(caps) : nullptr;
}
}  // namespace hot_book_item_detail

HotBookItem::HotBookItem(CGRect frame) : UIView(frame) {
  const CGFloat w = frame.size.width;
  coverButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Centres the cover in the item: a width of 97 leaves 10 points on either side.
  coverButton_->setFrame(CGRectMake((w - kCoverWidth) / 2, 1, kCoverWidth, kCoverHeight));
  // One device pixel, which is half a point at a scale of 2.
  coverButton_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  coverButton_->layer().setBorderColor(UIColor::colorWithRGB255(164, 164, 164));
  coverButton_->setBackgroundColor(UIColor::colorWithRGB255(224, 227, 232));
  coverButton_->setBackgroundImage(hot_book_item_detail::stretched(kBookBackgroundImage, UIEdgeInsetsMake(5, 2, 5, 2)),
                                   UIControlStateNormal);
  coverButton_->addTarget([this](UIControl&, UIEvent*) { bookClicked(); }, UIControlEventTouchUpInside);
  addSubview(coverButton_);

  titleLabel_ = std::make_shared<UILabel>(CGRectMake(0, CGRectGetMaxY(coverButton_->frame()), w, kTitleHeight));
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  titleLabel_->setFont(getDefaultFontWithSize(12));
  titleLabel_->setTextColor(UIColor::colorWithWhite(0.4, 1));
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  addSubview(titleLabel_);
}

HotBookItem::~HotBookItem() = default;

void HotBookItem::setTitle(const std::string& title) { titleLabel_->setText(title); }

void HotBookItem::loadCover(const std::optional<std::string>& address) {
  // Without an address no download starts and the placeholder set by the caller stays.
  if (!address || address->empty()) return;
  // A weak pointer, so that a running download doesn't keep the button of a dropped item alive.
  std::weak_ptr<UIButton> weakButton = coverButton_;
  setImageWithURL(*coverButton_, *address, UIControlStateNormal, nullptr, 0, [weakButton](const WebImageResult& result) {
    auto button = weakButton.lock();
    // A failed download leaves the background in place.
    if (button && result.image) button->setBackgroundImage(nullptr, UIControlStateNormal);
  });
}

void HotBookItem::setBookCoverByAddress(const std::optional<std::string>& address) {
  // An item taken from the reuse pool may still hold another book's cover, which would show until
  // the new one arrives.
  coverButton_->setImage(nullptr, UIControlStateNormal);
  coverButton_->setBackgroundImage(hot_book_item_detail::stretched(kBookBackgroundImage, UIEdgeInsetsMake(5, 2, 5, 2)),
                                   UIControlStateNormal);
  loadCover(address);
}

void HotBookItem::setCoverFlowByUrl(const std::optional<std::string>& address) {
  setCoverFlowByUrl(address, bounds().size.width, bounds().size.height);
}

void HotBookItem::setCoverFlowByUrl(const std::optional<std::string>& address, CGFloat imageWidth,
                                    CGFloat imageHeight) {
  const CGSize size = bounds().size;
  // The button is centred in the item: an image of 280 by 100 in an item of 300 by 120 starts at
  // (10, 10). It may be larger than the item, and the origin is then negative.
  coverButton_->setFrame(
      CGRectMake((size.width - imageWidth) / 2, (size.height - imageHeight) / 2, imageWidth, imageHeight));
  coverButton_->setBackgroundColor(UIColor::clearColor());
  coverButton_->setImage(nullptr, UIControlStateNormal);
  coverButton_->setBackgroundImage(
      hot_book_item_detail::stretched(kBannerBackgroundImage, UIEdgeInsetsMake(5, 3, 5, 5)), UIControlStateNormal);
  loadCover(address);
}

void HotBookItem::bookClicked() {
  // Holds the item through the call, since the delegate may drop it while it handles the tap.
  auto keep = sharedView();
  if (auto d = delegate()) d->itemDidSelect(*this);
}
