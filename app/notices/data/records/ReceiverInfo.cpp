/*
 * Builds receivers, stores them in and restores them from the notice cache, and sorts a list of
 * them into the request's fields by kind. ReceiverFields::of makes a single pass, so each field
 * keeps the order in which the receivers were chosen. A new kind needs its own case there, or its
 * receivers are left out of the request.
 */
#include "app/notices/data/records/ReceiverInfo.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

// Puts the comma before an id once the list has text, so there is none at the end: "3" then "9"
// gives "3,9".
void receiverAppend(std::string& list, const std::string& id) {
  if (!list.empty()) list += ",";
  list += id;
}

// An empty array becomes an empty text and not "[]", which lets a reader test the field with
// empty().
std::string receiverJsonText(const Json& list) { return list.empty() ? std::string() : list.dump(); }

}  // namespace

// The id comes before the name, and both are strings, so swapped arguments would compile without a
// complaint.
ReceiverInfo ReceiverInfo::make(int64_t kind, std::string id, std::string name, std::string chatId) {
  ReceiverInfo receiver;
  receiver.rType = kind;
  receiver.receiverId = std::move(id);
  receiver.receiverName = std::move(name);
  receiver.chatId = std::move(chatId);
  return receiver;
}

Json ReceiverInfo::cacheObject() const { return Json{{"name", receiverName}, {"id", receiverId}, {"type", rType}}; }

// Keys that are not found keep the defaults, so an entry without "type" becomes a kPerson. A
// restored course class has no chat id: its id still reaches toclazzids, but it adds nothing to
// classChatIds.
ReceiverInfo ReceiverInfo::fromCacheObject(const Json& object) {
  ReceiverInfo receiver;
  if (const Json* name = DictionaryValues::member(object, "name")) receiver.receiverName = JsonValues::text(*name).value_or("");
  if (const Json* id = DictionaryValues::member(object, "id")) receiver.receiverId = JsonValues::text(*id).value_or("");
  if (const Json* type = DictionaryValues::member(object, "type")) receiver.rType = JsonValues::integer(*type);
  return receiver;
}

// For example a person "3", a group "5" and a class member "9" give touids "3,9" and tocircles
// "5", with the other fields empty.
ReceiverFields ReceiverFields::of(const std::vector<ReceiverInfo>& receivers) {
  ReceiverFields fields;
  Json departments = Json::array();
  Json topics = Json::array();
  for (const ReceiverInfo& receiver : receivers) {
    switch (receiver.rType) {
      case ReceiverInfo::kPerson:
      case ReceiverInfo::kGroupMember:
      case ReceiverInfo::kClassMember:
        receiverAppend(fields.touids, receiver.receiverId);
        break;
      case ReceiverInfo::kGroup:
        receiverAppend(fields.tocircles, receiver.receiverId);
        break;
      case ReceiverInfo::kDepartment:
        departments.push_back(Json{{"deptId", receiver.receiverId}, {"deptName", receiver.receiverName}});
        break;
      case ReceiverInfo::kSpecialTopic:
        topics.push_back(Json{{"id", receiver.receiverId}, {"name", receiver.receiverName}});
        break;
      case ReceiverInfo::kCourseClass:
        receiverAppend(fields.toclazzids, receiver.receiverId);
        // Classes without a chat are skipped, so classChatIds can be shorter than toclazzids and
        // the two must not be paired by position.
        if (!receiver.chatId.empty()) fields.classChatIds.push_back(receiver.chatId);
        break;
      // A kind outside the enum, such as 3, adds to no field.
      default:
        break;
    }
  }
  fields.todeptids = receiverJsonText(departments);
  fields.tozhuantiids = receiverJsonText(topics);
  return fields;
}
