/*
 * Declares one screen object that serves its own table as data source and delegate and also takes
 * the callbacks of the switch cells and of the alert. The opener hands over an id or a record
 * through the inline setters, which store the value and start nothing. The private state is the
 * shared group record, the rows by section, flags for work under way, and the views, held through
 * shared pointers. The accessors of the table and the leave button can return null, while those
 * that return references need their view to exist.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/group/home/GroupInfoTableCell.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIAlertView.h"

// Names suffice here because the header uses these types only through pointers, references and
// shared_ptr; a shared_ptr takes its deleter when the object is created, so the full type is
// needed only there.
class CellRowInfo;
class GroupInfo;
class LoadView;
class MessageCenterView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
struct NSNotification;

// "小组设置": the user's settings of one group (market visibility and join
// verification for those who may change them, the message reminder for every
// member) and the button that leaves or dismisses the group. Opened with a group
// id (the group is loaded) or with the opener's own record, which it then changes
// in place.
class GroupInfoOptionViewController : public QMViewController,
                                      public UIMyTableViewDataSource,
                                      public UIMyTableViewDelegate,
                                      public GroupInfoTableCellDelegate,
                                      public UIAlertViewDelegate {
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
  static constexpr const char* kJoinTitle = "加入";
  static constexpr const char* kNoReplyText = "解析返回状态码失败!";
  static constexpr const char* kNetworkBusyText = "啊哦，网络罢工啦！请稍后再试";
  static constexpr const char* kOfflineText = "亲，您的网络出错了哦";
  // The text equals GroupInfoViewController::kEscapeNotification; observers match notifications by
  // name, so the two constants have to change together.
  static constexpr const char* kEscapeNotification = "EscapeGroupFinished";
  static constexpr const char* kJoinNotification = "AddGroupFinished";
  // The verification and reminder tags equal those of GroupInfoViewController (7 and 6); the
  // market's 23 lies outside that screen's range of 1 to 10.
  static constexpr int64_t kMarketTag = 23;
  static constexpr int64_t kVerifyTag = 7;
  static constexpr int64_t kReminderTag = 6;
  static constexpr double kLeaveDelay = 0.5;

  GroupInfoOptionViewController();
  ~GroupInfoOptionViewController() override;

  void setGroupId(std::string groupId) { groupId_ = std::move(groupId); }
  // Keeps a share in the caller's record and copies nothing, so edits through group_ reach every
  // holder of it.
  void setGroupInfo(std::shared_ptr<GroupInfo> group) { group_ = std::move(group); }
  const std::shared_ptr<GroupInfo>& groupInfo() const { return group_; }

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
  void joinButtonPressed();

  // For tests.
  const std::vector<std::vector<std::shared_ptr<CellRowInfo>>>& sections() const { return sections_; }
  UIMyTableView* table() const { return table_.get(); }
  UIButton* leaveButton() const { return leaveButton_.get(); }
  UIButton& joinButton() const { return *joinButton_; }
  MessageCenterView& hintBox() const { return *hint_; }
  LoadView& reloadView() const { return *reload_; }

 private:
  void showGroup();
  void load();
  void loaded(std::shared_ptr<GroupInfo> group, const std::string& errorMsg);
  void buildRows();
  void buildFooter();
  void redraw();
  void changeSwitch(int64_t tag, bool on);
  void showHint(const std::string& text);
  void setTakesTouches(bool on);
  void leave();
  void leaveAnswered(bool succeeded);
  void returnTwoDown();
  void nameChanged(const NSNotification& notification);
  bool mayDismiss() const;
  bool mayQuitOrDismiss() const;

  std::string groupId_;
  std::shared_ptr<GroupInfo> group_;
  // Read as sections_[section][row], the two numbers of an NSIndexPath.
  std::vector<std::vector<std::shared_ptr<CellRowInfo>>> sections_;
  bool loading_ = false;
  // One flag for each of these two switches, so that one can be busy while the other is free; the
  // reminder has no such flag.
  bool marketBusy_ = false;
  bool verifyBusy_ = false;
  bool footerBuilt_ = false;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> joinButton_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIButton> leaveButton_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<LoadView> reload_;
};
