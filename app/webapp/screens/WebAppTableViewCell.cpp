/*
 * Shows a web app as a logo with a title and reports taps and long presses on it to a delegate.
 * The constructor builds the views and gestures once, with the resource type fixing the logo's
 * size, and layoutSubviews places them whenever the cell's bounds are laid out. The logo helpers
 * are static and take the image view as an argument; the cell's own download goes through them.
 * Between rows prepareForReuse empties the picture and the title.
 */
#include "app/webapp/screens/WebAppTableViewCell.h"

#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

WebAppTableViewCell::WebAppTableViewCell(int64_t resourceType, std::weak_ptr<WebAppTableViewCellDelegate> delegate,
                                         const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), type_(resourceType), delegate_(std::move(delegate)) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
  const CGSize logo = logoSizeOfType(type_);
  logoImage_ = std::make_shared<UIImageView>(CGRectMake(10, 0, logo.width, logo.height));
  logoImage_->layer().setCornerRadius(3);
  // One physical pixel: at scale 2 the border is 0.5 points wide.
  logoImage_->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  logoImage_->layer().setBorderColor(UIColor::colorWithWhite(0.8, 1));
  // Clips the picture to the rounded corners; the corner radius alone would not cut the image.
  logoImage_->layer().setMasksToBounds(true);
  contentView().addSubview(logoImage_);
  titleLable_ = std::make_shared<UILabel>(CGRectZero);
  titleLable_->setNumberOfLines(2);
  titleLable_->setTextColor(UIColor::blackColor());
  titleLable_->setTextAlignment(NSTextAlignmentLeft);
  titleLable_->setFont(UIFont::systemFontOfSize(16));
  titleLable_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(titleLable_);

  // The cell's gestures report its app; a tap waits until a long press has failed.
  auto report = [this](bool longPress) {
    // The delegate is held weakly, so it may be gone by now. The record is read when the gesture
    // fires, so a reused cell reports the app it shows at that moment.
    auto delegate = delegate_.lock();
    if (!delegate || !dataInfo_) return;
    if (longPress) delegate->didTriggerLongPressEventInCellWithInfo(dataInfo_);
    else delegate->didTriggerSingleTapEventInCellWithInfo(dataInfo_);
  };
  auto press = std::make_shared<UILongPressGestureRecognizer>([report](UIGestureRecognizer& r) {
    if (r.state() == UIGestureRecognizerStateBegan || r.state() == UIGestureRecognizerStateChanged) report(true);
  });
  auto tap = std::make_shared<UITapGestureRecognizer>([report](UIGestureRecognizer& r) {
    if (r.state() == UIGestureRecognizerStateEnded) report(false);
  });
  tap->requireGestureRecognizerToFail(press);
  contentView().addGestureRecognizer(press);
  contentView().addGestureRecognizer(tap);
}

CGSize WebAppTableViewCell::logoSizeOfType(int64_t type) {
  return CGSizeMake(kLogoWidth, type == 4 ? kJournalLogoHeight : kLogoHeight);
}

std::string WebAppTableViewCell::logoAddress(const std::string& address, CGSize size, CGFloat scale) {
  // A 40 by 55 logo at scale 2 asks for 80 by 110 pixels. An address without the markers passes
  // through unchanged.
  std::string filled = Strings::replaceAll(address, "{WIDTH}", std::to_string(static_cast<int64_t>(size.width * scale)));
  return Strings::replaceAll(filled, "{HEIGHT}", std::to_string(static_cast<int64_t>(size.height * scale)));
}

void WebAppTableViewCell::loadLogo(UIImageView& view, const std::string& address, int64_t type, CGSize size) {
  auto placeholder = UIImage::imageNamed(type == 4 ? kJournalLogo : kAppLogo);
  if (address.size() < 6) {
    // A load started earlier for this view could otherwise finish later and replace the
    // placeholder.
    cancelImageLoad(view);
    view.setImage(placeholder);
    return;
  }
  setImageWithURL(view, logoAddress(address, size, UIScreen::mainScreen().scale()), placeholder);
}

void WebAppTableViewCell::downloadLogoImageWithURLStr(const std::string& address) {
  loadLogo(*logoImage_, address, type_, logoSizeOfType(type_));
}

void WebAppTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect bounds = contentView().bounds();
  const CGSize logo = logoSizeOfType(type_);
  // Centres the logo vertically: a journal logo in a row 75 points high starts at (75 - 55) / 2 =
  // 10.
  logoImage_->setFrame(CGRectMake(10, (bounds.size.height - logo.height) / 2, logo.width, logo.height));
  // The title starts 10 points right of the logo and ends 10 points before the edge: in a width of
  // 320 it runs from 60 to 310.
  titleLable_->setFrame(
      CGRectMake(logo.width + 20, (bounds.size.height - 44) / 2, bounds.size.width - logo.width - 30, 44));
}

void WebAppTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  logoImage_->setImage(nullptr);
  titleLable_->setText("");
}
