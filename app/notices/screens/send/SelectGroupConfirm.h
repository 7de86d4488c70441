#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIAlertView.h"

class Clazz;
class GroupInfo;
class PersonInfo;
class Student;
class UIViewController;

// What the group and class picker's confirm does, by the opener's next action: 1
// posts "SelectGroupFinished" / "SelectClassFinished" and returns to the composer or
// inviter below, 3 makes a group chat (a single chat for one person; asked first
// while forwarding), 4 adds the choice to the open group chat. The choice is the
// picker's, read at the confirm. Main thread.
class SelectGroupConfirm : public UIAlertViewDelegate, public std::enable_shared_from_this<SelectGroupConfirm> {
 public:
  using Groups = std::vector<std::shared_ptr<GroupInfo>>;
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Classes = std::vector<std::shared_ptr<Clazz>>;
  using Students = std::vector<std::shared_ptr<Student>>;
  struct Choice {
    int64_t groupType = 0;
    uint64_t nextAction = 0;
    Groups groups;
    Persons persons;
    Classes classes;
    Students students;
  };
  struct Host {
    // The picker: its stack, and the screen a chat is made from.
    std::weak_ptr<UIViewController> screen;
    std::function<Choice()> choice;
    // A short hint over the picker (a chat that could not be made).
    std::function<void(const std::string& text)> toast;
  };

  static constexpr const char* kForwardQuestion = "确定发送给:";
  static constexpr const char* kConfirmTitle = "确定";
  // The screens a next-action-1 confirm returns to, the lowest first.
  static constexpr const char* kNoticeComposer = "SendNotificationViewController";
  static constexpr const char* kGroupInviter = "InviteGroupMemberViewController";
  static constexpr const char* kHomeworkComposer = "SendHomeWorkViewController";
  enum NextAction : uint64_t { kHandBack = 1, kSingleChat = 2, kGroupChat = 3, kAddMembers = 4 };

  explicit SelectGroupConfirm(Host host) : host_(std::move(host)) {}

  void submitInvitePersons();
  void createGroupChat();
  void createSingleChat(const std::shared_ptr<PersonInfo>& person);
  void showTransmitConfirmAlert(const std::string& message);
  // The forwarding question's receivers: at most three names joined by "、", "..."
  // after them when more are chosen, then "(群聊)" unless one member alone.
  static std::string receiversText(const Groups& groups, const Persons& members);
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  UIAlertView* forwardAlert() const { return forwardAlert_.get(); }

 private:
  // The chosen groups as group entries, the chosen users; the address-book entries apart.
  static void chatMembers(const Choice& choice, Persons& members, Persons& noUid);
  void addChatMembers();

  Host host_;
  std::shared_ptr<UIAlertView> forwardAlert_;
};
