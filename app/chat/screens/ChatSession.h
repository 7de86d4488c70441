#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/chat/screens/ChatMessageRows.h"
#include "platform/core/Json.h"

class DispatchQueue;
class EMChatVoice;
class EMConversation;
class EMMessage;
class UIImage;

// One conversation of the chat kit as its screen lists it, without a window: the
// history paged back 20 messages at a time, the rows with their time rows, the
// picture addresses, the messages that join at the end (arrivals and own sends)
// and the read acknowledgements. Each step answers an outcome the screen shows.
//
// The lists change on the main queue only; pages, formatting and acknowledgements
// run on the session's own serial queue, whose results reach the lists in order.
// Once closed, no result changes the lists or reaches the screen.
class ChatSession : public std::enable_shared_from_this<ChatSession> {
 public:
  static constexpr size_t kPageSize = 20;
  static constexpr const char* kSendMessageEvent = "sendMessage";
  // Cards sent one after another go this many seconds apart.
  static constexpr double kCardInterval = 0.2;

  // What a load of the history brought.
  struct Page {
    std::vector<std::shared_ptr<EMMessage>> messages;  // oldest first; none: nothing (older) was listed
    bool older = false;                                // went on top of the rows listed before
    bool reachedStart = false;                         // nothing older is stored
  };
  // The messages that joined the end of the rows.
  struct Added {
    std::vector<std::shared_ptr<EMMessage>> messages;
    bool own = false;  // sent by the user (the list then goes to its end)
  };
  using Messages = std::vector<std::shared_ptr<EMMessage>>;
  using PageShown = std::function<void(const Page&)>;
  using AddedShown = std::function<void(const Added&)>;

  // Work the screen adds to each page and arrival, run on the session's queue:
  // `listing` before its rows reach the main queue, `listed` right after; and
  // `nothingStored` when the first load of an empty conversation finds nothing.
  struct Steps {
    std::function<void(const Messages&)> listing;
    std::function<void(const Messages&)> listed;
    std::function<void()> nothingStored;
  };

  // The conversation of `chatter` (conversation types: 0 single, 1 group, 2 and
  // above the kit's others; messages go with the type below 3, else 0).
  static std::shared_ptr<ChatSession> make(std::string chatter, int conversationType);
  ~ChatSession();

  void setSteps(Steps steps) { steps_ = std::move(steps); }
  const std::string& chatter() const { return chatter_; }
  int conversationType() const { return conversationType_; }
  int messageType() const { return conversationType_ < 3 ? conversationType_ : 0; }
  const std::shared_ptr<EMConversation>& conversation() const { return conversation_; }
  DispatchQueue& queue() const { return *queue_; }

  // --- History ---
  // The newest page in place of what is listed.
  void loadNewest(PageShown shown);
  // An older page is wanted: true (the session then loads, and the time rows start
  // again) unless a load runs or everything is listed.
  bool beginOlder();
  // The page before the oldest listed message, on top of the rows; with nothing
  // listed the load ends with no messages.
  void loadOlder(PageShown shown);
  bool loading() const { return loading_; }
  bool loadedAll() const { return loadedAll_; }

  // --- Joining the end ---
  // A message of the conversation (an arrival or an own send): listed at once, its
  // rows follow from the queue.
  void add(const std::shared_ptr<EMMessage>& message, AddedShown shown);
  // Messages stored here (greetings, handed-over items): their rows are made on the
  // calling thread, the lists take them on the main queue. Any thread.
  void addStored(Messages made, AddedShown shown);
  // The hint row of partners who have not installed the client, under the first
  // two rows: the row it took (none once closed).
  std::optional<size_t> insertHint(Json hint);
  // Takes the message row at `row` out of the lists, with its picture address, the
  // stored message and a lone time row above it. The rows removed, highest first.
  std::vector<size_t> removeRow(size_t row);

  // --- Sending ---
  // Each send logs the usage event and lists the message the kit accepted; nothing
  // when the kit takes none.
  std::shared_ptr<EMMessage> sendText(const std::string& text, const Json& ext, AddedShown shown);
  std::shared_ptr<EMMessage> sendImage(const std::shared_ptr<UIImage>& image, AddedShown shown);
  std::shared_ptr<EMMessage> sendVoice(const std::shared_ptr<EMChatVoice>& voice, AddedShown shown);
  // What the input bar sends: the text with the people it mentions ("atToInfo").
  void sendTyped(const std::string& text, AddedShown shown);
  // One card message per item, in order and `interval` seconds apart on the queue;
  // then `done` on the main queue.
  void sendCards(const Json& items, double interval, std::function<void()> done);

  // --- The kit's word on listed messages ---
  // The delivery state of a sent message onto its listed copy, when that is another object.
  void takeDeliveryState(const EMMessage& sent);
  // The listed message read by its receiver.
  void markReadAcknowledged(const std::string& messageId);
  // The listed message refused by the server, marked failed; nullptr when none is listed.
  std::shared_ptr<EMMessage> markFailed(const std::string& messageId);

  // --- What the conversation keeps for the input bar ---
  static constexpr const char* kDraftKey = "saveMessage";
  static constexpr const char* kHasAtToKey = "hasAtTo";
  // The text typed and not sent yet, kept with the conversation.
  std::string draft() const;
  void saveDraft(const std::string& draft);
  // Whether a message mentioning the user arrived and the chat has not been left
  // since; cleared on leaving.
  bool mentioned() const;
  void clearMention();
  // The newest row whose message mentions `uid` ("atToInfo").
  std::optional<size_t> newestRowMentioning(const std::string& uid) const;

  // --- Receipts ---
  // Whether a single-chat message from someone else wants a read acknowledgement
  // now: not while the client is in the background, a voice or a film only once
  // played (`read`).
  bool shouldAcknowledge(const EMMessage& message, bool read) const;
  // Acknowledges, on the queue, those of `messages` that want it now.
  void acknowledge(const Messages& messages, bool read = false);

  // After back: no result changes the lists any more.
  void close() { closed_ = true; }
  bool closed() const { return closed_; }

  const std::deque<std::shared_ptr<EMMessage>>& messages() const { return messages_; }
  const ChatRows& rows() const { return rows_; }
  ChatRows& rows() { return rows_; }
  const std::vector<std::string>& pictureAddresses() const { return pictureAddresses_; }

 private:
  ChatSession(std::string chatter, int conversationType);
  void load(int64_t before, bool older, PageShown shown);
  void takePage(Messages page, ChatFormattedRows formatted, bool older, PageShown shown);
  void endEmptyLoad(bool reachedStart, bool older, const PageShown& shown);
  void listAtEnd(Messages made, ChatFormattedRows formatted, bool own, AddedShown shown);
  std::shared_ptr<EMMessage> sent(const std::shared_ptr<EMMessage>& message, AddedShown shown);

  const std::string chatter_;
  const int conversationType_;
  std::shared_ptr<DispatchQueue> queue_;
  std::shared_ptr<EMConversation> conversation_;
  Steps steps_;

  std::deque<std::shared_ptr<EMMessage>> messages_;  // oldest first, as the rows
  ChatRows rows_;
  std::vector<std::string> pictureAddresses_;
  ChatTimeRows timeRows_;
  bool loading_ = false;
  bool loadedAll_ = false;
  bool closed_ = false;
};
