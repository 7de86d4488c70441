#include "app/chat/screens/ChatCourseItems.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/ChatPartners.h"
#include "app/chat/data/ChatTool.h"
#include "app/chat/data/ChatSendHelper.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMChatText.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"

namespace chat_course_items_detail {

int64_t nowMilliseconds() { return static_cast<int64_t>(std::llround(Clock::nowSeconds() * 1000)); }

const Json* courseItemPayload(const Json& item) {
  if (!item.is_object()) return nullptr;
  const auto found = item.find(TransmitAttachment::kChatCourseKey);
  return found != item.end() && found->is_object() ? &*found : nullptr;
}

// `msgStatus` as a number; 0 when missing or no number.
int64_t courseItemStatus(const Json& item) {
  const Json* payload = courseItemPayload(item);
  if (!payload) return 0;
  const auto found = payload->find("msgStatus");
  if (found == payload->end() || !found->is_number()) return 0;
  return found->is_number_integer() ? found->get<int64_t>() : static_cast<int64_t>(found->get<double>());
}

// The conversation's extension with `hasHellos` set (and `time` when given).
void markHellos(EMConversation& conversation, std::optional<int64_t> time) {
  Json ext = conversation.ext();
  if (!ext.is_object()) ext = Json::object();
  ext[ChatCourseItems::kHasHellosKey] = true;
  if (time) ext["time"] = *time;
  conversation.setExt(std::move(ext));
}

}  // namespace chat_course_items_detail

namespace course_items_ns = chat_course_items_detail;

bool ChatCourseItems::isTextItem(const Json& item) {
  const Json* payload = course_items_ns::courseItemPayload(item);
  return payload && payload->size() == 2 && payload->contains("title");
}

ChatCourseItems::Origin ChatCourseItems::origin() const {
  const std::shared_ptr<ChatCourse> course = host_.course ? host_.course() : nullptr;
  const auto& conversation = host_.session->conversation();
  return {conversation ? conversation->chatter() : host_.session->chatter(), host_.session->conversationType(),
          course ? course->coursename : std::string(), BaseUserConfigInfo::getUserUID(),
          course_items_ns::nowMilliseconds()};
}

// --- Greetings and handed-over items ---

void ChatCourseItems::addHelloMessages() {
  const auto& conversation = host_.session->conversation();
  if (!conversation || !host_.course || !host_.course()) return;
  const Json ext = conversation->ext();
  if (ext.is_object()) {
    const auto found = ext.find(kHasHellosKey);
    if (found != ext.end() && found->is_boolean() && found->get<bool>()) return;
  }
  const auto reply = ContactsAPI::getChatCourseHelloInfoWithChatId(host_.session->chatter());
  if (!reply || !reply->is_object()) return;
  const auto messages = reply->find("messages");
  if (messages == reply->end() || !messages->is_array()) return;  // asked again at the next empty load
  insertLocalMessages(*messages, true);
  course_items_ns::markHellos(*conversation, course_items_ns::nowMilliseconds());
}

void ChatCourseItems::addExtraMessages(const Json& messages) {
  Json inserted = Json::array();
  Json sent = Json::array();
  if (messages.is_array()) {
    for (const Json& item : messages) {
      const int64_t status = course_items_ns::courseItemStatus(item);
      if (status == 1) inserted.push_back(item);
      else if (status == 0) sent.push_back(item);
    }
  }
  if (!inserted.empty()) insertLocalMessages(inserted, false);
  if (!sent.empty()) {
    const std::string chatter = host_.session->chatter();
    const int type = host_.session->messageType();
    MainQueueReply::run(
        DispatchQueue::global(DispatchQueue::Priority::Default),
        [sent, chatter, type] {
          std::vector<std::shared_ptr<EMMessage>> cards;
          for (const Json& item : sent) {
            std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(ChatSession::kCardInterval * 1000)));
            cards.push_back(ChatSendHelper::sendTextMessageWithString(TransmitAttachment::kChatMessageBody, chatter,
                                                                      type, false,
                                                                      Json{{TransmitAttachment::kListKey, item}}));
          }
          // The cards join the list as every own message does, in order.
          return cards;
        },
        [weak = weak_from_this()](auto cards) {
          auto items = weak.lock();
          if (!items) return;
          for (const auto& card : cards)
            if (card) items->host_.sent(card);
        });
  }
  if (const auto& conversation = host_.session->conversation()) {
    course_items_ns::markHellos(*conversation, std::nullopt);
  }
}

ChatSession::Messages ChatCourseItems::localMessages(const Json& items, bool isHello, const Origin& origin) {
  ChatSession::Messages made;
  if (!items.is_array()) return made;
  int counter = 0;
  for (const Json& item : items) {
    const bool text = isTextItem(item);
    const std::string body = text ? DictionaryValues::text(*course_items_ns::courseItemPayload(item), "title")
                                  : std::string(TransmitAttachment::kChatMessageBody);
    const std::string id = isHello ? origin.chatter + "hello" + std::to_string(counter++) : ChatTool::createUUID();
    auto textBody = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(body));
    auto message =
        std::make_shared<EMMessage>(id, origin.chatter, std::vector<std::shared_ptr<IEMMessageBody>>{textBody});
    message->setTimestamp(origin.now);
    message->setIsRead(true);
    message->setConversationChatter(origin.chatter);
    if (isHello) {
      message->setFrom(ChatPartners::kHelloSender);
      message->setGroupSenderName(origin.courseName);
      message->setTo(origin.uid);
    } else {
      if (origin.conversationType == 1) message->setGroupSenderName(origin.uid);
      message->setFrom(origin.uid);
      message->setDeliveryState(EMMessageDeliveryStateDelivered);
    }
    message->setRequireEncryption(false);
    message->setMessageType(origin.conversationType < 3 ? origin.conversationType : 0);
    if (!text) message->setExt(Json{{TransmitAttachment::kListKey, item}});
    made.push_back(std::move(message));
  }
  return made;
}

void ChatCourseItems::insertLocalMessages(const Json& items, bool isHello) {
  if (!items.is_array() || !host_.session->conversation()) return;
  const Origin from = origin();
  ChatSession::Messages made = localMessages(items, isHello, from);
  EaseMob::sharedInstance().chatManager().insertMessagesToDB(made, from.chatter, false);
  host_.session->addStored(std::move(made), host_.added());
}
