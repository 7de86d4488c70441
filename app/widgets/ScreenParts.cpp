/*
 * Builds the small pieces screens share: title bar, back button, labels and a hint box. The add
 * functions attach the piece to the given view and also return it, so the screen can adjust it
 * later. A hint box is created once, invisible, and then passed to showHint or flashHint for each
 * message.
 */
#include "app/widgets/ScreenParts.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

// From system version 7 the bar also extends behind the 20-point status bar, hence 64 instead of
// 44.
CGFloat ScreenParts::barHeight() { return DeviceProfile::current().systemMajorVersion() < 7 ? 44 : 64; }

std::shared_ptr<ToolbarWithTitle> ScreenParts::addTitleBar(UIView& root, const std::string& title,
                                                           const std::string& backImageName,
                                                           std::function<void()> back) {
  const CGFloat height = barHeight();
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, root.bounds().size.width, height));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
  bar->setTitle(title);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  // Measured from the bottom edge so the button sits alike in both bar heights: y = 22 in a
  // 64-point bar and y = 2 in a 44-point one, ending 2 points above the edge each time.
  button->setFrame(CGRectMake(0, height - 42, 60, 40));
  button->setImage(UIImage::imageNamed(backImageName), UIControlStateNormal);
  // The right inset leaves the image the left 28 of 60 points, while the whole width still takes
  // touches.
  button->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 32));
  button->setTag(1);
  // The callback is called unchecked, so it must not be empty: an empty std::function throws on
  // the tap.
  button->addTarget([back = std::move(back)](UIControl&, UIEvent*) { back(); }, UIControlEventTouchUpInside);
  bar->addSubview(button);
  root.addSubview(bar);
  return bar;
}

std::shared_ptr<UIButton> ScreenParts::addBackButton(UIView& bar, std::function<void()> back) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(0, bar.frame().size.height - 35, 65, 25));
  button->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  // Equal and opposite side insets shift the image left by 12 or 14 points without changing the
  // width it gets; top and bottom leave it 18 of the 25 points.
  button->setImageEdgeInsets(Device::isIphone6OrLater() ? UIEdgeInsetsMake(3, -12, 4, 12) : UIEdgeInsetsMake(3, -14, 4, 14));
  button->addTarget([back = std::move(back)](UIControl&, UIEvent*) { back(); }, UIControlEventTouchUpInside);
  bar.addSubview(button);
  return button;
}

std::shared_ptr<UILabel> ScreenParts::label(CGRect frame, const std::string& text, CGFloat size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

std::shared_ptr<MessageCenterView> ScreenParts::addHintBox(UIView& root) {
  const CGSize size = root.bounds().size;
  // Centred, with its lower edge 75 points above the bottom: in a 320 by 568 root the box starts
  // at x = 60, y = 433. The flexible margins keep both when the root is resized.
  auto box = std::make_shared<MessageCenterView>(CGRectMake((size.width - 200) / 2, size.height - 75 - 60, 200, 60));
  box->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                           UIViewAutoresizingFlexibleTopMargin);
  // Laid out but unseen until showHint or flashHint raises the alpha.
  box->setAlpha(0);
  root.addSubview(box);
  return box;
}

void ScreenParts::showHint(MessageCenterView& box, const std::string& text) {
  // The text is replaced before the box becomes visible, so the previous message does not show.
  box.setMessage(text);
  box.setAlpha(1);
  box.show();
}

void ScreenParts::flashHint(MessageCenterView& box, const std::string& text) {
  box.setAlpha(1);
  // Decided anew for each message, because the box is reused: "a\nb" turns multi-line display on
  // and a following "c" turns it off.
  box.setIsMultLineDisplay(text.find('\n') != std::string::npos);
  box.showWithMessage(text, MessageCenterView::kFadeOutAfterDelay);
}
