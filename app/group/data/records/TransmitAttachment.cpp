/*
 * Builds, wraps and reads the records that describe a forwarded item. The code under
 * "attachmentType" decides which key holds the payload, so record writes both together, and
 * payload uses the code to find the key again. The wrapping functions put a record into an item
 * list, a chat extension or a forwarding source, and firstRecord, recordOfChatMessage and
 * recordOfQuote take it out. Titles, links and source ids are derived from the record on each
 * call, with nothing kept between calls.
 */
#include "app/group/data/records/TransmitAttachment.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace transmit_attachment_detail {

// These two ids have to stay equal to what categoryId gives for kSubject and kJournal, so that an
// id obtained there is recognised by resourceSource.
constexpr const char* kSpecialTopicCategory = "100000001";
constexpr const char* kJournalCategory = "100000006";

// Text of a member, tolerant: numbers as their text, null or missing as "".

const Json* objectMember(const Json& object, const char* key) {
  // A member of another type counts as missing, so callers test one null only. The pointer is
  // borrowed: keep the record alive while using it.
  const Json* value = DictionaryValues::member(object, key);
  return value && value->is_object() ? value : nullptr;
}

// A resource card's title or link: the chapter's for a chapter card, else the
// special topic's.
std::string subjectValue(const Json& record, const char* chapterKey, const char* subjectKey) {
  // The card is read from "att_subject" whatever the record's code, so a group record
  // {"attachmentType": 7, "att_group": {...}} gives an empty text.
  const Json* subject = objectMember(record, TransmitAttachment::kSubjectKey);
  if (!subject) return "";
  return DictionaryValues::text(*subject, TransmitAttachment::isChapter(*subject) ? chapterKey : subjectKey);
}

}  // namespace transmit_attachment_detail

const char* TransmitAttachment::payloadKey(int64_t code) {
  switch (code) {
    case kTopic: return kTopicKey;
    case kNote: return kNoteKey;
    case kGroup: return kGroupKey;
    case kNotice: return kNoticeKey;
    case kNotebook: return kNotebookKey;
    case kResource: return kResourceKey;
    case kChatCourse: return kChatCourseKey;
    case kRegion: return kRegionKey;
    // Codes 3 to 6 share this key with unknown codes, so the payload key alone does not tell a
    // journal from a special topic.
    default: return kSubjectKey;
  }
}

const char* TransmitAttachment::sourceKey(int64_t code) {
  switch (code) {
    case kTopic: return "topic";
    case kNote: return "note";
    case kNewspaper: return "netbaozhi";
    case kOnlineReading: return "netyuedu";
    case kJournal: return "qikan";
    case kGroup: return "group";
    case kNotice: return "notice";
    case kRegion: return "resarea";
    case kNotebook:
    case kResource:
    // A null result means that no source key is written; callers have to test it before using it
    // as a key, as forwardingSource does.
    case kChatCourse: return nullptr;
    default: return "zhuanti";
  }
}

std::string TransmitAttachment::categoryId(int64_t code) {
  switch (code) {
    case kSubject: return "100000001";
    case kNewspaper: return "100000005";
    case kOnlineReading: return "100000008";
    case kJournal: return "100000006";
    case kResource: return "100000017";
    case kRegion: return "100000018";
    default: return "";
  }
}

Json TransmitAttachment::record(int64_t code, Json payload) {
  Json item = Json::object();
  item[kTypeKey] = code;
  item[payloadKey(code)] = std::move(payload);
  return item;
}

int64_t TransmitAttachment::type(const Json& record) { return DictionaryValues::integer(record, kTypeKey); }

const Json* TransmitAttachment::payload(const Json& record) {
  // Only the key that belongs to the code is tried: a record with code 1 that holds just
  // "att_subject" gives nullptr.
  return transmit_attachment_detail::objectMember(record, payloadKey(type(record)));
}

