/*
 * Puts a search view over the member list and passes what is tapped in it on to the list's own
 * helpers. The view is made at the first showing and kept for later ones. Screen and changes are
 * held weakly, so a tap that arrives after they are gone does nothing with them. Removals and role
 * changes go through MemberListChanges, which keeps one set of busy flags for list and search.
 */
#include "app/group/screens/members/MemberListSearch.h"

#include "app/group/screens/home/GroupMemberQuestions.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/GroupMemberRoster.h"
#include "app/group/screens/members/MemberListChanges.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

void MemberListSearch::showMemberSearchView() {
  auto screen = host_.screen.lock();
  if (!screen) return;
  const GroupMemberListRequest& request = host_.request;
  if (!searchView_) {
    searchView_ = SearchMemberView::create(screen->view()->bounds());
    const auto self = std::static_pointer_cast<SearchMemberViewDelegate>(shared_from_this());
    searchView_->delegate = std::static_pointer_cast<SearchGroupDetailMemberViewDelegate>(self);
    searchView_->memberListOwner = self;
    // Mode and rights are copied once, as the request in `host_` is not changed by this class.
    searchView_->editManagerMode = request.editManagerMode;
    searchView_->canAddMember = request.canAddMember;
    searchView_->canDeleteMember = request.canDeleteMember;
    searchView_->canDeleteAdmin = request.canDeleteAdmin;
    searchView_->setAlpha(0);
  }
  // Taken afresh at each showing, since friendships may have changed since the last one.
  searchView_->friendsData = host_.roster().friends();
  // The same id goes into one of two fields: with `isClassMate`, a request id of "42" becomes
  // `bbsid` "42" with `groupID` emptied; otherwise it becomes `groupID`.
  if (request.isClassMate) {
    searchView_->groupID.clear();
    searchView_->bbsid = request.groupID;
  } else {
    searchView_->groupID = request.groupID;
  }
  searchView_->showOver(*screen);
}

void MemberListSearch::didDismissSearchViewCompletion() {
  if (searchView_) searchView_->closeOver(host_.screen.lock());
}

void MemberListSearch::didSearchGroupMemberSelected(const std::shared_ptr<MemberInfo>& member) {
  // The owner hears of the choice before the list is popped.
  if (auto owner = host_.request.delegate.lock()) owner->didGroupMemberListSelected(member);
  auto screen = host_.screen.lock();
  if (UINavigationController* nav = screen ? screen->navigationController() : nullptr) {
    // The navigation controller outlives this list, so a swipe-back left disabled would stay so
    // for the screens beneath.
    if (nav->interactivePopGestureRecognizer()) nav->interactivePopGestureRecognizer()->setEnabled(true);
    nav->popViewControllerAnimated(true);
  }
}

void MemberListSearch::didSearchToggleUserInfoView(const std::shared_ptr<MemberInfo>& member) {
  auto screen = host_.screen.lock();
  if (member && screen) GroupScreenChrome::openPersonPage(*screen, *member);
}
void MemberListSearch::didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) {
  if (auto changes = host_.changes.lock()) changes->toggleAddFriendWithMember(member);
}
// Despite the name this only asks; the removal is sent once the question is confirmed.
void MemberListSearch::didSearchSubmitDeleteMember(const std::shared_ptr<MemberInfo>& member) {
  if (auto changes = host_.changes.lock()) changes->askRemoval(member);
}
void MemberListSearch::didSearchSetAdminMember(const std::shared_ptr<MemberInfo>& member) {
  if (auto changes = host_.changes.lock()) changes->askManagerChange(member);
}
void MemberListSearch::didSearchClickStarFlower(const std::shared_ptr<MemberInfo>& member) {
  if (auto screen = host_.screen.lock()) GroupMemberQuestions::showPetal(*screen, member);
}
