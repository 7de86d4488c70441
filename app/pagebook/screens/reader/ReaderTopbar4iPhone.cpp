#include "app/pagebook/screens/reader/ReaderTopbar4iPhone.h"

#include <cstdlib>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/screens/reader/ReaderFade.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<ReaderTopbar4iPhone> ReaderTopbar4iPhone::create(CGRect frame) {
  auto bar = std::make_shared<ReaderTopbar4iPhone>(frame);
  bar->wireButtons();
  return bar;
}

ReaderTopbar4iPhone::ReaderTopbar4iPhone(CGRect frame) : UIToolbar(frame) {
  setBackGround();
  createBackButton();
  createBookmarkButton();
}

// The background picture is the whole look; the platform's light bar is not drawn.
void ReaderTopbar4iPhone::drawRect(CGRect rect) { (void)rect; }

CGFloat ReaderTopbar4iPhone::buttonTop() {
  return std::atof(DeviceProfile::current().systemVersion.c_str()) >= 7 ? 29 : 9;
}

void ReaderTopbar4iPhone::setBackGround() {
  auto background = std::make_shared<UIImageView>(CGRectMake(0, 0, bounds().size.width, bounds().size.height));
  background->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  if (auto pattern = UIImage::imageNamed(kBackgroundImage)) {
    background->setBackgroundColor(UIColor::colorWithPatternImage(pattern));
  }
  addSubview(background);
}

void ReaderTopbar4iPhone::createBackButton() {
  backButton_ = std::make_shared<UIButton>(CGRectMake(0, buttonTop(), kButtonWidth, kButtonHeight));
  backButton_->setTag(kBackTag);
  backButton_->setImage(UIImage::imageNamed(kBackImage), UIControlStateNormal);
  backButton_->setContentMode(UIViewContentModeScaleAspectFit);
  addSubview(backButton_);
}

void ReaderTopbar4iPhone::createBookmarkButton() {
  bookmarkButton_ = std::make_shared<UIButton>(
      CGRectMake(bounds().size.width - kButtonWidth, buttonTop(), kButtonWidth, kButtonHeight));
  bookmarkButton_->setTag(kBookmarkTag);
  bookmarkButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  addSubview(bookmarkButton_);
}

// The buttons hold the bar weakly, so they are wired once it is shared.
void ReaderTopbar4iPhone::wireButtons() {
  if (wired_) return;
  wired_ = true;
  auto self = std::static_pointer_cast<ReaderTopbar4iPhone>(sharedView());
  backButton_->addTarget(self, &ReaderTopbar4iPhone::ReaderTopBarAction, UIControlEventTouchUpInside);
  bookmarkButton_->addTarget(self, &ReaderTopbar4iPhone::ReaderTopBarAction, UIControlEventTouchUpInside);
}

void ReaderTopbar4iPhone::ReaderTopBarAction(UIControl& button) {
  const int32_t action = button.tag() == kBookmarkTag ? kActionBookmark : kActionBack;
  if (auto delegate = delegate_.lock()) delegate->readerTopBarAction(action);
}

void ReaderTopbar4iPhone::setTitle(const std::string& title) {
  const CGFloat width = bounds().size.width, height = bounds().size.height;
  auto label = std::make_shared<UILabel>(CGRectMake((width - 200) / 2, height - 42, 200, 40));
  label->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                             UIViewAutoresizingFlexibleWidth);
  label->setBackgroundColor(std::nullopt);
  label->setFont(getDefaultFontWithSize(14));
  label->setTextColor(UIColor::colorWithRed(0.2, 0.2, 0.2));
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setNumberOfLines(2);
  label->setText(title);
  addSubview(label);
}

void ReaderTopbar4iPhone::updateBookMarkStatus(int32_t status) {
  if (status == kNotBookmarked) {
    bookmarkButton_->setImage(UIImage::imageNamed(kBookmarkImage), UIControlStateNormal);
  } else if (status == kBookmarked) {
    bookmarkButton_->setImage(UIImage::imageNamed(kBookmarkSelectedImage), UIControlStateNormal);
  }
}

void ReaderTopbar4iPhone::resetBookMarkStatus() {
  if (auto source = dataSource_.lock()) updateBookMarkStatus(source->bookMarkStatus());
}

void ReaderTopbar4iPhone::show() { ReaderFade::show(*this); }
void ReaderTopbar4iPhone::hide() { ReaderFade::hide(*this); }
