#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PersonInfo;

// What the screens that pick persons (the friend list, a group's members, the
// contacts screens) ask of the chat through `PickedChats`: the chat's member manager
// answers it (`ChatMemberManager::pickedChatService`), and the program hands it over
// at start, so the pickers stand beside the chat, not above it. An entry left empty
// makes no chat.
struct PickedChatService {
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  // (error text, group id, member count); each missing when the answer lacks it.
  using CreateCompletion =
      std::function<void(std::optional<std::string> error, std::optional<std::string> groupId, int64_t count)>;
  using AddCompletion = std::function<void(std::optional<std::string> error)>;
  using PersonCompletion = std::function<void(std::shared_ptr<PersonInfo> person)>;

  // True while a forwarding screen is open: a chat then receives the forwarded item.
  std::function<bool()> forwarding;
  // Sends the pending forwarded item, if any, to the chatter (conversation type 0
  // a single chat, 1 a group chat).
  std::function<void(const std::string& chatter, int64_t conversationType)> sendForwarded;
  // A group chat of `members` and the phone-book persons `noUid`.
  std::function<void(const Persons& members, const Persons& noUid, CreateCompletion completion)> createGroupChat;
  // The person known by phone or e-mail only, as the service finds it.
  std::function<void(const std::shared_ptr<PersonInfo>& person, PersonCompletion completion)> findChatter;
  // Into the open group chat.
  std::function<void(const Persons& members, const Persons& noUid, AddCompletion completion)> addMembers;
};
