/*
 * Both getters ask the kit message on each call, so nothing goes stale.
 */
#include "app/chat/data/MessageModel.h"

#include "platform/kits/chat/EMMessage.h"

int MessageModel::status() const { return message ? static_cast<int>(message->deliveryState()) : 0; }

std::string MessageModel::messageId() const { return message ? message->messageId() : std::string(); }
