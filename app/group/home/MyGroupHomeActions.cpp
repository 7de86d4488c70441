// The groups home's actions: opening, pinning, leaving, moving and the folders'
// actions; joining from the recommendations; the market segment with its search;
// the pop menu and the notifications of joins, departures and renamed folders.
#include <algorithm>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/home/GroupLeaving.h"
#include "app/group/home/GroupScreenChrome.h"
#include "app/group/home/GroupUnreadMarks.h"
#include "app/group/home/MyGroupViewController.h"
#include "app/group/members/MarketJoining.h"
#include "app/group/members/MarketScreens.h"
#include "app/group/members/SearchCircleView.h"
#include "app/group/records/GroupFolderInfo.h"
#include "app/group/records/GroupInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"

namespace group_home_actions_detail {

// Gives an empty string for a missing reply, a missing key and a value without a text form;
// showMessage ignores empty text, so callers pass the result on unchecked.
std::string replyText(const GroupAPI::Reply& reply, const char* key) {
  const Json* value = reply ? DictionaryValues::member(*reply, key) : nullptr;
  return value ? JsonValues::text(*value).value_or("") : std::string();
}

// Does nothing without a navigation controller or with a null screen, so the result of
// ScreenMakers::make can be handed in directly.
void pushScreen(UIViewController& from, const std::shared_ptr<UIViewController>& screen) {
  UINavigationController* navigation = from.navigationController();
  if (!navigation || !screen) return;
  // Has to be set before the push, since UIKit reads it while pushing.
  screen->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(screen, true);
}

}  // namespace group_home_actions_detail

namespace d = group_home_actions_detail;

// Alpha goes back to 1 first, so that a box left transparent after an earlier message is visible
// again.
void MyGroupViewController::showMessage(const std::string& text) {
  if (text.empty() || !messageBox_) return;
  messageBox_->setAlpha(1);
  messageBox_->showWithMessage(text, kMessageSeconds);
}

// The toolbar, the market and the pop menu.

void MyGroupViewController::buildToolbar() {
  UIView& root = *view();
  const CGFloat width = root.bounds().size.width, height = root.bounds().size.height;
  // Made before the early return because showMessage serves both uses of the home. Without
  // isFromWeb_ the toolbar, segment, buttons and market stay null, which is why the methods below
  // test them.
  messageBox_ = ScreenParts::addHintBox(root);
  if (!isFromWeb_) return;
  // The home owns these controls and the controls own their closures; a strong pointer in a
  // closure would close that circle and the home would never be freed.
  const auto weak = weakSelf();
  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, GroupScreenChrome::kBarHeight));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  root.addSubview(toolbar_);
  toolbar_->addSubview(GroupScreenChrome::backButton([weak] {
    if (auto home = weak.lock()) GroupScreenChrome::close(*home);
  }));
  segment_ = std::make_shared<UISegmentedControl>(std::vector<std::string>{kMyGroupsTitle, kMarketTitle});
  // Centred: at a width of 320, x is (320 - 150) / 2 = 85 and the right edge lies at 235.
  segment_->setFrame(CGRectMake((width - 150) / 2, 27, 150, 30));
  segment_->setTintColor(UIColor::colorWithRGB255(0, 153, 255));
  segment_->setSelectedSegmentIndex(0);
  segment_->layer().setCornerRadius(4);
  segment_->addTarget([weak](UIControl& control, UIEvent*) {
    if (auto home = weak.lock()) home->segmentedControlDidChange(static_cast<UISegmentedControl&>(control));
  }, UIControlEventValueChanged);
  toolbar_->addSubview(segment_);
  addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addButton_->setFrame(CGRectMake(width - 45, 29, 45, 25));
  addButton_->setImage(UIImage::imageNamed("global_add_cross.png"), UIControlStateNormal);
  addButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto home = weak.lock()) home->showOrHideSheetView();
  }, UIControlEventTouchUpInside);
  toolbar_->addSubview(addButton_);
  activityButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Shares the place of the add button; segmentedControlDidChange shows one of the two and hides
  // the other, starting here with the add button for segment 0.
  activityButton_->setFrame(addButton_->frame());
  activityButton_->setImage(UIImage::imageNamed("groupChat_detail.png"), UIControlStateNormal);
  activityButton_->setHidden(true);
  activityButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto home = weak.lock()) d::pushScreen(*home, ScreenMakers::make("GroupActivityViewController"));
  }, UIControlEventTouchUpInside);
  toolbar_->addSubview(activityButton_);

  market_ = std::make_shared<JoinCircleCategoryViewController>();
  // The frame setting and the search delegate are given before the first market_->view() below,
  // because asking a UIKit controller for its view is what loads it.
  market_->setResetAllFrame(true);
  market_->setSearchDelegate(std::static_pointer_cast<JoinCircleSearchDelegate>(weak.lock()));
  addChildViewController(market_);
  UIView& pane = *market_->view();
  // Fills what the bar leaves: on a view 480 high the pane starts at 64 and is 480 - 64 = 416
  // high.
  pane.setFrame(CGRectMake(0, GroupScreenChrome::kBarHeight, width, height - GroupScreenChrome::kBarHeight));
  pane.setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  pane.setHidden(true);
  root.addSubview(market_->sharedViewHandle());
  // The box was added first, so the toolbar and the market pane now lie above it and would cover
  // its messages.
  root.bringSubviewToFront(messageBox_.get());
}

