#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/kits/chat/internal/XmlNode.h"

class EMMessage;

namespace chat_detail {

class ChatEngine;

// Sending and receiving chat messages. An own message is stored, its files go
// to the file share, and it leaves as a stanza with our id, a plain body and
// the payload; the server's acknowledgement makes it delivered (2), a missing
// one or a dropped link failed (3), and a refusal that comes back with its id
// failed as well. Received messages, live or from an archive, are stored once
// per conversation and id; the sender is always the address the server
// stamped, never a payload value.
class MessageTransport {
 public:
  explicit MessageTransport(ChatEngine& engine);

  // Any thread: stores the message (unless it is a command) and hands it over.
  void submit(const std::shared_ptr<EMMessage>& message, bool resend);

  // Link thread.
  void sessionStarted();
  void sessionEnded();
  void acked(uint64_t handled);
  void handleMessage(const XmlNode& stanza);
  void sendReadAck(const std::shared_ptr<EMMessage>& message);

  struct Arrival {
    std::string chatter;  // the person, or the group
    std::string sender;   // chat id, as the server named it
    bool group = false;
    bool outgoing = false;  // our own, sent from another session
    int64_t timestamp = 0;
    bool offline = false;
  };
  // A message from a peer (or our own from elsewhere): the new message, or
  // nothing when it was known already or carries nothing readable. Commands
  // are not stored and come back with `isCommand`.
  std::shared_ptr<EMMessage> accept(const XmlNode& message, const Arrival& arrival, bool* isCommand);
  // A read marker from the peer for one of our messages; true when it marked one.
  bool acceptMarker(const XmlNode& message, const Arrival& arrival);
  // Tells the delegates of a live arrival.
  void announce(const std::shared_ptr<EMMessage>& message, bool isCommand);

  static int64_t nowMilliseconds();

 private:
  struct PendingAck {
    uint64_t index = 0;
    std::shared_ptr<EMMessage> message;
    uint64_t timer = 0;
  };

  void transmit(const std::shared_ptr<EMMessage>& message);
  void transmitNow(const std::shared_ptr<EMMessage>& message);
  void fail(const std::shared_ptr<EMMessage>& message, int code, const char* text);
  void delivered(const std::shared_ptr<EMMessage>& message);
  void bounced(const XmlNode& stanza);
  void storeState(const std::shared_ptr<EMMessage>& message);

  ChatEngine& engine_;
  std::deque<PendingAck> pending_;
};

}  // namespace chat_detail
