/*
 * Lists one conversation for a screen by passing work between two queues. Stored pages are read
 * and turned into rows on the session's serial queue, then a block on the main queue puts them
 * into the lists and calls the screen's callback. Arrivals and own sends take the same path
 * through `add`, so their rows follow in the order they were queued. Queued blocks that come back
 * to the lists hold the session weakly and check `closed_` before touching them. Paging back takes
 * two calls, `beginOlder` and then `loadOlder`, with `loading_` set from the first until the load
 * ends.
 */
#include "app/chat/screens/ChatSession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "app/chat/data/ChatTool.h"
#include "app/chat/data/ChatSendHelper.h"
#include "app/chat/data/MessageModel.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UIApplication.h"

namespace chat_session_detail {
EMChatManager& sessionKit() { return EaseMob::sharedInstance().chatManager(); }
}  // namespace chat_session_detail

// The constructor is private, so `make_shared` cannot reach it. The session has to be owned by a
// `shared_ptr` from the start, because `weak_from_this` feeds the queued blocks.
std::shared_ptr<ChatSession> ChatSession::make(std::string chatter, int conversationType) {
  return std::shared_ptr<ChatSession>(new ChatSession(std::move(chatter), conversationType));
}

// The queue's name is built from the member `chatter_`, since the parameter has already been moved
// from. This works because `chatter_` is declared before `queue_` and is therefore initialised
// first. Opening the session also marks what the conversation holds as read; a missing
// conversation is tolerated here and wherever it is used later.
ChatSession::ChatSession(std::string chatter, int conversationType)
    : chatter_(std::move(chatter)),
      conversationType_(conversationType),
      queue_(DispatchQueue::serial("chat.messages." + chatter_)) {
  conversation_ = chat_session_detail::sessionKit().conversationForChatter(chatter_, conversationType_);
  if (conversation_) conversation_->markAllMessagesAsRead(true);
}

ChatSession::~ChatSession() = default;

// --- History ---

void ChatSession::loadNewest(PageShown shown) {
  // Seconds become whole milliseconds, the unit of the message timestamps. Rounding may go down:
  // 12.3454 s gives 12345, and the added 1 makes the limit 12346, still past the present moment.
  const int64_t now = static_cast<int64_t>(std::llround(Clock::nowSeconds() * 1000));
  load(now + 1, false, std::move(shown));
}

// Sets `loading_` here rather than waiting for `loadOlder`, so a second request made between the
// two calls is refused. After true the caller has to go on to `loadOlder`, or the flag stays set
// and no older page can begin.
bool ChatSession::beginOlder() {
  if (loading_ || loadedAll_) return false;
  loading_ = true;
  timeRows_.clearTagDate();
  return true;
}

void ChatSession::loadOlder(PageShown shown) {
  if (closed_) return;
  // `loadedAll_` stays false on this path, as the store was never asked; a later request may still
  // page back.
  if (messages_.empty()) {
    // Nothing to page back from: the load ends rather than waiting for ever.
    endEmptyLoad(false, true, shown);
    return;
  }
  load(messages_.front()->timestamp(), true, std::move(shown));
}

void ChatSession::load(int64_t before, bool older, PageShown shown) {
  loading_ = true;
  std::weak_ptr<ChatSession> weak = weak_from_this();
  // Decided on the calling thread, because `messages_` belongs to the main queue and must not be
  // read from the block below.
  const bool greet = static_cast<bool>(steps_.nothingStored) && messages_.empty();
  queue_->async([weak, before, older, greet, shown = std::move(shown)]() mutable {
    auto session = weak.lock();
    if (!session) return;
    const auto& conversation = session->conversation_;
    Messages page = conversation ? conversation->loadNumbersOfMessages(kPageSize, before) : Messages{};
    if (page.empty()) {
      // Runs before the end of the load is posted, so anything this step itself posts to the main
      // queue arrives there ahead of the empty outcome.
      if (greet) session->steps_.nothingStored();
      DispatchQueue::main().async([weak, older, shown = std::move(shown)] {
        if (auto session = weak.lock()) session->endEmptyLoad(true, older, shown);
      });
      return;
    }
    ChatFormattedRows formatted = session->timeRows_.formatMessages(page);
    if (session->steps_.listing) session->steps_.listing(page);
    DispatchQueue::main().async([weak, page, formatted = std::move(formatted), older,
                                 shown = std::move(shown)]() mutable {
      if (auto session = weak.lock()) session->takePage(std::move(page), std::move(formatted), older, std::move(shown));
    });
    // Comes after the post to the main queue, so slow work in this step does not hold back the
    // page's rows. It does not wait for those rows to be shown.
    if (session->steps_.listed) session->steps_.listed(page);
  });
}

