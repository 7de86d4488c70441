/*
 * Builds the players' top bar with its back button and centred title. `create` makes the bar and
 * then runs `build` on it; until `build` has run, `titleLabel_` is null, so a bar made straight
 * through the constructor has no title to set.
 */
#include "app/player/screens/bar/MediaTopBar.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

MediaTopBar::MediaTopBar(CGRect frame) : UIView(frame) {}

std::shared_ptr<MediaTopBar> MediaTopBar::create(CGFloat width, CGFloat height, CGFloat titleInset,
                                                 std::function<void()> back) {
  auto bar = std::make_shared<MediaTopBar>(CGRectMake(0, 0, width, height));
  bar->build(titleInset, std::move(back));
  return bar;
}

void MediaTopBar::build(CGFloat titleInset, std::function<void()> back) {
  const CGFloat width = bounds().size.width;
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed(kBackgroundPattern)));
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(0, 22, 80, 40));
  button->setImage(UIImage::imageNamed(kBackImage), UIControlStateNormal);
  // The callback is moved into the button's handler, which owns it from then on. An empty one is
  // skipped, as calling an empty `std::function` throws.
  button->addTarget([back = std::move(back)](UIControl&, UIEvent*) {
    if (back) back();
  }, UIControlEventTouchUpInside);
  addSubview(button);
  // A width of 320 with an inset of 80 gives a title 160 wide at x 80.
  titleLabel_ = std::make_shared<UILabel>(CGRectMake(titleInset, 29, width - 2 * titleInset, 26));
  titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  titleLabel_->setNumberOfLines(1);
  titleLabel_->setTextColor(UIColor::whiteColor());
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  titleLabel_->setFont(getDefaultFontWithSize(16));
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  addSubview(titleLabel_);
}
