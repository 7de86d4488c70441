#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/chat/EMError.h"
#include "platform/kits/chat/internal/XmlNode.h"

class EMGroup;

namespace chat_detail {

class ChatEngine;
struct StoredGroup;

enum class GroupLeave { Removed = 0, Left = 1, Destroyed = 2 };

// Group chats as persistent, members-only rooms of the conference service.
// The kit enters the rooms of its groups once a session is up (with no
// history: the room's archive brings what was missed), keeps the real
// addresses of the occupants (the rooms show them), and names the sender of a
// room message by that address, never by a nickname or a payload. Records come
// from the room's information (name, description) and its affiliation lists
// (owner first, then admins and members) and are kept in the store.
class GroupRooms {
 public:
  using GroupDone = std::function<void(const std::shared_ptr<EMGroup>&, const EMErrorPtr&)>;
  using ListDone = std::function<void(const std::vector<std::shared_ptr<EMGroup>>&, const EMErrorPtr&)>;
  using LeaveDone = std::function<void(const std::shared_ptr<EMGroup>&, GroupLeave, const EMErrorPtr&)>;

  explicit GroupRooms(ChatEngine& engine);
  ~GroupRooms();

  // Link thread.
  void sessionStarted();
  void sessionEnded();
  // The rooms of the stored groups this account belongs to.
  std::vector<std::string> knownRoomJids() const;
  // Runs `done` once the room is entered (entering it first), or with the error.
  void whenJoined(const std::string& groupId, std::function<void(const EMErrorPtr&)> done);
  void handlePresence(const XmlNode& stanza);
  void handleMessage(const XmlNode& stanza);

  void fetchInfo(const std::string& groupId, GroupDone done);
  void fetchMyGroups(ListDone done);
  void joinPublic(const std::string& groupId, GroupDone done);
  void leave(const std::string& groupId, LeaveDone done);
  void destroy(const std::string& groupId, LeaveDone done);
  void removeOccupants(const std::vector<std::string>& occupants, const std::string& groupId, GroupDone done);

  // Any thread: the stored record (only the id when never fetched).
  std::shared_ptr<EMGroup> localGroup(const std::string& groupId) const;
  std::vector<std::shared_ptr<EMGroup>> localGroups() const;
  std::vector<std::string> ignoredGroupIds() const;
  std::vector<std::string> setIgnored(const std::string& groupId, bool ignore);

 private:
  struct Room;
  Room& room(const std::string& roomJid);
  void enter(Room& room);
  void entered(Room& room, const EMErrorPtr& error);
  void forget(const std::string& groupId);
  std::shared_ptr<EMGroup> groupFrom(const StoredGroup& stored) const;
  void fetchAffiliations(const std::string& groupId, StoredGroup stored, GroupDone done);

  ChatEngine& engine_;
  std::map<std::string, std::unique_ptr<Room>> rooms_;  // by room address
};

}  // namespace chat_detail
