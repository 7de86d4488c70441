#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/friends/data/records/PickedChatService.h"

class DepartmentInfo;
class PersonInfo;
class UIViewController;

// Chats made from a pick of departments and persons, for the screens that pick
// (the contacts screens and the friend list): the members a pick stands for, a
// group chat of them, one person's chat, members added to the open group chat, and
// the chat screen pushed at the end. The chat itself is reached through the
// service the program sets at start (`setChatService`); until then a pick makes no chat.
class PickedChats {
 public:
  static constexpr const char* kGroupChatTitleFormat = "群聊（%ld）";
  static constexpr const char* kCreatingText = "正在创建...";
  static constexpr const char* kAddingText = "正在添加...";
  static constexpr const char* kNoUidText = "uid不能为空";
  static constexpr const char* kChatScreen = "SimpleChatViewController";

  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Departments = std::vector<std::shared_ptr<DepartmentInfo>>;
  // Shows the service's refusal on the screen that asked (still open).
  using ShowError = std::function<void(UIViewController& screen, const std::string& error)>;

  static void setChatService(PickedChatService service);
  // True while a forwarding screen is open (a picked chat then receives the item).
  static bool forwarding();

  // Departments stand as one member each (kind 4), then the chosen users; phone-book
  // persons go to `noUid`; other kinds are left out.
  static Persons chatMembers(const Departments& departments, const Persons& persons, Persons& noUid);
  // Sends a pending forward to the chatter first, then pushes the chat over `from`.
  static void openChat(UIViewController& from, const std::string& chatter, bool isGroup, const std::string& title,
                       int64_t conversationType);
  // A lone person and no department makes a single chat; else a group chat.
  static void createGroupChat(UIViewController& from, const Departments& departments, const Persons& persons,
                              ShowError showError);
  // The group chat of `members` as they stand (and the phone-book persons `noUid`),
  // opened once made.
  static void createGroupChatOf(UIViewController& from, const Persons& members, const Persons& noUid,
                                ShowError showError);
  // By chat id, else uid; a phone-book entry is looked up by the service first.
  static void createSingleChat(UIViewController& from, const std::shared_ptr<PersonInfo>& person);
  // Into the open group chat, then back to its settings screen (else one step back).
  static void addChatMembers(UIViewController& from, const Departments& departments, const Persons& persons,
                             ShowError showError);
  // The same for `members` as they stand and the phone-book persons `noUid`.
  static void addChatMembersOf(UIViewController& from, const Persons& members, const Persons& noUid,
                               ShowError showError);
  // The forwarding question's receivers: at most three names (the groups', then the
  // persons' name, else nick, else uid) joined by "、", "..." after them when more are
  // chosen, then "(群聊)" unless one person alone.
  static std::string forwardReceiversText(const std::vector<std::string>& groupNames, const Persons& persons);
  // Back from `from` to the group chat's settings screen in its stack, else one step back.
  static void returnToChatSettings(UIViewController& from);
};
