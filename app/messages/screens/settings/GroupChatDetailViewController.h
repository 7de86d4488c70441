#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/messages/screens/members/GroupChatMemberCell.h"
#include "app/messages/screens/members/GroupChatMemberListCell.h"
#include "app/chat/data/records/GroupChatDetailRequest.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/messages/screens/settings/GroupChatCodes.h"
#include "app/messages/screens/settings/GroupChatMemberActions.h"
#include "app/messages/screens/settings/GroupChatMemberSearch.h"
#include "app/messages/data/settings/GroupChatMemberRemovals.h"
#include "app/messages/screens/settings/GroupChatSettingsRows.h"
#include "app/widgets/QMViewController.h"
#include "platform/kits/chat/IChatManagerDelegate.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

class EMGroup;
class MemberInfo;
class MessageCenterView;
class PersonInfo;
class ToolbarWithTitle;
class UIButton;
class UISwitch;

// A chat's settings. Group mode ("群聊详情"): the name row (rename), the group QR
// switch with the invite code, expiry and QR picture rows, "添加成员", "消息免打扰",
// the members (the owner first, five until expanded; the owner removes members) and
// "解散群聊" for the owner or "退出群聊"; the codes are `GroupChatCodes`, the first section
// `GroupChatSettingsRows`. Single mode ("建立群聊"): the partner and
// the add tile that gathers a group chat of the partner and the user.
class GroupChatDetailViewController : public QMViewController,
                                      public UITableViewDataSource,
                                      public UITableViewRowEditing,
                                      public UITableViewDelegate,
                                      public ChatMemberManagerDelegate,
                                      public GroupChatMemberCellDelegate,
                                      public GroupChatMemberListCellDelegate,
                                      public IChatManagerDelegate,
                                      public UIAlertViewDelegate {
  struct Passkey {};

 public:
  using Members = std::vector<std::shared_ptr<MemberInfo>>;
  static constexpr const char* kScreen = GroupChatDetailRequest::kScreen;
  static constexpr const char* kGroupTitle = "群聊详情";
  static constexpr const char* kSingleTitle = "建立群聊";
  static constexpr const char* kDissolveTitle = "解散群聊";
  static constexpr const char* kQuitTitle = "退出群聊";
  static constexpr const char* kRemoveQuestion = "确定要把%@从群组中删除吗？";
  static constexpr const char* kGroupLink = "dazidovuro://imGroup/";
  static constexpr long kDissolveAlertTag = 20160301;
  static constexpr long kRemoveAlertTag = 10;
  static constexpr size_t kCollapsedMembers = 5;
  static constexpr double kMessageSeconds = 3;

  static std::shared_ptr<GroupChatDetailViewController> create(const GroupChatDetailRequest& request);
  GroupChatDetailViewController(Passkey, GroupChatDetailRequest request);
  ~GroupChatDetailViewController() override;
  static void install();

  void setChangeTitleBlock(std::function<void(const std::string&)> block) { changeTitleBlock_ = std::move(block); }
  void setClearBlock(std::function<void()> block) { clearBlock_ = std::move(block); }

  // --- State ---
  const std::string& chatter() const { return chatter_; }
  bool isGroup() const { return isGroup_; }
  bool isGroupChatManage() const { return isGroupChatManage_; }
  bool isExpandMemberList() const { return expanded_; }
  const std::shared_ptr<EMGroup>& chatGroup() const { return chatGroup_; }
  // The group's codes (made with the view in group mode).
  GroupChatCodes& codes() const { return *codes_; }
  // The first section's rows (made with the view in group mode).
  GroupChatSettingsRows& settingsSection() const { return *settings_; }
  const Members& membersData() const { return membersData_; }
  bool isFetching() const { return fetching_ > 0; }
  bool isLoadingMembers() const { return memberLoads_ > 0; }
  // A removal asked of the chat kit that it has not answered yet.
  bool isRemovingMembers() const { return removals_.pending(); }

  // --- Views, for tests ---
  UITableView& tableView() const { return *tableView_; }
  UIButton& quitButton() const { return *quitButton_; }
  MessageCenterView& messageView() const { return *messageView_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // --- The group ---
  void fetchGroupInfo();
  void renameGroup();
  void addMembers();
  void didFinishAddMembers() override;
  void silentSwitchAction(bool on);
  void quitOrDissolve();

  // --- The members ---
  void chatGroupInfo();
  void refreshMembersList();
  void claickExhibitionBut();
  void submitDeleteMember(const std::shared_ptr<MemberInfo>& member);
  // The member search over the list (its field in the table's header; made with the view in group mode).
  GroupChatMemberSearch& memberSearch() const { return *memberSearch_; }
  // A cached contact as a member record (cache pass: no id, no friend offer).
  static std::shared_ptr<MemberInfo> PersonInfosWithMemberInfo(const PersonInfo& person, const std::string& owner);

  // --- Table ---
  int64_t numberOfSectionsInTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView& table, int64_t section) override;
  std::optional<CGFloat> heightForFooterInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForFooterInSection(UITableView& table, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& path) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  // A member row's left swipe shows "删除", which asks before removing.
  std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                              const NSIndexPath&) override {
    return std::string(GroupChatMemberListCell::kDeleteTitle);
  }

  // --- Rows ---
  bool didPraiseSelected(int64_t index, int64_t subItemIndex) override;
  void didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) override;
  void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  int64_t OPLevelForUser() override { return 0; }
  // The petal pop-up of a member's star badge (from a row or the search).
  void didClickStarFlower(const std::shared_ptr<MemberInfo>& member) override;

  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  void groupDidUpdateInfo(const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) override;

  void showAndDismissMessage(const std::string& text);

 private:
  std::weak_ptr<GroupChatDetailViewController> weakSelf();
  void refreshQuitButton();
  void applyServerMembers(Members members);
  void addFriend(const std::shared_ptr<MemberInfo>& member);
  void popToMessageCentre();

  std::string chatter_;
  bool isGroup_ = false;
  std::function<void(const std::string&)> changeTitleBlock_;
  std::function<void()> clearBlock_;
  bool isGroupChatManage_ = false;
  bool expanded_ = false;
  MemberFriendRequests friendRequests_;
  bool removalOpen_ = false;
  int fetching_ = 0;
  int memberLoads_ = 0;
  std::shared_ptr<EMGroup> chatGroup_;
  Members membersData_;
  std::vector<std::string> friendIds_;
  GroupChatMemberRemovals removals_;
  std::shared_ptr<MemberInfo> removalCandidate_;

  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UITableView> tableView_;
  TableRowKeys shownRows_;  // the table's rows by key, per section (made with the view)
  std::shared_ptr<UIButton> quitButton_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<GroupChatCodes> codes_;
  std::unique_ptr<GroupChatSettingsRows> settings_;
  std::shared_ptr<GroupChatMemberSearch> memberSearch_;
};
