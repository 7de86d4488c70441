#pragma once

#include <memory>

#include "app/group/screens/home/SearchGroupDetailMemberView.h"

// What the member list's search hands its owner: the search of the group details'
// calls, and the personal page of a member tapped outside manager-pick mode.
class SearchMemberViewDelegate : public SearchGroupDetailMemberViewDelegate {
 public:
  virtual void didSearchToggleUserInfoView(const std::shared_ptr<MemberInfo>&) {}
};

// The member list's search: the group details' member search, where a tap picks a
// plain member in manager-pick mode (and closes the search) and otherwise asks for
// the member's personal page.
class SearchMemberView : public SearchGroupDetailMemberView {
 public:
  static std::shared_ptr<SearchMemberView> create(CGRect frame);
  SearchMemberView(Passkey, CGRect frame);

  std::weak_ptr<SearchMemberViewDelegate> memberListOwner;

  void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
};
