#include "app/group/screens/composer/CreateTopicTopBar.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/screens/composer/CreateTopicViewController.h"
#include "app/group/data/TopicForwarding.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

std::string CreateTopicTopBar::titleFor(const TopicPublication& publication, const std::string& openerTitle) {
  const int64_t style = publication.topicStyle;
  if (style == 1 || style == 3) return openerTitle.empty() ? CreateTopicViewController::kEditTopicTitle : openerTitle;
  if (style == 2) return openerTitle.empty() ? CreateTopicViewController::kEditReplyTitle : openerTitle;
  return publication.transmitDestinationType == TopicForwarding::kToNotebooks ? CreateTopicViewController::kNewNoteTitle
                                                                              : CreateTopicViewController::kNewTopicTitle;
}

CreateTopicTopBar::CreateTopicTopBar(UIView& root, const std::string& title, std::function<void()> back,
                                     std::function<void()> publish) {
  const double W = root.bounds().size.width;
  const double B = ScreenParts::barHeight();
  const bool large = Device::isIphone6OrLater();
  const double buttonY = B - 35;  // 29 under a 64-point bar, 9 under a 44-point one
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, B));
  bar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar_->setTitle(title);
  root.addSubview(bar_);

  back_ = UIButton::buttonWithType(UIButtonTypeCustom);
  back_->setFrame(CGRectMake(large ? 7 : 5, buttonY, 45, 25));
  back_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  back_->setImageEdgeInsets(UIEdgeInsetsMake(3, large ? -12 : -14, 4, large ? 12 : 14));
  back_->addTarget([back = std::move(back)](UIControl&, UIEvent*) { back(); }, UIControlEventTouchUpInside);
  bar_->addSubview(back_);

  publish_ = UIButton::buttonWithType(UIButtonTypeCustom);
  publish_->setFrame(CGRectMake(W - 45 - (large ? 7 : 5), buttonY, 45, 25));
  publish_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  publish_->setTitle(std::string(CreateTopicViewController::kPublishTitle), UIControlStateNormal);
  publish_->titleLabel()->setFont(getDefaultFontWithSize(14));
  publish_->setTitleColor(UIColor::colorWithRGB255(0, 156, 250), UIControlStateNormal);
  publish_->setTitleColor(UIColor::grayColor(), UIControlStateDisabled);
  publish_->addTarget([publish = std::move(publish)](UIControl&, UIEvent*) { publish(); }, UIControlEventTouchUpInside);
  bar_->addSubview(publish_);
}
