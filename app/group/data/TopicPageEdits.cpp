/*
 * Writes an edit notice into records already held: a topic directly, a reply through the list's
 * lookup by row and ID. A notice that is not a JSON object changes nothing.
 */
#include "app/group/data/TopicPageEdits.h"

#include <memory>

#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/TopicReplyList.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

// Gives a fresh copy on each call, so the record shares no array with the notice. A missing or
// non-array value becomes an empty array, which clears the old pictures or mentions.
std::shared_ptr<Json> topicEditList(const Json& info, const char* key) {
  const Json* list = DictionaryValues::member(info, key);
  return std::make_shared<Json>(list && list->is_array() ? *list : Json::array());
}

}  // namespace

void TopicPageEdits::topicEdited(TopicInfo& topic, const Json& info) {
  if (!info.is_object()) return;
  topic.title = DictionaryValues::text(info, "title");
  topic.textContent = DictionaryValues::text(info, "content");
  topic.imgData = topicEditList(info, "imgdata");
  topic.topicEditHint = DictionaryValues::text(info, "updateText");
  topic.arrAtToInfo = topicEditList(info, "atTo");
}

int64_t TopicPageEdits::replyEdited(TopicReplyList& replies, const Json& info) {
  if (!info.is_object()) return -1;
  const Json* index = DictionaryValues::member(info, "cellindex");
  if (!index || !index->is_number()) return -1;
  const int64_t at = JsonValues::integer(*index);
  if (!replies.at(at)) return -1;
  // The lookup gives null when the row no longer holds the reply; the row is still returned.
  if (const std::shared_ptr<ReplyInfo> target = replies.find(at, DictionaryValues::text(info, "replyId"))) {
    target->replyContent = DictionaryValues::text(info, "content");
    target->arrReplyImageList = topicEditList(info, "imgdata");
  }
  return at;
}
