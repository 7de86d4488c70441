#include "app/widgets/ToolbarWithTitle.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationBarAppearance.h"

namespace {
UIColor defaultTitleColor() { return UIColor::colorWithRed(0.2, 0.2, 0.2); }
}  // namespace

CGFloat ToolbarWithTitle::titleWidth() { return Device::isIphone6OrLater() ? 200 : 150; }
CGFloat ToolbarWithTitle::largeTitleFontSize() { return Device::isIphone6OrLater() ? 21 : 18; }

ToolbarWithTitle::ToolbarWithTitle(CGRect frame) : UIToolbar(frame) {
  setBackgroundColor(UIColor::clearColor());
  const CGFloat w = titleWidth();
  titleLable_ = std::make_shared<UILabel>(
      CGRectMake((frame.size.width - w) / 2, frame.size.height - kTitleHeight, w, kTitleHeight));
  titleLable_->setBackgroundColor(UIColor::clearColor());
  titleLable_->setTextAlignment(NSTextAlignmentCenter);
  titleLable_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  addSubview(titleLable_);
}

ToolbarWithTitle::~ToolbarWithTitle() = default;

// The bar is its pictures and subviews; the platform's own bar is never drawn.
void ToolbarWithTitle::drawRect(CGRect) {}

void ToolbarWithTitle::layoutSubviews() {
  setTitleLabel();
  setBackground();
}

void ToolbarWithTitle::setTitleFrame(CGRect frame) { titleLable_->setFrame(frame); }

void ToolbarWithTitle::setTitleLable(std::shared_ptr<UILabel> label) {
  if (!label || label == titleLable_) return;
  titleLable_->removeFromSuperview();
  titleLable_ = std::move(label);
  addSubview(titleLable_);
}

void ToolbarWithTitle::setTitleLabel() {
  if (!isAttrTitle_) {
    const auto shared = UINavigationBar::appearance().titleColor();
    titleLable_->setTextColor(fontColor_ ? *fontColor_ : shared.value_or(defaultTitleColor()));
  }
  bringSubviewToFront(titleLable_.get());
}

UIImagePtr ToolbarWithTitle::bannerImage() {
  const bool modern = DeviceProfile::current().systemMajorVersion() >= 7;
  return UIImage::imageNamed(modern ? kBackgroundImageName : kOldBackgroundImageName);
}

void ToolbarWithTitle::setBackground() {
  if (haveBackground_ && !backgroundView_) {
    auto picture = bannerImage();
    const CGFloat height = picture ? picture->size().height : bounds().size.height;
    backgroundView_ = std::make_shared<UIImageView>(CGRectMake(0, 0, bounds().size.width, height));
    if (picture) backgroundView_->setImage(picture->resizableImageWithCapInsets(UIEdgeInsetsZero));
    if (style_ == 1) backgroundView_->setAlpha(0);
  }
  if (!backgroundView_) return;
  // Adding it again on every layout would ask for yet another layout.
  if (backgroundView_->superview() != this) addSubview(backgroundView_);
  sendSubviewToBack(backgroundView_.get());
}

void ToolbarWithTitle::setEaseAlpha(float alpha) {
  if (backgroundView_) backgroundView_->setAlpha(alpha);
}

void ToolbarWithTitle::setTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  const CGFloat w = titleWidth();
  const CGFloat large = largeTitleFontSize();
  const CGFloat h16 =
      sizeWithFont(title, getDefaultFontWithSize(kTwoLineFontSize), CGSizeMake(w, MAXFLOAT), NSLineBreakByWordWrapping)
          .height;
  const CGFloat wbig = sizeWithFont(title, getDefaultFontWithSize(large), CGSizeMake(MAXFLOAT, kTitleHeight)).width;
  CGFloat fallback = kTwoLineFontSize;
  if (h16 > kTitleHeight || wbig > w) {
    titleLable_->setNumberOfLines(2);
    titleLable_->setAdjustsFontSizeToFitWidth(false);
  } else {
    titleLable_->setNumberOfLines(1);
    titleLable_->setMinimumFontSize(kTwoLineFontSize);
    titleLable_->setMinimumScaleFactor(kTwoLineFontSize / large);
    titleLable_->setAdjustsFontSizeToFitWidth(true);
    fallback = large;
  }
  UIFontPtr shared = UINavigationBar::appearance().titleFont();
  titleLable_->setFont(font_ ? font_ : shared ? shared : getDefaultFontWithSize(fallback));
  titleLable_->setLineBreakMode(NSLineBreakByTruncatingTail);
  titleLable_->setAttributedText(std::nullopt);
  titleLable_->setText(title);
  setNeedsLayout();
}

void ToolbarWithTitle::setTitleAttributedText(const NSAttributedString& text) {
  isAttrTitle_ = true;
  titleLable_->setAttributedText(text);
  if (text.length() == 0) return;
  for (auto run = text.runs().rbegin(); run != text.runs().rend(); ++run)
    if (run->range.location == 0) nameString_ = text.substring(run->range);

  const CGRect labelFrame = titleLable_->frame();
  const CGFloat nameWidth =
      boundingRectWithSize(nameString_, CGSizeMake(MAXFLOAT, labelFrame.size.height), NSStringDrawingUsesFontLeading,
                           {{NSFontAttributeName, titleLable_->font()}})
          .size.width;
  if (nameButton_) nameButton_->removeFromSuperview();
  nameButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  nameButton_->setBackgroundColor(UIColor::clearColor());
  nameButton_->setFrame(CGRectMake(labelFrame.origin.x + 10, labelFrame.origin.y, nameWidth + 5, labelFrame.size.height));
  nameButton_->addTarget([this](UIControl&, UIEvent*) { pushToUserInfo(); }, UIControlEventTouchUpInside, this);
  addSubview(nameButton_);
}

void ToolbarWithTitle::pushToUserInfo() {
  if (titleBlock_) titleBlock_();
}