// Switches by hiding, so the table and the market pane both stay alive and keep their state. Index
// 1 is the market, following the order of the titles given to the segment.
void MyGroupViewController::segmentedControlDidChange(UISegmentedControl& control) {
  const bool marketShown = control.selectedSegmentIndex() == 1;
  myTable_->setHidden(marketShown);
  if (addButton_) addButton_->setHidden(marketShown);
  if (activityButton_) activityButton_->setHidden(!marketShown);
  if (market_) market_->view()->setHidden(!marketShown);
}

void MyGroupViewController::JoinCircleSearchBarDidTap() {
  // A true result uses up the tap: it only closed the open rows, and a further tap is needed for
  // the search.
  if (closeOpenRows()) return;
  // Created on the first tap and kept for later ones. It starts transparent, and present and
  // withdraw then work on this same view.
  if (!marketSearch_) {
    marketSearch_ = SearchCircleView::create(view()->bounds());
    marketSearch_->setDelegate(std::static_pointer_cast<SearchCircleViewDelegate>(weakSelf().lock()));
    marketSearch_->setAlpha(0);
  }
  SearchCircleView::present(*view(), marketSearch_);
}

void MyGroupViewController::didDismissSearchViewCompletion() { SearchCircleView::withdraw(marketSearch_); }

void MyGroupViewController::didToggleTopicListWith(const std::shared_ptr<GroupInfo>& group) {
  if (group) MarketScreens::openGroupPage(*this, *group);
}

void MyGroupViewController::showOrHideSheetView() {
  // The same button opens and closes the menu. A closed menu is not reused: a new one is built at
  // each opening, with the anchor worked out afresh.
  if (popMenu_ && popMenu_->isShowing()) {
    popMenu_->hidden();
    return;
  }
  CGRect anchor = popMenuViewShowRect_;
  // Converting to a null view gives window coordinates in UIKit. Without a toolbar there is no add
  // button, and popMenuViewShowRect_ is the anchor.
  if (addButton_) anchor = addButton_->convertRectToView(addButton_->bounds(), nullptr);
  const auto weak = weakSelf();
  // The order of these titles fixes the indexes that popMenuChose switches on: 0 new folder, 1 new
  // group, 2 ordering. Change both together.
  popMenu_ = PopMenuView::create({kNewFolderTitle, kNewGroupTitle, kOrderTitle}, anchor, [weak](int64_t index) {
    if (auto home = weak.lock()) home->popMenuChose(index);
  });
  popMenu_->show();
}

// Also closes the menu for an index outside 0 to 2, which then opens nothing.
void MyGroupViewController::popMenuChose(int64_t index) {
  if (popMenu_) popMenu_->hidden();
  switch (index) {
    case 0:
      // Creating passes isEditeStatus false and no folder id or name;
      // didTriggerEditFolderEventInCellWithInfo opens the same screen with true and both values.
      if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0))
        d::pushScreen(*this, ScreenMakers::make("CreateFolderViewController", {{"folderType", 2}, {"isEditeStatus", false}}));
      break;
    case 1:
      d::pushScreen(*this, ScreenMakers::make("CreateCircleViewController"));
      break;
    case 2:
      openOrdering();
      break;
    default:
      break;
  }
}

