#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/kits/chat/EMMessageBody.h"

enum EMMessageType {
  EMMessageTypeChat = 0,       // one to one
  EMMessageTypeGroupChat = 1,  // to a group
};

enum EMMessageDeliveryState {
  EMMessageDeliveryStatePending = 0,
  EMMessageDeliveryStateDelivering = 1,
  EMMessageDeliveryStateDelivered = 2,  // the server has it
  EMMessageDeliveryStateFailure = 3,    // no acknowledgement came, or the link was down
};

// One chat message: a receiver (a chat id or group id), bodies and an `ext`
// dictionary that travels with it. A new message has a fresh id; the kit fills
// in the sender, the time stamp and the delivery state when it is sent, and
// every field of a received one. Fields may be read and changed from any
// thread; the kit changes a message it handed out (delivery, read marks,
// attachment state) before the callback that reports the change.
class EMMessage {
 public:
  EMMessage(std::string receiver, std::vector<std::shared_ptr<IEMMessageBody>> bodies);
  // For the kit's store: a message with a known id.
  EMMessage(std::string messageId, std::string receiver, std::vector<std::shared_ptr<IEMMessageBody>> bodies);

  const std::string& messageId() const { return messageId_; }
  const std::vector<std::shared_ptr<IEMMessageBody>>& messageBodies() const { return bodies_; }
  std::shared_ptr<IEMMessageBody> firstBody() const { return bodies_.empty() ? nullptr : bodies_.front(); }

  std::string from() const;
  void setFrom(std::string from);
  std::string to() const;
  void setTo(std::string to);
  // The chatter of its conversation: the other person, or the group.
  std::string conversationChatter() const;
  void setConversationChatter(std::string chatter);
  // In a group, the sender's chat id as the server named it.
  std::string groupSenderName() const;
  void setGroupSenderName(std::string name);

  EMMessageType messageType() const;
  void setMessageType(EMMessageType type);
  void setMessageType(int type) { setMessageType(type == 1 ? EMMessageTypeGroupChat : EMMessageTypeChat); }
  bool isGroup() const { return messageType() == EMMessageTypeGroupChat; }
  // Milliseconds since 1970.
  int64_t timestamp() const;
  void setTimestamp(int64_t milliseconds);

  EMMessageDeliveryState deliveryState() const;
  void setDeliveryState(EMMessageDeliveryState state);
  void setDeliveryState(int state) { setDeliveryState(static_cast<EMMessageDeliveryState>(state)); }
  // Received and read on this device.
  bool isRead() const;
  void setIsRead(bool read);
  // Own message: the receiver read it. Received message: our read ack went out.
  bool isReadAcked() const;
  void setIsReadAcked(bool acked);
  bool isDeliveredAcked() const;
  void setIsDeliveredAcked(bool acked);
  bool requireEncryption() const;
  void setRequireEncryption(bool on);
  // Whether it arrived from the server's archive at login rather than live.
  bool isOfflineMessage() const;
  void setIsOfflineMessage(bool offline);

  // A JSON object, or null for none.
  Json ext() const;
  void setExt(Json ext);

 private:
  mutable std::mutex mutex_;
  const std::string messageId_;
  const std::vector<std::shared_ptr<IEMMessageBody>> bodies_;
  std::string from_;
  std::string to_;
  std::string chatter_;
  std::string groupSenderName_;
  EMMessageType type_ = EMMessageTypeChat;
  int64_t timestamp_ = 0;
  EMMessageDeliveryState state_ = EMMessageDeliveryStatePending;
  bool isRead_ = false;
  bool isReadAcked_ = false;
  bool isDeliveredAcked_ = false;
  bool requireEncryption_ = false;
  bool isOffline_ = false;
  Json ext_;
};
