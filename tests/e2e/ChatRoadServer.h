#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/kits/chat/IChatManagerDelegate.h"
#include "tests/support/ChatServer.h"

class EaseMob;
class EMMessage;

// The chat server beside the local service, as scripts/run has it: the program's
// loopback Prosody, reset for the test, on which the service registers each user's
// chat account at login and makes the groups' rooms, and the client's chat settings
// pointed at it. A peer is a second account's kit on a device folder of its own.
// Everything is undone when the object goes (the peers' kits first, logged off).
class ChatRoadServer {
 public:
  // What a peer's kit hears.
  class Peer : public IChatManagerDelegate {
   public:
    std::vector<std::shared_ptr<EMMessage>> received;
    std::vector<std::shared_ptr<EMMessage>> commands;
    bool offlineOver = false;
    void didReceiveMessage(const std::shared_ptr<EMMessage>& message) override;
    void didReceiveCmdMessage(const std::shared_ptr<EMMessage>& message) override { commands.push_back(message); }
    void didReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>& messages) override;
    void didFinishedReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>&) override;
    // The texts received, as the wire carries them.
    std::vector<std::string> texts() const;
    EaseMob& kit() const { return *kit_; }

   private:
    friend class ChatRoadServer;
    std::unique_ptr<EaseMob> kit_;
  };

  ChatRoadServer();
  ~ChatRoadServer();
  ChatRoadServer(const ChatRoadServer&) = delete;
  ChatRoadServer& operator=(const ChatRoadServer&) = delete;

  // Whether the server runs and was reset.
  bool ok() const { return ready_; }
  ChatServer& server() { return server_; }
  // `account` registered with `password`, logged in on a device in `folder` once its
  // first offline sync is over, and in the room of `groupId` when one is given;
  // nothing when any of it failed (the reason in `error`).
  std::shared_ptr<Peer> logInPeer(const std::string& account, const std::string& password,
                                  const std::filesystem::path& folder, const std::string& groupId, std::string& error);
  // The client's own kit logged off (as a logout does), before the client quits.
  static void logOffClientKit();
  // Sends a text from the peer (to a group's room when `group`).
  static std::shared_ptr<EMMessage> peerSends(Peer& peer, const std::string& to, const std::string& text, bool group,
                                              Json ext = Json());

 private:
  ChatServer& server_ = ChatServer::shared();
  bool ready_ = server_.reset();
  std::vector<std::shared_ptr<Peer>> peers_;
};
