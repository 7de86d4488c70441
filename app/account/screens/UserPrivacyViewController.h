#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/AccountPageRequests.h"
#include "app/account/data/records/UserPrivacyInfo.h"
#include "app/account/screens/UserPrivacyTableCell.h"
#include "app/widgets/MessageView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

// "个人隐私": the user's privacy items from the user service, a row with a switch
// each (one section per item); moving a switch flips that item on the service,
// and the table shows the items' states again afterwards (a refused flip springs
// back). Replies that arrive after the user went back change nothing.
class UserPrivacyViewController : public UIViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public UserPrivacyTableCellDelegate,
                                  public MessageViewDelegate {
 public:
  static constexpr double kTimeoutSeconds = 15;
  static constexpr CGFloat kRowHeight = 50;
  static constexpr CGFloat kSectionGap = 5;
  static constexpr const char* kListPath = "/apis/user/getUserRights";
  static constexpr const char* kFlipPath = "/apis/user/updateUserRights";

  const std::vector<UserPrivacyInfo>& items() const { return items_; }
  UITableView* tableView() const { return table_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  bool hasLeft() const { return hasLeft_; }

  void viewDidLoad() override;
  void asyGetPrivacyListInfo();
  void changePrivacyInfo(size_t index, bool status);
  void triggerGoBack();

  int64_t numberOfSectionsInTableView(UITableView&) override { return static_cast<int64_t>(items_.size()); }
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 1; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) override { return kSectionGap; }
  std::optional<CGFloat> heightForFooterInSection(UITableView&, int64_t) override { return 0; }
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void didTriggerStatusChangeEventWithStatus(bool status, const NSIndexPath& indexPath) override;
  void tapToCancel() override {}

 private:
  using Reply = AccountPageRequests::UserReply;
  std::shared_ptr<UserPrivacyViewController> self();
  void listArrived(const Reply& reply);
  void flipArrived(size_t index, const Reply& reply);

  std::vector<UserPrivacyInfo> items_;
  bool hasLeft_ = false;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<MessageView> messageView_;
};
