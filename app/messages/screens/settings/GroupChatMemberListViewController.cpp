/*
 * Shows a group chat's members in two sections, the creator and the others, and lets the user
 * befriend, remove, invite and search them. Once the view loads, a worker fetches the friends'
 * ids, and their reply starts refreshMembersList, which builds both lists on a worker and stores
 * them on the main queue. The rows, the scores and the search share the two list objects, so new
 * contents are written into them and the pointers stay. After a change to the lists,
 * showRowsInPlace brings the table up to date. Removals take the row away at once and wait for the
 * chat kit's groupDidUpdateInfo.
 */
#include "app/messages/screens/settings/GroupChatMemberListViewController.h"

#include <algorithm>

#include "app/chat/data/records/ChatMemberCategoryRequest.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/chat/data/records/MessageScreenRequests.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/messages/screens/settings/GroupChatMemberActions.h"
#include "app/messages/screens/settings/GroupChatMemberScores.h"
#include "app/petal/screens/NewPetalViews.h"
#include "app/petal/data/records/NewPetalModel.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMError.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

namespace group_chat_member_list_detail {

EMChatManager& memberListKit() { return EaseMob::sharedInstance().chatManager(); }

}  // namespace group_chat_member_list_detail

GroupChatMemberListViewController::GroupChatMemberListViewController() { setHidesBottomBarWhenPushed(true); }

// A screen whose view never loaded has registered no observer, which is what observing_ tells.
GroupChatMemberListViewController::~GroupChatMemberListViewController() {
  if (observing_) NSNotificationCenter::defaultCenter().removeObserver(inviteObserver_);
  group_chat_member_list_detail::memberListKit().removeDelegate(this);
}

void GroupChatMemberListViewController::install() {
  // The maker copies the request's values before the view loads, because viewDidLoad already reads
  // the title, the class and course ids and canAddMember.
  ScreenMakers::registerRequest<GroupChatMemberListRequest>(
      [](const GroupChatMemberListRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<GroupChatMemberListViewController>();
    screen->groupID = request.groupID;
    screen->canAddMember = request.canAddMember;
    screen->canDeleteMember = request.canDeleteMember;
    screen->classId = request.classId;
    screen->courseId = request.courseId;
    screen->isTeacher = request.isTeacher;
    screen->toolbarTitle = request.title;
    return screen;
  });
}

// For closures that outlast the call: each locks it and does nothing when the screen has gone.
// Holding the screen strongly in a closure that its own parts keep would stop it from being freed.
std::weak_ptr<GroupChatMemberListViewController> GroupChatMemberListViewController::weakSelf() {
  return std::static_pointer_cast<GroupChatMemberListViewController>(sharedController());
}

void GroupChatMemberListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  // The creator and the members by id: scores, friend answers, removals and a list
  // asked again change the rows while a finger may rest on one or a row's menu is open.
  shownRows_ = TableRowKeys([this] {
    TableRowKeys::Keys keys(2);
    // The key groups follow the table's sections, creator first. A member without a createrId is
    // keyed by name behind "#", so a nameless id and realName "Li" give "#Li", which cannot be
    // mistaken for the id "Li".
    for (size_t section = 0; section < 2; ++section)
      for (const auto& member : section == 0 ? *managersData_ : *membersData_)
        keys[section].push_back(member->createrId.empty() ? "#" + member->realName : member->createrId);
    return keys;
  });
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  const CGFloat W = root.bounds().size.width, H = root.bounds().size.height, barHeight = ScreenParts::barHeight();
  const auto weak = weakSelf();
  const auto self = std::static_pointer_cast<GroupChatMemberListViewController>(sharedController());
  // The first closure holds the list object itself and copies its contents at each call, so it
  // hands out the current members as long as refreshes assign into that object.
  scores_ = GroupChatMemberScores::create(*this, classId, courseId, isTeacher,
                                          {[members = membersData_] { return *members; },
                                           [weak] {
                                             if (auto screen = weak.lock()) screen->showRowsInPlace();
                                           },
                                           [weak](const std::string& text) {
                                             if (auto screen = weak.lock()) screen->say(text);
                                           }});
  topBar_ = ScreenParts::addTitleBar(root, toolbarTitle.empty() ? kTitle : toolbarTitle,
                                     WebAppPageRequest::kBackImageName, [weak] {
                                       auto screen = weak.lock();
                                       if (screen && screen->navigationController())
                                         screen->navigationController()->popViewControllerAnimated(true);
                                     });
  if (canAddMember) {
    auto add = UIButton::buttonWithType(UIButtonTypeCustom);
    // The 44-point button ends 6 points from the right edge and, being 40 high, 2 points above the
    // bar's bottom: with W = 320 it spans 270 to 314.
    add->setFrame(CGRectMake(W - 50, barHeight - 42, 44, 40));
    add->setImage(UIImage::imageNamed("global_add_horizontal_new.png"), UIControlStateNormal);
    add->addTarget([weak](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->toggleInviteMemberView();
    }, UIControlEventTouchUpInside, this);
    topBar_->addSubview(add);
  }
  table_ = UIMyTableView::create(CGRectMake(0, barHeight, W, H - barHeight));
  table_->setRefreshViewType(UIMyTableView::kNone);
  UITableView& table = table_->tableView();
  table.setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table.setSeparatorInset(UIEdgeInsetsZero);
  // An empty footer keeps the table from drawing separators for unfilled rows below the last
  // member.
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  auto header = GroupChatMemberActions::searchHeader(W, true, [weak] {
    if (auto screen = weak.lock()) screen->showMemberSearchView();
  });
  table.setTableHeaderView(header);
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  // Hidden until the first list arrives; refreshMembersList also reads this state to tell the
  // first load from a later one.
  table_->setHidden(true);
  root.addSubview(table_);
  hint_ = ScreenParts::addHintBox(root);
  group_chat_member_list_detail::memberListKit().addDelegate(std::static_pointer_cast<IChatManagerDelegate>(self));
  // A finished invitation asks for the whole list again, since the notification's content is not
  // used.
  inviteObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(kInviteFinished, nullptr,
                                                                              [weak](const NSNotification&) {
                                                                                if (auto screen = weak.lock())
                                                                                  screen->refreshMembersList();
                                                                              });
  observing_ = true;
  // Counts the loads under way: raised before a worker starts and lowered in its reply on the main
  // queue.
  ++loads_;
  // The friends come first because their ids mark the members in the list request that follows.
  // They are fetched this once; later refreshes reuse friendIds_.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weak,
      [] { return GroupChatMemberActions::friendIds(); },
      [weak](const std::vector<std::string>& ids) {
        auto screen = weak.lock();
        if (!screen) return;
        --screen->loads_;
        screen->friendIds_ = ids;
        screen->refreshMembersList();
      });
}

// --- Loading ---

std::pair<GroupChatMemberListViewController::Members, GroupChatMemberListViewController::Members>
GroupChatMemberListViewController::requestPersonInfos(const std::vector<std::string>& occupants, const std::string& owner,
                                                      const std::vector<std::string>& friendIds) {
  // Returns the owner's record in the first list and the others in the second. The service's reply
  // order is not the group's, so the others are set aside and then picked in occupant order: for
  // occupants a, b, c with owner b and a reply c, b, a, the lists are {b} and {a, c}.
  std::pair<Members, Members> lists;
  Members aside;
  // With the score service's ids of the members.
  const auto users = GroupChatMemberActions::usersOfOccupants(occupants, friendIds, true);
  for (const auto& member : users) {
    // The owner is recognised by createrId, while the occupants below are matched by uid. When the
    // owner is missing from the reply, the first list stays empty.
    if (member->createrId == owner) {
      member->memberManageType = MemberInfo::kCreator;
      lists.first.push_back(member);
    } else {
      aside.push_back(member);
    }
  }
  // Walking the occupants, not the records, gives the order; an occupant the service did not
  // describe has no match and gets no row.
  for (const auto& occupant : occupants) {
    const auto match = std::find_if(aside.begin(), aside.end(), [&occupant](const auto& m) { return m->uid == occupant; });
    if (match != aside.end()) lists.second.push_back(*match);
  }
  return lists;
}

