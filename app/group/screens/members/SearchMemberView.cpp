/*
 * Sends a tapped member to the list's owner: outside manager-pick mode to open the personal page,
 * inside it as the chosen new manager, which also ends the search.
 */
#include "app/group/screens/members/SearchMemberView.h"

#include "app/group/data/records/MemberInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"

std::shared_ptr<SearchMemberView> SearchMemberView::create(CGRect frame) {
  auto view = std::make_shared<SearchMemberView>(Passkey{}, frame);
  view->build();
  return view;
}

SearchMemberView::SearchMemberView(Passkey key, CGRect frame) : SearchGroupDetailMemberView(key, frame) {}

void SearchMemberView::didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  if (!member || !canShowEditStatus()) return;
  auto owner = memberListOwner.lock();
  if (!owner) return;
  if (!editManagerMode) {
    owner->didSearchToggleUserInfoView(member);
    return;
  }
  // Only a plain member can be picked to become a manager.
  if (member->memberManageType == MemberInfo::kCreator || member->memberManageType == MemberInfo::kManager) return;
  owner->didSearchGroupMemberSelected(member);
  // The keyboard goes first, because the owner may take the search view away in the next call.
  searchField().resignFirstResponder();
  owner->didDismissSearchViewCompletion();
}
