#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/GroupAPI.h"
#include "app/group/home/CheckedActionSheet.h"
#include "app/group/home/GroupInfoScreen.h"
#include "app/group/records/GroupMemberListRequest.h"
#include "app/widgets/QMUploadLogoView.h"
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
                                public UIAlertViewDelegate,
                                public QMUploadLogoViewDelegate {
 public:
  static constexpr const char* kScreen = "GroupInfoViewController";
  static constexpr const char* kTitle = "小组信息";
  static constexpr const char* kNameTitle = "小组名称";
  static constexpr const char* kLogoTitle = "小组头像";
  static constexpr const char* kQRCodeTitle = "小组二维码";
  static constexpr const char* kCreatedTitle = "创建时间";
  static constexpr const char* kTopicsTitle = "话题数量";
  static constexpr const char* kTopicsFormat = "%d个";
  static constexpr const char* kReminderTitle = "消息提醒";
  static constexpr const char* kVerifyTitle = "身份验证";
  static constexpr const char* kVerifyOn = "需要验证身份";
  static constexpr const char* kVerifyOff = "允许任何人加入";
  static constexpr const char* kManagersTitle = "管理员";
  static constexpr const char* kAllMembersTitle = "全部成员";
  static constexpr const char* kEscapeNotification = "EscapeGroupFinished";
  static constexpr double kHintSeconds = 3;
  static constexpr double kUploadSuccessClose = 0.5;
  static constexpr int kManagersPerRow = 4;
  enum Tag : int64_t {
    kNameTag = 1,
    kLogoTag = 2,
    kQRCodeTag = 3,
    kCreatedTag = 4,
    kTopicsTag = 5,
    kReminderTag = 6,
    kVerifyTag = 7,
    kManagersTag = 8,
    kAllMembersTag = 9,
    kAvatarsTag = 10,
  };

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
  // QMUploadLogoViewDelegate
  void didQMUploadLogoViewUploadSucced(bool success, const Json& response) override;

  void leaveButtonPressed();
  void showLogoActions();
  // The upload's progress, from 0 to 1.
  void setProgress(double progress);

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
  QMUploadLogoView* logoView() const { return logoView_.get(); }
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
  std::shared_ptr<QMUploadLogoView> logoView_;
};
