#pragma once

#include <memory>
#include <vector>

#include "platform/core/Json.h"
#include "platform/kits/chat/EMError.h"

class EMConversation;
class EMGroup;
class EMMessage;
struct EMReceipt;

// What the chat manager tells its delegates, on the main queue unless a
// delegate was added with a queue of its own. Every call has an empty default.
class IChatManagerDelegate {
 public:
  virtual ~IChatManagerDelegate() = default;

  // Logins. `info` holds "username".
  virtual void didLoginWithInfo(const Json& /*info*/, const EMErrorPtr& /*error*/) {}
  virtual void willAutoLoginWithInfo(const Json& /*info*/, const EMErrorPtr& /*error*/) {}
  virtual void didAutoLoginWithInfo(const Json& /*info*/, const EMErrorPtr& /*error*/) {}
  virtual void didLogoffWithError(const EMErrorPtr& /*error*/) {}
  // The same account logged in elsewhere; this session has ended.
  virtual void didLoginFromOtherDevice() {}
  virtual void willAutoReconnect() {}
  virtual void didAutoReconnectFinishedWithError(const EMErrorPtr& /*error*/) {}

  // Messages.
  virtual void didSendMessage(const std::shared_ptr<EMMessage>& /*message*/, const EMErrorPtr& /*error*/) {}
  virtual void didReceiveMessage(const std::shared_ptr<EMMessage>& /*message*/) {}
  virtual void didReceiveCmdMessage(const std::shared_ptr<EMMessage>& /*message*/) {}
  virtual void didReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>& /*messages*/) {}
  virtual void didReceiveOfflineCmdMessages(const std::vector<std::shared_ptr<EMMessage>>& /*messages*/) {}
  // Every archive the login asked for has answered.
  virtual void didFinishedReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>& /*messages*/) {}
  // A sent message came back refused (the server or the group would not take it).
  virtual void didReceiveMessageId(const std::string& /*messageId*/, const std::string& /*chatter*/,
                                   const EMErrorPtr& /*error*/) {}
  virtual void didReceiveHasReadResponse(const EMReceipt& /*receipt*/) {}
  virtual void didMessageAttachmentsStatusChanged(const std::shared_ptr<EMMessage>& /*message*/,
                                                  const EMErrorPtr& /*error*/) {}
  virtual void didFetchingMessageAttachments(const std::shared_ptr<EMMessage>& /*message*/, double /*progress*/) {}

  // Conversations.
  virtual void didUnreadMessagesCountChanged() {}
  virtual void didUpdateConversationList(const std::vector<std::shared_ptr<EMConversation>>& /*list*/) {}

  // Groups.
  virtual void didUpdateGroupList(const std::vector<std::shared_ptr<EMGroup>>& /*groups*/,
                                  const EMErrorPtr& /*error*/) {}
  virtual void groupDidUpdateInfo(const std::shared_ptr<EMGroup>& /*group*/, const EMErrorPtr& /*error*/) {}
};
