// ChatTool's half that makes chat conversations into forwarding destinations.
#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"

namespace {

// The cached person of a chat id, nullptr when the cache has none.
std::shared_ptr<PersonInfo> chatTransmitCachedPerson(ContactsSqlite& contacts, const std::string& chatId) {
  if (chatId.empty() || !contacts.selectPersonInfo(chatId)) return nullptr;
  const auto found = contacts.arrayDataOf<PersonInfo>();
  return found.empty() ? nullptr : found.front();
}

std::string chatTransmitDisplayName(const PersonInfo& person, const std::string& fallback) {
  if (!person.name.empty()) return person.name;
  if (!person.nick.empty()) return person.nick;
  return fallback;
}

}  // namespace

std::shared_ptr<TransmitChatInfo> ChatTool::transmitChatInfoWithConversation(EMConversation* conversation) {
  auto info = std::make_shared<TransmitChatInfo>();
  if (!conversation) return info;
  info->chatter = conversation->chatter();
  info->chatType = static_cast<int64_t>(conversation->conversationType());
  std::vector<std::string> pictures;
  std::string subject;
  int64_t members = 1;
  if (info->chatType == TransmitChatInfo::kSingleChat) {
    ContactsSqlite contacts;
    if (auto person = chatTransmitCachedPerson(contacts, info->chatter)) {
      subject = chatTransmitDisplayName(*person, info->chatter);
      if (!person->headUrl.empty()) pictures.push_back(person->headUrl);
    }
  } else if (info->chatType == TransmitChatInfo::kGroupChat) {
    const auto group = EaseMob::sharedInstance().chatManager().groupWithId(info->chatter);
    if (group && !group->groupDescription().empty() && !hasChatCourse(*conversation)) {
      if (auto course = ChatCourse::chatCourseStrByGroupDescribe(group->groupDescription()))
        setCourseConversation(*conversation, course, std::nullopt, std::nullopt);
    }
    const auto groupInfo = transmitChatInfoOfGroup(info->chatter, group.get());
    subject = groupInfo->chatSubject;
    members = groupInfo->memberCount;
    pictures = groupInfo->avatar;
  }
  info->chatSubject = subject;
  info->memberCount = members;
  info->avatar = pictures;
  if (hasChatCourse(*conversation)) {
    if (auto course = getChatCourse(*conversation)) {
      info->chatSubject = course->coursename;
      if (!course->imageUrl.empty()) info->avatar = {course->imageUrl};
    }
  }
  return info;
}

std::shared_ptr<TransmitChatInfo> ChatTool::transmitChatInfoOfGroup(const std::string& chatter, const EMGroup* group) {
  auto info = std::make_shared<TransmitChatInfo>();
  info->chatter = chatter;
  info->chatType = TransmitChatInfo::kGroupChat;
  info->memberCount = 1;
  std::vector<std::string> names;
  ContactsSqlite contacts;
  if (group) {
    for (const auto& id : group->occupants()) {
      if (id.empty()) continue;
      auto person = chatTransmitCachedPerson(contacts, id);
      if (!person) continue;
      names.push_back(chatTransmitDisplayName(*person, id));
      info->avatar.push_back(person->headUrl);
    }
    if (!group->occupants().empty()) info->memberCount = static_cast<int64_t>(group->occupants().size());
  }
  info->chatSubject = groupSubject(group ? group->groupSubject() : "", group ? group->groupId() : chatter, names, 0);
  return info;
}

std::vector<std::shared_ptr<TransmitChatInfo>> ChatTool::getTransmitChatInfoList(const std::string& /*uid*/) {
  std::vector<std::shared_ptr<TransmitChatInfo>> list;
  for (const auto& conversation : EaseMob::sharedInstance().chatManager().conversations())
    if (conversation) list.push_back(transmitChatInfoWithConversation(conversation.get()));
  return list;
}

std::optional<Json> ChatTool::getAttachmentWithTransmitedObject(const Json& transmitedObject) {
  if (!transmitedObject.is_object()) return std::nullopt;
  // Only these sources have a card a chat draws, tested in this order.
  static constexpr const char* kChatCardSources[] = {"note", "topic", "zhuanti", "netbaozhi", "resarea", "qikan"};
  for (const char* source : kChatCardSources) {
    const Json* value = DictionaryValues::member(transmitedObject, source);
    if (!value) continue;
    if (auto card = TransmitAttachment::firstRecord(transmitedObject)) return card;
    // A topic without an item list of its own: the first item the topic carries.
    if (std::string_view(source) == "topic" && value->is_object()) return TransmitAttachment::firstRecord(*value);
    return std::nullopt;
  }
  return std::nullopt;
}
