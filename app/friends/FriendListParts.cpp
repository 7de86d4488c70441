#include "app/friends/FriendListParts.h"

#include "app/contacts/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

std::shared_ptr<UIView> FriendListParts::searchRow(CGFloat width, std::function<void()> open) {
  auto row = std::make_shared<UIView>(CGRectMake(0, 0, width, kSearchRowHeight));
  auto bar = std::make_shared<QMDiscoverySearchBar>(CGRectMake(0, 0, width, kSearchRowHeight), "搜索");
  bar->setEnabled(false);
  row->addSubview(bar);
  auto cover = UIButton::buttonWithType(UIButtonTypeCustom);
  cover->setFrame(row->bounds());
  cover->addTarget([open = std::move(open)](UIControl&, UIEvent*) {
    if (open) open();
  }, UIControlEventTouchUpInside);
  row->addSubview(cover);
  return row;
}

std::shared_ptr<UIView> FriendListParts::sourceRow(CGRect frame, const std::string& title, std::function<void()> open) {
  const CGFloat width = frame.size.width, height = frame.size.height;
  auto row = std::make_shared<UIView>(frame);
  row->setBackgroundColor(UIColor::whiteColor());
  row->layer().setBorderWidth(0.5);
  row->layer().setBorderColor(UIColor::colorWithWhite(0.851));
  auto label = std::make_shared<UILabel>(CGRectMake(15, 0, width - 60, height));
  label->setFont(getDefaultFontWithSize(16));
  label->setTextColor(UIColor::colorWithWhite(0.2));
  label->setText(title);
  row->addSubview(label);
  auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png"));
  arrow->setFrame(CGRectMake(width - 12 - 14, (height - 14) / 2, 14, 14));
  row->addSubview(arrow);
  auto cover = UIButton::buttonWithType(UIButtonTypeCustom);
  cover->setFrame(row->bounds());
  cover->addTarget([open = std::move(open)](UIControl&, UIEvent*) {
    if (open) open();
  }, UIControlEventTouchUpInside);
  row->addSubview(cover);
  return row;
}

std::shared_ptr<UIView> FriendListParts::sectionHeader(CGFloat width, const std::string& title) {
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, kSectionHeaderHeight));
  header->setBackgroundColor(UIColor::colorWithWhite(0.95));
  auto label = std::make_shared<UILabel>(CGRectMake(10, 0, 200, kSectionHeaderHeight));
  label->setFont(getDefaultFontWithSize(14));
  label->setTextColor(UIColor::colorWithWhite(0.4));
  label->setText(title);
  header->addSubview(label);
  return header;
}

void FriendListParts::openPersonPage(UIViewController& from, const PersonInfo& person) {
  UINavigationController* stack = from.navigationController();
  if (!stack) return;
  // The own page is the user's own uid, never the chat id compared with it.
  const bool own = !person.uid.empty() && person.uid == BaseUserConfigInfo::getUserUID();
  auto screen = ScreenMakers::make(kPersonScreen, Json{{"uid", person.uid},
                                                       {"headUrl", person.headUrl},
                                                       {"name", person.name},
                                                       {"isOwnPage", own},
                                                       {"editHidden", true},
                                                       {"quitHidden", true}});
  screen->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(screen, true);
}
