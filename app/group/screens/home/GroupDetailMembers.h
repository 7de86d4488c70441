#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/screens/home/GroupDetailInfoMemberCell.h"
#include "app/group/screens/home/SearchGroupDetailMemberView.h"
#include "platform/ui/UIAlertView.h"

class GroupInfo;
class MemberInfo;
class UIActivityIndicatorView;
class UIButton;
class UIMyTableView;
class UITableView;
class UITableViewCell;
class UIView;
class UIViewController;
struct GroupAPIResult;
struct NSIndexPath;

// The members part of the group details: below the screen's rows the creator and
// managers (section 1), then the members (section 2), 20 a page, the first look
// showing five and an expand strip; the two headers, the search band that opens the
// member search, and what the user's rights let him do to a member (remove him, make
// or unmake him a manager, befriend him or drop him), each asked first. The screen
// owns it once its table is built and hears from it through the host.
class GroupDetailMembers : public GroupDetailInfoMemberCellDelegate,
                           public SearchGroupDetailMemberViewDelegate,
                           public UIAlertViewDelegate,
                           public std::enable_shared_from_this<GroupDetailMembers> {
 public:
  static constexpr int64_t kManagersSection = 1;
  static constexpr int64_t kMembersSection = 2;
  static constexpr const char* kMemberCellId = "memberCellIdentifier";
  static constexpr const char* kManagersHeader = "创建者、管理员";
  static constexpr const char* kMembersHeader = "成员（%ld人）";
  static constexpr const char* kAddMemberTitle = "添加成员";
  static constexpr const char* kInviteScreen = "InviteGroupMemberViewController";
  static constexpr const char* kMemberRemovedNotice = "DeleteGroupMemberSuccessFinished";
  static constexpr const char* kManagerChangedNotice = "SetGroupManagerTypeSuccessFinished";
  static constexpr const char* kFriendChangedNotice = "FriendStateChangedInGroupInfo";
  static constexpr const char* kInvitedNotice = "InviteGroupMemberFinished";
  static constexpr int64_t kFirstLookMembers = 5;
  static constexpr double kQuitFooterHeight = 160;
  static constexpr double kStripHeight = 45;
  static constexpr double kSearchBandHeight = 49;

  struct Host {
    // The screen: pages are pushed and the search laid over it.
    std::weak_ptr<UIViewController> screen;
    std::weak_ptr<UIMyTableView> table;
    // The group once it arrived, and the id the screen was opened with.
    std::function<std::shared_ptr<GroupInfo>()> group;
    std::function<std::string()> groupId;
    // The screen's spinner, and whether it takes touches while a change is out.
    std::weak_ptr<UIActivityIndicatorView> spinner;
    std::function<void(bool on)> takeTouches;
    std::function<void(const std::string& text)> hint;
    // The screen's rows again (a member count or page changed).
    std::function<void()> rowsChanged;
    // A new group's details (see CreateGroupDetailViewController) and where it came from.
    bool newGroupMode = false;
    int64_t fromType = 0;
  };

  explicit GroupDetailMembers(Host host) : host_(std::move(host)) {}
  // Made with its observers of invitations and of role changes: the invite screen
  // changes the shared record's member count itself, and the rows (and the members,
  // once all were shown) are read again; a member given or relieved of the manager
  // role on another screen is listed again from page 1.
  static std::shared_ptr<GroupDetailMembers> make(Host host);

  // The pages.
  void loadNextPageMember();
  void refreshMemberList();
  void getMembersFlowerInfo();
  // The footer under the table: the expand strip until all are shown, and on a new
  // group's details "添加成员".
  void updateMemberFooter();
  // The band over the table that opens the member search.
  void buildSearchBand();
  void showMemberSearchView();
  // The managers' header: the group's creator and managers (`SetManagerViewController`).
  void openManagerList();
  void toggleAddFriendWithMember(const std::shared_ptr<MemberInfo>& member);
  // The invite screen for this group ("添加成员": the row, and the button under a new group's details).
  void toggleInviteMemberView();

  // Sections 1 and 2 of the screen's table.
  int64_t numberOfRowsInSection(int64_t section) const;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath);
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView& table, int64_t section);
  double heightForHeaderInSection(int64_t section) const;
  std::string membersHeaderText() const;

  // GroupDetailInfoMemberCellDelegate and SearchGroupDetailMemberViewDelegate
  int64_t OPLevelForUser() override;
  bool canShowEditStatus() override;
  bool canCloseEditStatu() override { return true; }
  void didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) override;
  void didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didTriggerSetAdminEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didClickStarFlower(const std::shared_ptr<MemberInfo>& member) override;
  void didDismissSearchViewCompletion() override;
  void didSearchGroupMemberSelected(const std::shared_ptr<MemberInfo>& member) override;
  void didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) override;
  void didSearchSubmitDeleteMember(const std::shared_ptr<MemberInfo>& member) override;
  void didSearchSetAdminMember(const std::shared_ptr<MemberInfo>& member) override;
  void didSearchClickStarFlower(const std::shared_ptr<MemberInfo>& member) override;
  // The answers to the member questions.
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  // For tests.
  const std::vector<std::shared_ptr<MemberInfo>>& managersData() const { return managersData_; }
  const std::vector<std::shared_ptr<MemberInfo>>& membersData() const { return membersData_; }
  int64_t currPage() const { return currPage_; }
  bool loadFirstPageAll() const { return loadFirstPageAll_; }
  bool hasLoadAll() const { return hasLoadAll_; }
  bool isLoadingMembers() const { return pageBusy_; }
  bool isChangingMembers() const { return removeBusy_ || managerBusy_ || friendBusy_; }
  UIView* footer() const { return footer_.get(); }
  UIView* expandStrip() const { return strip_.get(); }
  UIButton* expandButton() const { return nextButton_.get(); }
  UIButton* addMemberButton() const { return addMemberButton_.get(); }
  UIButton* searchBandButton() const { return searchButton_.get(); }
  SearchGroupDetailMemberView* memberSearch() const { return searchView_.get(); }

 private:
  void groupMemberInfo();
  void pageArrived(const std::optional<GroupAPIResult>& reply, std::optional<std::vector<std::string>> friends);
  void buildMemberFooter();
  void removeMember(const std::shared_ptr<MemberInfo>& member);
  void changeManager(const std::shared_ptr<MemberInfo>& member);
  void submitFriendlyState(int64_t state, const std::shared_ptr<MemberInfo>& member);
  void askRemoval(const std::shared_ptr<MemberInfo>& member);
  void askManagerChange(const std::shared_ptr<MemberInfo>& member);
  void openPerson(const std::shared_ptr<MemberInfo>& member);
  void closeOpenRows();
  bool joinedWith(bool right) const;
  bool isFriendId(const std::string& uid) const;
  void spin(bool on) const;

  Host host_;
  std::vector<std::shared_ptr<MemberInfo>> managersData_;
  std::vector<std::shared_ptr<MemberInfo>> membersData_;
  std::vector<std::string> friendIdsList_;
  bool friendsKnown_ = false;
  int64_t currPage_ = 1;
  int64_t totalPage_ = 1;
  bool loadFirstPageAll_ = false;
  bool hasLoadAll_ = false;
  bool pageBusy_ = false;
  bool removeBusy_ = false;
  bool managerBusy_ = false;
  bool friendBusy_ = false;
  bool postingOwnChange_ = false;
  std::shared_ptr<UIView> footer_;
  std::shared_ptr<UIView> strip_;
  std::shared_ptr<UIButton> nextButton_;
  std::shared_ptr<UIButton> addMemberButton_;
  std::shared_ptr<UIView> searchBand_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<SearchGroupDetailMemberView> searchView_;
};
