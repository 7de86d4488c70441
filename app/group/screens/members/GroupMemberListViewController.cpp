/*
 * Shows the members of a group or class in pages, with managers and members in separate sections,
 * or as a single list from which one member is picked. Pages are fetched on a background queue one
 * at a time, and pageArrived sorts them on the main thread into roster_, which the table, the
 * badges, the member changes and the search share. viewDidLoad builds the views before it creates
 * the change and search helpers, and both before the first load. Row actions come in through the
 * cell delegate methods and go to changes_, which reports back through the callbacks set in
 * makeChanges.
 */
#include "app/group/screens/members/GroupMemberListViewController.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/CountsDrawing.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/MemberActs.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/QMEventAlertView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr CGFloat kMemberListBandHeight = 49;

UIColor memberListLineColor() { return UIColor::colorWithRGB255(217, 217, 217); }

}  // namespace

GroupMemberListViewController::GroupMemberListViewController(GroupMemberListRequest request)
    : request_(std::move(request)) {}

GroupMemberListViewController::~GroupMemberListViewController() {
  // Ends the registration for the invitation notice made in viewDidLoad.
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

std::weak_ptr<GroupMemberListViewController> GroupMemberListViewController::weakSelf() {
  // Callbacks hold the screen through this weak pointer, so a pending load does not keep a closed
  // screen alive; they lock it first and do nothing when it is gone.
  return std::static_pointer_cast<GroupMemberListViewController>(sharedController());
}

std::string GroupMemberListViewController::titleForCount(int64_t count) const {
  // A title given in the request wins over the class word, which wins over the group word. With a
  // count of 12 the word is followed by "(12人)"; zero or a negative count gives the word alone.
  // The cast to long matches %ld where int64_t is another type.
  const std::string word = !request_.toolbarTitle.empty() ? request_.toolbarTitle
                           : request_.isClassMate         ? std::string(kClassTitle)
                                                          : std::string(kGroupTitle);
  if (count <= 0) return word;
  return stringWithFormat("%@(%ld人)", word, static_cast<long>(count));
}

// ---- building ----

void GroupMemberListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  // The order matters: loading uses the spinner, table and hint box from buildView, and row
  // actions and the search button use the helpers from makeChanges.
  buildView();
  makeChanges();
  auto self = std::static_pointer_cast<GroupMemberListViewController>(sharedController());
  // After an invitation the list is loaded again from page 1, or once the page now on its way has
  // arrived.
  NSNotificationCenter::defaultCenter().addObserver(
      self, kInvitedNotice, nullptr,
      [](GroupMemberListViewController& screen, const NSNotification&) { screen.refreshMembersList(); });
  // Pick mode skips the friends and goes straight to the first page.
  if (request_.editManagerMode) {
    refreshMembersList();
    return;
  }
  // The friends first, so that their rows read as friends.
  spinner_->startAnimating();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [] {
        std::vector<std::string> uids;
        // If the friends cannot be had, the list stays empty and the members are loaded all the
        // same. Null entries are skipped.
        if (const auto friends = ContactsAPI::getFriends(0))
          for (const auto& person : *friends)
            if (person) uids.push_back(person->uid);
        return uids;
      },
      [weak = weakSelf()](std::vector<std::string> uids) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->roster_.setFriends(std::move(uids));
        screen->refreshMembersList();
      });
}

