/*
 * Shows the user's folders and groups in one of two layouts and keeps them current. Appearances,
 * notifications, pulls and taps on the reload view all end in a load. The joined, combined and
 * full loads share askGroups, while the next recommended page and the join-request row carry their
 * own busy flags. An answer goes into the shared lists object first, then the top-level rows,
 * footer and pull-up state are derived from it, and the table is told the outcome last. The table
 * callbacks read that same object. viewDidLoad has to run before any load, because the loads use
 * the table, spinner and covering views without checking them.
 */
#include "app/group/screens/home/MyGroupViewController.h"

#include <algorithm>

#include "app/account/data/AccountNotifications.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/GroupUnreadMarks.h"
#include "app/group/screens/members/GroupCheckMaskTableViewCell.h"
#include "app/group/data/records/GroupCheckInfo.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/MyGroupRequest.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr const char* kGroupHomeFolderCellId = "FolderCell";
constexpr const char* kGroupHomeGroupCellId = "joinedGroupCell";

std::shared_ptr<UILabel> groupHomeCentredLabel(const std::string& text, CGFloat size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setText(text);
  label->setFont(UIFont::systemFontOfSize(size));
  label->setTextColor(color);
  label->setTextAlignment(NSTextAlignmentCenter);
  return label;
}

// A list loaded for a user who has logged out since is not shown to the next one.
bool isCurrentUser(const std::string& uid) { return uid == BaseUserConfigInfo::getUserUID(); }

}  // namespace

MyGroupViewController::MyGroupViewController(const MyGroupRequest& request)
    : isFromNote_(request.isFromNote), isFromWeb_(request.isFromWeb) {}

MyGroupViewController::~MyGroupViewController() = default;

// Handlers and pending loads capture this weak pointer, so they don't keep the screen alive. Each
// one locks it first and does nothing once the screen is gone.
std::weak_ptr<MyGroupViewController> MyGroupViewController::weakSelf() {
  return std::static_pointer_cast<MyGroupViewController>(sharedController());
}

void MyGroupViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();
  const bool wide = Device::isIphone6OrLater();

  // With isFromWeb_ the table starts 64 points down and loses the same 64 in height, so its lower
  // edge still meets the view's: an area 667 high gives a table from 64 to 64 + 603.
  const CGFloat top = isFromWeb_ ? 64 : 0;
  myTable_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top));
  myTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  UITableView& table = myTable_->tableView();
  table.setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table.setSeparatorInset(UIEdgeInsetsZero);
  // The table's two interfaces are separate bases of this class, unrelated to the type
  // sharedController() returns, so they have to be reached by a run-time cross cast.
  auto self = sharedController();
  myTable_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self));
  myTable_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self));
  // An empty footer keeps a short table from drawing separators for rows that don't exist. The
  // code that takes the end-of-list footer away puts the same kind of empty view back.
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  // Pull-down reloads the joined groups and pull-up pages the recommendations, in the
  // sectioned layout only; pull-up waits for a total that exceeds what is loaded.
  myTable_->setRefreshViewType(isFromNote_ ? UIMyTableView::kNone : UIMyTableView::kBoth);
  myTable_->cancelPullUpRefresh();
  root.addSubview(myTable_);

  // Not added to the root: this view waits until resetCurGroupArrary or the pull-up check installs
  // it as the table's footer.
  endOfList_ = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, wide ? 55 : 51));
  auto endLabel = groupHomeCentredLabel(kEndOfListTitle, wide ? 16 : 14, UIColor::colorWithRGB255(171, 174, 178));
  // The 20-point label sits in the middle of the footer in both sizes: 17.5 + 20 + 17.5 = 55 and
  // 15.5 + 20 + 15.5 = 51.
  endLabel->setFrame(CGRectMake(0, wide ? 17.5 : 15.5, area.size.width, 20));
  endOfList_->addSubview(endLabel);
  // One device pixel high: at a scale of 2 this is half a point.
  auto hairline = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, 1 / UIScreen::mainScreen().scale()));
  hairline->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  endOfList_->addSubview(hairline);

  reloadView_ = std::make_shared<LoadView>(area);
  reloadView_->setBackgroundColor(UIColor::whiteColor());
  reloadView_->noticeLabel().setText(kReloadTitle);
  reloadView_->setHidden(true);
  // The view is hidden here as well as in askGroups, because a load that is dropped while another
  // one runs returns before it reaches askGroups.
  reloadView_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto home = weak.lock()) {
          home->reloadView_->setHidden(true);
          if (home->isFromNote_) {
            home->refreshDataListInNote(false);
          } else {
            home->getGroupInfoFromServer(false);
          }
        }
      },
      UIControlEventTouchUpInside, this);
  // Subviews added later lie on top. The reload and empty views are opaque and as large as the
  // root, so they must follow the table to cover it.
  root.addSubview(reloadView_);

  emptyView_ = std::make_shared<UIView>(area);
  emptyView_->setBackgroundColor(UIColor::whiteColor());
  const UIColor grey = UIColor::colorWithRGB255(153, 153, 153);
  auto first = groupHomeCentredLabel(kEmptyTitle, 13, grey);
  auto second = groupHomeCentredLabel(kEmptySubtitle, 13, grey);
  // The two lines meet at half height: the first ends there and the second begins there, whatever
  // the font's line height is.
  const CGFloat line = first->font()->lineHeight();
  first->setFrame(CGRectMake(0, area.size.height / 2 - line, area.size.width, line));
  second->setFrame(CGRectMake(0, area.size.height / 2, area.size.width, line));
  emptyView_->addSubview(first);
  emptyView_->addSubview(second);
  emptyView_->setHidden(true);
  root.addSubview(emptyView_);

  spinner_ = GroupScreenChrome::addSpinner(root, 20);

  messageBox_ = ScreenParts::addHintBox(root);
  // bar_ and joining_ start out null and are used unchecked below, in the web branch and in the
  // join observer, so this call must stay ahead of both.
  makeParts();
  const CGRect listFrame = myTable_->frame();
  topButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // A 44-point square, 15 points in from the table's right edge and 20 up from its lower edge: a
  // table reaching to (375, 667) puts its origin at (316, 603).
  topButton_->setFrame(CGRectMake(CGRectGetMaxX(listFrame) - 15 - 44, CGRectGetMaxY(listFrame) - 20 - 44, 44, 44));
  topButton_->setImage(UIImage::imageNamed("scrollToTop.png"), UIControlStateNormal);
  topButton_->setHidden(true);
  topButton_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto home = weak.lock()) home->tableView().setContentOffset(CGPointZero, true);
      },
      UIControlEventTouchUpInside);
  root.addSubview(topButton_);
  if (isFromWeb_) {
    bar_->build();
    // The bar is built after the message box was added and would otherwise lie over it, so the box
    // is raised again.
    root.bringSubviewToFront(messageBox_.get());
  }
  auto& center = NSNotificationCenter::defaultCenter();
  auto home = std::static_pointer_cast<MyGroupViewController>(sharedController());
  center.addObserver(home, kAddGroupFinished, nullptr, [](MyGroupViewController& screen, const NSNotification& note) {
    screen.joining_->joinedElsewhere(note);
  });
  center.addObserver(home, &MyGroupViewController::folderRenamed, kFolderRenamed);
  center.addObserver(home, AccountNotifications::kUserDidChanged, nullptr,
                     [](MyGroupViewController& screen, const NSNotification&) { screen.userDidChanged(); });
  for (const char* reload : {kAutoLoginThreadOver, kSwitchToForeground}) {
    center.addObserver(home, reload, nullptr,
                       [](MyGroupViewController& screen, const NSNotification&) { screen.reloadLists(); });
  }
  // In the sectioned layout only the joined lists are asked for again; the recommendations are not
  // requested.
  center.addObserver(home, kEscapeGroupFinished, nullptr, [](MyGroupViewController& screen, const NSNotification&) {
    if (screen.isFromNote_) {
      screen.refreshDataListInNote(false);
    } else {
      screen.refreshJoinedGroupList(false);
    }
  });
}

void MyGroupViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  reloadLists();
}

void MyGroupViewController::reloadLists() {
  if (isFromNote_) {
    refreshDataListInNote(false);
    return;
  }
  refreshGroupCheckMask();
  // With recommendations already loaded, only the joined part is refreshed. A full load would hand
  // the lists a first page again, although the user may have paged further down.
  if (!lists_->recommendGroupArray().empty()) {
    refreshJoinedGroupList(false);
  } else {
    getGroupInfoFromServer(false);
  }
}

void MyGroupViewController::userDidChanged() {
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    getGroupInfoFromServer(false);
    return;
  }
  // Nobody logged in: nothing of the last user's stays on show for the next one.
  lists_->clear();
  reloadTableList();
}

// Asks for the join-request summary beside the list loads, under a flag of its own, so neither
// holds up the other. Without a user id there is nobody to ask for and the call does nothing.
void MyGroupViewController::refreshGroupCheckMask() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  if (isRefreshingGroupCheckMask_ || uid.empty()) return;
  isRefreshingGroupCheckMask_ = true;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakSelf(),
      [uid] { return GroupAPI::getLastestCheckGroupInfo(uid); },
      [weak = weakSelf()](GroupAPI::Result reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // Lowered before the reply is looked at, so a failed request leaves the last summary in
        // place and doesn't block the next try.
        screen->isRefreshingGroupCheckMask_ = false;
        if (!reply) return;
        // "1": a request or an outcome waits in the inbox.
        screen->lists_->takeCheck(reply->lastestCheckInfo, DictionaryValues::text(reply->values, "msg") == "1");
        screen->myTable_->reloadData();
      });
}

// The caller keeps the returned stop instead of choosing again later: the lists may fill or empty
// while a request runs, and a second look at `quiet` could then stop the wrong indicator.
std::function<void()> MyGroupViewController::startIndicator(bool quiet) {
  if (quiet) {
    UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
    return [] { UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false); };
  }
  spinner_->startAnimating();
  return [spinner = spinner_] { spinner->stopAnimating(); };
}

// Leaves exactly one of the two views visible and doesn't look at the lists itself. Callers must
// have found them empty first, or the view would cover rows.
void MyGroupViewController::showEmptyState(bool came) {
  reloadView_->setHidden(came);
  emptyView_->setHidden(!came);
}

// Compares the total with the rows loaded, so it belongs after both have been updated. With a
// total of 60, 50 loaded rows keep pull-up on and 60 switch it off.
void MyGroupViewController::setPullUpByTotal() {
  if (!hideRecommend() && lists_->hasMoreRecommended()) {
    myTable_->enablePullUpRefresh();
  } else {
    myTable_->cancelPullUpRefresh();
  }
}

// `busy` is a pointer to member, which lets one path raise and lower whichever flag guards the
// calling load. The flag is not tested here: callers check for running loads before they call, and
// this runs on the main thread.
void MyGroupViewController::askGroups(bool MyGroupViewController::*busy, bool quiet, DispatchQueue::Priority priority,
                                      GroupsRequest request, GroupsAnswer answered) {
  this->*busy = true;
  emptyView_->setHidden(true);
  reloadView_->setHidden(true);
  auto stop = startIndicator(quiet);
  // Read before the work leaves the main thread, so the request and the check on its return refer
  // to the same user even if the login changes in between.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string fid = BaseUserConfigInfo::getppFidString();
  MainQueueReply::run(
      DispatchQueue::global(priority), weakSelf(), [request = std::move(request), uid, fid] { return request(uid, fid); },
      [weak = weakSelf(), busy, stop, uid, answered = std::move(answered)](std::optional<GroupAPIResult> result) {
        auto home = weak.lock();
        if (!home) return;
        (*home).*busy = false;
        // The flag and the indicator are reset before the user is compared. An answer for a user
        // who has since changed is dropped, yet the screen can load again.
        stop();
        if (isCurrentUser(uid)) answered(*home, result);
      });
}

