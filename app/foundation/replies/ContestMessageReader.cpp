/*
 * Reads replies whose "result" equals 1 by walking down into "msg" and appending what it finds to
 * the caller's ParsedReply. The vote parser is the exception: it makes no such check and passes
 * the reply on as it came. Nothing is returned or thrown here on a refused or incomplete reply.
 * The parser just stops, so the caller sees an empty or shorter infoArray, sometimes with
 * totalResultPages already set. Message times pass through convertTimeIntervalToString, while
 * contest and feedback times are stored unformatted.
 */
#include "app/foundation/replies/ContestMessageReader.h"

#include <cmath>

#include "app/foundation/LegacyReplyFields.h"
#include "platform/core/DictionaryValues.h"

#include "platform/core/DateFormatter.h"

namespace {

using F = LegacyReplyFields;

// Exactly 1 is required, so a reply with 0 or 2 is treated as refused and adds nothing.
bool contestReplySucceeded(const Json& reply) { return F::integer(reply, "result") == 1; }

// "school" marks a unit; anything else a group node.
int64_t unitNodeType(const Json& node) { return F::text(node, "dataType") == "school" ? 1 : 0; }

}  // namespace

void ContestMessageReader::parseBeautifulCampusInfor(const Json& reply, ParsedReply& result) {
  if (!contestReplySucceeded(reply)) return;
  const Json* msg = F::object(reply, "msg");
  if (msg == nullptr) return;
  const Json* list = F::member(*msg, "list");
  if (list == nullptr) return;
  // Stored before the array check: a "list" that is present but not an array still reports its
  // count with no entries, while a reply without "list" leaves the count untouched.
  result.totalResultPages = F::integer(*msg, "allCount");
  if (!list->is_array()) return;
  for (const Json& item : *list) {
    auto entry = result.add<ContestPageInfo>();
    entry->eventID = F::text(item, "id");
    entry->order = F::text(item, "orders");
    entry->uuid = F::text(item, "number");
    entry->voteCount = F::integer(item, "goodSize");
    entry->facilityName = F::text(item, "schoolName");
    entry->authorName = F::text(item, "displayName");
    entry->pictureUrl = F::text(item, "image");
    entry->text = F::text(item, "content");
    entry->publicTime = F::real(item, "insertTime");
    entry->checkState = F::integer(item, "isCheck");
    entry->checkMsg = F::text(item, "checkMsg");
    // Derived from the picture and the text, so it must come after both have been read.
    entry->entryType = ContestPageInfo::entryTypeFor(entry->pictureUrl, entry->text);
  }
}

// There is no success check, so a refused vote also yields its one item and the caller has to read
// the outcome from it.
void ContestMessageReader::parseBeautifulCampusVote(const Json& reply, ParsedReply& result) {
  result.addValue(reply);
}

void ContestMessageReader::parseQMMessageInfor(const Json& reply, ParsedReply& result) {
  if (!contestReplySucceeded(reply)) return;
  const Json* msg = F::object(reply, "msg");
  if (msg == nullptr) return;
  // Set before the list is looked up, so the count stands even when no "results" list is found.
  result.totalResultPages = F::integer(*msg, "totalCount");
  const Json* list = F::list(*msg, "results");
  if (list == nullptr) return;
  for (const Json& item : *list) {
    auto message = result.add<QMMessageInfor>();
    message->typeName = F::text(item, "typename");
    message->typeID = F::integer(item, "typeid");
    message->cataID = F::integer(item, "cataid");
    message->infoID = F::integer(item, "id");
    message->senderUUID = F::text(item, "sender");
    message->senderNmae = F::text(item, "sendername");
    message->msgTitle = F::text(item, "title");
    message->msgDesc = F::text(item, "description");
    message->msgImage = F::text(item, "logoimg");
    message->sendTime = convertTimeIntervalToString(F::integer(item, "sendtime"));
    message->endTime = convertTimeIntervalToString(F::integer(item, "endtime"));
    message->updateTime = convertTimeIntervalToString(F::integer(item, "updatetime"));
    message->unReadFlag = F::integer(item, "unread");
  }
}

void ContestMessageReader::parseFeedbackMessages(const Json& reply, ParsedReply& result) {
  if (!contestReplySucceeded(reply)) return;
  const Json* list = F::list(reply, "msg");
  if (list == nullptr) return;
  for (const Json& item : *list) {
    auto message = result.add<FeedbackInfo>();
    message->messageID = std::to_string(F::integer(item, "id"));
    message->timeStamp = F::integerText(item, "inserttime");
    // Type 1 is the single value for the user's own messages; 0, 2 or any other number counts as
    // incoming.
    message->incoming = F::integer(item, "type") != 1;
    if (F::member(item, "content")) {
      message->message = F::text(item, "content");
      message->mediaType = FeedbackInfo::kMediaText;
    }
    // Tested after "content" on purpose of order: a message with both keeps its text but ends as a
    // picture. With neither, mediaType keeps the record's initial value. "image" is read only when
    // "imageName" is present.
    if (F::member(item, "imageName")) {
      message->imageName = F::text(item, "imageName");
      message->mediaType = FeedbackInfo::kMediaPicture;
      message->remoteImageUrl = F::text(item, "image");
    }
    // Set on incoming messages as well, whatever their type.
    message->outgoingMessageStatus = FeedbackInfo::kStatusSent;
  }
}

void ContestMessageReader::parseFeedbackIndicator(const Json& reply, ParsedReply& result) {
  if (!contestReplySucceeded(reply)) return;
  // "msg" is appended as plain JSON, whatever its type, so it comes back through valuesOf and not
  // as a record.
  if (const Json* msg = F::member(reply, "msg")) result.addValue(*msg);
}

void ContestMessageReader::getLocationFacilityList(const Json& reply, ParsedReply& result) {
  if (!contestReplySucceeded(reply)) return;
  const Json* msg = F::object(reply, "msg");
  if (msg == nullptr) return;
  // The province is optional: without it the schools are still read, and the list then starts with
  // the first school.
  if (const Json* province = F::member(*msg, "pro")) {
    auto node = result.add<facility_Infor>();
    node->dateType = unitNodeType(*province);
    node->nodeId = F::integer(*province, "id");
    node->facilityName = F::text(*province, "showName");
  }
  const Json* schools = F::list(*msg, "schools");
  if (schools == nullptr) return;
  for (const Json& item : *schools) {
    auto unit = result.add<facility_Infor>();
    unit->dateType = unitNodeType(item);
    unit->nodeId = F::integer(item, "id");
    const Json* school = F::member(item, "school");
    // Stands in for a missing "school", so that both lookups below have a value to read from. The
    // unit is still added, with its id and name taken from the item itself.
    static const Json kNone;
    unit->areaIdStr = DictionaryValues::text(school ? *school : kNone, "areaId");
    unit->rzFidStr = DictionaryValues::text(school ? *school : kNone, "schoolId");
    unit->facilityName = DictionaryValues::text(item, "showName");
  }
}

std::string ContestMessageReader::convertTimeIntervalToString(int64_t milliseconds) {
  // Zero and negative times give no text, so an unset time is not shown as a date in 1970. The
  // smallest accepted values, 1 to 999, round down to second 0.
  if (milliseconds < 1) return {};
  // Whole seconds, rounded down, so that 12:00:00.999 still reads 12:00:00.
  const double seconds = std::floor(static_cast<double>(milliseconds) / 1000.0);
  return DateFormatter::format(seconds, "yyyy-MM-dd HH:mm:ss");
}
