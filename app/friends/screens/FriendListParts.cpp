/*
 * Builds the views that friend lists have in common, and helps with opening a person, answering a
 * pull-down and carrying ticks over. Each tappable row is put together the same way: contents
 * first, then a transparent button over everything, so one callback answers a tap anywhere on it.
 * Nothing is kept between calls; the caller places the returned view in its own tree.
 */
#include "app/friends/screens/FriendListParts.h"

#include <algorithm>

#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "app/widgets/UIMyTableView.h"

namespace friend_list_parts_detail {

// A transparent button over the whole of `row`, running `open`.
void coverWithButton(UIView& row, std::function<void()> open) {
  auto cover = UIButton::buttonWithType(UIButtonTypeCustom);
  // The size is read once, here, so the row must already have its final frame; a row resized later
  // would keep a button of the old size.
  cover->setFrame(row.bounds());
  cover->addTarget([open = std::move(open)](UIControl&, UIEvent*) {
    // An empty `open` is allowed: the row then swallows the tap and does nothing, where calling an
    // empty std::function would throw.
    if (open) open();
  }, UIControlEventTouchUpInside);
  // Has to come after the row's other subviews, since the last one added lies on top and gets the
  // touch.
  row.addSubview(cover);
}

}  // namespace friend_list_parts_detail

using friend_list_parts_detail::coverWithButton;

std::shared_ptr<UIView> FriendListParts::searchRow(CGFloat width, std::function<void()> open) {
  auto row = std::make_shared<UIView>(CGRectMake(0, 0, width, kSearchRowHeight));
  auto bar = std::make_shared<QMDiscoverySearchBar>(CGRectMake(0, 0, width, kSearchRowHeight), "搜索");
  bar->setEnabled(false);
  row->addSubview(bar);
  coverWithButton(*row, std::move(open));
  return row;
}

std::shared_ptr<UIView> FriendListParts::searchBand(CGFloat width, const std::string& placeholder,
                                                   std::optional<UIColor> background, std::function<void()> open) {
  auto band = std::make_shared<UIView>(CGRectMake(0, 0, width, 43));
  band->setBackgroundColor(background);
  // At a width of 320 the field is 304 wide, from 8 to 312, and runs from 7 to 37 in height,
  // leaving 6 points of the band below it.
  auto bar = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, width - 16, 30), placeholder);
  bar->setEnabled(false);
  bar->setUserInteractionEnabled(false);
  band->addSubview(bar);
  coverWithButton(*band, std::move(open));
  return band;
}

std::shared_ptr<UIView> FriendListParts::sourceRow(CGRect frame, const std::string& title, std::function<void()> open) {
  const CGFloat width = frame.size.width, height = frame.size.height;
  auto row = std::make_shared<UIView>(frame);
  row->setBackgroundColor(UIColor::whiteColor());
  row->layer().setBorderWidth(0.5);
  row->layer().setBorderColor(UIColor::colorWithWhite(0.851));
  // The title stops short of the arrow: in a row 320 wide it ends at 15 + 260 = 275, while the
  // arrow starts at 320 - 26 = 294.
  auto label = std::make_shared<UILabel>(CGRectMake(15, 0, width - 60, height));
  label->setFont(getDefaultFontWithSize(16));
  label->setTextColor(UIColor::colorWithWhite(0.2));
  label->setText(title);
  row->addSubview(label);
  auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png"));
  // Centred by height: in a row 44 high the arrow's top is (44 - 14) / 2 = 15.
  arrow->setFrame(CGRectMake(width - 12 - 14, (height - 14) / 2, 14, 14));
  row->addSubview(arrow);
  coverWithButton(*row, std::move(open));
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
  // A screen outside a navigation stack has nowhere to push to, so the tap is ignored.
  if (!stack) return;
  // The own page is the user's own uid, never the chat id compared with it.
  const bool own = !person.uid.empty() && person.uid == BaseUserConfigInfo::getUserUID();
  UserInforRequest request = UserInforRequest::person(person.uid, "", person.headUrl, person.name);
  // Set before the maker runs, because the screen is built from the request.
  request.isSelfInfo = own;
  auto screen = ScreenMakers::make(request);
  // Must precede the push, which is when the navigation controller looks at it.
  screen->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(screen, true);
}

std::shared_ptr<UIMyTableView> FriendListParts::friendTable(CGRect frame, const std::shared_ptr<UIViewController>& owner) {
  auto table = UIMyTableView::create(frame, 0);
  table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table->setRefreshViewType(UIMyTableView::kPullDownOnly);
  table->setShowRefreshTimeLable(true);
  UITableView& rows = table->tableView();
  rows.setSeparatorColor(UIColor::colorWithWhite(0.851));
  rows.setSectionIndexColor(UIColor::colorWithRed(0, 0.6, 1));
  // A table without a footer goes on drawing separators for empty rows down to its end; a footer
  // of zero size stops that.
  rows.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  // The casts give null when `owner` doesn't implement the interface, and the table would then
  // have no source or delegate.
  table->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(owner));
  table->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(owner));
  return table;
}

bool FriendListParts::pullDownReloads(UIMyTableView& table, bool listed) {
  if (!listed) {
    table.loadDataFaild();
    return false;
  }
  // Replaces whatever footer the last load left; starting the new load is up to the caller, on
  // true.
  table.tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  return true;
}

void FriendListParts::copyTicks(const PersonInfo& chosen,
                                const std::vector<std::vector<std::shared_ptr<PersonInfo>>>& sections) {
  for (const auto& section : sections) {
    const auto found = std::find_if(section.begin(), section.end(),
                                    [&chosen](const auto& person) { return person->uid == chosen.uid; });
    // Not in this section, so the next one is tried; the search ends at the first match, and a
    // second entry with the same uid further down keeps its own ticks.
    if (found == section.end()) continue;
    (*found)->hasSelected = chosen.hasSelected;
    (*found)->alwaysSelected = chosen.alwaysSelected;
    return;
  }
}