// Clears `loading_` before looking at `closed_`, so the load ends either way. Only an answer from
// the store, passed as `reachedStart`, may set `loadedAll_` and stop further paging.
void ChatSession::endEmptyLoad(bool reachedStart, bool older, const PageShown& shown) {
  loading_ = false;
  if (reachedStart) loadedAll_ = true;
  if (closed_) return;
  Page outcome;
  outcome.older = older;
  outcome.reachedStart = reachedStart;
  if (shown) shown(outcome);
}

void ChatSession::takePage(Messages page, ChatFormattedRows formatted, bool older, PageShown shown) {
  if (closed_) return;
  // Goes in front so that the addresses of an older page precede those of the messages below it.
  pictureAddresses_.insert(pictureAddresses_.begin(), formatted.pictureAddresses.begin(),
                           formatted.pictureAddresses.end());
  if (older) {
    messages_.insert(messages_.begin(), page.begin(), page.end());
    ChatRowList::prependPage(rows_, std::move(formatted.rows));
    // The older page was formatted last, so the tag date is put back to the newest listed message,
    // the one the next arrival follows.
    timeRows_.setTagDate(messages_.back()->timestamp());
  } else {
    messages_.assign(page.begin(), page.end());
    rows_.assign(std::make_move_iterator(formatted.rows.begin()), std::make_move_iterator(formatted.rows.end()));
  }
  if (!rows_.empty() && conversationType_ != 1) ChatRowList::markOwnMessagesRead(rows_);
  // Cleared before `shown` runs, so the callback may already ask for another page.
  loading_ = false;
  // A short page means the store has run out: 19 messages end the paging at once. Exactly 20 leave
  // it open, and if nothing older exists the next load comes back empty and ends it through
  // `endEmptyLoad`.
  if (page.size() < kPageSize) loadedAll_ = true;
  Page outcome;
  outcome.messages = std::move(page);
  outcome.older = older;
  outcome.reachedStart = loadedAll_;
  if (shown) shown(outcome);
  acknowledge(outcome.messages);
}

// --- Joining the end ---

void ChatSession::add(const std::shared_ptr<EMMessage>& message, AddedShown shown) {
  if (!message) return;
  messages_.push_back(message);
  std::weak_ptr<ChatSession> weak = weak_from_this();
  queue_->async([weak, message, shown = std::move(shown)]() mutable {
    auto session = weak.lock();
    if (!session) return;
    if (session->steps_.listing) session->steps_.listing({message});
    ChatFormattedRows formatted = session->timeRows_.formatMessages({message});
    // A message without a sender counts as the user's own, like one carrying the user's id.
    const bool own = message->from().empty() || message->from() == BaseUserConfigInfo::getUserUID();
    DispatchQueue::main().async([weak, message, formatted = std::move(formatted), own,
                                 shown = std::move(shown)]() mutable {
      auto session = weak.lock();
      if (!session || session->closed_) return;
      session->pictureAddresses_.insert(session->pictureAddresses_.end(), formatted.pictureAddresses.begin(),
                                        formatted.pictureAddresses.end());
      for (auto& row : formatted.rows) session->rows_.push_back(std::move(row));
      if (shown) shown(Added{{message}, own});
    });
    // A sender not known yet is asked for, as for a loaded page.
    if (session->steps_.listed) session->steps_.listed({message});
  });
}

void ChatSession::addStored(Messages made, AddedShown shown) {
  // Formatting happens on the caller's thread, while both lists change together later in
  // `listAtEnd`. The messages count as the user's own, so `Added::own` is true.
  ChatFormattedRows formatted = timeRows_.formatMessages(made);
  std::weak_ptr<ChatSession> weak = weak_from_this();
  DispatchQueue::main().async([weak, made = std::move(made), formatted = std::move(formatted),
                               shown = std::move(shown)]() mutable {
    if (auto session = weak.lock()) session->listAtEnd(std::move(made), std::move(formatted), true, std::move(shown));
  });
}

void ChatSession::listAtEnd(Messages made, ChatFormattedRows formatted, bool own, AddedShown shown) {
  if (closed_) return;
  messages_.insert(messages_.end(), made.begin(), made.end());
  for (auto& row : formatted.rows) rows_.push_back(std::move(row));
  if (shown) shown(Added{std::move(made), own});
}