// Opening.

void MyGroupViewController::openGroup(const std::shared_ptr<GroupInfo>& group) {
  // Cleared before the reload and the database update, so that the redrawn row and the stored
  // record both carry a count of 0. The group must not be null.
  group->groupUnReadMsgCount = 0;
  d::pushScreen(*this, ScreenMakers::make(ScreenMakers::kEnterSection, Json{{"groupId", group->groupId}}));
  myTable_->reloadData();
  GroupSqlite().updateGroupInfo(*group);
}

void MyGroupViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // A tap made while rows stand open only closes them and opens no group.
  if (closeOpenRows()) return;
  // A negative row turns into a huge unsigned number and fails the size checks below.
  const auto row = static_cast<size_t>(indexPath.row);
  if (isFromNote_) {
    if (row >= listCurDataArray_->size()) return;
    // An entry is either a group or a folder. For a folder get_if gives null and nothing opens
    // here; folder taps arrive through didTriggerSingleTapEventInCellWithInfo.
    if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&(*listCurDataArray_)[row])) openGroup(*group);
    return;
  }
  if (indexPath.section == kCheckSection) {
    d::pushScreen(*this, ScreenMakers::make("GroupCheckListViewController"));
  } else if (indexPath.section == kGroupSection && row < groupCurArray_.size()) {
    openGroup(groupCurArray_[row]);
  } else if (indexPath.section == kRecommendSection && row < recommendGroupArray_.size()) {
    const auto& group = recommendGroupArray_[row];
    // A recommended group that checks its joiners gets the verification view instead of being
    // opened. The table is switched off beneath it, and cancelJoinGroupCheck or
    // confirmJoinGroupCheck must switch it on again.
    if (group->needCheckJoin) {
      checkView_ = MarketScreens::showCheckView(
          *view(), checkView_, std::static_pointer_cast<JoinGroupCheckViewDelegate>(weakSelf().lock()), group->groupId);
      myTable_->setUserInteractionEnabled(false);
    } else {
      d::pushScreen(*this, ScreenMakers::make(ScreenMakers::kEnterSection, Json{{"groupId", group->groupId}}));
    }
  }
}

// Pinning, in the sectioned layout: a group goes before the first group of its own
// kind (pinned or not) whose latest activity is older.

void MyGroupViewController::footerAfterAppend() {
  // The end-of-list view needs hidden recommendations and at least 11 groups; with 10 an empty
  // view is set. In UIKit an empty footer also keeps separator lines from being drawn below the
  // last row.
  const bool footer = hideRecommend() && groupCurArray_.size() >= 11;
  tableView().setTableFooterView(footer ? endOfList_ : std::make_shared<UIView>(CGRectZero));
}

// Relies on pinned groups standing before the others. With pinned times 90 and 50 followed by an
// unpinned 70, a group of time 60 goes to index 1, before the 50; a group of time 40 finds no
// older pinned one and goes to index 2, the end of the pinned block. On equal times it goes
// behind, since the comparison is strict.
void MyGroupViewController::putPinned(const std::shared_ptr<GroupInfo>& group) {
  // Taken out first so that the group is neither compared with itself nor listed twice. The
  // argument must not refer to an element of groupCurArray_, because the erase shifts the
  // elements; callers pass a pointer of their own.
  std::erase(groupCurArray_, group);
  size_t pinned = 0, position = SIZE_MAX;
  for (size_t i = 0; i < groupCurArray_.size(); ++i) {
    if (!groupCurArray_[i]->isTop) continue;
    if (position == SIZE_MAX && groupCurArray_[i]->groupLastUpdateTime < group->groupLastUpdateTime) position = i;
    ++pinned;
  }
  if (position == SIZE_MAX) position = pinned;
  group->isTop = true;
  if (position >= groupCurArray_.size()) {
    groupCurArray_.push_back(group);
    footerAfterAppend();
  } else {
    groupCurArray_.insert(groupCurArray_.begin() + static_cast<std::ptrdiff_t>(position), group);
  }
}

