#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/friends/data/records/PickedChatService.h"
#include "platform/core/Json.h"

class PersonInfo;

// Told after members went into a group chat.
class ChatMemberManagerDelegate {
 public:
  virtual ~ChatMemberManagerDelegate() = default;
  virtual void didFinishAddMembers() {}
};

// Makes chats through the contacts service (the chat server then makes the group
// and its members; the client opens the chat by the id it is given) and carries
// the forwarding state: while a forwarding screen is open, a chat opened or made
// from a picker receives the forwarded item as a card message.
//
// Requests run on the global queue of default priority, one task per call; every
// completion runs on the main queue. The properties belong to the main thread.
class ChatMemberManager {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  // A member without a chat id: a person typed or taken from the address book,
  // or a user entry {"phone", "name", "nick", "email"} passed as it stands.
  using NoUidMember = std::variant<std::shared_ptr<PersonInfo>, Json>;
  using NoUidMembers = std::vector<NoUidMember>;
  // (error text, group id, member count); each missing when the answer lacks it.
  using CreateCompletion =
      std::function<void(std::optional<std::string> error, std::optional<std::string> groupId, int64_t count)>;
  using AddCompletion = std::function<void(std::optional<std::string> error)>;
  using PersonCompletion = std::function<void(std::shared_ptr<PersonInfo> person)>;

  static constexpr const char* kTransmitDataSuccessNotification = "TransmitDataSuccessNotification";
  static constexpr int64_t kTransmitReportTag = 2016030406;
  // The body of a card message, for clients that draw no cards.
  static constexpr const char* kCardMessageText = "您的设备不支持该类型，请升级客户端";
  // What a failed addition says when the service gave no text of its own.
  static constexpr const char* kAddMembersFailedText = "添加成员失败，请稍后再试";

  // The four lists of a request, sorted out of the picked members.
  struct RequestLists {
    std::vector<std::string> deptids;
    std::vector<std::string> members;
    std::vector<std::string> circleIds;
    Json users = Json::array();
  };

  static ChatMemberManager& sharedManager();

  // A single chat with a person known by phone or e-mail only: the found person
  // (`uid` its chat id, name, nick, head picture; the last found wins), or nothing.
  static void createSingleChat(const std::shared_ptr<PersonInfo>& person, PersonCompletion completion);
  static void createGroupChat(const Persons& members, const NoUidMembers& noUidMembers, CreateCompletion completion);
  // Into the group of `groupId`. A refusal or a failed transport reports an error
  // text (the service's, else kAddMembersFailedText); only a success tells the delegate.
  void addMembers(const Persons& members, const NoUidMembers& noUidMembers, AddCompletion completion);
  // The group chat of a group's topic section: only the groups (kind 5) are sent.
  static void createGroupChatForEnterSectionVC(const Persons& members, const NoUidMembers& noUidMembers,
                                               CreateCompletion completion);
  // Sends the card message of `ext` at once; conversation types other than 0, 1
  // and 2 go as single chats. While forwarding, a delivered resource card is
  // announced (kTransmitDataSuccessNotification, {result, tag, aid}).
  static void prepareSendTransmitMessageWithChatter(const std::string& chatter, int64_t conversationType,
                                                    const Json& ext);
  // The source id of the first attachment of the list; empty when there is none.
  static std::string getTransmitSourceIdWithAttachment(const Json& attachments);

  // The chat's side of the person pickers (`PickedChats`), which the program hands
  // over at start: the forwarding state, the pending forward sent to a chatter (when
  // `transmitExt` holds one), and the three requests above, phone-book persons as
  // members without a chat id.
  static PickedChatService pickedChatService();

  // The request lists; `adding` skips existing members (kind 0 `alwaysSelected`).
  static RequestLists requestLists(const Persons& members, const NoUidMembers& noUidMembers, bool adding);
  // The user entry of a person, missing values as empty texts.
  static Json userEntry(const PersonInfo& person);

  std::string groupId;
  Persons originMembers;
  std::weak_ptr<ChatMemberManagerDelegate> delegate;
  Json transmitExt;
  bool isFromTransmit = false;

 private:
  ChatMemberManager() = default;
};
