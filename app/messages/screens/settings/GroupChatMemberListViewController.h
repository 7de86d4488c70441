#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/messages/screens/members/GroupChatMemberListCell.h"
#include "app/messages/screens/settings/GroupChatMemberActions.h"
#include "app/messages/screens/settings/GroupChatMemberListSearchView.h"
#include "app/messages/data/settings/GroupChatMemberRemovals.h"
#include "app/messages/screens/settings/GroupChatMemberScores.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/chat/IChatManagerDelegate.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIAlertView.h"

class MemberInfo;
class MessageCenterView;
class NewPetalModel;
class NewPetalResult;
class ToolbarWithTitle;
class UILabel;

// "群组成员": every member of a group chat, the creator in section 0 and the others
// in section 1 (the chat kit's occupant order), with friend buttons, course score
// flowers (scores asked for in batches of 20; a tap shows the score pop-up, where
// a teacher adds points), the member search, the end-of-list footer, and, when the
// opener allows it, removal (kept until the chat server answers) and "+".
class GroupChatMemberListViewController : public QMViewController,
                                          public UIMyTableViewDataSource,
                                          public UIMyTableViewDelegate,
                                          public GroupChatMemberListCellDelegate,
                                          public GroupChatMemberListSearchViewDelegate,
                                          public IChatManagerDelegate,
                                          public UIAlertViewDelegate {
 public:
  using Members = std::vector<std::shared_ptr<MemberInfo>>;
  static constexpr const char* kScreen = "GroupChatMemberListViewController";
  static constexpr const char* kTitle = "群组成员";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kRemoveQuestion = "确定要把%@从群组中删除吗？";
  static constexpr const char* kInviteFinished = "InviteGroupMemberFinished";
  static constexpr const char* kCreatorHeader = "创建者";
  static constexpr const char* kMembersHeader = "成员";
  static constexpr const char* kEndText = "亲，已经到底啦~(>_<)~~";
  static constexpr CGFloat kEndFooterHeight = 40;
  using Scores = std::vector<std::shared_ptr<NewPetalModel>>;

  GroupChatMemberListViewController();
  ~GroupChatMemberListViewController() override;
  // By name: {"groupID", "canAddMember", "canDeleteMember", "classId", "courseId", "isTeacher", "title"}.
  static void install();

  std::string groupID;
  bool canAddMember = false;
  bool canDeleteMember = false;
  std::string classId;
  std::string courseId;
  bool isTeacher = false;
  std::string toolbarTitle;

  void viewDidLoad() override;
  void refreshMembersList();
  // The creator and the members of the occupants from the user service's answer.
  static std::pair<Members, Members> requestPersonInfos(const std::vector<std::string>& occupants,
                                                        const std::string& owner,
                                                        const std::vector<std::string>& friendIds);
  void submitDeleteMember(const std::shared_ptr<MemberInfo>& member);
  void toggleInviteMemberView();
  void showMemberSearchView();

  const Members& managersData() const { return *managersData_; }
  const Members& membersData() const { return *membersData_; }
  bool isLoading() const { return loads_ > 0; }
  int scoreRequests() const { return scores_ ? static_cast<int>(scores_->scoreRequests()) : 0; }
  UIMyTableView& listView() const { return *table_; }
  MessageCenterView& hintBox() const { return *hint_; }
  GroupChatMemberListSearchView* memberSearchView() const { return search_.get(); }
  NewPetalResult* scorePopup() const { return scores_ ? scores_->scorePopup() : nullptr; }
  UILabel* endFooter() const { return endFooter_.get(); }

  // --- Table ---
  int64_t numberOfSetionsInMyTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView& table, int64_t section) override;
  // A drag that ends past the last row shows the end footer; nothing loads more.
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) override;

  // --- Rows and the search ---
  void didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) override;
  void didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  int64_t OPLevelForUser() override { return canDeleteMember ? 1 : 0; }
  bool canShowEditStatus() override;
  void didDismissSearchViewCompletion() override;
  void didSearchToggleUserInfoView(const std::shared_ptr<MemberInfo>& member) override;
  void didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) override;
  bool takesSearchRemovals() const override { return true; }
  void didSearchSubmitDeleteMember(const std::shared_ptr<MemberInfo>& member) override;
  int64_t searchOPLevelForUser() override { return OPLevelForUser(); }

  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  void groupDidUpdateInfo(const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) override;

 private:
  std::weak_ptr<GroupChatMemberListViewController> weakSelf();
  void toggleAddFriendWithMember(const std::shared_ptr<MemberInfo>& member);
  void say(const std::string& text);
  // The rows brought to the members of now in one batch (see shownRows_).
  void showRowsInPlace();

  std::shared_ptr<Members> managersData_ = std::make_shared<Members>();
  std::shared_ptr<Members> membersData_ = std::make_shared<Members>();
  std::vector<std::string> friendIds_;
  MemberFriendRequests friendRequests_;
  int loads_ = 0;
  // The score flowers (made with the view).
  std::shared_ptr<GroupChatMemberScores> scores_;
  std::shared_ptr<MemberInfo> removalCandidate_;
  GroupChatMemberRemovals removals_;
  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UIMyTableView> table_;
  TableRowKeys shownRows_;  // the table's rows by member id, per section (made with the view)
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<GroupChatMemberListSearchView> search_;
  std::shared_ptr<UILabel> endFooter_;
  NSNotificationCenter::ObserverToken inviteObserver_{};
  bool observing_ = false;
};