// Also gives way to a running full load, since that one brings the joined lists as well. With
// something already listed the request runs quietly, without the spinner.
void MyGroupViewController::refreshJoinedGroupList(bool writeBack) {
  if (isLoadingData_ || isRefreshingJoinedGroup_) return;
  askGroups(
      &MyGroupViewController::isRefreshingJoinedGroup_, lists_->hasJoinedOrRecommended(), DispatchQueue::Priority::High,
      [](const std::string& uid, const std::string& fid) { return GroupAPI::getGroupListInfo(uid, fid); },
      [writeBack](MyGroupViewController& home, const std::optional<GroupAPIResult>& result) {
        // The reader gives both lists or nothing.
        if (result) {
          home.lists_->takeJoined(*result, writeBack);
          // The group section reads groupCurArray, which is derived from the joined lists, so it
          // has to be rebuilt before the table hears that the load is done.
          home.resetCurGroupArrary();
          home.myTable_->loadDataSucceed();
        } else {
          home.myTable_->loadDataFaild();
        }
        // Rows from an earlier load stay on show after a failure. With nothing listed, a
        // successful answer brings up the empty view and a failed one the reload view.
        if (!home.lists_->hasJoinedOrRecommended()) home.showEmptyState(result.has_value());
      });
}

// Tests isLoadingData_ alone, so it may start while a joined-only refresh is still running; the
// reverse is refused in refreshJoinedGroupList.
void MyGroupViewController::getGroupInfoFromServer(bool writeBack) {
  if (isLoadingData_) return;
  askGroups(
      &MyGroupViewController::isLoadingData_, lists_->hasJoinedOrRecommended(), DispatchQueue::Priority::Default,
      [](const std::string& uid, const std::string& fid) {
        return std::optional<GroupAPIResult>(GroupAPI::getMyGroupAndRecommendGroupListInfo(uid, fid, 0, 4));
      },
      [writeBack](MyGroupViewController& home, const std::optional<GroupAPIResult>& result) {
        // A part that failed is marked by the empty text in the answer's values.
        const bool joinedCame = result && !result->values.contains("groupList");
        // The conditional produces a temporary pointer; binding it to a const reference keeps it
        // alive until the end of the callback.
        const auto& page = result ? result->recommendGroupListDic : nullptr;
        if (page) home.lists_->takeRecommendedTotal(page->values.value("totalResult", int64_t{0}));
        if (joinedCame) home.lists_->takeJoined(*result, writeBack);
        if (page) home.lists_->takeFirstRecommendedPage(page->joinList);
        if (joinedCame || page) {
          // Comes after the total and the first page have both been taken, because it weighs one
          // against the other.
          home.setPullUpByTotal();
          home.resetCurGroupArrary();
          home.myTable_->loadDataSucceed();
          return;
        }
        // Neither half came. The reload view appears only if there is nothing older to show, and
        // pull-up stays off until a later answer.
        if (!home.lists_->hasJoinedOrRecommended()) home.reloadView_->setHidden(false);
        home.myTable_->cancelPullUpRefresh();
        home.myTable_->loadDataFaild();
      });
}