std::optional<size_t> ChatSession::insertHint(Json hint) {
  if (closed_) return std::nullopt;
  // With no rows the hint lands at 0, with one row at 1, and with two or more at 2, so the insert
  // position is never past the end.
  const size_t at = std::min<size_t>(2, rows_.size());
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(hint));
  return at;
}

// Rows that hold no message model, and indexes past the end, remove nothing and give an empty
// list.
std::vector<size_t> ChatSession::removeRow(size_t row) {
  if (row >= rows_.size()) return {};
  const auto model = std::get_if<std::shared_ptr<MessageModel>>(&rows_[row]);
  if (!model) return {};
  const std::shared_ptr<MessageModel> removed = *model;
  // The address must match the one listed for the picture: the remote one first, then the file
  // body's local path, and the model's own path only when it has no message. A text message yields
  // no address and skips the search.
  std::string address = removed->imageRemoteURL;
  if (address.empty() && removed->message) {
    if (const auto* file = dynamic_cast<const EMFileMessageBody*>(removed->message->firstBody().get())) {
      address = file->localPath();
    }
  } else if (address.empty()) {
    address = removed->localPath;
  }
  if (!address.empty()) {
    const auto found = std::find(pictureAddresses_.begin(), pictureAddresses_.end(), address);
    if (found != pictureAddresses_.end()) pictureAddresses_.erase(found);
  }
  if (removed->message && conversation_) {
    conversation_->removeMessage(removed->message);
    messages_.erase(std::remove(messages_.begin(), messages_.end(), removed->message), messages_.end());
  }
  std::vector<size_t> doomed = ChatRowList::rowsToDelete(rows_, row);
  // Erasing from the highest index down keeps the remaining indexes valid. For rows 4 and 5, row 5
  // goes first and 4 still names the same row; the caller can repeat the deletions in the returned
  // order.
  std::reverse(doomed.begin(), doomed.end());
  for (size_t index : doomed) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  return doomed;
}

// --- Sending ---

std::shared_ptr<EMMessage> ChatSession::sent(const std::shared_ptr<EMMessage>& message, AddedShown shown) {
  if (!message) return nullptr;
  MobClick::event(kSendMessageEvent);
  add(message, std::move(shown));
  return message;
}

std::shared_ptr<EMMessage> ChatSession::sendText(const std::string& text, const Json& ext, AddedShown shown) {
  return sent(ChatSendHelper::sendTextMessageWithString(text, chatter_, messageType(), false, ext), std::move(shown));
}

std::shared_ptr<EMMessage> ChatSession::sendImage(const std::shared_ptr<UIImage>& image, AddedShown shown) {
  if (!image) return nullptr;
  return sent(ChatSendHelper::sendImageMessageWithImage(image, chatter_, messageType(), false, Json()),
              std::move(shown));
}

std::shared_ptr<EMMessage> ChatSession::sendVoice(const std::shared_ptr<EMChatVoice>& voice, AddedShown shown) {
  if (!voice) return nullptr;
  return sent(ChatSendHelper::sendVoice(voice, chatter_, messageType(), false, Json()), std::move(shown));
}

// The text leaves only once the mention lookup answers, and is not sent if the session has closed
// or gone by then. The result travels as "atToInfo", the key `newestRowMentioning` searches.
void ChatSession::sendTyped(const std::string& text, AddedShown shown) {
  if (text.empty()) return;
  std::weak_ptr<ChatSession> weak = weak_from_this();
  ChatTool::asyncFetchAtToExtsForText(text, [weak, text, shown = std::move(shown)](Json atToInfo) mutable {
    auto session = weak.lock();
    if (!session || session->closed_) return;
    session->sendText(text, Json{{"atToInfo", std::move(atToInfo)}}, std::move(shown));
  });
}

void ChatSession::sendCards(const Json& items, double interval, std::function<void()> done) {
  const Json cards = items.is_array() ? items : Json::array();
  std::weak_ptr<ChatSession> weak = weak_from_this();
  // The block copies the chatter and type, so the cards do not need a living session; only `done`
  // does. Cards bypass `add` and so get no rows here.
  queue_->async([weak, cards, interval, chatter = chatter_, type = messageType(), done = std::move(done)]() mutable {
    for (const Json& item : cards) {
      ChatSendHelper::sendTextMessageWithString(TransmitAttachment::kChatMessageBody, chatter, type, false,
                                                Json{{TransmitAttachment::kListKey, item}});
      // The pause blocks the serial queue, so pages, arrivals and acknowledgements wait behind it.
      // Five cards at 0.2 seconds hold it for at least one second, as the last card is followed by
      // a pause too.
      std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(interval * 1000)));
    }
    DispatchQueue::main().async([weak, done = std::move(done)] {
      auto session = weak.lock();
      if (session && !session->closed_ && done) done();
    });
  });
}