void GroupMemberListViewController::buildView() {
  // The screen draws its own title bar, so the navigation controller's bar is hidden.
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  const CGRect area = root.bounds();
  const CGFloat barHeight = ScreenParts::barHeight();
  const auto weak = weakSelf();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, barHeight));
  // No count is known yet, so the bar shows the word alone until the first page arrives.
  bar_->setTitle(titleForCount(0));
  back_ = GroupScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) GroupScreenChrome::close(*screen);
  });
  bar_->addSubview(back_);
  // Without the right to add members the button is not made and invite_ stays null.
  if (request_.canAddMember) {
    invite_ = UIButton::buttonWithType(UIButtonTypeCustom);
    invite_->setFrame(CGRectMake(area.size.width - 10 - 45, barHeight - 35, 45, 25));
    invite_->setImage(UIImage::imageNamed("global_add_cross.png"), UIControlStateNormal);
    invite_->addTarget([weak](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->toggleInviteMemberView();
    }, UIControlEventTouchUpInside);
    bar_->addSubview(invite_);
  }
  root.addSubview(bar_);

  table_ = UIMyTableView::create(CGRectMake(0, barHeight, area.size.width, area.size.height - barHeight));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setRefreshViewType(UIMyTableView::kBoth);
  table_->setShowRefreshTimeLable(true);
  auto self = std::static_pointer_cast<GroupMemberListViewController>(sharedController());
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  table_->tableView().setSeparatorColor(memberListLineColor());
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  // An empty footer keeps UITableView from drawing separators for blank rows below the last one.
  // applyFooterRule later puts the end text in its place.
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  // The table stays hidden until pageArrived has the first members to show.
  table_->setHidden(true);

  // The search band: a field that opens the member search.
  searchBand_ = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, kMemberListBandHeight));
  searchBand_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  searchBand_->addSubview(std::make_shared<QMDiscoverySearchBar>(CGRectMake(10, 9, area.size.width - 20, 31), "搜索"));
  // A clear button lies over the search bar with the same frame, so a tap opens the member search
  // instead of editing the field. search_ is set later, in makeChanges, but is read at tap time.
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(CGRectMake(10, 9, area.size.width - 20, 31));
  searchButton_->setBackgroundColor(UIColor::clearColor());
  searchButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->search_->showMemberSearchView();
  }, UIControlEventTouchUpInside);
  searchBand_->addSubview(searchButton_);
  // The line is one physical pixel at the bottom edge of the band: at scale 2 it starts at 49 -
  // 0.5 = 48.5.
  auto line = std::make_shared<UIView>(
      CGRectMake(0, kMemberListBandHeight - 1 / UIScreen::mainScreen().scale(), area.size.width, 1 / UIScreen::mainScreen().scale()));
  line->setBackgroundColor(memberListLineColor());
  searchBand_->addSubview(line);
  table_->tableView().setTableHeaderView(searchBand_);
  root.addSubview(table_);

  spinner_ = GroupScreenChrome::addSpinner(root, 37);

  // The reload view covers the same area as the table. pageArrived shows it when a load fails with
  // no rows held, and its action starts again from page 1.
  reload_ = GroupScreenChrome::addReloadView(
      root, CGRectMake(0, barHeight, area.size.width, area.size.height - barHeight), [weak] {
        if (auto screen = weak.lock()) screen->refreshMembersList();
      });
  hint_ = ScreenParts::addHintBox(root);
}

// ---- pages ----

void GroupMemberListViewController::refreshMembersList() { loadPage(1, true); }

// Starts the fetch of one page; pageArrived finishes it. Page 1 resets the paging state but does
// not touch the roster, so the rows already shown stay while it is fetched. A call for a later
// page during a running load is dropped.
void GroupMemberListViewController::loadPage(int64_t page, bool spinner) {
  if (isLoading_) {
    // One page at a time; a page-1 load asked meanwhile follows the one running.
    if (page == 1) reloadPending_ = true;
    return;
  }
  isLoading_ = true;
  if (page == 1) {
    curPageNum_ = 1;
    hasLoadAll_ = false;
  }
  if (spinner) spinner_->startAnimating();
  // The request values are copied here, on the main thread, so the background work does not touch
  // the screen.
  const std::string groupId = request_.groupID, uid = BaseUserConfigInfo::getUserUID();
  const bool classmates = request_.isClassMate, filter = request_.editManagerMode;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [groupId, uid, page, classmates, filter] {
        // Both sources give the same kind of result, so pageArrived needs no case for classmates.
        // The filter is on in pick mode.
        return classmates ? GroupAPI::getAllMembersOfClassMateWithBbsID(groupId, uid, "", page, false, filter)
                          : GroupAPI::getAllMembersListWithGroupID(groupId, uid, page, filter);
      },
      [weak = weakSelf(), page](GroupAPI::Result reply) {
        if (auto screen = weak.lock()) screen->pageArrived(page, reply);
      });
}

