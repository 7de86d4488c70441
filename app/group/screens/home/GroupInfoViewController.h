#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/GroupAPI.h"
#include "app/group/screens/home/CheckedActionSheet.h"
#include "app/group/screens/home/GroupInfoRows.h"
#include "app/group/screens/home/GroupInfoScreen.h"
#include "app/group/screens/home/GroupLogoUpload.h"
#include "app/group/data/records/GroupMemberListRequest.h"
#include "platform/ui/UIAlertView.h"

class CellRowInfo;
class MemberInfo;
class UserAuthority;

// "小组信息", the earlier screen of one group's information: name, logo, QR code,
// creation date and topic count; the message reminder and, for those who may change
// it, the join verification; the managers as rows of avatars and the way into the
// member list; quitting or dismissing for members and joining for visitors. The
// opener gives the group's id and the user's rights in it (`userAuth`); only the
// manager right is read from the loaded group.
class GroupInfoViewController : public GroupInfoScreen,
                                public CheckedActionSheetDelegate,
                                public GroupMemberListDelegate,
                                public UIAlertViewDelegate {
 public:
  static constexpr const char* kScreen = "GroupInfoViewController";
  static constexpr const char* kTitle = "小组信息";
  static constexpr const char* kEscapeNotification = "EscapeGroupFinished";
  static constexpr double kHintSeconds = 3;
  static constexpr double kUploadSuccessClose = 0.5;

  GroupInfoViewController();

  // What the opener knows of the user's rights in the group; without it the rights
  // that come with the loaded group stand in.
  void setUserAuth(std::shared_ptr<UserAuthority> rights) { userAuth_ = std::move(rights); }

  void viewDidLoad() override;

  // UIMyTableViewDataSource / UIMyTableViewDelegate
  int64_t numberOfSetionsInMyTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;

  // GroupInfoTableCellDelegate
  void didGroupInfoCellSelectedSubItem(int64_t index, const NSIndexPath& indexPath, bool isEditingMode) override;
  void didGroupInfoCellSwitchAction(UISwitch& control, const NSIndexPath& indexPath) override;
  // CheckedActionSheetDelegate
  void dismissCheckedActionSheetView(CheckedActionSheet& sheet, int64_t buttonIndex) override;
  // GroupMemberListDelegate: the member picked in the member list's manager-pick mode.
  void didGroupMemberListSelected(const std::shared_ptr<MemberInfo>& member) override;
  // UIAlertViewDelegate (the quit or dismiss question)
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  void leaveButtonPressed();
  void showLogoActions();
  // The logo's view and its upload.
  GroupLogoUpload& logo() const { return *logo_; }

  // The rights the screen acts on.
  bool mayRename() const;
  bool mayDismiss() const;
  bool mayShowQRCode() const;
  bool mayJoin() const;
  bool mayQuitOrDismiss() const;
  bool mayInvite() const;
  bool mayExpel() const;
  bool isManager() const;

  // For tests.
  const std::vector<std::vector<std::shared_ptr<CellRowInfo>>>& sections() const { return sections_; }
  std::shared_ptr<CellRowInfo> rowWithTag(int64_t tag) const;
  const std::vector<std::shared_ptr<MemberInfo>>& members() const { return members_; }
  int64_t nextPage() const { return nextPage_; }
  bool isLoadingMembers() const { return membersBusy_; }
  bool isChanging() const { return verifyBusy_ || managerBusy_ || leaving_; }
  UIButton* leaveButton() const { return leaveButton_.get(); }
  CheckedActionSheet* verifySheet() const { return sheet_.get(); }

 protected:
  std::string noAnswerText() const override { return kNoReplyText; }

 private:
  void groupArrived() override;
  void refreshRows() override { buildRows(); }
  void groupRenamed() override;
  void joined() override;
  std::weak_ptr<GroupInfoViewController> weakSelf();
  const UserAuthority* rights() const;
  bool joinedWith(bool right) const;
  void buildRows();
  void buildFooter();
  void updateJoinButton();
  void loadMembers();
  void reloadMembers();
  void membersArrived(const std::optional<GroupAPIResult>& reply);
  void countManagers();
  void showVerifySheet();
  void openMemberList();
  void openQRCode();
  void editName();
  void leave();
  void leaveAnswered(const GroupAPI::Reply& reply, bool dismiss);

  std::shared_ptr<UserAuthority> userAuth_;
  std::vector<std::vector<std::shared_ptr<CellRowInfo>>> sections_;
  std::vector<std::shared_ptr<MemberInfo>> members_;
  int64_t nextPage_ = 1;
  int64_t totalPages_ = 1;
  bool membersBusy_ = false;
  bool reloadPending_ = false;
  bool refreshOnArrival_ = false;
  bool firstMembersLoad_ = true;
  bool verifyBusy_ = false;
  bool managerBusy_ = false;
  bool leaving_ = false;
  bool footerBuilt_ = false;
  std::string requestedVerify_;
  std::shared_ptr<UIView> footer_;
  std::shared_ptr<UIButton> leaveButton_;
  std::shared_ptr<CheckedActionSheet> sheet_;
  std::shared_ptr<GroupLogoUpload> logo_;
};
