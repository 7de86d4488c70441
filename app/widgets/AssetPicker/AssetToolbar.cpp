/*
 * Draws a bar whose title label is made at once and whose banner is made only when wanted. The
 * setters for colour and background just store a value and ask for layout; layoutSubviews then
 * applies both. Font and text are instead applied directly in setTitle.
 */
#include "app/widgets/AssetPicker/AssetToolbar.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationBarAppearance.h"

namespace {
constexpr CGFloat kAssetToolbarTitleSize = 18;
}  // namespace

AssetToolbar::AssetToolbar(CGRect frame) : UIView(frame) {
  // The label is centred and sits on the bottom edge: in a frame of 320 by 64 it starts at x 85, y
  // 20.
  titleLabel_ = std::make_shared<UILabel>(
      CGRectMake((frame.size.width - kTitleWidth) / 2, frame.size.height - kTitleHeight, kTitleWidth, kTitleHeight));
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  addSubview(titleLabel_);
}

AssetToolbar::~AssetToolbar() = default;

void AssetToolbar::setTitleFrame(CGRect frame) { titleLabel_->setFrame(frame); }

void AssetToolbar::layoutSubviews() {
  setTitleLabel();
  setBackground();
}

void AssetToolbar::setTitleLabel() {
  // An attributed title brings its own colours, so neither fontColor_ nor the shared colour is
  // laid over it.
  if (!attributedTitle_) {
    const auto shared = UINavigationBar::appearance().titleColor();
    titleLabel_->setTextColor(fontColor_ ? *fontColor_ : shared.value_or(UIColor::colorWithWhite(0.2)));
  }
  bringSubviewToFront(titleLabel_.get());
}

void AssetToolbar::setBackground() {
  // Layout runs many times, but the banner is built once and then kept.
  if (!haveBackground_ || background_) return;
  auto picture = ToolbarWithTitle::bannerImage();
  const CGFloat height = picture ? picture->size().height : bounds().size.height;
  background_ = std::make_shared<UIImageView>(CGRectMake(0, 0, bounds().size.width, height));
  if (picture) background_->setImage(picture->resizableImageWithCapInsets(UIEdgeInsetsZero));
  addSubview(background_);
  sendSubviewToBack(background_.get());
}

void AssetToolbar::setTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  titleLabel_->setNumberOfLines(1);
  titleLabel_->setAdjustsFontSizeToFitWidth(true);
  UIFontPtr shared = UINavigationBar::appearance().titleFont();
  // The font is chosen here and not at layout, so setFont has to come before the setTitle it is
  // meant for.
  titleLabel_->setFont(font_ ? font_ : shared ? shared : getDefaultFontWithSize(kAssetToolbarTitleSize));
  titleLabel_->setLineBreakMode(NSLineBreakByTruncatingMiddle);
  titleLabel_->setText(title_);
}

void AssetToolbar::setTitleAttributedText(const NSAttributedString& text) {
  attributedTitle_ = true;
  titleLabel_->setAttributedText(text);
}
