/*
 * Lists the requests to join groups and lets the user agree or refuse from the row.
 * refreshCheckList loads the list in the background and, back on the main queue, replaces
 * checkListArray_, redraws the rows and then has loadBadges add the flower counts. A decision
 * changes the shared GroupCheckInfo at once and is sent through a serial queue; a failure puts the
 * state back. Changes to the rows go through showRowsInPlace, which compares the keys on screen
 * with the new ones, so it has to follow each change to the list or its records.
 */
#include "app/group/screens/members/GroupCheckListViewController.h"

#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupCheckInfo.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

// Serial, so that decisions reach the service one at a time and in the order they were made.
GroupCheckListViewController::GroupCheckListViewController()
    : actionSerialQueue_(DispatchQueue::serial("actionSerialQueue")) {}

std::weak_ptr<GroupCheckListViewController> GroupCheckListViewController::weakSelf() {
  return std::static_pointer_cast<GroupCheckListViewController>(sharedController());
}

void GroupCheckListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  buildView();
  // Needs the views from buildView, since it starts the spinner straight away.
  refreshCheckList();
}

void GroupCheckListViewController::buildView() {
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();
  const CGFloat barHeight = ScreenParts::barHeight(), width = area.size.width;
  const auto weak = weakSelf();
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, barHeight));
  bar_->setTitle(kTitle);
  bar_->addSubview(GroupScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) screen->backAction();
  }));
  table_ = UIMyTableView::create(CGRectMake(0, barHeight, width, area.size.height - barHeight));
  table_->setRefreshViewType(UIMyTableView::kNone);
  auto self = std::static_pointer_cast<GroupCheckListViewController>(sharedController());
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  table_->tableView().setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  table_->tableView().setSeparatorColor(UIColor::colorWithWhite(0.85, 1));
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  table_->tableView().setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  root.addSubview(table_);
  root.addSubview(bar_);
  spinner_ = GroupScreenChrome::addSpinner(root, 20);
  hint_ = ScreenParts::addHintBox(root);
}

void GroupCheckListViewController::refreshCheckList() {
  // One load at a time; a call during a running load is dropped. The reply clears the flag on
  // failure too, so a later call can try again.
  if (isRefreshingCheckList_) return;
  isRefreshingCheckList_ = true;
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakSelf(),
      [uid] {
        auto list = GroupAPI::getGroupCheckList(uid, 1);
        // Its result is not used here. It runs after the list on the same background thread, so
        // the rows appear only when both calls are done.
        GroupAPI::getLastestCheckGroupInfo(uid);
        return list;
      },
      [weak = weakSelf()](GroupAPI::Result list) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->isRefreshingCheckList_ = false;
        screen->spinner_->stopAnimating();
        // A list comes with its count; a refusal only with its text. The rows stay otherwise.
        const bool listed = list && list->values.contains("allCount");
        // No reply at all stays silent, while a refusal shows its "msg". In both cases the rows
        // from an earlier load remain.
        if (!listed) {
          if (list) screen->showHint(DictionaryValues::text(list->values, "msg"));
          return;
        }
        // The order matters: showRowsInPlace and loadBadges both read the new array. The badges
        // come last because they may need another request, and the rows need not wait for it.
        screen->checkListArray_ = list->checkInfoList;
        screen->showRowsInPlace();
        screen->createView();
        screen->loadBadges();
      });
}

// Builds the closing line once and reuses it on later loads. It is called only after a list has
// arrived, so the end text does not show while the first load is running.
void GroupCheckListViewController::createView() {
  if (!endFooter_) {
    const CGFloat width = table_->bounds().size.width;
    endFooter_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
    endFooter_->setBackgroundColor(UIColor::clearColor());
    auto rule = std::make_shared<UIView>(CGRectMake(0, 0, width, 1 / UIScreen::mainScreen().scale()));
    rule->setBackgroundColor(UIColor::colorWithWhite(0.85, 1));
    endFooter_->addSubview(rule);
    endLabel_ = std::make_shared<UILabel>(CGRectMake(0, 10, width, 20));
    endLabel_->setTextAlignment(NSTextAlignmentCenter);
    endLabel_->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
    endLabel_->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
    endFooter_->addSubview(endLabel_);
  }
  endLabel_->setText(kEndText);
  // Sets the footer only if it is not already in place, which spares the table a new layout on
  // each refresh.
  if (table_->tableView().tableFooterView() != endFooter_) table_->tableView().setTableFooterView(endFooter_);
}