const char* TransmitAttachment::cardPayloadKey(const Json& record) {
  static constexpr const char* kCardOrder[] = {kSubjectKey,  kTopicKey,    kNoteKey,       kNoticeKey,
                                               kNotebookKey, kResourceKey, kChatCourseKey, kRegionKey};
  // The choice rests on which payload is present, not on the code, so the order matters when a
  // record holds several: with both "att_topic" and "att_subject" the latter wins.
  for (const char* key : kCardOrder) {
    if (DictionaryValues::member(record, key)) return key;
  }
  return nullptr;
}

Json TransmitAttachment::itemList(const Json& record) { return Json{{kListKey, Json::array({record})}}; }

// The same key holds the bare record here and an array in itemList. The readers are strict about
// it: recordOfChatMessage takes only an object and firstRecord only an array.
Json TransmitAttachment::chatMessageExt(const Json& record) { return Json{{kListKey, record}}; }

Json TransmitAttachment::forwardingSource(const Json& record, const Json& source) {
  Json object = itemList(record);
  // With the default source, a journal record gives {"attachment": [record], "qikan": ""}; a
  // notebook record gives the list alone.
  if (const char* key = sourceKey(type(record))) object[key] = source;
  return object;
}

std::optional<Json> TransmitAttachment::firstRecord(const Json& itemList) {
  const Json* list = DictionaryValues::member(itemList, kListKey);
  // Only the front element counts: when it is not an object the result is empty, even if a later
  // one is.
  if (!list || !list->is_array() || list->empty() || !list->front().is_object()) return std::nullopt;
  return list->front();
}

std::optional<Json> TransmitAttachment::recordOfChatMessage(const Json& ext) {
  const Json* record = transmit_attachment_detail::objectMember(ext, kListKey);
  if (!record) return std::nullopt;
  return *record;
}

std::optional<Json> TransmitAttachment::recordOfQuote(const Json& quote) {
  if (!quote.is_object()) return std::nullopt;
  // The list form is tested first, and a quote with an unusable list gives nothing instead of
  // being taken for a bare card. Without the key, {"subjectTitle": "A"} becomes {"attachmentType":
  // 3, "att_subject": {"subjectTitle": "A"}}.
  if (DictionaryValues::member(quote, kListKey)) return firstRecord(quote);
  if (quote.empty()) return std::nullopt;
  return record(kSubject, quote);
}

std::string TransmitAttachment::title(const Json& record) {
  const int64_t code = type(record);
  const Json* content = payload(record);
  switch (code) {
    case kTopic:
    case kNote:
    case kNotice: return content ? DictionaryValues::text(*content, "title") : "";
    case kRegion: return content ? DictionaryValues::text(*content, "name") : "";
    case 0:
    case kNotebook:
    case kResource:
    case kChatCourse: return "";
    default: return transmit_attachment_detail::subjectValue(record, "chapterTitle", "subjectTitle");
  }
}

std::string TransmitAttachment::getAttachmentTitle(const Json& itemList) {
  const auto first = firstRecord(itemList);
  return first ? title(*first) : "";
}

std::string TransmitAttachment::defaultAttachmentShareUrl(const Json& record) {
  const int64_t code = type(record);
  const Json* content = payload(record);
  switch (code) {
    case kTopic:
    case kNote:
    case kNotice: return content ? DictionaryValues::text(*content, "shareUrl") : "";
    case kRegion: return content ? DictionaryValues::text(*content, "appUrl") : "";
    // Codes 0, 10, 11 and 15 arrive here too, unlike in title, and give the link of their
    // "att_subject" if they hold one.
    default: return transmit_attachment_detail::subjectValue(record, "chapterLink", "subjectLink");
  }
}

std::string TransmitAttachment::getTransmitSourceIdWithAttachment(const Json& record) {
  const int64_t code = type(record);
  if (code == kTopic || code == kNote || code == kNotice || code == kRegion) return "";
  const Json* subject = transmit_attachment_detail::objectMember(record, kSubjectKey);
  const Json* settings = subject ? transmit_attachment_detail::objectMember(*subject, "settings") : nullptr;
  // Settings stored as text, as subAttachment does when the resource's JSON is no object, give an
  // empty id.
  return settings ? DictionaryValues::text(*settings, "aid") : "";
}

