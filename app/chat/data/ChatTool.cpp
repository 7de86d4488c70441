#include "app/chat/data/ChatTool.h"

#include <algorithm>
#include <set>

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/records/GroupChatSubject.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Regex.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EaseMob.h"

namespace {

std::string sessionMenuKey() { return BaseUserConfigInfo::getUserUID() + ".sessionMenuDicts"; }

Json conversationExtObject(const EMConversation& conversation) {
  Json ext = conversation.ext();
  return ext.is_object() ? ext : Json::object();
}

// Removes every occurrence of each character of the set (UTF-8 texts).
std::string mentionWithoutSeparators(std::string text) {
  for (const std::string separator : {"@", ",", " ", "\xEF\xBC\x8C"}) {
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at))
      text.erase(at, separator.size());
  }
  return text;
}

}  // namespace

std::string ChatTool::createUUID() { return SecureRandom::uuidString(); }

std::vector<std::string> ChatTool::mentionedNames(const std::string& text) {
  static const Regex mention("(@\\w+[\\s,\xEF\xBC\x8C]*)");
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const auto& match : mention.allMatches(text)) {
    std::string name = mentionWithoutSeparators(match.groups.at(0));
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  return names;
}

void ChatTool::asyncFetchAtToExtsForText(const std::string& text, std::function<void(Json atToInfo)> completion) {
  auto names = mentionedNames(text);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [names = std::move(names)] {
        Json entries = Json::array();
        ContactsSqlite contacts;
        for (const auto& name : names) {
          const auto uid = contacts.selectIm_userNameWithName(name);
          entries.push_back({{"uid", uid.value_or("")}, {"name", name}});
        }
        return entries;
      },
      [completion = std::move(completion)](Json entries) {
        if (completion) completion(std::move(entries));
      });
}

std::string ChatTool::groupSubject(const std::string& subject, const std::string& groupId,
                                   const std::vector<std::string>& members, int position) {
  return GroupChatSubject::of(subject, groupId, members, position);
}

Json ChatTool::sessionMenuDicts() {
  const auto stored = NSUserDefaults::standardUserDefaults().arrayForKey(sessionMenuKey());
  if (stored) return *stored;
  return Json::array({{{kId, kContactId}, {kIsTop, true}}});
}

void ChatTool::updateSessionMenuDictWithId(const std::string& rowId, bool isTop) {
  Json list = sessionMenuDicts();
  const auto found = std::find_if(list.begin(), list.end(), [&rowId](const Json& entry) {
    const Json* id = DictionaryValues::member(entry, kId);
    return id && id->is_string() && id->get_ref<const std::string&>() == rowId;
  });
  if (found != list.end()) {
    Json entry = *found;
    list.erase(found);
    if (isTop) {
      entry[kIsTop] = true;
      list.push_back(std::move(entry));
    }
  } else if (isTop) {
    list.push_back({{kId, rowId}, {kIsTop, true}});
  }
  NSUserDefaults::standardUserDefaults().setObject(list, sessionMenuKey());
}

bool ChatTool::isTopForSessionMenuWithId(const std::string& rowId) {
  for (const auto& entry : sessionMenuDicts()) {
    const Json* id = DictionaryValues::member(entry, kId);
    if (!id || !id->is_string() || id->get_ref<const std::string&>() != rowId) continue;
    const Json* top = DictionaryValues::member(entry, kIsTop);
    return top && JsonValues::flag(*top);
  }
  return false;
}

void ChatTool::setCourseConversation(EMConversation& conversation, const std::optional<std::string>& chatCourseStr,
                                     std::optional<int64_t> time, const std::optional<std::string>& subTitle) {
  Json ext = conversationExtObject(conversation);
  if (chatCourseStr) ext["chatCourse"] = *chatCourseStr;
  if (time) ext["time"] = *time;
  if (subTitle) ext["subTitle"] = *subTitle;
  conversation.setExt(std::move(ext));
}

bool ChatTool::hasChatCourse(const EMConversation& conversation) {
  return conversationExtObject(conversation).contains("chatCourse");
}

std::shared_ptr<ChatCourse> ChatTool::getChatCourse(const EMConversation& conversation) {
  const Json ext = conversationExtObject(conversation);
  const Json* course = DictionaryValues::member(ext, "chatCourse");
  return course ? ChatCourse::parseWithChatCourseStr(*course) : nullptr;
}

std::optional<std::string> ChatTool::getSubTitle(const EMConversation& conversation) {
  const Json ext = conversationExtObject(conversation);
  const Json* subTitle = DictionaryValues::member(ext, "subTitle");
  return subTitle ? JsonValues::text(*subTitle) : std::nullopt;
}

bool ChatTool::isNewConversation(const EMConversation& conversation) {
  const Json ext = conversationExtObject(conversation);
  const Json* old = DictionaryValues::member(ext, "isOldConversation");
  return !(old && JsonValues::flag(*old));
}

void ChatTool::setOldFlagForConversation(EMConversation& conversation) {
  Json ext = conversationExtObject(conversation);
  ext["isOldConversation"] = true;
  conversation.setExt(std::move(ext));
}

void ChatTool::removeEmptyConversationsFromDB() {
  EMChatManager& manager = EaseMob::sharedInstance().chatManager();
  std::vector<std::string> empty;
  for (const auto& conversation : manager.conversations()) {
    if (conversation && !conversation->latestMessage() && !hasChatCourse(*conversation))
      empty.push_back(conversation->chatter());
  }
  if (!empty.empty()) manager.removeConversationsByChatters(empty, false, false);
}

void ChatTool::parseGroupDescription(const std::string& description,
                                     const std::function<void(bool silent, bool quit, bool showQRCode)>& completion) {
  if (!completion) return;
  const auto object = description.empty() ? std::nullopt : parseJsonLenient(description);
  if (!object || !object->is_object()) {
    completion(false, false, false);
    return;
  }
  const auto flagOf = [&object](const char* key) {
    const Json* value = DictionaryValues::member(*object, key);
    return value && JsonValues::integer(*value) != 0;
  };
  completion(flagOf("silent"), false, flagOf("showQRCode"));
}

std::string ChatTool::newGroupDescriptionWithDes(const std::string& description, const Json& addParams) {
  auto object = description.empty() ? std::nullopt : parseJsonLenient(description);
  Json result = object && object->is_object() ? *object : Json::object();
  if (addParams.is_object())
    for (const auto& [key, value] : addParams.items()) result[key] = value;
  return jsonCompact(result);
}

Json ChatTool::chatDictionaryByConversation(const EMConversation* conversation) {
  Json summary = {{"chatID", conversation ? conversation->chatter() : std::string()},
                  {"unReadMsgCount", conversation ? conversation->unreadMessagesCount() : 0}};
  if (conversation)
    if (const auto latest = conversation->latestMessage()) summary["latestMessageTime"] = latest->timestamp();
  return summary;
}
