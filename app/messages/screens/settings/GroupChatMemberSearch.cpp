/*
 * The search view is built on the first opening and reused afterwards, with this object as its
 * delegate. Closing and member pages go through GroupChatMemberActions, while friend requests and
 * star taps are passed to the host. The screen is held weakly, so the methods that need it do
 * nothing once it is gone.
 */
#include "app/messages/screens/settings/GroupChatMemberSearch.h"

#include "app/group/data/records/MemberInfo.h"
#include "app/messages/screens/settings/GroupChatMemberActions.h"
#include "platform/ui/UIViewController.h"

std::shared_ptr<GroupChatMemberSearch> GroupChatMemberSearch::create(UIViewController& screen, std::string groupId,
                                                                     Host host) {
  return std::make_shared<GroupChatMemberSearch>(Passkey{}, screen.sharedController(), std::move(groupId),
                                                 std::move(host));
}

GroupChatMemberSearch::GroupChatMemberSearch(Passkey, std::weak_ptr<UIViewController> screen, std::string groupId,
                                             Host host)
    : screen_(std::move(screen)), groupId_(std::move(groupId)), host_(std::move(host)) {}

// The vector is copied but its MemberInfo objects are shared, so a change to a member is seen in
// both lists.
void GroupChatMemberSearch::showMemberSearchView(const Members& members) {
  auto screen = screen_.lock();
  if (!screen) return;
  if (!search_) {
    // shared_from_this() needs an owning shared_ptr, which create() provides.
    search_ = GroupChatMemberActions::makeSearch(*screen, shared_from_this());
    search_->canDeleteMember = false;
  }
  // The search looks at the list as it is now.
  search_->membersData = std::make_shared<Members>(members);
  GroupChatMemberActions::showSearch(*screen, search_, groupId_);
}

void GroupChatMemberSearch::didDismissSearchViewCompletion() {
  auto screen = screen_.lock();
  if (!screen) return;
  // The redraw waits for the dismissal's completion.
  GroupChatMemberActions::dismissSearch(*screen, search_, [weak = weak_from_this()] {
    if (auto search = weak.lock()) search->host_.reload();
  });
}

void GroupChatMemberSearch::didSearchToggleUserInfoView(const std::shared_ptr<MemberInfo>& member) {
  auto screen = screen_.lock();
  if (screen && member) GroupChatMemberActions::openPersonPage(*screen, *member);
}

void GroupChatMemberSearch::didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) {
  // Host functions are called unchecked; an empty std::function would throw.
  host_.addFriend(member);
}

void GroupChatMemberSearch::didSearchClickStarFlower(const std::shared_ptr<MemberInfo>& member) {
  host_.starFlower(member);
}