void MyGroupViewController::loadMoreRecommendGroups() {
  if (isLoadingData_ || isRefreshingRecommendGroup_) return;
  const auto loaded = static_cast<int64_t>(lists_->recommendGroupArray().size());
  // No request goes out here, but the pull is still answered, with loadDataFaild, and pull-up is
  // switched off.
  if (!lists_->hasMoreRecommended()) {
    myTable_->cancelPullUpRefresh();
    myTable_->loadDataFaild();
    return;
  }
  isRefreshingRecommendGroup_ = true;
  emptyView_->setHidden(true);
  reloadView_->setHidden(true);
  auto stop = startIndicator(lists_->hasJoinedOrRecommended());
  // Up to 24 loaded, the list may still end early: no footer while the page comes.
  if (loaded <= kRecommendPageSize - 1) tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // Counted from the rows held, not from a stored page number: 0 rows give page 1, 25 give 25 / 25
  // + 1 = 2, 50 give 3. Integer division means 30 rows also give page 2.
  const int64_t page = loaded / kRecommendPageSize + 1;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakSelf(),
      [uid, page] { return GroupAPI::getRecommendGroupListInfo(uid, page); },
      [weak = weakSelf(), stop](std::optional<GroupAPIResult> result) {
        auto home = weak.lock();
        if (!home) return;
        // Lowered on failure too. As no rows were added then, the next pull works out the same
        // page number and asks for that page again.
        home->isRefreshingRecommendGroup_ = false;
        stop();
        if (result) {
          home->lists_->takeRecommendedTotal(result->values.value("totalResult", int64_t{0}));
          home->lists_->appendRecommendedPage(result->joinList);
          home->setPullUpByTotal();
          home->myTable_->loadDataSucceed();
        } else {
          // Goes by the total already known, so after a failed page the user can pull again if
          // more is due.
          home->setPullUpByTotal();
          home->myTable_->loadDataFaild();
        }
        if (!home->lists_->hasJoinedOrRecommended()) home->showEmptyState(result.has_value());
      });
}

void MyGroupViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  if (isFromNote_) {
    // The combined layout has no pull-down load and its refresh view type is kNone; a trigger that
    // comes anyway is ended at once.
    myTable_->loadDataFaild();
    return;
  }
  refreshJoinedGroupList(false);
}

// True once all recommendations are loaded and the end of the content is in view; along the way it
// installs the end-of-list footer.
bool MyGroupViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  const auto& recommended = lists_->recommendGroupArray();
  if (hideRecommend() || recommended.empty() ||
      static_cast<int64_t>(recommended.size()) != lists_->totalRecommendDataNum())
    return false;
  // The content left below the offset must be shorter than the table: with a height of 600 and
  // content of 2000, an offset of 1400 leaves 600 and is not the end, while 1500 leaves 500 and
  // is.
  if (table.bounds().size.height <= table.contentSize().height - table.contentOffset().y) return false;
  // The comparison avoids setting the same footer again on repeated calls, and a running load
  // postpones it because more rows may follow.
  if (table.tableFooterView() != endOfList_ && !isLoadingData_ && !isRefreshingRecommendGroup_)
    table.setTableFooterView(endOfList_);
  return true;
}

// Uses the same flag as refreshJoinedGroupList, so the two never overlap.
void MyGroupViewController::refreshDataListInNote(bool writeBack) {
  if (isLoadingData_ || isRefreshingJoinedGroup_) return;
  askGroups(
      &MyGroupViewController::isRefreshingJoinedGroup_, !lists_->listCurDataArray().empty(),
      DispatchQueue::Priority::High,
      [](const std::string& uid, const std::string& fid) { return GroupAPI::getAllGroupDataInfo(uid, fid); },
      [writeBack](MyGroupViewController& home, const std::optional<GroupAPIResult>& result) {
        home.applyCombinedList(result, writeBack);
      });
}

void MyGroupViewController::applyCombinedList(const std::optional<GroupAPIResult>& result, bool writeBack) {
  if (result) {
    lists_->takeCombined(*result, writeBack);
    reloadTableList();
  }
  // With rows listed neither view is touched; askGroups has already hidden both before the
  // request.
  if (lists_->listCurDataArray().empty()) {
    reloadView_->setHidden(result.has_value());
    emptyView_->setHidden(!result.has_value());
  }
}