// The counterpart of putPinned: pinned groups are skipped whatever their time. With unpinned times
// 80 and 30, a group of time 50 goes before the 30; one of time 20 goes to the end. The argument
// must again be the caller's own pointer.
void MyGroupViewController::putUnpinned(const std::shared_ptr<GroupInfo>& group) {
  std::erase(groupCurArray_, group);
  group->isTop = false;
  const auto before = std::find_if(groupCurArray_.begin(), groupCurArray_.end(), [&](const auto& other) {
    return !other->isTop && other->groupLastUpdateTime < group->groupLastUpdateTime;
  });
  if (before == groupCurArray_.end()) {
    groupCurArray_.push_back(group);
    footerAfterAppend();
  } else {
    groupCurArray_.insert(before, group);
  }
}

void MyGroupViewController::syncTopLevelOrder() {
  // The joined list keeps the top-level groups in the shown order, so a redisplay keeps it.
  size_t next = 0;
  // Groups inside a folder keep their slots and the top-level slots are refilled in turn. If the
  // joined list is A, F, B with F in a folder, and B, A is shown, the result is B, F, A. The bound
  // on `next` covers a shown list shorter than the number of such slots.
  for (auto& group : groupArray_)
    if (group->groupFolderID == "0" && next < groupCurArray_.size()) group = groupCurArray_[next++];
}

void MyGroupViewController::topActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (isFromNote_ || indexPath.section != kGroupSection || row >= groupCurArray_.size()) return;
  closeOpenRows();
  // A copy, not a reference into the array, because putPinned erases that element before it uses
  // the group.
  const auto group = groupCurArray_[row];
  // An already pinned group is neither moved nor reported to the service.
  if (group->isTop) return;
  putPinned(group);
  syncTopLevelOrder();
  myTable_->reloadData();
  // Sent after the row has moved: the user sees the result at once, and the reply handler takes it
  // back on failure.
  sendPin(group, true);
}

void MyGroupViewController::cancelTopActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (isFromNote_ || indexPath.section != kGroupSection || row >= groupCurArray_.size()) return;
  closeOpenRows();
  // Copied for the same reason as in topActionInGroupCell, as putUnpinned also erases first.
  const auto group = groupCurArray_[row];
  if (!group->isTop) return;
  putUnpinned(group);
  syncTopLevelOrder();
  myTable_->reloadData();
  sendPin(group, false);
}

// The work closure gets copies of the ids and not the record, so it does not read an object that
// the screen may change meanwhile. The pointer to the record goes to the reply handler alone.
void MyGroupViewController::sendPin(const std::shared_ptr<GroupInfo>& group, bool pin) {
  const std::string uid = BaseUserConfigInfo::getUserUID(), groupId = group->groupId;
  MainQueueReply::run(
      *topOperationQueue_, weakSelf(),
      [uid, groupId, pin] {
        return pin ? GroupAPI::addGroupTopState(uid, groupId) : GroupAPI::cancelGroupTopState(uid, groupId);
      },
      [weak = weakSelf(), group, pin](GroupAPI::Reply reply) {
        auto home = weak.lock();
        if (!home) return;
        if (GroupLeaving::succeeded(reply)) {
          home->showMessage(d::replyText(reply, "msg"));
          return;
        }
        // No reply gives the fixed text, a refusal gives the service's own.
        home->showMessage(reply ? d::replyText(reply, "errorMsg") : kNoReplyText);
        // The group may have left the shown list while the request ran, for instance by quitting;
        // putting it back in order would then list it again.
        if (std::find(home->groupCurArray_.begin(), home->groupCurArray_.end(), group) == home->groupCurArray_.end())
          return;
        // The undo is the opposite move, which also restores isTop. It places the group by its
        // time, not at a remembered index.
        if (pin) {
          home->putUnpinned(group);
        } else {
          home->putPinned(group);
        }
        home->syncTopLevelOrder();
        home->myTable_->reloadData();
      });
}

// Quitting and dismissing: the row goes at once and comes back at its index when
// the service refuses or does not answer.

