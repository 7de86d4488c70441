#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Json.h"

// The forwarded item: a record {"attachmentType": code, <payload key>: {...}}
// that travels wherever an item is forwarded or quoted, in one of three forms:
// an item list {"attachment": [record]}, a chat message's extension
// {"attachment": record}, and a forwarding source (an item list plus the key that
// names the source). Every builder and reader of a kind produces and reads this
// format; the values several readers derive from it live here.
class TransmitAttachment {
 public:
  static constexpr const char* kTypeKey = "attachmentType";
  static constexpr const char* kListKey = "attachment";

  static constexpr int64_t kTopic = 1;
  static constexpr int64_t kNote = 2;
  static constexpr int64_t kSubject = 3;
  static constexpr int64_t kNewspaper = 4;
  static constexpr int64_t kOnlineReading = 5;
  static constexpr int64_t kJournal = 6;
  static constexpr int64_t kGroup = 7;
  static constexpr int64_t kNotice = 8;
  static constexpr int64_t kNotebook = 10;
  static constexpr int64_t kResource = 11;
  static constexpr int64_t kChatCourse = 15;
  static constexpr int64_t kRegion = 16;

  static constexpr const char* kTopicKey = "att_topic";
  static constexpr const char* kNoteKey = "att_note";
  static constexpr const char* kSubjectKey = "att_subject";
  static constexpr const char* kGroupKey = "att_group";
  static constexpr const char* kNoticeKey = "att_notice";
  static constexpr const char* kNotebookKey = "att_notebook";
  static constexpr const char* kResourceKey = "att_resource";
  static constexpr const char* kChatCourseKey = "att_chat_course";
  static constexpr const char* kRegionKey = "att_region";

  // The body of a chat message that carries a record, which a client that does
  // not know the extension shows, and the conversation lists' summary of it.
  static constexpr const char* kChatMessageBody = "您的设备不支持该类型，请升级客户端";
  static constexpr const char* kChatSummary = "[转发]";

  // The payload key of a code; every code not listed is a resource card
  // ("att_subject").
  static const char* payloadKey(int64_t code);
  // The key that names the source in a forwarding source object; nullptr for
  // the kinds that have none (10, 11, 15).
  static const char* sourceKey(int64_t code);
  // The resource category id of the source of a code; "" when it has none.
  static std::string categoryId(int64_t code);

  // A record of that code with its payload.
  static Json record(int64_t code, Json payload);
  // The code of a record (number of "attachmentType"; 0 when it has none).
  static int64_t type(const Json& record);
  // The payload object of a record, by its code; nullptr when it is missing.
  static const Json* payload(const Json& record);
  // The payload key the forwarded-content card draws, tested in the card's
  // order; nullptr for a record it draws no card for (a group).
  static const char* cardPayloadKey(const Json& record);

  // The record of one card from its description ("transferType", "transferTitle",
  // "transferLink", "transferLogo", ...) and the resource's JSON: topics and notes
  // the bare code, region apps the JSON as payload, any other a resource card.
  static Json subAttachment(const Json& description, const Json& resourceJson, int64_t code);
  // The forwarding source of a picked resource by its category: special topics
  // ("100000001") and journals ("100000006") give one resource card made from the
  // resource's JSON text; any other category {}.
  static Json resourceSource(const std::string& categoryId, const std::string& resourceJsonText);

  // The three forms.
  static Json itemList(const Json& record);
  static Json chatMessageExt(const Json& record);
  // An item list naming its source: the kind's source key holding `source`
  // (the empty text for the resource cards' marker keys).
  static Json forwardingSource(const Json& record, const Json& source = Json(""));
  // The first record of an item list or forwarding source; nothing when the list
  // is missing or empty.
  static std::optional<Json> firstRecord(const Json& itemList);
  // The record of a chat message's extension.
  static std::optional<Json> recordOfChatMessage(const Json& ext);
  // The record of a quote: an item list's first record, or an older bare
  // "att_subject" payload read as a code-3 record.
  static std::optional<Json> recordOfQuote(const Json& quote);

  // Derived values.
  // The title of a record: codes 1, 2, 8 "title"; 16 "name"; 0, 10, 11, 15
  // empty; any other a resource card's chapter or special-topic title.
  static std::string title(const Json& record);
  // The title of an item list's first record; empty without one.
  static std::string getAttachmentTitle(const Json& itemList);
  // The web link of a record: 1, 2, 8 "shareUrl"; 16 "appUrl"; any other a
  // resource card's chapter or special-topic link.
  static std::string defaultAttachmentShareUrl(const Json& record);
  // The source id for forwarding statistics: a resource card's settings.aid;
  // empty for 1, 2, 8 and 16.
  static std::string getTransmitSourceIdWithAttachment(const Json& record);
  // A resource card that stands for one chapter (number of "category" not 0).
  static bool isChapter(const Json& subject);
};
