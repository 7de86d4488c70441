/*
 * Answers each query about a conversation from the core's store, keyed by the chatter; no messages
 * are held here. Methods that need the store first lock the weak core pointer, which keeps the
 * core alive for the call and yields an empty, zero or false answer once it is gone. Read marks go
 * to the store first, then to message objects still live, and last to the unread notice. Only the
 * dictionary is kept in the object, under its own mutex.
 */
#include "platform/kits/chat/EMConversation.h"

#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/internal/ChatCore.h"

EMConversation::EMConversation(std::weak_ptr<chat_detail::ChatCore> core, std::string chatter,
                               EMConversationType type, Json ext)
    : core_(std::move(core)), chatter_(std::move(chatter)), type_(type), ext_(std::move(ext)) {}

std::shared_ptr<EMMessage> EMConversation::latestMessage() const {
  const auto core = core_.lock();
  if (!core) return nullptr;
  const auto row = core->store().latestMessage(chatter_);
  return row ? core->messageFromRow(*row) : nullptr;
}

int64_t EMConversation::unreadMessagesCount() const {
  const auto core = core_.lock();
  return core ? core->store().unreadCount(chatter_) : 0;
}

bool EMConversation::markAllMessagesAsRead(bool isRead) {
  const auto core = core_.lock();
  if (!core) return false;
  const int64_t changed = core->store().markAllRead(chatter_, isRead);
  // No changed rows still answers true, but skips the live objects and the notice, so delegates
  // are not woken for nothing.
  if (changed <= 0) return true;
  // Own messages are passed over because the read mark belongs to received ones. Live objects
  // change before the notice, so a listener that reads them sees the new state.
  for (const auto& live : core->liveMessagesOf(chatter_))
    if (live->from() != core->account()) live->setIsRead(isRead);
  core->notifyUnreadChanged();
  return true;
}

bool EMConversation::markMessageWithId(const std::string& messageId, bool isRead) {
  const auto core = core_.lock();
  if (!core) return false;
  // The store decides: if it refuses, neither the live object nor the listeners learn of a change.
  if (!core->store().markRead(chatter_, messageId, isRead)) return false;
  if (auto live = core->liveMessage(chatter_, messageId)) live->setIsRead(isRead);
  core->notifyUnreadChanged();
  return true;
}

bool EMConversation::removeMessage(const std::shared_ptr<EMMessage>& message) {
  return message && removeMessageWithId(message->messageId());
}

bool EMConversation::removeMessageWithId(const std::string& messageId) {
  const auto core = core_.lock();
  return core && core->store().removeMessage(chatter_, messageId);
}

bool EMConversation::removeAllMessages() {
  const auto core = core_.lock();
  if (!core || !core->store().removeAllMessages(chatter_)) return false;
  core->notifyUnreadChanged();
  return true;
}

std::vector<std::shared_ptr<EMMessage>> EMConversation::loadNumbersOfMessages(size_t count, int64_t before) const {
  const auto core = core_.lock();
  if (!core || count == 0) return {};
  return core->messagesFromRows(core->store().messagesBefore(chatter_, before, count));
}

std::vector<std::shared_ptr<EMMessage>> EMConversation::loadAllMessages() const {
  const auto core = core_.lock();
  return core ? core->messagesFromRows(core->store().allMessages(chatter_)) : std::vector<std::shared_ptr<EMMessage>>();
}

std::shared_ptr<EMMessage> EMConversation::loadMessage(const std::string& messageId) const {
  const auto core = core_.lock();
  if (!core) return nullptr;
  const auto row = core->store().message(chatter_, messageId);
  return row ? core->messageFromRow(*row) : nullptr;
}

Json EMConversation::ext() const {
  std::lock_guard lock(mutex_);
  return ext_;
}

void EMConversation::setExt(Json ext) {
  // An array, number or string becomes null here, which keeps the object-or-null rule of ext().
  if (!ext.is_object()) ext = Json();
  {
    // The lock covers only the assignment, so readers of ext() do not wait for the store write
    // below.
    std::lock_guard lock(mutex_);
    ext_ = ext;
  }
  if (const auto core = core_.lock())
    core->store().setConversationExt(chatter_, ext.is_object() ? jsonCompact(ext) : std::string());
}