void MyGroupViewController::askToLeave(const NSIndexPath& indexPath, bool dismiss) {
  // `dismiss` chooses the wording of the question only and is not stored; after the answer
  // leaveGroupAt works from the group itself.
  const auto row = static_cast<size_t>(indexPath.row);
  if (isFromNote_) {
    if (row >= listCurDataArray_->size() ||
        !std::holds_alternative<std::shared_ptr<GroupInfo>>((*listCurDataArray_)[row]))
      return;
  } else if (indexPath.section != kGroupSection || row >= groupCurArray_.size()) {
    return;
  }
  // The alert's callback brings only a button index, so the row has to be remembered here.
  alertRow_ = row;
  auto alert = UIAlertView::create("", dismiss ? kDismissQuestion : kQuitQuestion,
                                   std::static_pointer_cast<UIAlertViewDelegate>(weakSelf().lock()),
                                   std::string("取消"), {"确定"});
  alert->show();
}

void MyGroupViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Everything but the confirming button, cancelling included, ends here with the row untouched.
  if (buttonIndex != alert.firstOtherButtonIndex()) return;
  leaveGroupAt(alertRow_);
}

// Takes the group out of the shown lists, sends the request and settles the outcome in the reply.
// groupArray_ keeps the group until the service confirms, so a refusal does not lose it.
void MyGroupViewController::leaveGroupAt(size_t index) {
  std::shared_ptr<GroupInfo> group;
  if (isFromNote_) {
    if (index >= listCurDataArray_->size()) return;
    const auto* entry = std::get_if<std::shared_ptr<GroupInfo>>(&(*listCurDataArray_)[index]);
    if (!entry) return;
    // Copied before the erase, which invalidates `entry`.
    group = *entry;
    listCurDataArray_->erase(listCurDataArray_->begin() + static_cast<std::ptrdiff_t>(index));
    // The combined layout keeps its top-level groups in this array too, so the group has to leave
    // both.
    std::erase(groupCurArray_, group);
  } else {
    if (index >= groupCurArray_.size()) return;
    group = groupCurArray_[index];
    groupCurArray_.erase(groupCurArray_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  closeOpenRows();
  // Comes after the erase because UITableView checks the row count against the data source when
  // rows are deleted. The combined layout has its rows in section 0.
  myTable_->deleteRowsAtIndexPaths(
      {NSIndexPath::indexPathForRow(static_cast<int64_t>(index), isFromNote_ ? int64_t{0} : int64_t{kGroupSection})},
      UITableViewRowAnimationFade);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The dismissal when the user holds the right, else the quit; the device rows go only on success.
  MainQueueReply::run(
      *groupOperationQueue_, weakSelf(), [group, uid] { return GroupLeaving::quitOrDismiss(*group, uid); },
      [weak = weakSelf(), group, index](GroupAPI::Reply reply) {
        auto home = weak.lock();
        if (!home) return;
        if (GroupLeaving::succeeded(reply)) {
          std::erase(home->groupArray_, group);
        } else {
          home->showMessage(reply ? d::replyText(reply, "msg") : kNoReplyText);
          if (home->isFromNote_) {
            auto& list = *home->listCurDataArray_;
            // The list may have shrunk meanwhile: with index 5 and 3 entries left, the group goes
            // back at 3, the end.
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), group);
          }
        }
        // Runs after both outcomes, once the lists have been settled.
        home->reloadTableList();
      });
}

// Moving.

void MyGroupViewController::moveActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  std::shared_ptr<GroupInfo> group;
  if (isFromNote_) {
    // A folder entry or a row out of range leaves `group` null, and the method ends without
    // opening the picker.
    if (row < listCurDataArray_->size())
      if (const auto* entry = std::get_if<std::shared_ptr<GroupInfo>>(&(*listCurDataArray_)[row])) group = *entry;
  } else if (indexPath.section == kGroupSection && row < groupCurArray_.size()) {
    group = groupCurArray_[row];
  }
  if (!group) return;
  closeOpenRows();
  auto picker = std::make_shared<GroupMoveToFolderViewController>(group, 0);
  auto self = weakSelf().lock();
  picker->setDelegate(std::static_pointer_cast<GroupMoveToFolderViewDelegate>(self));
  picker->setDataSource(std::static_pointer_cast<GroupMoveToFolderViewDataSource>(self));
  d::pushScreen(*this, picker);
}

