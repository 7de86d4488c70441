#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/chat/IChatManagerDelegate.h"

class ChatMessageList;
class ChatSession;
class EMGroup;

// The chat kit's events for the open conversation: a delivery or a read receipt
// draws its row again, an arrival joins the list and is acknowledged (also one of
// those the kit fetches after a reconnection, while the screen stays open), a refused
// message is marked failed, and a mute command or a group update reaches the
// screen as the group's new state. Events of other conversations change nothing.
class ChatKitEvents : public IChatManagerDelegate {
 public:
  struct Host {
    std::shared_ptr<ChatSession> session;
    // The list, while the screen has one.
    std::function<ChatMessageList*()> list;
    // The conversation's group as the kit now describes it.
    std::function<void(const std::shared_ptr<EMGroup>&)> groupChanged;
  };

  explicit ChatKitEvents(Host host) : host_(std::move(host)) {}

  void didSendMessage(const std::shared_ptr<EMMessage>& message, const EMErrorPtr& error) override;
  void didReceiveMessage(const std::shared_ptr<EMMessage>& message) override;
  void didReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>& messages) override;
  void didReceiveCmdMessage(const std::shared_ptr<EMMessage>& message) override;
  void didReceiveMessageId(const std::string& messageId, const std::string& chatter,
                           const EMErrorPtr& error) override;
  void didReceiveHasReadResponse(const EMReceipt& receipt) override;
  void didMessageAttachmentsStatusChanged(const std::shared_ptr<EMMessage>& message,
                                          const EMErrorPtr& error) override;
  void groupDidUpdateInfo(const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) override;

 private:
  // Whether `message` belongs to the open conversation.
  bool isOurs(const EMMessage& message) const;

  Host host_;
};