// Used for the first load and again after invitations; the hint box shows the loading text over
// the present rows until the reply dismisses it.
void GroupChatMemberListViewController::refreshMembersList() {
  hint_->setAlpha(1);
  hint_->setShowIndicator(true);
  hint_->setMessage(kLoadingText);
  hint_->show();
  ++loads_;
  // The id and the friends are copied here so that the worker does not read the screen's fields
  // while the main thread may change them.
  const std::string id = groupID;
  const auto friends = friendIds_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakSelf(),
      [id, friends] {
        // No group id, or a group the kit does not know, gives two empty lists. The reply still
        // runs, so the loading hint goes away and the sections stand empty.
        if (id.empty()) return std::pair<Members, Members>{};
        const auto group = group_chat_member_list_detail::memberListKit().groupWithId(id);
        if (!group) return std::pair<Members, Members>{};
        return requestPersonInfos(group->occupants(), group->owner(), friends);
      },
      [weak = weakSelf()](const std::pair<Members, Members>& lists) {
        auto screen = weak.lock();
        if (!screen) return;
        --screen->loads_;
        // The same list objects: the search holds them.
        *screen->managersData_ = lists.first;
        *screen->membersData_ = lists.second;
        // The first list shows anew; one asked again (members invited) changes in place.
        if (screen->table_->isHidden()) {
          // After a full reload the row keys are told so, because later in-place changes are
          // worked out from the rows last shown.
          screen->table_->setHidden(false);
          screen->table_->reloadData();
          screen->shownRows_.reloaded();
        } else {
          screen->showRowsInPlace();
        }
        screen->hint_->dismiss();
        // Asked after the lists are stored, since the scores read membersData_; a group with
        // nobody but its creator asks for none.
        if (!screen->membersData_->empty()) screen->scores_->setupNewPetalData();
      });
}

// --- Table ---

int64_t GroupChatMemberListViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  return static_cast<int64_t>(section == 0 ? managersData_->size() : membersData_->size());
}

CGFloat GroupChatMemberListViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return Device::isIphone6OrLater() ? 60 : 50;
}

std::shared_ptr<UITableViewCell> GroupChatMemberListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                         const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<GroupChatMemberListCell>(table.dequeueReusableCellWithIdentifier("memberCellIdentifier"));
  if (!cell) cell = std::make_shared<GroupChatMemberListCell>(UITableViewCellStyleDefault, "memberCellIdentifier");
  // Set again on each pass, as a reused cell keeps the values of the row it showed before.
  cell->delegate = std::static_pointer_cast<GroupChatMemberListCellDelegate>(
      std::static_pointer_cast<GroupChatMemberListViewController>(sharedController()));
  cell->indexPath = path;
  cell->canDeleteMember = canDeleteMember;
  // The table keeps the cell and the screen keeps the table, so a strong pointer in this callback
  // would close a circle.
  cell->petalNewCallback = [weak = weakSelf()](const Scores& scores, int64_t uid) {
    if (auto screen = weak.lock()) screen->scores_->showScorePopup(scores, uid);
  };
  const Members& list = path.section == 0 ? *managersData_ : *membersData_;
  // A row past the end of the list leaves the cell's content untouched instead of reading outside
  // the vector.
  if (static_cast<size_t>(path.row) < list.size()) cell->setContent(list[static_cast<size_t>(path.row)]);
  return cell;
}

// Just lets the highlight go; the person's page opens from the cell's own tap event,
// didTriggerSingleTapEventInCellWithInfo.
void GroupChatMemberListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
}

