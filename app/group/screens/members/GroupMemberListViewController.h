/*
 * Declares a screen that acts as data source and delegate of its own table and as delegate of the
 * cells in it. Rows come from roster_, while the page counters and loading flags beside it record
 * how far the list has been fetched. Actions on a member go through the MemberListChanges object
 * and searching through MemberListSearch, so this class keeps mainly the paging, the views and the
 * table callbacks. Section numbers depend on the mode held in request_, which ties the table
 * methods to membersSection().
 */
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/GroupAPI.h"
#include "app/group/screens/home/GroupMemberQuestions.h"
#include "app/group/data/GroupMemberRoster.h"
#include "app/group/screens/members/GroupMemberTableCell.h"
#include "app/group/data/MemberActs.h"
#include "app/group/screens/members/MemberListChanges.h"
#include "app/group/screens/members/MemberListSearch.h"
#include "app/group/screens/members/SearchMemberView.h"
#include "app/group/data/records/GroupMemberListRequest.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIAlertView.h"

// Names suffice here because these types appear only behind pointers and references; code that
// calls into what an accessor returns has to include the real header.
class LoadView;
class MemberInfo;
class MessageCenterView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UILabel;

// "小组成员": one group's members page by page (the creator and managers, then the
// plain members newest first), or a course class's classmates, or in manager-pick
// mode the plain members alone, one of which goes back to the opener. From a row:
// the personal page, the petal pop-up, and as the user's rights allow removing the
// member, giving or taking the manager role, and adding or removing a friend; a
// search band opens the member search.
class GroupMemberListViewController : public QMViewController,
                                      public UIMyTableViewDataSource,
                                      public UIMyTableViewDelegate,
                                      public GroupMemberTableCellDelegate {
 public:
  static constexpr const char* kGroupTitle = "小组成员";
  static constexpr const char* kClassTitle = "同学";
  static constexpr const char* kManagersHeader = "创建者、管理员";
  static constexpr const char* kMembersHeader = "成员（按最新加入排序）";
  static constexpr const char* kEmptyPickText = "亲，已没有更多成员哦，赶快邀请小伙伴加入吧";
  static constexpr const char* kEmptyText = "亲，还没其他成员哦，赶快邀请小伙伴加入吧";
  static constexpr const char* kEndText = "亲，已经到底啦~(>_<)~~";
  // This text and the aliased ones below have their single definition in the helper classes, so an
  // edit there reaches this screen as well.
  static constexpr const char* kSubmittingText = MemberListChanges::kSubmittingText;
  static constexpr const char* kNoReplyText = MemberActs::kNoReplyText;
  static constexpr const char* kRemoveQuestion = GroupMemberQuestions::kRemoveQuestion;
  static constexpr const char* kMakeManagerQuestion = GroupMemberQuestions::kMakeManagerQuestion;
  static constexpr const char* kUnmakeManagerQuestion = GroupMemberQuestions::kUnmakeManagerQuestion;
  static constexpr const char* kRemoveFriendQuestion = GroupMemberQuestions::kRemoveFriendQuestion;
  static constexpr const char* kInviteScreen = "InviteGroupMemberViewController";
  static constexpr const char* kCheckMessageScreen = "SendCheckMessageViewController";
  static constexpr const char* kMemberRemovedNotice = MemberListChanges::kMemberRemovedNotice;
  static constexpr const char* kManagerChangedNotice = MemberListChanges::kManagerChangedNotice;
  // Spelt out here, unlike the two notices above, so whoever posts it has to use exactly the same
  // string.
  static constexpr const char* kInvitedNotice = "InviteGroupMemberFinished";
  static constexpr const char* kMemberCellId = "memberCellIdentifier";
  static constexpr int64_t kRemoveEvent = GroupMemberQuestions::kRemoveEvent;
  static constexpr int64_t kManagerEvent = GroupMemberQuestions::kManagerEvent;
  static constexpr double kHintSeconds = 3;
  using MemberEvent = GroupMemberQuestions::MemberEvent;

  // The request is kept by value in request_, so the caller's own object need not outlive the
  // call.
  explicit GroupMemberListViewController(GroupMemberListRequest request);
  ~GroupMemberListViewController() override;

  void viewDidLoad() override;

  // Page 1 again (opening, the reload view, an invitation).
  void refreshMembersList();
  void toggleInviteMemberView();
  std::string titleForCount(int64_t count) const;

  // What the list does to a member, each asked first.
  MemberListChanges& changes() const { return *changes_; }
  // The search over the list.
  MemberListSearch& search() const { return *search_; }

  // UIMyTableViewDataSource / UIMyTableViewDelegate
  int64_t numberOfSetionsInMyTableView(UITableView&) override;
  // The same section number means different rows in different modes, so it has to be compared with
  // membersSection() and not with a literal 1.
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  // A recycled table row still holds what it last showed, so whatever varies between members has
  // to be set again each time a row is filled.
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;

  // GroupMemberTableCellDelegate
  void didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) override;
  int64_t OPLevelForUser() override;
  bool canShowEditStatus() override;
  // Closing an open row is allowed unconditionally, whatever is loading or being changed at the
  // time.
  bool canCloseEditStatu() override { return true; }
  // The shared pointer keeps the member alive through a question or request even if the roster
  // drops it meanwhile.
  void didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didTriggerSetAdminEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didClickStarFlower(const std::shared_ptr<MemberInfo>& member) override;

  // For tests.
  const GroupMemberListRequest& request() const { return request_; }
  // Both lists are references into roster_, so they follow later changes; copy one to keep a
  // snapshot or to use it after the screen is gone.
  const std::vector<std::shared_ptr<MemberInfo>>& managersData() const { return roster_.managers(); }
  const std::vector<std::shared_ptr<MemberInfo>>& membersData() const { return roster_.members(); }
  int64_t curPageNum() const { return curPageNum_; }
  bool isLoading() const { return isLoading_; }
  // A null changes_ counts as not busy. changes() has no such test and dereferences the pointer,
  // so it may be called only once the object exists.
  bool isBusy() const { return changes_ && changes_->isBusy(); }
  bool hasLoadAll() const { return hasLoadAll_; }
  // The view pointers start out empty, so the accessors that return a reference need their view
  // built first. inviteButton() and endFooter() return a raw pointer instead, which can be null.
  UIMyTableView& table() const { return *table_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  UIButton* inviteButton() const { return invite_.get(); }
  UIButton& searchBandButton() const { return *searchButton_; }
  MessageCenterView& hintBox() const { return *hint_; }
  LoadView& reloadView() const { return *reload_; }
  UIView* endFooter() const { return endFooter_.get(); }

 private:
  // A callback that captures this does not keep the screen alive; it has to lock the pointer and
  // test the result before touching anything.
  std::weak_ptr<GroupMemberListViewController> weakSelf();
  void buildView();
  void loadPage(int64_t page, bool spinner);
  // Gets the page number together with the reply, so the handler can tell which page it holds
  // without relying on curPageNum_.
  void pageArrived(int64_t page, const GroupAPI::Result& reply);
  void applyFooterRule();
  void loadBadges();
  void setAllViewEnabled(bool on);
  void showHint(const std::string& text, double seconds = kHintSeconds);
  void makeChanges();
  // Index of the plain members' section. Normally section 0 is the creator and managers and this
  // gives 1; with editManagerMode set the managers' section is absent and it gives 0. The mode is
  // read at each call, so changing it while rows are shown would shift the meaning of index paths
  // already handed out.
  int64_t membersSection() const { return request_.editManagerMode ? 0 : 1; }

  GroupMemberListRequest request_;
  GroupMemberRoster roster_;
  // Pages count from 1, so the start value names the first page even though nothing has loaded
  // yet.
  int64_t curPageNum_ = 1;
  int64_t totalPage_ = 0;
  int64_t totalResultPages_ = 0;
  bool hasLoadAll_ = false;
  bool isLoading_ = false;
  bool reloadPending_ = false;
  std::shared_ptr<MemberListChanges> changes_;

  // Ownership of the views is shared with the view tree, so one taken out of the tree stays alive
  // here and can be added again.
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_;
  std::shared_ptr<UIButton> invite_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIView> searchBand_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<UIView> endFooter_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<LoadView> reload_;
  std::shared_ptr<MemberListSearch> search_;
};
