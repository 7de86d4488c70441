/*
 * Turns stored rows into the message and conversation objects that callers hold, and messages back
 * into rows. Messages are tracked by weak pointers, so a row whose object is still in use yields
 * that object, while conversations are held until they are removed. The mutex covers both
 * collections but not the store calls, which is why conversation() looks for a known object twice.
 * Delegates are told through the hub with the mutex released.
 */
#include "platform/kits/chat/internal/ChatCore.h"

#include <algorithm>

#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/internal/ChatPayload.h"
#include "platform/kits/chat/internal/DelegateHub.h"

namespace chat_detail {

ChatCore::ChatCore(std::string account, std::shared_ptr<ChatStore> store, std::shared_ptr<DelegateHub> hub)
    : account_(std::move(account)), store_(std::move(store)), hub_(std::move(hub)) {}

StoredMessage ChatCore::rowFromMessage(const EMMessage& message) const {
  StoredMessage row;
  row.id = message.messageId();
  row.chatter = message.conversationChatter();
  row.chatType = message.messageType();
  row.sender = message.from();
  row.receiver = message.to();
  row.groupSender = message.groupSenderName();
  row.timestamp = message.timestamp();
  // Compared with the plain chat id, so the message's sender must be set in that form before it is
  // stored.
  row.outgoing = message.from() == account_;
  row.state = message.deliveryState();
  row.isRead = message.isRead();
  row.readAcked = message.isReadAcked();
  row.deliveredAcked = message.isDeliveredAcked();
  row.bodies = bodiesForStore(message.messageBodies());
  const Json ext = message.ext();
  row.ext = ext.is_object() ? jsonCompact(ext) : std::string();
  return row;
}

std::shared_ptr<EMMessage> ChatCore::liveMessage(const std::string& chatter, const std::string& id) {
  std::lock_guard lock(mutex_);
  const auto found = live_.find({chatter, id});
  return found == live_.end() ? nullptr : found->second.lock();
}

void ChatCore::remember(const std::shared_ptr<EMMessage>& message) {
  std::lock_guard lock(mutex_);
  live_[{message->conversationChatter(), message->messageId()}] = message;
  if (live_.size() < pruneAt_) return;
  std::erase_if(live_, [](const auto& entry) { return entry.second.expired(); });
  // The limit follows the survivors: 300 left means the next sweep at 600 entries, 100 left means
  // 256. Sweeps stay rare as the map grows.
  pruneAt_ = std::max<size_t>(256, live_.size() * 2);
}

std::vector<std::shared_ptr<EMMessage>> ChatCore::liveMessagesOf(const std::string& chatter) {
  std::vector<std::shared_ptr<EMMessage>> out;
  std::lock_guard lock(mutex_);
  // Keys sort by chatter and then id, so the empty id starts the walk at the chatter's first
  // message, and it ends at the next chatter.
  for (auto it = live_.lower_bound({chatter, std::string()}); it != live_.end() && it->first.first == chatter; ++it)
    if (auto live = it->second.lock()) out.push_back(std::move(live));
  return out;
}

std::shared_ptr<EMMessage> ChatCore::messageFromRow(const StoredMessage& row) {
  // A live object wins and the row's fields are not copied onto it, so a change made only in the
  // store does not show here.
  if (auto live = liveMessage(row.chatter, row.id)) return live;
  auto message = std::make_shared<EMMessage>(row.id, row.receiver, bodiesFromStore(row.bodies));
  message->setConversationChatter(row.chatter);
  message->setFrom(row.sender);
  message->setGroupSenderName(row.groupSender);
  message->setMessageType(row.chatType);
  message->setTimestamp(row.timestamp);
  message->setDeliveryState(row.state);
  message->setIsRead(row.isRead);
  message->setIsReadAcked(row.readAcked);
  message->setIsDeliveredAcked(row.deliveredAcked);
  if (!row.ext.empty())
    if (auto ext = parseJsonLenient(row.ext); ext && ext->is_object()) message->setExt(std::move(*ext));
  remember(message);
  return message;
}

std::vector<std::shared_ptr<EMMessage>> ChatCore::messagesFromRows(const std::vector<StoredMessage>& rows) {
  std::vector<std::shared_ptr<EMMessage>> out;
  out.reserve(rows.size());
  for (const StoredMessage& row : rows) out.push_back(messageFromRow(row));
  return out;
}

std::shared_ptr<EMConversation> ChatCore::conversation(const std::string& chatter, int type, bool create,
                                                       bool* created) {
  if (created) *created = false;
  {
    std::lock_guard lock(mutex_);
    for (const auto& known : conversations_)
      if (known->chatter() == chatter) return known;
  }
  std::optional<StoredConversation> stored = store_->conversation(chatter);
  if (!stored) {
    if (!create) return nullptr;
    bool made = false;
    if (!store_->ensureConversation(chatter, type, &made)) return nullptr;
    stored = StoredConversation{chatter, type, {}};
    // Stays false when the store found the row already there.
    if (created) *created = made;
  }
  Json ext;
  if (!stored->ext.empty())
    if (auto parsed = parseJsonLenient(stored->ext); parsed && parsed->is_object()) ext = std::move(*parsed);
  // The weak pointer keeps a conversation held after logoff from keeping the core alive. It works
  // only while the core is owned by a shared_ptr.
  auto made = std::make_shared<EMConversation>(weak_from_this(), chatter,
                                               stored->type == 1 ? EMConversationTypeGroupChat : EMConversationTypeChat,
                                               std::move(ext));
  std::lock_guard lock(mutex_);
  // Another thread may have added this chatter while the store was read without the lock. Its
  // object stays and ours is dropped, which keeps one object per chatter.
  for (const auto& known : conversations_)
    if (known->chatter() == chatter) return known;
  conversations_.push_back(made);
  return made;
}

std::vector<std::shared_ptr<EMConversation>> ChatCore::conversations() {
  std::lock_guard lock(mutex_);
  return conversations_;
}

void ChatCore::loadConversations() {
  for (const StoredConversation& stored : store_->conversations()) conversation(stored.chatter, stored.type, false);
}

bool ChatCore::removeConversation(const std::string& chatter, bool deleteMessages) {
  // The row goes first; the other way round, conversation() could find it in between and list the
  // chatter again.
  const bool removed = store_->removeConversation(chatter, deleteMessages);
  std::lock_guard lock(mutex_);
  std::erase_if(conversations_, [&](const auto& known) { return known->chatter() == chatter; });
  return removed;
}

void ChatCore::notifyConversationListChanged() {
  // The list is copied now, not when the delegates are called.
  hub_->notify([list = conversations()](IChatManagerDelegate& d) { d.didUpdateConversationList(list); });
}

void ChatCore::notifyUnreadChanged() {
  hub_->notify([](IChatManagerDelegate& d) { d.didUnreadMessagesCountChanged(); });
}

}  // namespace chat_detail