void GroupCheckListViewController::showHint(const std::string& text) {
  if (text.empty()) return;
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, kHintSeconds);
}

// ---- answering ----

void GroupCheckListViewController::agreeJoinInGroupCheckTableViewCell(const std::shared_ptr<GroupCheckInfo>& info) {
  answer(info, 1);
}

void GroupCheckListViewController::refuseJoinInGroupCheckTableViewCell(const std::shared_ptr<GroupCheckInfo>& info) {
  answer(info, -1);
}

// Shows the decision before the service has confirmed it: 1 for agree, -1 for refuse. The record
// is shared and not copied, so the reply can later correct the same object the row displays.
void GroupCheckListViewController::answer(const std::shared_ptr<GroupCheckInfo>& info, int64_t actionType) {
  if (!info) return;
  info->checkState = actionType;
  showRowsInPlace();
  actionSerialQueue_->async([weak = weakSelf(), info, actionType] {
    if (auto screen = weak.lock()) screen->agreeOrRefuseJoin(info, actionType);
  });
}

// Runs on actionSerialQueue_, where waiting for the reply blocks only further decisions and not
// the interface. Everything that touches the record or the views afterwards goes back to the main
// queue.
void GroupCheckListViewController::agreeOrRefuseJoin(const std::shared_ptr<GroupCheckInfo>& info, int64_t actionType) {
  if (!info || info->groupCheckId.empty()) return;
  const auto reply = GroupAPI::agreeOrRefuseJoinGroup(BaseUserConfigInfo::getUserUID(), info->groupCheckId, actionType);
  DispatchQueue::main().async([weak = weakSelf(), info, reply] {
    auto screen = weak.lock();
    if (!screen) return;
    // On success the state set by answer already stands, so only the message is left to show.
    if (reply && reply->is_object() && DictionaryValues::integer(*reply, "result") == 1) {
      screen->showHint(DictionaryValues::text(*reply, "msg"));
      return;
    }
    if (reply && reply->is_object()) screen->showHint(DictionaryValues::text(*reply, "errorMsg"));
    // Reached by a refusal and by a missing reply alike. A row that went from 0 to 1 on agreeing
    // goes back to 0; only a refusal has a text to show.
    info->checkState = 0;
    screen->showRowsInPlace();
  });
}

// ---- the rows ----

void GroupCheckListViewController::showRowsInPlace() {
  // Requests by id: a refreshed list, a decision and its answer, and the counts change
  // the rows under a finger that stays on its row.
  std::vector<std::string> keys;
  // A null entry still adds a key, an empty one, so the number of keys equals the number of rows
  // reported to the table.
  for (const auto& info : checkListArray_) keys.push_back(info ? info->groupCheckId : std::string());
  TableRowChanges::applyKeys(table_->tableView(), {shownKeys_}, {keys});
  // Replaced only after applyKeys has used the old keys. shownKeys_ must describe what the table
  // shows now, or the next comparison would start from the wrong rows.
  shownKeys_ = std::move(keys);
}

int64_t GroupCheckListViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(checkListArray_.size());
}

std::shared_ptr<UITableViewCell> GroupCheckListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                      const NSIndexPath& path) {
  auto row = std::dynamic_pointer_cast<GroupCheckTableViewCell>(
      table.dequeueReusableCellWithIdentifier(GroupCheckTableViewCell::kReuseIdentifier));
  if (!row)
    row = std::make_shared<GroupCheckTableViewCell>(UITableViewCellStyleDefault, GroupCheckTableViewCell::kReuseIdentifier);
  row->setDelegate(std::static_pointer_cast<GroupCheckTableViewCellDelegate>(
      std::static_pointer_cast<GroupCheckListViewController>(sharedController())));
  const size_t index = static_cast<size_t>(path.row);
  // The table may ask for a row beyond the list; it then gets a cell without new content, and
  // heightForRowAtIndexPath answers 0.
  if (index < checkListArray_.size()) row->setGroupCheckInfo(checkListArray_[index]);
  return row;
}

