#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class EMMessage;
namespace chat_detail {
class ChatCore;
}

enum EMConversationType {
  EMConversationTypeChat = 0,
  EMConversationTypeGroupChat = 1,
};

// The messages exchanged with one chatter (a person's chat id or a group id),
// kept in the kit's store. The chat manager hands out one object per chatter,
// the same over time; its methods may be called from any thread.
class EMConversation {
 public:
  EMConversation(std::weak_ptr<chat_detail::ChatCore> core, std::string chatter, EMConversationType type, Json ext);

  const std::string& chatter() const { return chatter_; }
  EMConversationType conversationType() const { return type_; }
  bool isGroup() const { return type_ == EMConversationTypeGroupChat; }

  // The newest message, or nothing when the conversation is empty.
  std::shared_ptr<EMMessage> latestMessage() const;
  // Received messages not yet marked read.
  int64_t unreadMessagesCount() const;
  // Marks every received message read (or unread) and tells the delegates of
  // the new counts.
  bool markAllMessagesAsRead(bool isRead);
  bool markMessageWithId(const std::string& messageId, bool isRead);
  bool removeMessage(const std::shared_ptr<EMMessage>& message);
  bool removeMessageWithId(const std::string& messageId);
  bool removeAllMessages();

  // Up to `count` stored messages older than `before` (milliseconds since
  // 1970), the newest of them, oldest first.
  std::vector<std::shared_ptr<EMMessage>> loadNumbersOfMessages(size_t count, int64_t before) const;
  std::vector<std::shared_ptr<EMMessage>> loadAllMessages() const;
  std::shared_ptr<EMMessage> loadMessage(const std::string& messageId) const;

  // The conversation's own dictionary, kept in the store across launches
  // (a JSON object, or null for none).
  Json ext() const;
  void setExt(Json ext);

 private:
  std::weak_ptr<chat_detail::ChatCore> core_;
  const std::string chatter_;
  const EMConversationType type_;
  mutable std::mutex mutex_;
  Json ext_;
};