void MyGroupViewController::didTriggerMoveEventWithParentFid(GroupMoveToFolderViewController& picker,
                                                             int64_t parentFid) {
  const auto group = picker.dataInfo();
  // moving_ refuses a second choice while the first is still with the service.
  if (picker.eventType() != 0 || !group || moving_) return;
  // Folder ids are kept as text in the records, so the number is converted before comparing; 0
  // becomes "0", the top level. Choosing the folder the group is already in sends nothing.
  const std::string folderId = std::to_string(parentFid);
  if (folderId == group->groupFolderID) return;
  // The home takes no input until the service has answered.
  moving_ = true;
  view()->setUserInteractionEnabled(false);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [group, folderId, uid] { return GroupAPI::moveToFolder(folderId, uid, group->groupId); },
      [weak = weakSelf(), group, folderId](GroupAPI::Reply reply) {
        auto home = weak.lock();
        if (!home) return;
        // Both locks are released before the reply is judged, so that a failure cannot leave the
        // home blocked.
        home->moving_ = false;
        home->view()->setUserInteractionEnabled(true);
        if (!GroupLeaving::succeeded(reply)) {
          home->showMessage(d::replyText(reply, "errorMsg"));
          return;
        }
        // The record changes only after confirmation, hence there is nothing to undo on failure.
        // The row is then found by pointer and not by id.
        group->groupFolderID = folderId;
        auto& list = *home->listCurDataArray_;
        std::erase_if(list, [&](const Entry& entry) {
          const auto* shown = std::get_if<std::shared_ptr<GroupInfo>>(&entry);
          return shown && *shown == group;
        });
        home->reloadTableList();
      });
}

void MyGroupViewController::didLongPressGestureRecognizedInGroupCell() {
  if (isFromNote_) openOrdering();
}

// The ordering screen reorders the combined layout's rows in place.
void MyGroupViewController::openOrdering() {
  auto order = std::make_shared<GroupDataOrderViewController>();
  order->setListCurDataArray(listCurDataArray_);
  order->setDelegate(std::static_pointer_cast<GroupDataOrderViewDelegate>(weakSelf().lock()));
  d::pushScreen(*this, order);
}

// Folders.

void MyGroupViewController::didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& folder) {
  if (closeOpenRows() || !folder) return;
  folderScreen_ = std::make_shared<GroupInFolderViewController>(folder, useNoteFileLayer());
  folderScreen_->setDelegate(std::static_pointer_cast<GroupInFolderViewDelegate>(weakSelf().lock()));
  d::pushScreen(*this, folderScreen_);
}

void MyGroupViewController::didTriggerEditFolderEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& folder) {
  if (!folder) return;
  d::pushScreen(*this, ScreenMakers::make("CreateFolderViewController",
                                          {{"folderType", 2},
                                           {"isEditeStatus", true},
                                           {"groupFolderId", folder->groupFolderId},
                                           {"groupFolderName", folder->groupFolderName}}));
  closeOpenRows();
}

// The combined layout orders groups and folders together on one screen. The sectioned one orders
// folders alone, which takes at least two.
void MyGroupViewController::didLongPressGestureRecognizedInGroupFolderCellInfo(
    const std::shared_ptr<GroupFolderInfo>&) {
  if (isFromNote_) {
    didLongPressGestureRecognizedInGroupCell();
    return;
  }
  if (folderArray_.size() < 2) return;
  auto order = std::make_shared<GroupFolderOrderViewController>();
  order->setFolderArray(folderArray_);
  order->setDelegate(std::static_pointer_cast<GroupFolderOrderViewDelegate>(weakSelf().lock()));
  d::pushScreen(*this, order);
}