// --- Receipts ---

bool ChatSession::shouldAcknowledge(const EMMessage& message, bool read) const {
  if (message.messageType() != EMMessageTypeChat || message.isReadAcked()) return false;
  const Json login = chat_session_detail::sessionKit().loginInfo();
  const std::string account = login.is_object() ? DictionaryValues::text(login, "username") : "";
  if (message.from() == account) return false;
  if (UIApplication::sharedApplication().applicationState() == UIApplicationStateBackground) return false;
  const auto body = message.firstBody();
  const bool played = body && (body->messageBodyType() == EMMessageBodyTypeVoice ||
                               body->messageBodyType() == EMMessageBodyTypeVideo);
  return !played || read;
}

void ChatSession::acknowledge(const Messages& messages, bool read) {
  Messages acks;
  for (const auto& message : messages)
    if (message && shouldAcknowledge(*message, read)) acks.push_back(message);
  if (acks.empty()) return;
  queue_->async([acks = std::move(acks)] {
    for (const auto& message : acks) chat_session_detail::sessionKit().sendReadAckForMessage(message);
  });
}

// --- The kit's word on listed messages ---

void ChatSession::takeDeliveryState(const EMMessage& sent) {
  const auto index = ChatRowList::indexOfMessage(rows_, sent.messageId());
  if (!index) return;
  const MessageModel* model = ChatRowList::model(rows_[*index]);
  // When the kit hands over the listed object itself, it already carries the new state and there
  // is nothing to copy.
  if (model->message && model->message.get() != &sent) model->message->setDeliveryState(sent.deliveryState());
}

void ChatSession::markReadAcknowledged(const std::string& messageId) {
  const auto index = ChatRowList::indexOfMessage(rows_, messageId);
  if (!index) return;
  const MessageModel* model = ChatRowList::model(rows_[*index]);
  if (model->message) model->message->setIsReadAcked(true);
}

std::shared_ptr<EMMessage> ChatSession::markFailed(const std::string& messageId) {
  const auto index = ChatRowList::indexOfMessage(rows_, messageId);
  if (!index) return nullptr;
  const auto message = ChatRowList::model(rows_[*index])->message;
  if (message) message->setDeliveryState(EMMessageDeliveryStateFailure);
  return message;
}

// --- What the conversation keeps for the input bar ---

std::string ChatSession::draft() const {
  if (!conversation_) return "";
  const Json ext = conversation_->ext();
  return ext.is_object() ? DictionaryValues::text(ext, kDraftKey) : "";
}

// Reads the whole dictionary, changes one key and writes it back, so the mention flag and other
// entries survive. An empty draft overwrites the old one.
void ChatSession::saveDraft(const std::string& draft) {
  if (!conversation_) return;
  Json ext = conversation_->ext();
  if (!ext.is_object()) ext = Json::object();
  ext[kDraftKey] = draft;
  conversation_->setExt(std::move(ext));
}

// Only a real boolean true counts; a missing key, a number or a string reads as not mentioned.
bool ChatSession::mentioned() const {
  if (!conversation_) return false;
  const Json ext = conversation_->ext();
  if (!ext.is_object()) return false;
  const auto found = ext.find(kHasAtToKey);
  return found != ext.end() && found->is_boolean() && found->get<bool>();
}

void ChatSession::clearMention() {
  // This check also proves that the conversation exists and its dictionary is an object, which the
  // lines below rely on.
  if (!mentioned()) return;
  Json ext = conversation_->ext();
  ext[kHasAtToKey] = false;
  conversation_->setExt(std::move(ext));
}

std::optional<size_t> ChatSession::newestRowMentioning(const std::string& uid) const {
  // The decrement sits in the condition because the index is unsigned: three rows are visited as
  // 2, 1, 0, and an empty list is never entered.
  for (size_t i = rows_.size(); i-- > 0;) {
    const MessageModel* model = ChatRowList::model(rows_[i]);
    if (!model || !model->ext.is_object()) continue;
    const auto found = model->ext.find("atToInfo");
    if (found == model->ext.end() || !found->is_array()) continue;
    const bool mentionsUser = std::any_of(found->begin(), found->end(), [&](const Json& entry) {
      return entry.is_object() && DictionaryValues::text(entry, "uid") == uid;
    });
    if (mentionsUser) return i;
  }
  return std::nullopt;
}
