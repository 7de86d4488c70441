/*
 * Turns a group-service reply and its "second_data" items into a tree two levels deep. Both
 * parsers run the shared field reader first, then add what their own level carries; the sub-reply
 * parser does not look for further "second_data", which ends the nesting. Input that is not an
 * object gives a default reply, not nullptr.
 */
#include "app/group/data/records/ReplyInfo.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"

namespace reply_info_detail {

// The fields both levels read alike.
void readCommonReplyFields(ReplyInfo& reply, const Json& object) {
  using V = DictionaryValues;
  reply.createrName = V::text(object, "creater_name");
  reply.createrID = V::text(object, "creater_id");
  reply.createrPic = V::text(object, "photo");
  reply.replyCreateTime = V::text(object, "create_time");
  reply.replyContent = V::text(object, "content");
  reply.replyID = V::text(object, "id");
  reply.topicID = V::text(object, "topic_id");
  reply.replyEditHint = V::text(object, "updateText");
  reply.arrReplyImageList = GroupRecordRules::listOf(object, "img_data", 1);
  reply.arrAtToInfo = GroupRecordRules::listOf(object, "atTo", 1);
  reply.isPraise = V::flag(object, "isPraise");
  reply.praiseCount = GroupRecordRules::sentInteger(object, "praiseCount");
}

}  // namespace reply_info_detail

std::shared_ptr<ReplyInfo> ReplyInfo::parserReplyInfoWithDictionary(const Json& object) {
  auto reply = std::make_shared<ReplyInfo>();
  if (!object.is_object()) return reply;
  using V = DictionaryValues;
  reply_info_detail::readCommonReplyFields(*reply, object);
  reply->createrFacility = V::text(object, "createrFacility");
  reply->replyFloor = V::text(object, "floor");
  reply->replyTop = Strings::integerValue(V::text(object, "top"));
  // Any value above 0 marks the reply as deleted, so 2 counts as well as 1.
  reply->isDelete = V::integer(object, "isdelete") > 0;
  if (const Json* second = DictionaryValues::member(object, "second_data"); second && second->is_array()) {
    // An item that is not an object still adds a default entry, with replyLevel 0, so the list
    // keeps the length and order of "second_data".
    for (const Json& item : *second) reply->subReplyListArray.push_back(parserSubReplyInfoWithDictionary(item));
  }
  return reply;
}

std::shared_ptr<ReplyInfo> ReplyInfo::parserSubReplyInfoWithDictionary(const Json& object) {
  auto reply = std::make_shared<ReplyInfo>();
  if (!object.is_object()) return reply;
  reply_info_detail::readCommonReplyFields(*reply, object);
  reply->replyLevel = 1;
  // The level depends on the key alone: if object() then yields nothing, the reply stays at level
  // 2 with replyToName and replyToUid empty.
  if (DictionaryValues::member(object, "replyTo")) {
    reply->replyLevel = 2;
    if (const Json* to = GroupRecordRules::object(object, "replyTo")) {
      reply->replyToName = DictionaryValues::text(*to, "replyToName");
      reply->replyToUid = DictionaryValues::text(*to, "replyToUid");
    }
  }
  return reply;
}

Json ReplyInfo::dictionary() const { return GroupRecordRules::personObject(createrID, createrName); }
