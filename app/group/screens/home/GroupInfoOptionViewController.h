#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/home/GroupInfoScreen.h"
#include "platform/ui/UIAlertView.h"

class CellRowInfo;

// "小组设置": the user's settings of one group (market visibility and join
// verification for those who may change them, the message reminder for every
// member) and the button that leaves or dismisses the group. Opened with a group
// id (the group is loaded) or with the opener's own record, which it then changes
// in place.
class GroupInfoOptionViewController : public GroupInfoScreen, public UIAlertViewDelegate {
 public:
  static constexpr const char* kScreen = "GroupInfoOptionViewController";
  static constexpr const char* kTitle = "小组设置";
  static constexpr const char* kMarketTitle = "小组市场可见";
  static constexpr const char* kVerifyTitle = "加入小组需要验证";
  static constexpr const char* kReminderTitle = "消息提醒";
  static constexpr const char* kDismissTitle = "解散小组";
  static constexpr const char* kQuitTitle = "退出小组";
  static constexpr const char* kDismissQuestion = "真的要解散小组吗(>﹏<)";
  static constexpr const char* kQuitQuestion = "真的要退出小组吗(>﹏<)";
  static constexpr const char* kEscapeNotification = "EscapeGroupFinished";
  static constexpr int64_t kMarketTag = 23;
  static constexpr int64_t kVerifyTag = 7;
  static constexpr int64_t kReminderTag = 6;

  GroupInfoOptionViewController();

  // The opener's own record, changed in place; without one the group is loaded by its id.
  void setGroupInfo(std::shared_ptr<GroupInfo> group) { group_ = std::move(group); }

  void viewDidLoad() override;

  // UIMyTableViewDataSource / UIMyTableViewDelegate
  int64_t numberOfSetionsInMyTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  // GroupInfoTableCellDelegate
  void didGroupInfoCellSwitchAction(UISwitch& control, const NSIndexPath& indexPath) override;
  // UIAlertViewDelegate
  void clickedButtonAtIndex(UIAlertView&, long buttonIndex) override;

  void leaveButtonPressed();

  // For tests.
  const std::vector<std::vector<std::shared_ptr<CellRowInfo>>>& sections() const { return sections_; }
  UIButton* leaveButton() const { return leaveButton_.get(); }

 private:
  void groupArrived() override;
  void refreshRows() override { redraw(); }
  void groupRenamed() override;
  void joined() override;
  void buildRows();
  void buildFooter();
  void redraw();
  void changeSwitch(int64_t tag, bool on);
  void leave();
  void leaveAnswered(bool succeeded);
  bool mayDismiss() const;
  bool mayQuitOrDismiss() const;

  std::vector<std::vector<std::shared_ptr<CellRowInfo>>> sections_;
  bool marketBusy_ = false;
  bool verifyBusy_ = false;
  bool footerBuilt_ = false;

  std::shared_ptr<UIButton> leaveButton_;
};
