#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class SqliteConnection;

namespace chat_detail {

struct StoredMessage {
  std::string id;
  std::string chatter;
  int chatType = 0;  // 0 single, 1 group
  std::string sender;
  std::string receiver;
  std::string groupSender;
  int64_t timestamp = 0;
  bool outgoing = false;
  int state = 0;
  bool isRead = false;
  bool readAcked = false;
  bool deliveredAcked = false;
  std::string bodies;  // the store's JSON of the bodies
  std::string ext;     // JSON text, "" for none
};

struct StoredConversation {
  std::string chatter;
  int type = 0;
  std::string ext;  // JSON text, "" for none
};

struct StoredGroup {
  std::string id;
  std::string subject;
  std::string description;
  std::string owner;
  std::vector<std::string> occupants;
  bool fetched = false;
};

// One account's chat database: conversations, messages (indexed by chatter and
// time stamp), groups and the kit's settings, in a file of mode 0600. Every
// value is bound. One connection, used under a lock, so any thread may call.
class ChatStore {
 public:
  static std::shared_ptr<ChatStore> open(const std::string& path);
  ~ChatStore();
  ChatStore(const ChatStore&) = delete;
  ChatStore& operator=(const ChatStore&) = delete;

  const std::string& path() const { return path_; }

  // Conversations.
  std::vector<StoredConversation> conversations();
  std::optional<StoredConversation> conversation(const std::string& chatter);
  // Adds the conversation unless it exists; `created` tells which.
  bool ensureConversation(const std::string& chatter, int type, bool* created = nullptr);
  bool setConversationExt(const std::string& chatter, const std::string& ext);
  bool removeConversation(const std::string& chatter, bool deleteMessages);

  // Messages. Within a conversation, ids are unique and so are time stamps: a
  // message whose stamp is taken moves one millisecond later until it is free,
  // so pages by time stamp never split or repeat messages.
  enum class Insert { Added, Exists, Failed };
  Insert insertMessage(StoredMessage& message);
  bool updateMessage(const StoredMessage& message);
  bool setState(const std::string& chatter, const std::string& id, int state);
  // True when the mark changed (it was not set before).
  bool setReadAcked(const std::string& chatter, const std::string& id);
  bool setExt(const std::string& chatter, const std::string& id, const std::string& ext);
  bool setBodies(const std::string& chatter, const std::string& id, const std::string& bodies);
  std::optional<StoredMessage> message(const std::string& chatter, const std::string& id);
  std::vector<StoredMessage> messagesBefore(const std::string& chatter, int64_t before, size_t count);
  std::vector<StoredMessage> allMessages(const std::string& chatter);
  std::optional<StoredMessage> latestMessage(const std::string& chatter);
  int64_t unreadCount(const std::string& chatter);
  // The number of messages whose read state changed. Marking read moves the
  // conversation's read mark and writes one row, whatever its size.
  int64_t markAllRead(const std::string& chatter, bool read);
  bool markRead(const std::string& chatter, const std::string& id, bool read);
  bool removeMessage(const std::string& chatter, const std::string& id);
  bool removeAllMessages(const std::string& chatter);
  // Own messages still sending when the kit last stopped become failed.
  int64_t failUnfinishedSends();

  // Groups.
  std::vector<StoredGroup> groups();
  std::optional<StoredGroup> group(const std::string& id);
  bool saveGroup(const StoredGroup& group);
  bool removeGroup(const std::string& id);

  // Settings of the kit (archive positions, ignored groups), by key.
  std::optional<std::string> setting(const std::string& key);
  bool setSetting(const std::string& key, const std::string& value);

  // Ids of stanzas acted on once (commands, receipts), so an archive that
  // repeats them changes nothing. True when the id is new.
  bool markHandled(const std::string& scope, const std::string& id);

 private:
  ChatStore(std::unique_ptr<SqliteConnection> db, std::string path);
  bool createSchema();
  bool createUnreadCounts();
  // The conversation's read mark (0 for none), under the lock.
  int64_t readMark(const std::string& chatter);
  // Turns the mark into the flags of the messages below it and clears it.
  bool materialiseReadMark(const std::string& chatter, int64_t mark);
  // The same when the message `id` is read only by the mark.
  bool materialiseReadMarkAt(const std::string& chatter, const std::string& id);

  std::mutex mutex_;
  std::unique_ptr<SqliteConnection> db_;
  std::string path_;
};

}  // namespace chat_detail