CGFloat GroupCheckListViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const size_t index = static_cast<size_t>(path.row);
  if (index >= checkListArray_.size()) return 0;
  return GroupCheckTableViewCell::getGroupCheckTableViewCellHeight(*checkListArray_[index], table.bounds().size.width);
}

void GroupCheckListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const size_t index = static_cast<size_t>(path.row);
  if (index >= checkListArray_.size()) return;
  const auto& info = *checkListArray_[index];
  // Opens the group only for type 1 with state 1 or 2. A type 1 row in state 0, for example, is
  // just deselected.
  if (info.groupCheckType != 1 || (info.checkState != 1 && info.checkState != 2)) return;
  auto page = ScreenMakers::make(EnterSectionRequest::byId(info.groupId));
  if (UINavigationController* nav = navigationController(); nav && page) nav->pushViewController(page, true);
}

namespace {

// The person a row shows: the deciding person of an answer, else the applicant.
bool groupCheckShowsDecider(const GroupCheckInfo& info) { return info.groupCheckType == 3; }

}  // namespace

// Collects the people whose counts are not known yet, fetches them in one call and then fills
// every row. With three rows of which two people are already known, one is requested and the other
// two come from TongInfoHelper.
void GroupCheckListViewController::loadBadges() {
  std::vector<PetalPublic> users;
  for (const auto& info : checkListArray_) {
    const bool decider = groupCheckShowsDecider(*info);
    const std::string& uid = decider ? info->checkPersonId : info->applyPersonId;
    if (uid.empty() || TongInfoHelper::getTongInfoByUid(uid)) continue;
    users.push_back(PetalPublic{decider ? info->checkPersonName : info->applyPersonName, uid, ""});
  }
  // Walks the list as it is when the counts arrive, which may be a newer one than the list the
  // request was made for. Fetched counts win; anyone not among them is looked up in
  // TongInfoHelper.
  const auto apply = [weak = weakSelf()](const TongInfoHelper::TongMap& counts) {
    auto screen = weak.lock();
    if (!screen) return;
    for (const auto& info : screen->checkListArray_) {
      const std::string& uid = groupCheckShowsDecider(*info) ? info->checkPersonId : info->applyPersonId;
      const auto found = counts.find(uid);
      info->tongInfo = found != counts.end() ? found->second : TongInfoHelper::getTongInfoByUid(uid);
    }
    screen->showRowsInPlace();
  };
  // With nobody to fetch, the rows still need the counts already known, so apply runs directly
  // with an empty map.
  if (users.empty()) apply({});
  else TongInfoHelper::getPetalInfoByUidArray(users, apply);
}

void GroupCheckListViewController::didClickStarFlower(const std::shared_ptr<GroupCheckInfo>& info) {
  if (!info) return;
  PetalButtonHelper::showPetalResultView(TongInfoHelper::convertPersonTongInfo2PetalInfo(info->tongInfo),
                                         info->dictionary(), view(), sharedController());
}

void GroupCheckListViewController::didClickIcon(const std::shared_ptr<GroupCheckInfo>& info) {
  // Only type 0 rows lead to a profile, and it is the applicant's, built from the id, picture and
  // name in the record.
  if (!info || info->groupCheckType != 0) return;
  UserInforRequest person;
  person.isSelfInfo = false;
  person.userUUID = info->applyPersonId;
  person.userHeadUrl = info->applyPersonPic;
  person.userName = info->applyPersonName;
  auto page = ScreenMakers::make(person);
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(page, true);
}

void GroupCheckListViewController::backAction() {
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}
