#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/messages/screens/settings/GroupChatMemberListSearchView.h"

class MemberInfo;
class UIViewController;

// The member search a group chat's settings lay over themselves: made once, given
// the members as they are when it opens, taken off again with the list redrawn. A
// result opens the member's page; its friend button and star badge go back to the
// screen through `Host`.
class GroupChatMemberSearch : public GroupChatMemberListSearchViewDelegate,
                              public std::enable_shared_from_this<GroupChatMemberSearch> {
 public:
  using Members = std::vector<std::shared_ptr<MemberInfo>>;
  struct Host {
    std::function<void(const std::shared_ptr<MemberInfo>&)> addFriend;
    std::function<void(const std::shared_ptr<MemberInfo>&)> starFlower;
    std::function<void()> reload;
  };
  static std::shared_ptr<GroupChatMemberSearch> create(UIViewController& screen, std::string groupId, Host host);

  // The search over the screen, looking at `members`.
  void showMemberSearchView(const Members& members);
  void didDismissSearchViewCompletion() override;
  void didSearchToggleUserInfoView(const std::shared_ptr<MemberInfo>& member) override;
  void didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) override;
  void didSearchClickStarFlower(const std::shared_ptr<MemberInfo>& member) override;

  GroupChatMemberListSearchView* memberSearchView() const { return search_.get(); }

  struct Passkey {};
  GroupChatMemberSearch(Passkey, std::weak_ptr<UIViewController> screen, std::string groupId, Host host);

 private:
  std::weak_ptr<UIViewController> screen_;
  std::string groupId_;
  Host host_;
  std::shared_ptr<GroupChatMemberListSearchView> search_;
};
