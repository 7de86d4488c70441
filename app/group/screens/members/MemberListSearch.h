#pragma once

#include <functional>
#include <memory>

#include "app/group/screens/members/SearchMemberView.h"
#include "app/group/data/records/GroupMemberListRequest.h"

class GroupMemberRoster;
class MemberListChanges;
class UIViewController;

// The member list's search over the list: the members found by name, and what the
// list does with one found (in manager-pick mode it is picked and the list closes;
// else the person's page, a friendship, a removal or a role change, each asked as
// the list asks them, or the petals). The list owns it.
class MemberListSearch : public SearchMemberViewDelegate, public std::enable_shared_from_this<MemberListSearch> {
 public:
  struct Host {
    std::weak_ptr<UIViewController> screen;
    GroupMemberListRequest request;
    std::function<const GroupMemberRoster&()> roster;
    std::weak_ptr<MemberListChanges> changes;
  };

  explicit MemberListSearch(Host host) : host_(std::move(host)) {}

  void showMemberSearchView();
  SearchMemberView* memberSearch() const { return searchView_.get(); }

  void didDismissSearchViewCompletion() override;
  void didSearchGroupMemberSelected(const std::shared_ptr<MemberInfo>& member) override;
  void didSearchToggleUserInfoView(const std::shared_ptr<MemberInfo>& member) override;
  void didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) override;
  void didSearchSubmitDeleteMember(const std::shared_ptr<MemberInfo>& member) override;
  void didSearchSetAdminMember(const std::shared_ptr<MemberInfo>& member) override;
  void didSearchClickStarFlower(const std::shared_ptr<MemberInfo>& member) override;

 private:
  Host host_;
  std::shared_ptr<SearchMemberView> searchView_;
};