bool TransmitAttachment::isChapter(const Json& subject) { return DictionaryValues::integer(subject, "category") != 0; }

Json TransmitAttachment::subAttachment(const Json& description, const Json& resourceJson, int64_t code) {
  if (code == kTopic || code == kNote) return Json{{kTypeKey, code}};
  // An empty text stands in for a resource that is not an object. For a region app it becomes the
  // payload itself, which payload then reports as nullptr.
  const Json settings = resourceJson.is_object() ? resourceJson : Json("");
  if (code == kRegion) return record(code, settings);
  Json subject = Json::object();
  subject["unifiedCateID"] = resourceJson.is_object() ? DictionaryValues::text(resourceJson, "cataid") : std::string();
  // Without a description object the card holds only "unifiedCateID" and "settings".
  if (description.is_object()) {
    const Json* transferType = DictionaryValues::member(description, "transferType");
    const int64_t category = transferType ? JsonValues::integer(*transferType) : 0;
    const Json* flag = DictionaryValues::member(description, "tabBarShowFlag");
    subject["category"] = category;
    subject["categoryName"] = DictionaryValues::text(description, "transferTypeTitle");
    subject["tabBarShowFlag"] = flag ? JsonValues::integer(*flag) : 0;
    // The category decides what the transfer texts mean. With "transferType" 2,
    // "transferDescription" is the chapter's title and "transferTitle" still names the special
    // topic around it; with 0, "transferDescription" is the special topic's description. isChapter
    // later reads the same "category", so the two tests have to agree.
    if (category != 0) {
      subject["chapterLogo"] = DictionaryValues::text(description, "transferLogo");
      subject["chapterTitle"] = DictionaryValues::text(description, "transferDescription");
      subject["chapterDescription"] = DictionaryValues::text(description, "transferContent");
      subject["chapterLink"] = DictionaryValues::text(description, "transferDescriptionLink");
    } else {
      subject["subjectLogo"] = DictionaryValues::text(description, "transferLogo");
    }
    subject["subjectTitle"] = DictionaryValues::text(description, "transferTitle");
    if (category == 0) subject["subjectDescription"] = DictionaryValues::text(description, "transferDescription");
    subject["subjectLink"] = DictionaryValues::text(description, "transferLink");
  }
  subject["settings"] = settings;
  return record(code, subject);
}

Json TransmitAttachment::resourceSource(const std::string& categoryId, const std::string& resourceJsonText) {
  const char* key = nullptr;
  const char* typeTitle = nullptr;
  int64_t code = 0;
  if (categoryId == transmit_attachment_detail::kSpecialTopicCategory) {
    key = "zhuanti", typeTitle = "专题卡片", code = kSubject;
  } else if (categoryId == transmit_attachment_detail::kJournalCategory) {
    key = "qikan", typeTitle = "期刊卡片", code = kJournal;
  } else {
    return Json::object();
  }
  // Text that cannot be parsed counts as an empty object, so the caller still gets a card, with
  // empty title, link and logo.
  const Json json = parseJsonLenient(resourceJsonText).value_or(Json::object());
  // "transferType" 0 sends subAttachment down the special-topic branch. For category "100000006"
  // and {"appname": "A"}, the result is one record with code 6 and "subjectTitle" "A", next to
  // "qikan" holding an empty text.
  const Json description = {{"transferType", "0"},
                            {"transferTitle", DictionaryValues::text(json, "appname")},
                            {"transferLink", DictionaryValues::text(json, "appurl")},
                            {"transferLogo", DictionaryValues::text(json, "logopath")},
                            {"transferTypeTitle", typeTitle},
                            {"type", code}};
  Json source = Json{{kListKey, Json::array({subAttachment(description, json, code)})}};
  source[key] = "";
  return source;
}