void MyGroupViewController::resetCurGroupArrary() {
  lists_->resetTopLevel();
  if (search_) search_->setBandHidden(lists_->groupArray().empty());
  // In the combined layout the end-of-list footer needs more than 10 top-level groups: 11 show it,
  // 10 get the empty one. In the sectioned layout it is installed later, on reaching the end.
  if (hideRecommend() && lists_->groupCurArray().size() > 10) {
    tableView().setTableFooterView(endOfList_);
  } else {
    tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  }
}

void MyGroupViewController::reloadTableList() {
  resetCurGroupArrary();
  myTable_->reloadData();
}

int64_t MyGroupViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  if (isFromNote_) return static_cast<int64_t>(lists_->listCurDataArray().size());
  // kGroupSection takes its value from MyGroupRowActions. As 0, 1 and 3 are used here and four
  // sections are reported, that value has to be 2.
  switch (section) {
    case kFolderSection:
      return static_cast<int64_t>(lists_->folderArray().size());
    case kGroupSection:
      return static_cast<int64_t>(lists_->groupCurArray().size());
    case kRecommendSection:
      return hideRecommend() ? 0 : static_cast<int64_t>(lists_->recommendGroupArray().size());
    case kCheckSection:
      // Both conditions are needed: the flag asks for the row and the info is what
      // cellForRowAtIndexPath fills it with.
      return lists_->needShowGroupCheckMaskCell() && lists_->lastestGroupCheckInfo() ? 1 : 0;
    default:
      return 0;
  }
}

CGFloat MyGroupViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  if (!isFromNote_) {
    if (indexPath.section == kFolderSection) return kFolderRowHeight;
    return Device::isIphone6OrLater() ? 80 : 66;
  }
  const auto row = static_cast<size_t>(indexPath.row);
  // A row past the end gets the group height instead of an index outside the list.
  if (row >= lists_->listCurDataArray().size()) return kGroupRowHeight;
  return std::holds_alternative<std::shared_ptr<GroupFolderInfo>>(lists_->listCurDataArray()[row]) ? kFolderRowHeight
                                                                                           : kGroupRowHeight;
}

std::shared_ptr<UIView> MyGroupViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  if (heightForHeaderInSection(table, section) <= 0) return nullptr;
  const CGFloat width = table.bounds().size.width;
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, 30));
  header->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  const CGFloat inset = Device::isIphone6OrLater() ? 15 : 10;
  auto label = std::make_shared<UILabel>(CGRectMake(inset, 0, width, 30));
  label->setText(kRecommendTitle);
  label->setFont(UIFont::systemFontOfSize(16));
  label->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  header->addSubview(label);
  return header;
}

CGFloat MyGroupViewController::heightForHeaderInSection(UITableView& table, int64_t section) {
  // The height depends on the row count, so the heading goes away with the last recommendation;
  // viewForHeaderInSection relies on this and builds no view for a height of 0.
  return !isFromNote_ && section == kRecommendSection && numberOfRowsInSection(table, section) > 0 ? 30 : 0;
}

std::shared_ptr<UITableViewCell> MyGroupViewController::recommendedRow(UITableView& table, const GroupInfo& group,
                                                                       int64_t row) {
  constexpr const char* kRecommendCellId = "recommendGroupCell";
  // The cast gives null both when no cell waits for reuse and when the cell is of another class;
  // either way a new one is made.
  auto cell = std::dynamic_pointer_cast<CircleTableCell>(table.dequeueReusableCellWithIdentifier(kRecommendCellId));
  if (!cell) cell = std::make_shared<CircleTableCell>(UITableViewCellStyleDefault, kRecommendCellId);
  cell->setBackgroundColor(UIColor::whiteColor());
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  cell->setDelegate(std::static_pointer_cast<CircleTableCellDelegate>(joining_));
  cell->setIndex(row);
  cell->setContent(group, false);
  return cell;
}