// No question: the row goes at once; its groups come back to the top level only
// when the service confirms, else the folder comes back at its index.
void MyGroupViewController::didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& folder) {
  if (!folder) return;
  const auto inList = std::find_if(listCurDataArray_->begin(), listCurDataArray_->end(), [&](const Entry& entry) {
    const auto* shown = std::get_if<std::shared_ptr<GroupFolderInfo>>(&entry);
    return shown && *shown == folder;
  });
  const auto inFolders = std::find(folderArray_.begin(), folderArray_.end(), folder);
  // Both positions are computed before the erases, which invalidate the iterators. If the combined
  // list is group, folder, folder, its last folder has listIndex 2 but folderIndex 1, so the row
  // to delete depends on the layout.
  const size_t listIndex = static_cast<size_t>(inList - listCurDataArray_->begin());
  const size_t folderIndex = static_cast<size_t>(inFolders - folderArray_.begin());
  const size_t shownIndex = isFromNote_ ? listIndex : folderIndex;
  // The folder must be in the list the layout shows, or there is no row to delete; its absence
  // from the other list is tolerated by the two tests below.
  if ((isFromNote_ ? inList == listCurDataArray_->end() : inFolders == folderArray_.end())) return;
  if (inList != listCurDataArray_->end()) listCurDataArray_->erase(inList);
  if (inFolders != folderArray_.end()) folderArray_.erase(inFolders);
  myTable_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(shownIndex), 0)},
                                   UITableViewRowAnimationFade);
  const std::string uid = BaseUserConfigInfo::getUserUID(), folderId = folder->groupFolderId;
  MainQueueReply::run(
      *groupOperationQueue_, weakSelf(), [folderId, uid] { return GroupAPI::deleteFolder(folderId, uid); },
      [weak = weakSelf(), folder, listIndex, folderIndex](GroupAPI::Reply reply) {
        auto home = weak.lock();
        if (!home) return;
        auto& list = *home->listCurDataArray_;
        if (GroupLeaving::succeeded(reply)) {
          // The groups take the folder's place in the order of groupArray_. With listIndex 2 and
          // two groups inside, they land at 2 and 3 and later rows move down. The sectioned layout
          // changes only their folder ids.
          size_t at = std::min(listIndex, list.size());
          for (const auto& group : home->groupArray_) {
            if (group->groupFolderID != folder->groupFolderId) continue;
            group->groupFolderID = "0";
            if (home->isFromNote_) list.insert(list.begin() + static_cast<std::ptrdiff_t>(at++), group);
          }
        } else {
          home->showMessage(reply ? d::replyText(reply, "errorMsg") : kNoReplyText);
          if (listIndex <= list.size() && home->isFromNote_)
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(listIndex), folder);
          auto& folders = home->folderArray_;
          // The index is capped at the present size, since the folders may have become fewer while
          // the request ran.
          folders.insert(folders.begin() + static_cast<std::ptrdiff_t>(std::min(folderIndex, folders.size())), folder);
        }
        home->reloadTableList();
      });
}

void MyGroupViewController::folderRenamed(const NSNotification& notification) {
  // The object arrives untyped and is cast without a check, so whoever posts this notification
  // must attach a GroupFolderInfo.
  const auto* renamed = static_cast<const GroupFolderInfo*>(notification.object);
  if (!renamed) return;
  for (const auto& folder : folderArray_) {
    // Matched by id because the posted record may be another object than the one shown here. The
    // name is copied into the home's own record, and the search stops at the first match.
    if (folder->groupFolderId != renamed->groupFolderId) continue;
    folder->groupFolderName = renamed->groupFolderName;
    myTable_->reloadData();
    return;
  }
}

// Joining from the recommendations.

void MyGroupViewController::addJoinedGroup(const std::shared_ptr<GroupInfo>& group) {
  group->groupFolderID = "0";
  // Pinned groups are passed over even when older. With a pinned 10 followed by unpinned 80 and
  // 40, a new group of time 60 goes between the last two.
  const auto before = std::find_if(groupArray_.begin(), groupArray_.end(), [&](const auto& other) {
    return !other->isTop && other->groupLastUpdateTime < group->groupLastUpdateTime;
  });
  groupArray_.insert(before, group);
  group->groupUnReadMsgCount =
      GroupUnreadMarks::markForJoinedGroup(*group, BaseUserConfigInfo::getUserUID(), GroupUnreadMarks::openStamp());
  std::erase(recommendGroupArray_, group);
  // Kept from falling below 0, and lowered before setPullUpByTotal, which works from the total.
  totalRecommendDataNum_ = std::max<int64_t>(0, totalRecommendDataNum_ - 1);
  setPullUpByTotal();
  reloadTableList();
}

