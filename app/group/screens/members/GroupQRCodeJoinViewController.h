#pragma once

#include <memory>
#include <string>

#include "app/group/screens/members/JoinGroupCheckView.h"
#include "app/group/data/records/GroupQRCodeRequests.h"
#include "app/widgets/QMViewController.h"

class GroupInfo;
class MessageCenterView;
class UIActivityIndicatorView;
class UIButton;
class ToolbarWithTitle;

// The card of a group whose QR code was scanned: avatar, name, member count and
// "加入该小组" while the user may join. A direct join gives way to the group's page;
// a join that needs approval asks for a message and shows "等待验证".
class GroupQRCodeJoinViewController : public QMViewController, public JoinGroupCheckViewDelegate {
 public:
  static constexpr const char* kJoinTitle = "加入该小组";
  static constexpr const char* kWaitingTitle = "等待验证";
  static constexpr const char* kMemberCountFormat = "（共%d人）";
  static constexpr const char* kNoReplyLine = "解析返回状态码失败!";
  static constexpr const char* kAddGroupFinished = "AddGroupFinished";

  static std::shared_ptr<GroupQRCodeJoinViewController> create(const GroupQRCodeJoinRequest& request);

  void viewDidLoad() override;

  void joinButtonPressed();
  void goBack();
  void cancelJoinGroupCheck(const std::string& message, const std::string& groupId) override;
  void confirmJoinGroupCheck(const std::string& message, const std::string& groupId) override;

  const std::shared_ptr<GroupInfo>& groupInfo() const { return groupInfo_; }
  UIButton* joinButton() const { return joinButton_.get(); }
  UIButton* statusButton() const { return statusButton_.get(); }
  UIButton* backButton() const;
  MessageCenterView& hintBox() const { return *hintBox_; }
  JoinGroupCheckDialog* checkDialog() const { return checkDialog_.get(); }

 private:
  std::weak_ptr<GroupQRCodeJoinViewController> weakSelf();
  void setControlsEnabled(bool enabled);
  void showJoinButton(bool join);
  void openGroupPage();

  std::shared_ptr<GroupInfo> groupInfo_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> joinButton_;
  std::shared_ptr<UIButton> statusButton_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<JoinGroupCheckDialog> checkDialog_;
};
