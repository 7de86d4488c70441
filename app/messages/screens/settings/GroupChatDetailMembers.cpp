// The settings' members (the cache pass, the server pass with the friends and the
// statistics, the expand button, the friend request, the personal page and the
// owner's removal, kept until the chat server has answered).
#include <algorithm>

#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/messages/screens/settings/GroupChatDetailViewController.h"
#include "app/messages/screens/settings/GroupChatMemberActions.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMError.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"

namespace group_chat_detail_members_detail {

EMChatManager& membersKit() { return EaseMob::sharedInstance().chatManager(); }

}  // namespace group_chat_detail_members_detail

// --- Members ---

std::shared_ptr<MemberInfo> GroupChatDetailViewController::PersonInfosWithMemberInfo(const PersonInfo& person,
                                                                                     const std::string& owner) {
  auto member = std::make_shared<MemberInfo>();
  // The nickname stands in when the record has no name.
  member->realName = !person.name.empty() ? person.name : person.nick;
  member->headPicUrl = person.headUrl;
  member->eMail = person.email;
  member->phoneNumber = person.mphone;
  // The cache lookup leaves the id, unit and short pinyin empty, so taps on these
  // rows wait for the server pass.
  member->createrId = "";
  member->attentioned = 2;
  if (!owner.empty() && member->createrId == owner) member->memberManageType = MemberInfo::kCreator;
  return member;
}

// Fills the list from cached people, so rows can show before the server pass replaces them. The
// old list is emptied first, and without a group it stays empty.
void GroupChatDetailViewController::chatGroupInfo() {
  membersData_.clear();
  if (!chatGroup_) return;
  membersData_ = GroupChatMemberActions::cachedMembers(*chatGroup_);
  shownRows_.showInPlace(*tableView_);
}

// Loads friends and members on a global queue, then applies both in one reply. The background
// closure gets only a copy of the group id and returns a Pass, so it never touches the screen's
// fields.
void GroupChatDetailViewController::refreshMembersList() {
  // A counter rather than a flag, because passes may overlap: with two running it goes 1, 2, and
  // is back at 0 only after both replies.
  ++memberLoads_;
  const std::string groupId = chatter_;
  struct Pass {
    std::vector<std::string> friends;
    Members members;
  };
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakSelf(),
      [groupId] {
        namespace detail = group_chat_detail_members_detail;
        Pass pass;
        // The friends must come first, since the member lookup takes them as input.
        pass.friends = GroupChatMemberActions::friendIds();
        const auto group = detail::membersKit().groupWithId(groupId);
        // A group unknown to the kit still returns the friends, but with no members, so the reply
        // then empties the list.
        if (!group) return pass;
        const Members found = GroupChatMemberActions::usersOfOccupants(group->occupants(), pass.friends, false);
        pass.members = GroupChatMemberActions::inOccupantOrder(*group, found, false);
        return pass;
      },
      [weak = weakSelf()](const Pass& pass) {
        auto screen = weak.lock();
        if (!screen) return;
        --screen->memberLoads_;
        screen->friendIds_ = pass.friends;
        screen->applyServerMembers(pass.members);
      });
}

// Draws the members at once and again when their scores arrive, so slow statistics don't hold up
// the list. The scores are written into the same MemberInfo objects the rows use.
void GroupChatDetailViewController::applyServerMembers(Members members) {
  membersData_ = std::move(members);
  shownRows_.showInPlace(*tableView_);
  std::vector<PetalPublic> users;
  // Scores are looked up by id, so members without one are left out: five members of whom one has
  // no id make four entries. If none has an id, no request is made.
  for (const auto& member : membersData_)
    if (!member->createrId.empty()) users.push_back({member->realName, member->createrId, member->puid});
  if (users.empty()) return;
  const auto weak = weakSelf();
  TongInfoHelper::getPetalInfoByUidArray(users, [weak](const TongInfoHelper::TongMap& records) {
    auto screen = weak.lock();
    if (!screen) return;
    // Walks the list as it is when the reply comes, which may differ from the one asked about.
    // Matching by id rather than by position keeps a score with its person after a removal or
    // reload; members without a record keep what they had.
    for (const auto& member : screen->membersData_) {
      const auto found = records.find(member->createrId);
      if (found != records.end()) member->tongInfo = found->second;
    }
    screen->shownRows_.showInPlace(*screen->tableView_);
  });
}

// Needs no fetch, since membersData_ already holds the whole list; a flag and a redraw are enough.
void GroupChatDetailViewController::claickExhibitionBut() {
  expanded_ = true;
  shownRows_.showInPlace(*tableView_);
}

void GroupChatDetailViewController::didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  // Taps do not open a person's page while removal mode is on.
  if (removalOpen_ || !member) return;
  GroupChatMemberActions::openPersonPage(*this, *member);
}

void GroupChatDetailViewController::didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) {
  // Members sit in section 1. The row is checked against the current list, which may have shrunk
  // since the cell was drawn: with three members, row 3 is ignored. A negative row becomes a huge
  // unsigned value and fails the same check.
  if (indexPath.section != 1 || static_cast<size_t>(indexPath.row) >= membersData_.size()) return;
  addFriend(membersData_[static_cast<size_t>(indexPath.row)]);
}

void GroupChatDetailViewController::addFriend(const std::shared_ptr<MemberInfo>& member) {
  // The reply holds the screen weakly and redraws before showing the text, so the row is up to
  // date when the message appears.
  friendRequests_.request(*this, member, [weak = weakSelf()](const std::string& text) {
    if (auto screen = weak.lock()) {
      screen->shownRows_.showInPlace(*screen->tableView_);
      screen->showAndDismissMessage(text);
    }
  });
}

void GroupChatDetailViewController::didClickStarFlower(const std::shared_ptr<MemberInfo>& member) {
  // The flower opens only for a member with a score record, so a tap before applyServerMembers has
  // received the scores does nothing.
  if (!member || !member->tongInfo) return;
  PetalButtonHelper::showPetalResultView(TongInfoHelper::convertPersonTongInfo2PetalInfo(member->tongInfo),
                                         member->dictionary(), view(), sharedController());
}

// Removal goes by id, so a row whose createrId is empty, as in the cached rows, stays. The outcome
// arrives later in groupDidUpdateInfo, which settles it through the same removals_.
void GroupChatDetailViewController::submitDeleteMember(const std::shared_ptr<MemberInfo>& member) {
  // The row goes now and comes back should the chat server refuse.
  if (member && !member->createrId.empty()) removals_.remove(membersData_, member, chatter_);
  shownRows_.showInPlace(*tableView_);
}

// Group updates can arrive for reasons other than a removal made here, so removals_ first decides
// whether this one answers a pending request; if not, nothing changes.
void GroupChatDetailViewController::groupDidUpdateInfo(const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
  const auto answer = removals_.answer(membersData_, group, chatter_, error);
  if (answer == GroupChatMemberRemovals::Answer::NotOurs) return;
  if (answer == GroupChatMemberRemovals::Answer::Refused) {
    // The answer step was given membersData_ to work on, so the redraw shows the list as it stands
    // after the refusal. The error is read only on this path, and chatGroup_ keeps the earlier
    // group.
    shownRows_.showInPlace(*tableView_);
    showAndDismissMessage(error->description());
    return;
  }
  // An accepted removal brings the updated group, which replaces the held one so that later reads
  // see the new occupants.
  chatGroup_ = group;
  shownRows_.showInPlace(*tableView_);
}
