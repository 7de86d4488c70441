/*
 * Takes outgoing messages from the app to the link and turns incoming stanzas into stored messages
 * and delegate calls. submit stores on the caller's thread and posts the rest, so the queue of
 * unacknowledged messages is touched on the link thread alone and has no lock. From there a
 * message passes transmit (upload, then room entry for a group) and transmitNow, then waits in
 * that queue until acked, its timer or sessionEnded takes it out. handleMessage sorts what comes
 * in: archive results and room traffic go to other parts, while bounces, read markers and
 * one-to-one messages are dealt with here.
 */
#include "platform/kits/chat/internal/MessageTransport.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMReceipt.h"
#include "platform/kits/chat/internal/ArchiveSync.h"
#include "platform/kits/chat/internal/ChatCore.h"
#include "platform/kits/chat/internal/ChatEngine.h"
#include "platform/kits/chat/internal/ChatPayload.h"
#include "platform/kits/chat/internal/DelegateHub.h"
#include "platform/kits/chat/internal/FileShare.h"
#include "platform/kits/chat/internal/GroupRooms.h"

namespace chat_detail {

namespace message_transport_detail {

// Only the first body decides, and a message without bodies is no command. Text followed by a
// command is therefore stored like any other message.
bool isCommand(const EMMessage& message) {
  const auto body = message.firstBody();
  return body && body->messageBodyType() == EMMessageBodyTypeCommand;
}

// The text child is skipped because it shares the namespace of the conditions but holds only
// prose. A service-unavailable child gives "the message was refused: service-unavailable".
EMErrorPtr stanzaError(const XmlNode& stanza) {
  std::string condition = "refused";
  if (const XmlNode* error = stanza.child("error"))
    for (const XmlNode& child : error->children)
      if (child.ns == xmlns::kStanzas && child.name != "text") {
        condition = child.name;
        break;
      }
  return EMError::make(EMErrorServerRejected, "the message was refused: " + condition);
}

}  // namespace message_transport_detail

MessageTransport::MessageTransport(ChatEngine& engine) : engine_(engine) {}

// Rounds instead of cutting off: a clock at 1.9996 seconds gives 2000, not 1999.
int64_t MessageTransport::nowMilliseconds() { return static_cast<int64_t>(std::llround(Clock::nowSeconds() * 1000.0)); }

void MessageTransport::submit(const std::shared_ptr<EMMessage>& message, bool resend) {
  const auto core = engine_.core();
  // Without a core there is neither account nor store, so the failure lives only in the message
  // object and the delegate call.
  if (!core) {
    message->setDeliveryState(EMMessageDeliveryStateFailure);
    engine_.hub()->notify([message](IChatManagerDelegate& d) {
      d.didSendMessage(message, EMError::make(EMErrorServerNotLogin, "not logged in"));
    });
    return;
  }
  message->setFrom(core->account());
  // The chatter selects the conversation, the row and later the address on the wire, so an empty
  // one is filled before any of them is used.
  if (message->conversationChatter().empty()) message->setConversationChatter(message->to());
  // A resend stamped 5000 keeps 5000; a first send, or a resend still at 0, takes the current
  // time.
  if (!resend || message->timestamp() == 0) message->setTimestamp(nowMilliseconds());
  message->setDeliveryState(EMMessageDeliveryStateDelivering);
  message->setIsRead(true);
  if (!message_transport_detail::isCommand(*message)) {
    bool created = false;
    core->conversation(message->conversationChatter(), message->messageType(), true, &created);
    StoredMessage row = core->rowFromMessage(*message);
    // When the row is there already, as on a resend, the update brings in the new state. After a
    // real insert the row's timestamp is copied back, so object and store agree even if the store
    // changed it.
    if (core->store().insertMessage(row) == ChatStore::Insert::Added)
      message->setTimestamp(row.timestamp);
    else
      core->store().updateMessage(row);
    core->remember(message);
    if (created) core->notifyConversationListChanged();
  }
  // Posted last, so the row exists before the link thread stores a new state for it.
  engine_.post([this, message] { transmit(message); });
}

void MessageTransport::transmit(const std::shared_ptr<EMMessage>& message) {
  if (!engine_.online()) return fail(message, EMErrorServerNotReachable, "the chat server cannot be reached");
  if (engine_.files().needsUpload(*message)) {
    engine_.files().upload(message, [this, message](const EMErrorPtr& error) {
      if (error) {
        message->setDeliveryState(EMMessageDeliveryStateFailure);
        storeState(message);
        engine_.hub()->notify([message, error](IChatManagerDelegate& d) { d.didSendMessage(message, error); });
        return;
      }
      // Starting over checks the link again, which may have dropped during the upload, and then
      // goes on to the room step for a group.
      transmit(message);
    });
    return;
  }
  if (message->isGroup()) {
    // A room takes messages only from its occupants, so the send waits for the entry. transmitNow
    // repeats the online check because entering can take a while.
    engine_.rooms().whenJoined(message->conversationChatter(), [this, message](const EMErrorPtr& error) {
      if (error) {
        message->setDeliveryState(EMMessageDeliveryStateFailure);
        storeState(message);
        engine_.hub()->notify([message, error](IChatManagerDelegate& d) { d.didSendMessage(message, error); });
        return;
      }
      transmitNow(message);
    });
    return;
  }
  transmitNow(message);
}

void MessageTransport::transmitNow(const std::shared_ptr<EMMessage>& message) {
  if (!engine_.online()) return fail(message, EMErrorServerNotReachable, "the chat server cannot be reached");
  const std::string payload = payloadForWire(message->messageBodies(), message->ext());
  // The limit applies to the payload alone, not to the whole stanza; a payload of exactly
  // kMaxPeerBytes still goes out.
  if (payload.size() > kMaxPeerBytes)
    return fail(message, EMErrorMessageTooLarge, "the message is larger than peers take");
  XmlNode stanza("message");
  stanza.set("type", message->isGroup() ? "groupchat" : "chat");
  stanza.set("to", message->isGroup() ? engine_.roomJidOf(message->conversationChatter())
                                      : engine_.jidOf(message->conversationChatter()));
  stanza.set("id", message->messageId());
  const std::string plain = plainTextForWire(message->messageBodies());
  if (!plain.empty()) stanza.addText("body", plain);
  // The reference points into the stanza's vector of children, so the text is set before the next
  // add, which may move them and leave it dangling.
  XmlNode& carried = stanza.add(XmlNode("payload", xmlns::kPayload));
  carried.text = payload;
  // Groups are not asked for read markers, since acceptMarker and sendReadAck both turn them away.
  if (!message->isGroup()) stanza.add(XmlNode("markable", xmlns::kMarkers));
  if (message_transport_detail::isCommand(*message)) stanza.add(XmlNode("store", xmlns::kHints));
  const uint64_t index = engine_.link().send(stanza);
  // The link numbers sent stanzas from 1, which leaves 0 to mean that nothing was sent.
  if (index == 0) return fail(message, EMErrorServerNotReachable, "the chat server cannot be reached");
  PendingAck pending;
  pending.index = index;
  pending.message = message;
  // Looks the entry up by message, as acknowledgements shift the queue in the meantime. The entry
  // is removed before the failure is reported, so a late acknowledgement no longer finds it.
  pending.timer = engine_.link().runAfter(engine_.currentOptions().ackTimeout, [this, message] {
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
      if (it->message == message) {
        pending_.erase(it);
        fail(message, EMErrorServerTimeout, "the server did not acknowledge the message");
        return;
      }
  });
  // Appending in send order keeps the indexes rising, which acked relies on when it stops at the
  // first one too high.
  pending_.push_back(std::move(pending));
  engine_.link().requestAck();
}

void MessageTransport::storeState(const std::shared_ptr<EMMessage>& message) {
  // Commands never got a row, so there is no state to update.
  if (message_transport_detail::isCommand(*message)) return;
  if (const auto core = engine_.core())
    core->store().setState(message->conversationChatter(), message->messageId(), message->deliveryState());
}

// Leaves pending_ alone: a caller whose message is queued must take the entry out first, or it
// would be settled twice.
void MessageTransport::fail(const std::shared_ptr<EMMessage>& message, int code, const char* text) {
  message->setDeliveryState(EMMessageDeliveryStateFailure);
  storeState(message);
  engine_.hub()->notify(
      [message, error = EMError::make(code, text)](IChatManagerDelegate& d) { d.didSendMessage(message, error); });
}

void MessageTransport::delivered(const std::shared_ptr<EMMessage>& message) {
  // A refusal that came back before the acknowledgement stands.
  if (message->deliveryState() == EMMessageDeliveryStateFailure) return;
  message->setDeliveryState(EMMessageDeliveryStateDelivered);
  storeState(message);
  engine_.hub()->notify([message](IChatManagerDelegate& d) { d.didSendMessage(message, nullptr); });
}

void MessageTransport::acked(uint64_t handled) {
  // Acknowledgements are cumulative, and indexes may have gaps because other stanzas count too.
  // With 4, 6 and 7 waiting, a handled count of 6 delivers 4 and 6 and leaves 7.
  while (!pending_.empty() && pending_.front().index <= handled) {
    PendingAck done = std::move(pending_.front());
    pending_.pop_front();
    engine_.link().cancelTimer(done.timer);
    delivered(done.message);
  }
}

// Nothing to resume: sessionEnded has already failed whatever was unacknowledged, and sending it
// again takes a new submit.
void MessageTransport::sessionStarted() {}

void MessageTransport::sessionEnded() {
  // Taken out as a whole first, so the loop walks a list of its own while the member is already
  // empty for the next session.
  auto pending = std::move(pending_);
  pending_.clear();
  for (PendingAck& entry : pending) {
    engine_.link().cancelTimer(entry.timer);
    fail(entry.message, EMErrorServerNotReachable, "the link dropped before the server acknowledged the message");
  }
}

void MessageTransport::bounced(const XmlNode& stanza) {
  const auto core = engine_.core();
  if (!core) return;
  const std::string& from = stanza.attr("from");
  std::string chatter = engine_.chatIdOf(from);
  if (chatter.empty()) chatter = engine_.groupIdOf(from);
  const std::string& id = stanza.attr("id");
  if (chatter.empty() || id.empty()) return;
  // The live object is preferred so that the instance in use shows the failure; otherwise one is
  // rebuilt from the row, if that row is outgoing.
  std::shared_ptr<EMMessage> message = core->liveMessage(chatter, id);
  if (!message) {
    const auto row = core->store().message(chatter, id);
    if (!row || !row->outgoing) return;
    message = core->messageFromRow(*row);
  }
  if (message->from() != core->account()) return;
  message->setDeliveryState(EMMessageDeliveryStateFailure);
  storeState(message);
  // Reported by id through its own callback, because didSendMessage may already have announced the
  // message as delivered.
  engine_.hub()->notify([id, chatter, error = message_transport_detail::stanzaError(stanza)](IChatManagerDelegate& d) {
    d.didReceiveMessageId(id, chatter, error);
  });
}

void MessageTransport::handleMessage(const XmlNode& stanza) {
  // Archive results come first because the real message sits inside the wrapper, whose own type
  // and sender say nothing about it.
  if (stanza.child("result", xmlns::kMam)) {
    engine_.archive().handleResult(stanza);
    return;
  }
  const std::string& type = stanza.attr("type");
  if (type == "error") {
    bounced(stanza);
    return;
  }
  const std::string& from = stanza.attr("from");
  if (type == "groupchat" || !engine_.groupIdOf(from).empty()) {
    engine_.rooms().handleMessage(stanza);
    return;
  }
  const std::string sender = engine_.chatIdOf(from);
  if (sender.empty() || sender == engine_.account()) return;
  // What the server's offline store kept while the account was away is not live.
  if (engine_.archive().takeKept(stanza)) return;
  // Only an id stamped by this account's own address is a position in its archive; one stamped by
  // another address belongs elsewhere.
  if (const XmlNode* archived = stanza.child("stanza-id", xmlns::kStanzaId);
      archived && archived->attr("by") == engine_.ownBareJid())
    engine_.archive().liveArchiveId("", archived->attr("id"));
  Arrival arrival;
  arrival.chatter = sender;
  arrival.sender = sender;
  arrival.timestamp = nowMilliseconds();
  // A stanza with a marker ends here even when the marker is not accepted, so it never becomes a
  // message.
  if (stanza.child("displayed", xmlns::kMarkers)) {
    acceptMarker(stanza, arrival);
    return;
  }
  bool command = false;
  if (auto message = accept(stanza, arrival, &command)) announce(message, command);
}

void MessageTransport::announce(const std::shared_ptr<EMMessage>& message, bool isCommand) {
  if (isCommand) {
    engine_.hub()->notify([message](IChatManagerDelegate& d) { d.didReceiveCmdMessage(message); });
    return;
  }
  engine_.hub()->notify([message](IChatManagerDelegate& d) { d.didReceiveMessage(message); });
  if (const auto core = engine_.core()) core->notifyUnreadChanged();
}

std::shared_ptr<EMMessage> MessageTransport::accept(const XmlNode& stanza, const Arrival& arrival, bool* isCommand) {
  if (isCommand) *isCommand = false;
  const auto core = engine_.core();
  if (!core || arrival.chatter.empty() || arrival.sender.empty()) return nullptr;
  const XmlNode* payload = stanza.child("payload", xmlns::kPayload);
  const std::string plain = stanza.childText("body");
  std::optional<PeerContent> content =
      readPeerContent(payload ? std::string_view(payload->text) : std::string_view(), plain);
  if (!content) return nullptr;
  std::string id = stanza.attr("id");
  // A generated id differs each time, so repeats are recognised only for stanzas that bring their
  // own.
  if (id.empty()) id = XmppLink::newId();
  // The receiver of an incoming one-to-one message is this account, while the chatter is the peer.
  // For a group, or our own message from another session, receiver and chatter are the same.
  const std::string receiver = arrival.group ? arrival.chatter : (arrival.outgoing ? arrival.chatter : core->account());
  auto message = std::make_shared<EMMessage>(id, receiver, std::move(content->bodies));
  message->setConversationChatter(arrival.chatter);
  message->setFrom(arrival.sender);
  message->setMessageType(arrival.group ? EMMessageTypeGroupChat : EMMessageTypeChat);
  if (arrival.group) message->setGroupSenderName(arrival.sender);
  message->setTimestamp(arrival.timestamp);
  message->setDeliveryState(EMMessageDeliveryStateDelivered);
  message->setIsRead(arrival.outgoing);
  message->setIsOfflineMessage(arrival.offline);
  message->setExt(std::move(content->ext));

  if (message_transport_detail::isCommand(*message)) {
    // With no row to collide with, a command is recognised as a repeat by this key of chatter and
    // id.
    if (!core->store().markHandled("command", arrival.chatter + "/" + id)) return nullptr;
    if (isCommand) *isCommand = true;
    return message;
  }
  bool created = false;
  core->conversation(arrival.chatter, message->messageType(), true, &created);
  StoredMessage row = core->rowFromMessage(*message);
  // The insert doubles as the duplicate check: a message already stored is not remembered, gets no
  // previews and is not announced again.
  if (core->store().insertMessage(row) != ChatStore::Insert::Added) return nullptr;
  message->setTimestamp(row.timestamp);
  core->remember(message);
  if (created) core->notifyConversationListChanged();
  engine_.files().fetchPreviews(message);
  return message;
}

bool MessageTransport::acceptMarker(const XmlNode& stanza, const Arrival& arrival) {
  const auto core = engine_.core();
  const XmlNode* marker = stanza.child("displayed", xmlns::kMarkers);
  if (!core || !marker || arrival.group || arrival.outgoing) return false;
  const std::string& id = marker->attr("id");
  const auto row = core->store().message(arrival.chatter, id);
  // Only the receiver of one of our messages can mark it read.
  if (!row || !row->outgoing || row->receiver != arrival.sender) return false;
  // The store decides first: if it marks nothing, the live object stays as it is and no receipt
  // goes out.
  if (!core->store().setReadAcked(arrival.chatter, id)) return false;
  if (auto live = core->liveMessage(arrival.chatter, id)) live->setIsReadAcked(true);
  EMReceipt receipt;
  receipt.chatId = id;
  receipt.from = arrival.sender;
  receipt.to = core->account();
  receipt.conversationChatter = arrival.chatter;
  receipt.timestamp = arrival.timestamp;
  engine_.hub()->notify([receipt](IChatManagerDelegate& d) { d.didReceiveHasReadResponse(receipt); });
  return true;
}

void MessageTransport::sendReadAck(const std::shared_ptr<EMMessage>& message) {
  const auto core = engine_.core();
  if (!core || !message || message->isGroup() || message->from() == core->account() || message->from().empty())
    return;
  if (!engine_.online()) return;
  XmlNode stanza("message");
  stanza.set("type", "chat");
  stanza.set("to", engine_.jidOf(message->from()));
  stanza.set("id", XmppLink::newId());
  // add returns the new child, so this id lands on the marker and names the message that was read;
  // the stanza keeps its own.
  stanza.add(XmlNode("displayed", xmlns::kMarkers)).set("id", message->messageId());
  stanza.add(XmlNode("store", xmlns::kHints));
  // The message is marked only after the link took the stanza, so an unsent marker leaves it open
  // for another try.
  if (engine_.link().send(stanza) == 0) return;
  message->setIsReadAcked(true);
  core->store().setReadAcked(message->conversationChatter(), message->messageId());
}

}  // namespace chat_detail
