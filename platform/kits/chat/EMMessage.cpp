/*
 * Implements a message's construction and its mutable fields, which share one mutex. The id and
 * the list of bodies are const and need no lock; everything else goes through accessor pairs
 * generated by one macro.
 */
#include "platform/kits/chat/EMMessage.h"

#include "platform/core/Strings.h"
#include "platform/crypto/SecureRandom.h"

EMMessage::EMMessage(std::string receiver, std::vector<std::shared_ptr<IEMMessageBody>> bodies)
    : EMMessage(Strings::asciiLowercase(SecureRandom::uuidString()), std::move(receiver), std::move(bodies)) {}

// The receiver is copied into to_ and then moved into chatter_. This relies on to_ being declared
// before chatter_, since members initialise in declaration order. A message built here has its
// receiver as chatter until setConversationChatter says otherwise.
EMMessage::EMMessage(std::string messageId, std::string receiver, std::vector<std::shared_ptr<IEMMessageBody>> bodies)
    : messageId_(std::move(messageId)), bodies_(std::move(bodies)), to_(receiver), chatter_(std::move(receiver)) {}

// Getters return a copy made under the lock, so no reference to a guarded field escapes. Each call
// locks on its own: reading two fields in a row may mix values from before and after another
// thread's change.
#define EM_MESSAGE_FIELD(Type, getter, setter, member) \
  Type EMMessage::getter() const {                     \
    std::lock_guard lock(mutex_);                      \
    return member;                                     \
  }                                                    \
  void EMMessage::setter(Type value) {                 \
    std::lock_guard lock(mutex_);                      \
    member = std::move(value);                         \
  }

EM_MESSAGE_FIELD(std::string, from, setFrom, from_)
EM_MESSAGE_FIELD(std::string, to, setTo, to_)
EM_MESSAGE_FIELD(std::string, conversationChatter, setConversationChatter, chatter_)
EM_MESSAGE_FIELD(std::string, groupSenderName, setGroupSenderName, groupSenderName_)
EM_MESSAGE_FIELD(EMMessageType, messageType, setMessageType, type_)
EM_MESSAGE_FIELD(int64_t, timestamp, setTimestamp, timestamp_)
EM_MESSAGE_FIELD(EMMessageDeliveryState, deliveryState, setDeliveryState, state_)
EM_MESSAGE_FIELD(bool, isRead, setIsRead, isRead_)
EM_MESSAGE_FIELD(bool, isReadAcked, setIsReadAcked, isReadAcked_)
EM_MESSAGE_FIELD(bool, isDeliveredAcked, setIsDeliveredAcked, isDeliveredAcked_)
EM_MESSAGE_FIELD(bool, requireEncryption, setRequireEncryption, requireEncryption_)
EM_MESSAGE_FIELD(bool, isOfflineMessage, setIsOfflineMessage, isOffline_)
EM_MESSAGE_FIELD(Json, ext, setExt, ext_)

#undef EM_MESSAGE_FIELD
