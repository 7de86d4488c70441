#include "app/group/topic/TopicSearchParts.h"

#include "app/group/widgets/ChannelBarView.h"
#include "app/foundation/Device.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

namespace TopicSearchParts {

RecentWordsPanel makeRecentWordsPanel(CGRect frame, const char* title, const UIFontPtr& titleFont,
                                      std::function<void()> onFreeTap, std::function<void()> onTrash,
                                      const std::shared_ptr<ChannelBarViewDelegate>& wordsDelegate) {
  const CGFloat W = frame.size.width;
  RecentWordsPanel parts;
  parts.panel = std::make_shared<UIScrollView>(frame);
  parts.panel->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  parts.panel->setContentInset(UIEdgeInsetsMake(1, 0, 1, 0));
  parts.panel->setShowsVerticalScrollIndicator(false);
  auto free = UIButton::buttonWithType(UIButtonTypeCustom);
  free->setFrame(CGRectMake(0, 0, W, frame.size.height));
  free->setBackgroundColor(UIColor::clearColor());
  free->addTarget([onFreeTap = std::move(onFreeTap)](UIControl&, UIEvent*) { onFreeTap(); },
                  UIControlEventTouchUpInside);
  parts.panel->addSubview(free);
  auto recent = std::make_shared<UILabel>(CGRectMake(15, 15, 200, 15));
  recent->setText(title);
  recent->setFont(titleFont);
  recent->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  recent->setBackgroundColor(UIColor::clearColor());
  parts.panel->addSubview(recent);
  parts.trash = UIButton::buttonWithType(UIButtonTypeCustom);
  parts.trash->setFrame(CGRectMake(W - 50, 10, 50, 30));
  parts.trash->setImage(UIImage::imageNamed("circle_src_trash.png"), UIControlStateNormal);
  parts.trash->addTarget([onTrash = std::move(onTrash)](UIControl&, UIEvent*) { onTrash(); },
                         UIControlEventTouchUpInside);
  parts.panel->addSubview(parts.trash);
  auto line = std::make_shared<UIView>(CGRectMake(10, 40, W - 20, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  parts.panel->addSubview(line);
  parts.words = ChannelBarView::create(CGRectMake(15, 42, W - 30, 49), 5);
  parts.words->setBackgroundColor(UIColor::clearColor());
  parts.words->setOffsetX(10);
  parts.words->setBtnUseTitleLength(true);
  parts.words->setBarDelegate(wordsDelegate);
  parts.panel->addSubview(parts.words);
  return parts;
}

void placeBarButton(UIButton& button, UIView& field, bool inLeft, CGFloat width, CGFloat barHeight,
                    const char* cancelTitle, const UIFontPtr& cancelFont) {
  const CGFloat fieldTop = barHeight == 64 ? 27 : 7;
  const CGFloat top = fieldTop + 2;
  const CGFloat shift = Device::isIphone6OrLater() ? 12 : 14;
  if (inLeft) {
    button.setFrame(CGRectMake(0, top, 65, 25));
    button.setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
    button.setImageEdgeInsets(UIEdgeInsetsMake(3, -shift, 4, shift));
    button.setTitle("", UIControlStateNormal);
    field.setFrame(CGRectMake(50, fieldTop, width - 61, 30));
  } else {
    button.setFrame(CGRectMake(width - 55, top, 45, 25));
    button.setImage(nullptr, UIControlStateNormal);
    button.setTitle(cancelTitle, UIControlStateNormal);
    button.setTitleColor(UIColor::colorWithRGB255(102, 102, 102), UIControlStateNormal);
    button.titleLabel()->setFont(cancelFont);
    button.layer().setBorderWidth(1);
    button.layer().setBorderColor(UIColor::colorWithRGB255(102, 102, 102));
    button.layer().setCornerRadius(1.5);
    field.setFrame(CGRectMake(8, fieldTop, width - 71, 30));
  }
}

}  // namespace TopicSearchParts
