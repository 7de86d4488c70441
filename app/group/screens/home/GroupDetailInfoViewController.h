#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/screens/home/GroupDetailMembers.h"
#include "app/group/screens/home/GroupInfoScreen.h"
#include "app/widgets/QMDatePickerView.h"
#include "app/group/screens/home/GroupLogoUpload.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIAlertView.h"

class CellRowInfo;
class UIView;

// "小组详情": one group's name, logo and invite code with its QR code and settings,
// and the entry for adding members. Opened with the group's id; it loads the group
// itself, lets those who may change the name, logo, invite code, its expiry and
// its visibility to members, and lets a visitor who may join the group join it.
// Below the rows: the creator and managers, then the members, 20 a page (the first
// look shows five members and an expand strip), with the actions the user's rights
// allow, and a search band that opens the member search: those are GroupDetailMembers'.
class GroupDetailInfoViewController : public GroupInfoScreen,
                                      public UIAlertViewDelegate,
                                      public QMDatePickerViewDelegate {
 public:
  static constexpr const char* kScreen = "GroupDetailInfoViewController";
  static constexpr const char* kTitle = "小组详情";
  static constexpr const char* kNameTitle = "小组名称";
  static constexpr const char* kLogoTitle = "小组头像";
  static constexpr const char* kInviteTitle = "小组邀请码";
  static constexpr const char* kAddMemberTitle = GroupDetailMembers::kAddMemberTitle;
  static constexpr const char* kCodeTitle = "邀请码：";
  static constexpr const char* kInstructionLink = "使用说明";
  static constexpr const char* kExpiryFormat = "有效期至：%@";
  static constexpr const char* kExpiryUnknown = "有效期至：获取失败";
  static constexpr const char* kExpiryLink = "设置";
  static constexpr const char* kScanText = "使用岚岫客户端首页右上角的扫一扫";
  static constexpr const char* kScanLink = "岚岫客户端";
  static constexpr const char* kMemberVisibleTitle = "邀请码小组成员可见";
  static constexpr const char* kCloseTitle = "关闭开关";
  static constexpr const char* kCloseQuestion = "二维码和邀请码都会失效且不可恢复噢";
  static constexpr const char* kInviteScreen = GroupDetailMembers::kInviteScreen;
  enum Tag : int64_t {
    kNameTag = 1,
    kLogoTag = 2,
    kInviteTag = 3,
    kCodeTag = 18,
    kExpiryTag = 19,
    kMemberVisibleTag = 20,
    kQRTag = 21,
    kAddMemberTag = 24,
  };
  static constexpr int64_t kCloseEvent = 30;
  static constexpr long kMinOffsetDay = 89;
  static constexpr long kMaxOffsetDay = 364;

  GroupDetailInfoViewController();

  // "确定" on a new group's details: the group's page in this screen's place.
  void openGroupPage();


  void viewDidLoad() override;

  // The expiry as the service takes it: the day at 23:59, in milliseconds since 1970.
  static std::string expiryValueForDay(const std::string& dayText);

  // The creator, managers and members below the rows; there once the view is loaded.
  GroupDetailMembers& members() const { return *members_; }

  // UIMyTableViewDataSource / UIMyTableViewDelegate
  int64_t numberOfSetionsInMyTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;

  // GroupInfoTableCellDelegate
  void didGroupInfoCellSwitchAction(UISwitch& control, const NSIndexPath& indexPath) override;
  void didGroupInfoCellSubTitleButtonAction(UIButton&, int64_t cellTag, const NSIndexPath&) override;
  // The "添加成员" row's ⊕ opens the invite screen, as the row does.
  void didGroupInfoCellAddButtonAction(UIButton*, const std::string&, const std::string&, const NSIndexPath&) override;
  // UIAlertViewDelegate
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  // QMDatePickerViewDelegate
  void pickerDate(QMDatePickerView&, double date, const std::string& dateString) override;

  void submitQRCodeVisibleState(const std::string& value);
  void submitMemberVisibleState(const std::string& value);
  void submitInviteCodeExpireDate(const std::string& dateText);

  // For tests.
  UIButton* doneButton() const { return doneButton_.get(); }
  const std::vector<std::shared_ptr<CellRowInfo>>& groupRows() const { return rows_; }
  std::shared_ptr<CellRowInfo> rowWithTag(int64_t tag) const;
  bool isBusy() const;

 protected:
  // The new group's details (see CreateGroupDetailViewController): no back arrow, "确定",
  // the name and invite-code rows only, "添加成员" below the table, members only for a
  // department's group or after a refresh.
  bool newGroupMode_ = false;
  int64_t fromType_ = 0;

 private:
  void groupArrived() override;
  void refreshRows() override { getGroupCellInfo(); }
  void groupRenamed() override;
  void getGroupCellInfo();
  void buildInviteRows();
  void tapRow(int64_t tag);
  void editNamePressed();
  void toggleUploadGroupLogoView();
  void toggleInviteRows();
  void toggleDatePickerView();
  void openDownloadPage();
  void openInstructions();
  bool isEditor() const;
  std::weak_ptr<GroupDetailInfoViewController> weakSelf();
  void buildMembers();

  std::vector<std::shared_ptr<CellRowInfo>> rows_;
  TableRowKeys shownRows_;  // the table's rows by key, per section (made with the view)
  bool inviteBusy_ = false;
  bool visibleBusy_ = false;
  bool expiryBusy_ = false;

  std::shared_ptr<GroupLogoUpload> logo_;
  std::shared_ptr<QMDatePickerView> datePicker_;

  std::shared_ptr<GroupDetailMembers> members_;
  std::shared_ptr<UIButton> doneButton_;
  bool arrivedOnce_ = false;
};