CGFloat GroupChatMemberListViewController::heightForHeaderInSection(UITableView&, int64_t) {
  return GroupChatMemberActions::sectionHeaderHeight();
}

std::shared_ptr<UIView> GroupChatMemberListViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  return GroupChatMemberActions::sectionHeader(table.bounds().size.width, section == 0 ? kCreatorHeader : kMembersHeader);
}

// Puts the end text under the list once the user has pulled past its last row; with both lists
// empty there is no end to show.
bool GroupChatMemberListViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  if (managersData_->empty() && membersData_->empty()) return false;
  // True when less content remains below the offset than the table is high. With a height of 500
  // and 900 points of content, offset 400 leaves exactly 500 and does not count, while 401 leaves
  // 499 and does.
  if (!(table.frame().size.height > table.contentSize().height - table.contentOffset().y)) return false;
  if (!endFooter_) {
    // Made at the first need and kept, so further pulls set the same label again.
    endFooter_ = std::make_shared<UILabel>(CGRectMake(0, 0, table.bounds().size.width, kEndFooterHeight));
    endFooter_->setText(kEndText);
    endFooter_->setTextAlignment(NSTextAlignmentCenter);
    endFooter_->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
    endFooter_->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
    endFooter_->setBackgroundColor(UIColor::clearColor());
  }
  table.setTableFooterView(endFooter_);
  return true;
}

// --- Rows ---

bool GroupChatMemberListViewController::canShowEditStatus() {
  // Asking also closes the open row menus, and the answer is false if there was one. Some callers
  // want just the closing and ignore the answer.
  return !GroupChatMemberListCell::closeOpenRows(table_->visibleCells());
}

// The key function given in viewDidLoad reads the lists as they are now, so callers change the
// lists first and call this afterwards.
void GroupChatMemberListViewController::showRowsInPlace() {
  shownRows_.showInPlace(table_->tableView());
  table_->layoutReshView();
}

void GroupChatMemberListViewController::say(const std::string& text) {
  if (text.empty()) return;
  // The same box serves as the loading hint and may have faded out before, so its alpha is
  // restored, its indicator turned off, and it is brought above views added later, such as the
  // search.
  hint_->setAlpha(1);
  hint_->setShowIndicator(false);
  view()->bringSubviewToFront(hint_.get());
  hint_->showWithMessage(text, MessageCenterView::kFadeOutAfterDelay);
}

void GroupChatMemberListViewController::toggleAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) {
  // Any mark but 0 means there is nothing to ask: 1 is a friend, 2 the user.
  if (!member || member->attentioned != 0) return;
  // The rows are refreshed before the text shows because the request may have marked the member a
  // friend; an empty text then changes nothing more.
  friendRequests_.request(*this, member, [weak = weakSelf()](const std::string& text) {
    if (auto screen = weak.lock()) {
      screen->showRowsInPlace();
      screen->say(text);
    }
  });
}

void GroupChatMemberListViewController::didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) {
  const Members& list = indexPath.section == 0 ? *managersData_ : *membersData_;
  if (static_cast<size_t>(indexPath.row) < list.size()) toggleAddFriendWithMember(list[static_cast<size_t>(indexPath.row)]);
}

void GroupChatMemberListViewController::didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  // While a row's menu is open, a tap closes it and opens no page.
  if (!canShowEditStatus() || !member) return;
  GroupChatMemberActions::openPersonPage(*this, *member);
}

void GroupChatMemberListViewController::didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  if (!member) return;
  // Kept until the alert answers, as the alert reports a button and not the member it was about.
  removalCandidate_ = member;
  UIAlertView::create("", stringWithFormat(kRemoveQuestion, member->realName),
                      std::static_pointer_cast<UIAlertViewDelegate>(
                          std::static_pointer_cast<GroupChatMemberListViewController>(sharedController())),
                      std::string("取消"), {"确定"})
      ->show();
}

void GroupChatMemberListViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Moved out whichever button was pressed, so an old candidate cannot be removed by a later
  // answer.
  auto member = std::move(removalCandidate_);
  if (buttonIndex != alert.firstOtherButtonIndex() || !member) {
    // Called for its side effect: the menu of the row that was not removed closes.
    canShowEditStatus();
    return;
  }
  submitDeleteMember(member);
}

// Both the row's own removal and the search's end here, after their confirmations. When remove()
// declines, the list and the rows stay as they were.
void GroupChatMemberListViewController::submitDeleteMember(const std::shared_ptr<MemberInfo>& member) {
  // The row goes now and comes back should the chat server refuse.
  if (!removals_.remove(*membersData_, member, groupID)) return;
  showRowsInPlace();
}

// The kit reports group updates of several kinds here; answer() sorts out whether this one
// concerns a pending removal. Just the refused case goes on, and the error is read there alone.
// The list is restored before the rows are shown, and the reason follows.
void GroupChatMemberListViewController::groupDidUpdateInfo(const std::shared_ptr<EMGroup>& group,
                                                           const EMErrorPtr& error) {
  if (removals_.answer(*membersData_, group, groupID, error) != GroupChatMemberRemovals::Answer::Refused) return;
  showRowsInPlace();
  say(error->description());
}

void GroupChatMemberListViewController::toggleInviteMemberView() {
  // The request made below carries just the kind of view, so the group and its present members are
  // handed over through the shared manager, which has to be filled before the picker is made.
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  manager.groupId = groupID;
  // The manager is shared and outlives this screen; without clearing, the members of a group
  // handled earlier would stay in the list.
  manager.originMembers.clear();
  // Present members go in as selected and alwaysSelected, which sets them apart from people picked
  // anew.
  const auto fixed = [&manager](const MemberInfo& member) {
    auto person = std::make_shared<PersonInfo>();
    person->uid = member.createrId;
    person->hasSelected = true;
    person->alwaysSelected = true;
    manager.originMembers.push_back(std::move(person));
  };
  if (!managersData_->empty()) fixed(*managersData_->front());
  for (const auto& member : *membersData_) fixed(*member);
  ChatMemberCategoryRequest request;
  request.categoryViewType = ChatMemberCategoryRequest::kAddMembers;
  auto picker = ScreenMakers::make(request);
  picker->setHidesBottomBarWhenPushed(true);
  // Without a navigation stack the picker is dropped and nothing opens.
  if (UINavigationController* stack = navigationController()) stack->pushViewController(picker, true);
}

// --- The search ---

void GroupChatMemberListViewController::showMemberSearchView() {
  // Built at the first opening and kept. The two flags are copied at that moment, while the lists
  // are shared objects and so stay current across refreshes.
  if (!search_) {
    search_ = GroupChatMemberActions::makeSearch(
        *this, std::static_pointer_cast<GroupChatMemberListViewController>(sharedController()));
    search_->managerData = managersData_;
    search_->membersData = membersData_;
    search_->canAddMember = canAddMember;
    search_->canDeleteMember = canDeleteMember;
  }
  GroupChatMemberActions::showSearch(*this, search_, groupID);
}

void GroupChatMemberListViewController::didDismissSearchViewCompletion() {
  // Friend requests made in the search change the records these rows show, so the rows are brought
  // up to date once the search is off.
  GroupChatMemberActions::dismissSearch(*this, search_, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->showRowsInPlace();
  });
}

void GroupChatMemberListViewController::didSearchToggleUserInfoView(const std::shared_ptr<MemberInfo>& member) {
  if (member) GroupChatMemberActions::openPersonPage(*this, *member);
}

void GroupChatMemberListViewController::didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) {
  toggleAddFriendWithMember(member);
}

// The search has already asked for confirmation, so this goes straight to the removal without a
// second alert.
void GroupChatMemberListViewController::didSearchSubmitDeleteMember(const std::shared_ptr<MemberInfo>& member) {
  submitDeleteMember(member);
}