void GroupMemberListViewController::pageArrived(int64_t page, const GroupAPI::Result& reply) {
  // This must be cleared before the pending reload below; otherwise loadPage would take the
  // finished load for a running one and merely mark the reload as pending again.
  isLoading_ = false;
  // A reload asked for meanwhile makes this reply stale, so it is dropped unread. For example, if
  // an invitation notice comes while page 3 is on its way, page 3 is thrown away and page 1 is
  // fetched.
  if (reloadPending_) {
    reloadPending_ = false;
    loadPage(1, false);
    return;
  }
  spinner_->stopAnimating();
  // A missing reply and one that reports failure are treated alike. Rows already held stay on
  // screen, and the reload view appears just for an empty roster. curPageNum_ is not advanced, so
  // a failed page 3 is asked for again by the next pull.
  if (!reply || !reply->result()) {
    table_->loadDataFaild();
    if (roster_.empty()) {
      reload_->setHidden(false);
      view()->bringSubviewToFront(reload_.get());
    }
    return;
  }
  // A successful but empty page also leaves curPageNum_ alone. The hint text appears if nothing at
  // all is held, with its own wording in pick mode.
  if (reply->members.empty()) {
    table_->loadDataFaild();
    if (roster_.empty()) {
      view()->bringSubviewToFront(hint_.get());
      hint_->setAlpha(1);
      hint_->setMessage(request_.editManagerMode ? kEmptyPickText : kEmptyText);
      hint_->show();
    }
    return;
  }
  // The page is sorted into the lists here, on the main thread, where the table reads them.
  roster_.takePage(page, reply->members, BaseUserConfigInfo::getUserUID());
  // The flag is set here and cleared when loadPage starts page 1, so a later page without the mark
  // does not undo it.
  if (reply->hasAll()) hasLoadAll_ = true;
  totalResultPages_ = reply->number("totalResult");
  totalPage_ = reply->number("totalPage");
  // The service counts everyone it lists, the creator and managers included.
  bar_->setTitle(titleForCount(totalResultPages_));
  // curPageNum_ is the next page to ask for, not the last one shown: after page 1 it is 2.
  curPageNum_ = page + 1;
  // Runs after the roster and both totals are updated, since it compares them.
  applyFooterRule();
  table_->setHidden(false);
  table_->loadDataSucceed();
  // Pulling up is switched on again when more pages remain, because an earlier full load may have
  // cancelled it.
  if (hasLoadAll_) {
    table_->cancelPullUpRefresh();
  } else {
    table_->enablePullUpRefresh();
  }
  loadBadges();
}

void GroupMemberListViewController::applyFooterRule() {
  // The footer is built once; later calls return here.
  if (endFooter_) return;
  // The end text needs at least two pages and a roster that holds as many people as the service
  // counts. With 30 people on two pages, 20 held after the first page gives no footer, and 30
  // after the second does. A list that fits on one page gets no end text.
  if (totalPage_ < 2 || roster_.members().empty() || static_cast<int64_t>(roster_.held()) != totalResultPages_) return;
  const CGFloat width = view()->bounds().size.width;
  endFooter_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
  endFooter_->setBackgroundColor(UIColor::whiteColor());
  auto line = std::make_shared<UIView>(CGRectMake(0, 0, width, 1 / UIScreen::mainScreen().scale()));
  line->setBackgroundColor(memberListLineColor());
  endFooter_->addSubview(line);
  auto label = std::make_shared<UILabel>(CGRectMake(0, 0, width, 40));
  label->setText(kEndText);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
  label->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
  endFooter_->addSubview(label);
  table_->tableView().setTableFooterView(endFooter_);
}

void GroupMemberListViewController::loadBadges() {
  // Badge counts are asked for the members list; the managers are not part of this request.
  std::vector<PetalPublic> users;
  for (const auto& m : roster_.members()) users.push_back(PetalPublic{m->realName, m->createrId, m->puid});
  if (users.empty()) return;
  TongInfoHelper::getPetalInfoByUidArray(users, [weak = weakSelf()](const TongInfoHelper::TongMap& counts) {
    auto screen = weak.lock();
    if (!screen) return;
    CountsChange<MemberInfo> change;
    // The counts arrive later, so they are matched by createrId against the roster as it is now,
    // not against the list that was sent.
    for (const auto& member : screen->roster_.members()) change.take(*member, counts, member->createrId);
    change.finishLoad(*screen->table_, [&screen](const NSIndexPath& path) -> const MemberInfo* {
      // A negative row becomes a huge unsigned number, so the one comparison below rejects it as
      // well as a row past the end.
      const auto row = static_cast<size_t>(path.row);
      const auto& members = screen->roster_.members();
      return path.section == screen->membersSection() && row < members.size() ? members[row].get() : nullptr;
    });
  });
}

void GroupMemberListViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  // With no rows to refresh, the pull is ended at once without a fetch.
  if (roster_.empty()) {
    table_->loadDataFaild();
    return;
  }
  // No spinner is asked for, as the table shows its own sign of a pull. If a page is already
  // loading, this becomes the pending reload.
  loadPage(1, false);
}

void GroupMemberListViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  // loadPage would drop a later page during a running load without telling the table, so the pull
  // is ended here instead.
  if (roster_.members().empty() || isLoading_) {
    table_->loadDataFaild();
    return;
  }
  loadPage(curPageNum_, false);
}

// True when everyone is held and the view reaches past the end of the content. With a height of
// 500 and content of 1200, an offset of 750 leaves 450 and gives true; an offset of 700 leaves
// exactly 500 and gives false.
bool GroupMemberListViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  return !roster_.members().empty() && static_cast<int64_t>(roster_.held()) == totalResultPages_ &&
         table.bounds().size.height > table.contentSize().height - table.contentOffset().y;
}

// ---- sections and rows ----

int64_t GroupMemberListViewController::numberOfSetionsInMyTableView(UITableView&) {
  // Pick mode has a single section for the members; otherwise the managers have their own.
  return request_.editManagerMode ? 1 : 2;
}

int64_t GroupMemberListViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // The members' section is tested before section 0, so the managers are counted only where
  // section 0 is not the members' section.
  if (section == membersSection()) return static_cast<int64_t>(roster_.members().size());
  return section == 0 ? static_cast<int64_t>(roster_.managers().size()) : 0;
}

std::shared_ptr<UITableViewCell> GroupMemberListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& indexPath) {
  auto row = std::dynamic_pointer_cast<GroupMemberTableCell>(table.dequeueReusableCellWithIdentifier(kMemberCellId));
  if (!row) {
    row = std::make_shared<GroupMemberTableCell>(UITableViewCellStyleDefault, kMemberCellId);
    row->setBackgroundColor(UIColor::whiteColor());
    row->setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  // These are set on each call, not just for new rows, because a reused row may come from another
  // place in the table.
  row->delegate = std::static_pointer_cast<GroupMemberTableCellDelegate>(
      std::static_pointer_cast<GroupMemberListViewController>(sharedController()));
  row->indexPath = indexPath;
  row->canDeleteAdmin = request_.canDeleteAdmin;
  row->canDeleteMember = request_.canDeleteMember;
  const auto& list = indexPath.section == membersSection() ? roster_.members() : roster_.managers();
  const auto index = static_cast<size_t>(indexPath.row);
  // A row past the end of the list gets null content instead of reading outside the vector.
  row->setContent(index < list.size() ? list[index] : nullptr);
  return row;
}

CGFloat GroupMemberListViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return Device::isIphone6OrLater() ? 60 : 50;
}

std::shared_ptr<UIView> GroupMemberListViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  const CGFloat height = heightForHeaderInSection(table, section);
  // An empty section has height 0 and so gets no header view.
  if (height <= 0) return nullptr;
  auto band = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, height));
  band->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  auto label = std::make_shared<UILabel>(CGRectMake(10, 0, table.bounds().size.width - 20, height));
  label->setText(section == membersSection() ? kMembersHeader : kManagersHeader);
  label->setFont(getDefaultFontWithSize(12));
  label->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  band->addSubview(label);
  return band;
}

CGFloat GroupMemberListViewController::heightForHeaderInSection(UITableView& table, int64_t section) {
  if (numberOfRowsInSection(table, section) == 0) return 0;
  return Device::isIphone6OrLater() ? 24 : 20;
}

void GroupMemberListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  // Selection does nothing more than clear itself; taps on a person come through
  // didTriggerSingleTapEventInCellWithInfo.
  table.deselectRowAtIndexPath(indexPath, true);
}

int64_t GroupMemberListViewController::OPLevelForUser() {
  // Level 2 needs both manager rights. With just one of them the level falls to 1 if members can
  // be deleted, otherwise to 0.
  if (request_.canSetAdmin && request_.canDeleteAdmin) return 2;
  return request_.canDeleteMember ? 1 : 0;
}

bool GroupMemberListViewController::canShowEditStatus() {
  // This is more than a question: it calls closeOpenRows on the table and answers true when that
  // returns false. The declined callback in makeChanges calls it for that effect and ignores the
  // answer.
  return !GroupDetailInfoMemberCell::closeOpenRows(*table_);
}