// First resolves the index path to a folder or a group; recommendations and the join-request row
// return their own cells on the way. A row that no longer exists in the lists gets a blank cell,
// so a table asking with an outdated count doesn't read past the end.
std::shared_ptr<UITableViewCell> MyGroupViewController::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  std::shared_ptr<GroupFolderInfo> folder;
  std::shared_ptr<GroupInfo> group;
  if (isFromNote_) {
    if (row >= lists_->listCurDataArray().size()) return std::make_shared<UITableViewCell>();
    if (const auto* entry = std::get_if<std::shared_ptr<GroupFolderInfo>>(&lists_->listCurDataArray()[row])) {
      folder = *entry;
    } else {
      // std::get throws if the entry holds another type, so a further alternative in GroupOrFolder
      // needs its own branch here.
      group = std::get<std::shared_ptr<GroupInfo>>(lists_->listCurDataArray()[row]);
    }
  } else if (indexPath.section == kFolderSection && row < lists_->folderArray().size()) {
    folder = lists_->folderArray()[row];
  } else if (indexPath.section == kGroupSection && row < lists_->groupCurArray().size()) {
    group = lists_->groupCurArray()[row];
  } else if (indexPath.section == kRecommendSection && row < lists_->recommendGroupArray().size()) {
    return recommendedRow(table, *lists_->recommendGroupArray()[row], indexPath.row);
  } else if (indexPath.section == kCheckSection && lists_->lastestGroupCheckInfo()) {
    auto cell = std::dynamic_pointer_cast<GroupCheckMaskTableViewCell>(
        table.dequeueReusableCellWithIdentifier(GroupCheckMaskTableViewCell::kReuseIdentifier));
    if (!cell)
      cell = std::make_shared<GroupCheckMaskTableViewCell>(UITableViewCellStyleDefault,
                                                           GroupCheckMaskTableViewCell::kReuseIdentifier);
    cell->setGroupCheckInfo(lists_->lastestGroupCheckInfo());
    return cell;
  } else {
    return std::make_shared<UITableViewCell>();
  }
  if (folder) {
    auto cell = std::dynamic_pointer_cast<GroupFolderCell>(table.dequeueReusableCellWithIdentifier(kGroupHomeFolderCellId));
    if (!cell) cell = std::make_shared<GroupFolderCell>(0, kGroupHomeFolderCellId);
    // A raw pointer keeps nothing alive, so rows_ has to outlive the cells that call it.
    cell->setDelegate(rows_.get());
    cell->canLongPressGesture = true;
    // The count is taken over groupArray, because groupCurArray holds just the top-level groups
    // and would miss those inside the folder.
    cell->bindDataToCellWithInfo(folder, GroupUnreadMarks::getGroupUnReadMsgCountInFolder(*folder, lists_->groupArray()));
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<GroupCell>(table.dequeueReusableCellWithIdentifier(kGroupHomeGroupCellId));
  if (!cell) cell = std::make_shared<GroupCell>(UITableViewCellStyleDefault, kGroupHomeGroupCellId, useNoteFileLayer());
  cell->setDelegate(rows_.get());
  // Pinning belongs to the sectioned layout only.
  cell->showGroup(group, indexPath, table.bounds().size.width, !isFromNote_);
  return cell;
}

// Scroll callbacks can come while viewDidLoad is still putting the screen together, hence the null
// checks. For a view 600 high the button appears from an offset of 4200.
void MyGroupViewController::TableViewDidScroll(UITableView& table) {
  if (myTable_ && rows_) rows_->closeOpenRows();
  if (!topButton_) return;
  shouldDisplayTopButton_ = table.contentOffset().y >= 7 * view()->bounds().size.height;
  topButton_->setHidden(!shouldDisplayTopButton_);
}
