#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/kits/chat/internal/ChatStore.h"

class EMConversation;
class EMMessage;

namespace chat_detail {

class DelegateHub;

// What one logged-in account owns: its store, its conversation objects (one per
// chatter, the same over time) and the messages handed out (so a message the
// kit later changes is the object the caller holds). Any thread.
class ChatCore : public std::enable_shared_from_this<ChatCore> {
 public:
  ChatCore(std::string account, std::shared_ptr<ChatStore> store, std::shared_ptr<DelegateHub> hub);

  const std::string& account() const { return account_; }
  ChatStore& store() { return *store_; }
  DelegateHub& hub() { return *hub_; }

  // The object for a stored row: the one already handed out, else a new one.
  std::shared_ptr<EMMessage> messageFromRow(const StoredMessage& row);
  std::vector<std::shared_ptr<EMMessage>> messagesFromRows(const std::vector<StoredMessage>& rows);
  StoredMessage rowFromMessage(const EMMessage& message) const;
  std::shared_ptr<EMMessage> liveMessage(const std::string& chatter, const std::string& id);
  void remember(const std::shared_ptr<EMMessage>& message);
  std::vector<std::shared_ptr<EMMessage>> liveMessagesOf(const std::string& chatter);

  // The conversation of a chatter; made (and stored) when missing and `create`.
  std::shared_ptr<EMConversation> conversation(const std::string& chatter, int type, bool create,
                                               bool* created = nullptr);
  std::vector<std::shared_ptr<EMConversation>> conversations();
  // Reads the stored list again, keeping the objects of known chatters.
  void loadConversations();
  bool removeConversation(const std::string& chatter, bool deleteMessages);

  void notifyConversationListChanged();
  void notifyUnreadChanged();

 private:
  std::string account_;
  std::shared_ptr<ChatStore> store_;
  std::shared_ptr<DelegateHub> hub_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<EMConversation>> conversations_;  // in the order made
  std::map<std::pair<std::string, std::string>, std::weak_ptr<EMMessage>> live_;
  size_t pruneAt_ = 256;
};

}  // namespace chat_detail