void GroupMemberListViewController::didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  // When closeOpenRows reports true, the tap is used up by that and opens or picks nobody.
  if (!member || !canShowEditStatus()) return;
  if (!request_.editManagerMode) {
    GroupScreenChrome::openPersonPage(*this, *member);
    return;
  }
  // The creator and the managers cannot be picked; a tap on them leaves the screen open.
  if (member->memberManageType == MemberInfo::kCreator || member->memberManageType == MemberInfo::kManager) return;
  // The choice is handed over before the screen is popped. If the receiver is gone, the screen
  // still closes.
  if (auto owner = request_.delegate.lock()) owner->didGroupMemberListSelected(member);
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void GroupMemberListViewController::didClickStarFlower(const std::shared_ptr<MemberInfo>& member) {
  GroupMemberQuestions::showPetal(*this, member);
}

void GroupMemberListViewController::toggleInviteMemberView() {
  InviteGroupMemberRequest invite;
  invite.groupId = request_.groupID;
  invite.isInviteOnly = true;
  auto screen = ScreenMakers::make(invite);
  if (!screen) return;
  // UIKit reads this when the screen is pushed, so it has to be set first.
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// ---- the actions ----

void GroupMemberListViewController::showHint(const std::string& text, double seconds) {
  if (text.empty()) return;
  // The box is brought forward and made opaque again because other views may lie over it.
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, seconds);
}

// Locks the ways back and the table while a change is being sent. Each call with false must be
// followed by one with true, or the user cannot leave the screen by the back button or the swipe.
void GroupMemberListViewController::setAllViewEnabled(bool on) {
  back_->setEnabled(on);
  table_->setUserInteractionEnabled(on);
  // The swipe back belongs to the navigation controller, not to this screen, so its lock would
  // outlast the screen if it were not lifted.
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(on);
}

void GroupMemberListViewController::didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  changes_->askRemoval(member);
}

void GroupMemberListViewController::didTriggerSetAdminEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  changes_->askManagerChange(member);
}

void GroupMemberListViewController::didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) {
  const auto& list = indexPath.section == membersSection() ? roster_.members() : roster_.managers();
  // The path was stored when the row was last drawn and the list may have changed since, so it is
  // checked before use.
  if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(list.size())) return;
  changes_->toggleAddFriendWithMember(list[static_cast<size_t>(indexPath.row)]);
}

// Connects the helpers to this screen through callbacks. They hold it weakly because the screen
// owns changes_ and search_, and a strong pointer back would keep them alive in a ring.
void GroupMemberListViewController::makeChanges() {
  const auto weak = weakSelf();
  MemberListChanges::Host host;
  host.screen = weak;
  host.groupId = request_.groupID;
  // Hands out the roster itself, not a copy, so a change made by changes_ shows in the lists the
  // table reads.
  host.roster = [this]() -> GroupMemberRoster& { return roster_; };
  // True means a request is out: the spinner runs and the screen is locked; false undoes both.
  host.working = [weak](bool out) {
    auto screen = weak.lock();
    if (!screen) return;
    if (out) screen->spinner_->startAnimating();
    else screen->spinner_->stopAnimating();
    screen->setAllViewEnabled(!out);
  };
  host.hint = [weak](const std::string& text) {
    if (auto screen = weak.lock()) screen->showHint(text);
  };
  // Unlike showHint, this passes no duration to the hint box.
  host.showSubmitting = [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->view()->bringSubviewToFront(screen->hint_.get());
    screen->hint_->setAlpha(1);
    screen->hint_->setMessage(kSubmittingText);
    screen->hint_->show();
  };
  host.memberCount = [weak](int64_t count) {
    if (auto screen = weak.lock()) screen->bar_->setTitle(screen->titleForCount(count));
  };
  // Makes the same table call that pageArrived uses after new rows have been taken in.
  host.changed = [weak] {
    if (auto screen = weak.lock()) screen->table_->loadDataSucceed();
  };
  host.declined = [weak] {
    if (auto screen = weak.lock()) screen->canShowEditStatus();
  };
  // changes_ must exist before search_, which is given the same object, so that actions from the
  // search results and from this list go through one place.
  changes_ = std::make_shared<MemberListChanges>(std::move(host));
  search_ = std::make_shared<MemberListSearch>(
      MemberListSearch::Host{weak, request_, [this]() -> const GroupMemberRoster& { return roster_; }, changes_});
}
