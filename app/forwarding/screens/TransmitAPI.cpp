#include "app/forwarding/screens/TransmitAPI.h"

#include <initializer_list>

#include "app/group/data/records/TransmitAttachment.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Strings.h"

namespace {

// Text of a member, tolerant: numbers as their text, null or missing as "".

// The first of the keys whose text is not empty.
std::string transmitTextOf(const Json& object, std::initializer_list<const char*> keys) {
  for (const char* key : keys)
    if (std::string text = DictionaryValues::text(object, key); !text.empty()) return text;
  return "";
}

// The value under "attachment" as sent: a list, a text, or "" when missing.
Json transmitAttachmentValue(const Json& object, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const Json* value = object.is_object() ? DictionaryValues::member(object, key) : nullptr;
    if (value && !value->is_null()) return *value;
  }
  return "";
}

const Json& transmitMember(const Json& object, const char* key) {
  static const Json empty = Json::object();
  const Json* value = object.is_object() ? DictionaryValues::member(object, key) : nullptr;
  return value && value->is_object() ? *value : empty;
}

}  // namespace

int64_t TransmitAPI::sourceType(const Json& sourceData) {
  static const std::pair<const char*, int64_t> kinds[] = {
      {"note", kNoteSource},       {"zhuanti", kSubjectSource},    {"resarea", kRegionSource},
      {"netbaozhi", kNewspaperSource}, {"netyuedu", kOnlineReadingSource}, {"qikan", kJournalSource},
      {"notice", kNoticeSource},   {"chat", kChatSource}};
  if (sourceData.is_object())
    for (const auto& [key, kind] : kinds)
      if (sourceData.contains(key)) return kind;
  return kTopicSource;
}

int64_t TransmitAPI::destinationType(const std::vector<TransmitDestination>& destinations) {
  int64_t type = kToNothing;
  for (const auto& destination : destinations) {
    if (std::holds_alternative<std::shared_ptr<GroupInfo>>(destination)) type = kToGroups;
    else if (std::holds_alternative<std::shared_ptr<NoteFileInfo>>(destination)) type = kToNotebooks;
  }
  return type;
}

std::optional<Json> TransmitAPI::transmitForm(const std::vector<TransmitDestination>& destinations,
                                              const std::vector<std::string>& uuids, const Json& sourceData,
                                              const std::optional<Json>& appendData) {
  if (!sourceData.is_object()) return std::nullopt;
  const int64_t type = destinationType(destinations);
  const int64_t source = sourceType(sourceData);
  Json info = {{"type", type}, {"source_type", source}};
  switch (source) {
    case kNoteSource: {
      const Json& note = transmitMember(sourceData, "note");
      std::string creator = transmitTextOf(note, {"createrId", "creatorId"});
      if (creator.empty()) creator = BaseUserConfigInfo::getUserUID();
      info["source_circles"] = transmitTextOf(note, {"fileCid", "notebookCid", "noteBookCid"});
      info["source_topicId"] = transmitTextOf(note, {"noteCid", "cid"});
      info["source_createrId"] = creator;
      info["source_title"] = "";
      info["source_content"] = "";
      info["source_files"] = "";
      info["attachment"] = transmitAttachmentValue(note, {"quoteInfo", "attachment"});
      break;
    }
    case kNoticeSource: {
      const Json& notice = transmitMember(sourceData, "notice");
      std::string creator = transmitTextOf(notice, {"createrId"});
      if (creator.empty()) creator = BaseUserConfigInfo::getUserUID();
      info["source_topicId"] = transmitTextOf(notice, {"noticeId", "id"});
      info["source_createrId"] = creator;
      info["attachment"] = transmitAttachmentValue(notice, {"attachmentStr", "attachment"});
      break;
    }
    case kChatSource:
      info["source_createrId"] = transmitTextOf(transmitMember(sourceData, "chat"), {"username"});
      info["attachment"] = transmitAttachmentValue(sourceData, {TransmitAttachment::kListKey});
      break;
    case kTopicSource: {
      const Json& topic = transmitMember(sourceData, "topic");
      info["source_circles"] = DictionaryValues::text(sourceData, "groupID");
      info["source_topicId"] = transmitTextOf(topic, {"ID", "id"});
      info["source_title"] = DictionaryValues::text(topic, "title");
      info["source_createrId"] = transmitTextOf(topic, {"createrID", "createrId"});
      info["source_content"] = transmitTextOf(topic, {"textContent", "content"});
      info["attachment"] = transmitAttachmentValue(sourceData, {TransmitAttachment::kListKey});
      break;
    }
    default:
      info["attachment"] = transmitAttachmentValue(sourceData, {TransmitAttachment::kListKey});
  }

  Json entries = Json::array();
  for (size_t i = 0; i < destinations.size(); ++i) {
    if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&destinations[i]); group && *group) {
      entries.push_back({{"circleId", (*group)->groupId}, {"uuid", i < uuids.size() ? uuids[i] : std::string()}});
    } else if (const auto* book = std::get_if<std::shared_ptr<NoteFileInfo>>(&destinations[i]); book && *book) {
      entries.push_back({{"notebookCid", (*book)->fileCid}});
    }
  }
  const Json destination = {{"type", type}, {"source_type", source}, {"source_circles", jsonCompact(entries)}};
  Json form = {{"sourceInfo", jsonCompact(info)}, {"destinationInfo", jsonCompact(destination)}};
  if (appendData) {
    form["title"] = DictionaryValues::text(*appendData, "title");
    form["content"] = DictionaryValues::text(*appendData, "content");
  }
  return form;
}

std::optional<Json> TransmitAPI::transmitData(const std::vector<TransmitDestination>& destinations,
                                              const std::vector<std::string>& uuids, const Json& sourceData,
                                              const std::optional<Json>& appendData) {
  const auto form = transmitForm(destinations, uuids, sourceData, appendData);
  if (!form) return std::nullopt;
  const Json query = {{"uid", BaseUserConfigInfo::getUserUID()}, {"action", "1"}};
  auto reply = BaseApi::httpPostWithUrl(ServiceHosts::groupHost() + kAddSharePath, query, *form, false);
  if (destinationType(destinations) == kToNotebooks) NoteSyncManage::sharedManage().async_synchronize();
  return reply;
}

Json TransmitAPI::transmitSubAttachmentWith(const Json& description, const Json& resourceJson,
                                            int64_t attachmentType) {
  return TransmitAttachment::subAttachment(description, resourceJson, attachmentType);
}

Json TransmitAPI::getTransmitAttachmentWith(const Json& description, const Json& resourceJson,
                                            int64_t attachmentType) {
  Json list = Json::array();
  list.push_back(transmitSubAttachmentWith(description, resourceJson, attachmentType));
  return Json{{TransmitAttachment::kListKey, list}};
}

Json TransmitAPI::getTransmitDictInfoWithResInfo(const QMResInfo& resource) {
  return TransmitAttachment::resourceSource(resource.cateIdStr, resource.resJsonContent);
}

std::string TransmitAPI::transmitTitleInDestinationData(const TransmitDestination& destination) {
  if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&destination); group && *group)
    return (*group)->groupName;
  if (const auto* book = std::get_if<std::shared_ptr<NoteFileInfo>>(&destination); book && *book)
    return (*book)->fileName;
  return "";
}

std::string TransmitAPI::getAttachmentTitle(const Json& sourceData) {
  if (!sourceData.is_object()) return "";
  return TransmitAttachment::getAttachmentTitle(sourceData);
}