void MyGroupViewController::didJoinCircleSelected(int64_t index) {
  // The negative test comes first, as the cast would turn -1 into a huge number.
  if (index < 0 || static_cast<size_t>(index) >= recommendGroupArray_.size()) return;
  const auto group = recommendGroupArray_[static_cast<size_t>(index)];
  group->groupFolderID = "0";
  group->hasJoin = true;
  group->index = index;
  if (group->needCheckJoin) {
    // Takes back the flag set above: a group with verification is not joined until a request has
    // been made, and confirmJoinGroupCheck sends that one.
    group->hasJoin = false;
    checkView_ = MarketScreens::showCheckView(
        *view(), checkView_, std::static_pointer_cast<JoinGroupCheckViewDelegate>(weakSelf().lock()), group->groupId);
    myTable_->setUserInteractionEnabled(false);
    return;
  }
  // Shown as joined before the service has answered; sendJoin reverses this if the join fails.
  addJoinedGroup(group);
  sendJoin(group);
}

void MyGroupViewController::sendJoin(const std::shared_ptr<GroupInfo>& group) {
  const std::string uid = BaseUserConfigInfo::getUserUID(), groupId = group->groupId;
  MainQueueReply::run(
      *groupOperationQueue_, weakSelf(), [uid, groupId] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, ""); },
      [weak = weakSelf(), group](GroupAPI::Reply reply) {
        auto home = weak.lock();
        if (!home) return;
        if (GroupLeaving::succeeded(reply)) {
          home->showMessage(d::replyText(reply, "msg"));
          // The device record is written only here, so a failed join leaves nothing in the
          // database to remove.
          GroupSqlite().updateGroupInfo(*group);
          return;
        }
        home->showMessage(reply ? d::replyText(reply, "errorMsg") : kNoReplyText);
        // Compared by id, so that another record of the same group goes as well.
        std::erase_if(home->groupArray_, [&](const auto& joined) { return joined->groupId == group->groupId; });
        group->hasJoin = false;
        // The group returns at the end of the recommendations, not at its former index, and the
        // total regains the 1 that addJoinedGroup took off.
        home->recommendGroupArray_.push_back(group);
        home->totalRecommendDataNum_ += 1;
        home->setPullUpByTotal();
        home->reloadTableList();
      });
}

void MyGroupViewController::cancelJoinGroupCheck(const std::string&, const std::string&) {
  MarketScreens::hideCheckView(checkView_);
  myTable_->setUserInteractionEnabled(true);
}

void MyGroupViewController::confirmJoinGroupCheck(const std::string& message, const std::string& groupId) {
  // Hiding the view and switching the table on come before the search, because its early return
  // would otherwise leave the table without touches.
  MarketScreens::hideCheckView(checkView_);
  myTable_->setUserInteractionEnabled(true);
  const auto found = std::find_if(recommendGroupArray_.begin(), recommendGroupArray_.end(),
                                  [&](const auto& group) { return group->groupId == groupId; });
  if (found == recommendGroupArray_.end()) return;
  // The pointer is copied, so the reply handler still has the group if the recommendations change
  // in the meantime.
  const auto group = *found;
  group->checkState = 0;
  myTable_->reloadData();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      *groupOperationQueue_, weakSelf(),
      [uid, groupId, message] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, message); },
      [weak = weakSelf(), group](GroupAPI::Reply reply) {
        auto home = weak.lock();
        if (!home) return;
        // The service's text is shown for success and refusal alike; without a reply no message
        // appears and only the row's state changes.
        if (reply) home->showMessage(d::replyText(reply, "msg"));
        // Success leaves the lists as they are: the group stays among the recommendations with
        // checkState 0.
        if (GroupLeaving::succeeded(reply)) return;
        group->checkState = MarketJoining::kRequestFailed;
        home->myTable_->reloadData();
      });
}

void MyGroupViewController::joinedElsewhere(const NSNotification& notification) {
  const auto* joined = static_cast<const GroupInfo*>(notification.object);
  if (!joined) return;
  const auto found = std::find_if(recommendGroupArray_.begin(), recommendGroupArray_.end(),
                                  [&](const auto& group) { return group->groupId == joined->groupId; });
  // addJoinedGroup removes a group from the recommendations, so a join already entered by this
  // screen is not found here and is not added twice.
  if (found == recommendGroupArray_.end()) return;
  const auto group = *found;
  group->hasJoin = true;
  // Worked out before addJoinedGroup, whose erase invalidates `found`. No request follows, because
  // the notification reports a join already made.
  group->index = found - recommendGroupArray_.begin();
  addJoinedGroup(group);
}
