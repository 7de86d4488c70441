#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "platform/kits/chat/EMChatManager.h"

class EMGroup;
class GroupChatHeadPicView;
class UIButton;
class UILabel;

// "加入群聊": the card of a scanned group chat (collage, name, "（共%ld人）") with
// "加入该群", which joins through the chat kit and opens the chat, or, for a member,
// "你已经加入该群！".
class GroupChatQRCodeJoinViewController : public QMViewController {
 public:
  static constexpr const char* kScreen = "GroupChatQRCodeJoinViewController";
  static constexpr const char* kTitle = "加入群聊";
  static constexpr const char* kJoinTitle = "加入该群";
  static constexpr const char* kMemberText = "你已经加入该群！";
  static constexpr const char* kJoiningText = "正在加入...";
  static constexpr const char* kJoinFailedText = "加入失败";
  static constexpr const char* kCountFormat = "（共%ld人）";

  GroupChatQRCodeJoinViewController() = default;
  // By name with {"groupId"}, as the scanner opens it.
  static void install();

  std::string groupId;

  void viewDidLoad() override;
  void resetGpInfoView(const std::shared_ptr<EMGroup>& group);
  void fetchGroupInfo();
  void viewButtonPressed();

  const std::shared_ptr<EMGroup>& chatGroup() const { return chatGroup_; }
  UIButton& joinButton() const { return *join_; }
  UILabel& memberBar() const { return *member_; }
  UILabel& nameLabel() const { return *name_; }
  UILabel& countLabel() const { return *count_; }
  bool isBusy() const { return busy_ > 0; }

 private:
  // `ask` with the group's id under the hud of `waitText`; its group goes to `done`,
  // its failure shows `failText` (nothing once the screen is gone).
  void askKit(const std::string& waitText, const std::string& failText,
              const std::function<void(const std::string& groupId, EMChatManager::GroupCompletion)>& ask,
              std::function<void(GroupChatQRCodeJoinViewController&, const std::shared_ptr<EMGroup>&)> done);
  std::shared_ptr<EMGroup> chatGroup_;
  std::vector<std::string> picArray_;
  std::vector<std::string> nameArray_;
  std::shared_ptr<GroupChatHeadPicView> heads_;
  std::shared_ptr<UILabel> name_;
  std::shared_ptr<UILabel> count_;
  std::shared_ptr<UIButton> join_;
  std::shared_ptr<UILabel> member_;
  int busy_ = 0;
};
