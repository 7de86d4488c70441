/*
 * Turns the chat kit's callbacks into changes of the open conversation: the session's records
 * change first, then the list is told to draw them. The list is asked for anew at each event that
 * needs it, because the screen may have none and the answer can be null; the session is used
 * unchecked and has to be set. Arrivals go to the session together with the list's addedShown()
 * callback, so the drawing is left to that callback.
 */
#include "app/chat/screens/ChatKitEvents.h"

#include <algorithm>

#include "app/chat/screens/ChatSession.h"
#include "app/chat/screens/ChatMessageList.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EMReceipt.h"
#include "platform/kits/chat/EaseMob.h"

// False while the session has no conversation, so handlers that ask here also drop what comes
// before one is open.
bool ChatKitEvents::isOurs(const EMMessage& message) const {
  const auto& conversation = host_.session->conversation();
  return conversation && message.conversationChatter() == conversation->chatter();
}

void ChatKitEvents::didSendMessage(const std::shared_ptr<EMMessage>& message, const EMErrorPtr&) {
  if (!message) return;
  // The delivery state is read from the message itself and the error goes unused. It has to be in
  // the session before redrawRows, which draws from the session's rows. The scroll then goes to
  // the end wherever the reader was.
  host_.session->takeDeliveryState(*message);
  if (ChatMessageList* list = host_.list()) {
    list->redrawRows();
    list->scrollViewToBottom(true);
  }
}

void ChatKitEvents::didReceiveHasReadResponse(const EMReceipt& receipt) {
  host_.session->markReadAcknowledged(receipt.chatId);
  if (ChatMessageList* list = host_.list()) list->reloadKeepingTheBottom();
}

void ChatKitEvents::didMessageAttachmentsStatusChanged(const std::shared_ptr<EMMessage>& message,
                                                       const EMErrorPtr& error) {
  ChatMessageList* list = host_.list();
  if (error || !message || !list) return;
  const auto body = message->firstBody();
  if (const auto* image = dynamic_cast<const EMImageMessageBody*>(body.get())) {
    // Just a finished download is worth a new row: for an image the thumbnail counts, for a voice
    // message the attachment itself.
    if (image->thumbnailDownloadStatus() == EMAttachmentDownloadSuccessed) {
      list->reloadTableViewDataWithMessage(message);
    }
  } else if (const auto* voice = dynamic_cast<const EMVoiceMessageBody*>(body.get())) {
    if (voice->attachmentDownloadStatus() == EMAttachmentDownloadSuccessed) {
      list->reloadTableViewDataWithMessage(message);
    }
  }
}

void ChatKitEvents::didReceiveMessage(const std::shared_ptr<EMMessage>& message) {
  ChatMessageList* list = host_.list();
  if (!message || !list || !isOurs(*message)) return;
  host_.session->add(message, list->addedShown());
  host_.session->acknowledge({message});
}

void ChatKitEvents::didReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>& messages) {
  ChatMessageList* list = host_.list();
  if (!list) return;
  const auto& listed = host_.session->messages();
  // Additions wait until the loop is through, so the whole batch is compared with the list as it
  // stood before. With a and b listed, a batch of b and c leaves c alone in joining, and c alone
  // is acknowledged.
  std::vector<std::shared_ptr<EMMessage>> joining;
  for (const auto& message : messages) {
    if (!message || !isOurs(*message)) continue;
    // One the screen lists already (a page loaded after the reconnection) joins no second time.
    const bool shown = std::any_of(listed.begin(), listed.end(), [&](const std::shared_ptr<EMMessage>& other) {
      return other && other->messageId() == message->messageId();
    });
    if (!shown) joining.push_back(message);
  }
  for (const auto& message : joining) host_.session->add(message, list->addedShown());
  host_.session->acknowledge(joining);
}

void ChatKitEvents::didReceiveCmdMessage(const std::shared_ptr<EMMessage>& message) {
  if (!message || !isOurs(*message)) return;
  const auto& bodies = message->messageBodies();
  // The last body decides; an empty list of bodies gives null and ends here.
  const auto* command = bodies.empty() ? nullptr : dynamic_cast<const EMCommandMessageBody*>(bodies.back().get());
  if (!command || command->action() != "silentTalk") return;
  // Any member can send the command: it only makes the screen ask for the group,
  // whose description then decides the mute state (groupDidUpdateInfo).
  EaseMob::sharedInstance().chatManager().asyncFetchGroupInfo(host_.session->chatter());
}

void ChatKitEvents::didReceiveMessageId(const std::string& messageId, const std::string& chatter,
                                        const EMErrorPtr& error) {
  const auto& conversation = host_.session->conversation();
  // This callback matters here only when it carries an error; without one there is nothing to
  // mark.
  if (!error || !conversation || chatter != conversation->chatter()) return;
  const auto message = host_.session->markFailed(messageId);
  ChatMessageList* list = host_.list();
  if (message && list) list->replaceRow(messageId, message);
}

void ChatKitEvents::groupDidUpdateInfo(const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
  if (error || !group || group->groupId() != host_.session->chatter()) return;
  host_.groupChanged(group);
}
