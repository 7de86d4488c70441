/*
 * Maps three feeds (mentions of the user, replies to the user, the user's own replies) onto one
 * record. The reply itself goes into the fields inherited from ReplyInfo, and the item it answers
 * goes into the topic fields, with that item's author in replyToUid. A quoted reply is preferred
 * to a topic; the first two feeds then fall back on a note or notice. Those two also set atType
 * first, since the choice of keys and the shared feed reader depend on it. An entry that is not an
 * object gives a default record.
 */
#include "app/group/data/records/ReplyMyInfo.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace reply_my_info_detail {

using V = DictionaryValues;
using R = GroupRecordRules;

constexpr int64_t kNoteKind = 2;
constexpr int64_t kNoticeKind = 3;
constexpr int64_t kTopicMentionKind = 4;

// Entries of these two kinds use other key names than group topic entries, so both feed parsers
// branch on this.
bool isNoteOrNotice(int64_t kind) { return kind == kNoteKind || kind == kNoticeKind; }

SharedJsonList pictures(const Json& object, const char* key) { return R::listOf(object, key, 1); }

// Lets an id already read from the entry win over the one inside the quoted item.
void setIfEmpty(std::string& field, const std::string& value) {
  if (field.empty()) field = value;
}

// The title of a quoted item: its title, or its text when it has none.
std::string titleOrContent(const Json& item, const char* titleKey) {
  std::string title = V::text(item, titleKey);
  // An item with an empty title and the content "Hi" gives "Hi"; with both empty the result is
  // empty.
  return title.empty() ? V::text(item, "content") : title;
}

// The place and the reader fields both feeds read alike.
void readFeedFields(ReplyMyInfo& info, const Json& entry) {
  info.arrReplyImageList = pictures(entry, "img_data");
  info.replyCreateTime = V::text(entry, "create_time");
  info.createrFacility = V::text(entry, "createrFacility");
  info.replyFloor = V::text(entry, "replyCurNum");
  info.isRead = V::flag(entry, "isRead");
  info.messageID = V::text(entry, "msgId");
  info.atAllUsersArray = R::listOf(entry, "users");
  // atType must already hold the entry's kind here. The parsers also call readCircle before this,
  // so a notebook replaces the circle's id and name, and a notice replaces the name but keeps
  // circleID.
  if (info.atType == kNoteKind) {
    if (const Json* notebook = R::presentObject(entry, "notebook")) {
      info.circleID = V::text(*notebook, "cid");
      info.circleName = V::text(*notebook, "name");
    }
    if (const Json* note = R::presentObject(entry, "note")) {
      info.noteCreaterId = V::text(*note, "creater_id");
      info.noteCreaterName = V::text(*note, "creater_name");
    }
  } else if (info.atType == kNoticeKind) {
    info.circleName = ReplyMyInfo::kNoticePlace;
  }
  // Other kinds are left alone, so a topicID the caller read from "topic_id" survives this call.
  if (info.atType == kNoteKind) info.topicID = V::text(entry, "noteCid");
  if (info.atType == kNoticeKind) info.topicID = V::text(entry, "noticeId");
}

// Rule 3 of both feeds: a quoted note (id "cid") or notice (id "id").
bool readQuotedNoteOrNotice(ReplyMyInfo& info, const Json& entry) {
  // A note wins when the entry has both, and idKey has to change together with the item, as the
  // two name their id differently.
  const Json* item = R::presentObject(entry, "note");
  const char* idKey = "cid";
  if (!item) {
    item = R::presentObject(entry, "notice");
    idKey = "id";
  }
  // With neither present, info stays as the caller filled it.
  if (!item) return false;
  // The entry's own id takes precedence: with "noteCid" "7" and a quoted "cid" "9", topicID stays
  // "7".
  setIfEmpty(info.topicID, V::text(*item, idKey));
  info.topicTitle = titleOrContent(*item, "title");
  info.topicImgData = pictures(*item, "content_imgs");
  info.topicCreaterName = V::text(*item, "creater_name");
  info.topicCreateTime = V::text(*item, "create_time");
  info.replyToUid = V::text(*item, "creater_id");
  info.topicCreaterPic = V::text(*item, "photo");
  return true;
}

// A quoted reply of a group topic, as the reply feed and own replies send it.
void readQuotedTopicReply(ReplyMyInfo& info, const Json& entry, const Json& reply) {
  info.topicTitle = V::text(reply, "rContent");
  info.topicImgData = pictures(reply, "img_data");
  info.topicCreaterName = V::text(reply, "name");
  info.topicCreateTime = V::text(reply, "create_time");
  info.replyToUid = V::text(reply, "creater_id");
  info.topicCreaterPic = V::text(reply, "logo");
  // The quoted text is the reply's, so the topic beside it supplies just the id.
  if (const Json* topic = R::presentObject(entry, "topic")) info.topicID = V::text(*topic, "tId");
}

// The keys are parameters because the mention feed sends "id" and "name" where the other two send
// "cId" and "cName".
void readCircle(ReplyMyInfo& info, const Json& entry, const char* idKey, const char* nameKey) {
  if (const Json* circle = R::presentObject(entry, "circle")) {
    info.circleID = V::text(*circle, idKey);
    info.circleName = V::text(*circle, nameKey);
  }
}

}  // namespace reply_my_info_detail

std::shared_ptr<ReplyMyInfo> ReplyMyInfo::parserAtMeTypeReplyInfo(const Json& entry) {
  using namespace reply_my_info_detail;
  auto info = std::make_shared<ReplyMyInfo>();
  if (!entry.is_object()) return info;
  info->atType = V::integer(entry, "atType");
  // Kind 0 is treated as kind 1, so the branches below need not handle it. This must come before
  // kind is copied and before readFeedFields.
  if (info->atType == 0) info->atType = 1;
  const int64_t kind = info->atType;
  readCircle(*info, entry, "id", "name");
  // Kind 4 reads "content" here, while the reply feed reads "replyCon" for the same kind.
  info->replyContent = V::text(entry, kind == 1 ? "replyCon" : "content");
  info->replyID = V::text(entry, "id");
  info->createrName = V::text(entry, "creater_name");
  info->createrID = V::text(entry, "creater_id");
  info->createrPic = V::text(entry, "photo");
  // Notes and notices get their topicID in readFeedFields instead, from "noteCid" or "noticeId".
  if (!isNoteOrNotice(kind)) info->topicID = V::text(entry, "topic_id");
  readFeedFields(*info, entry);

  // The first object found decides: when an entry has both "reply" and "topic", the reply is
  // quoted and the topic is not read.
  if (const Json* reply = R::presentObject(entry, "reply")) {
    info->topicTitle = V::text(*reply, "content");
    info->topicImgData = pictures(*reply, "img_data");
    info->topicCreaterPic = V::text(*reply, "photo");
    info->topicCreateTime = V::text(*reply, "create_time");
    // Quoted replies under notes and notices name their author with "creater_name" and
    // "creater_id", those under group topics with "createrName" and "createrId".
    const bool snake = isNoteOrNotice(kind);
    info->topicCreaterName = V::text(*reply, snake ? "creater_name" : "createrName");
    info->replyToUid = V::text(*reply, snake ? "creater_id" : "createrId");
  } else if (const Json* topic = R::presentObject(entry, "topic")) {
    // Fills topicID when the entry itself had no "topic_id".
    setIfEmpty(info->topicID, V::text(*topic, "id"));
    info->topicTitle = titleOrContent(*topic, "title");
    info->topicImgData = pictures(*topic, "content_imgs");
    info->topicCreaterName = V::text(*topic, "createrName");
    info->topicCreateTime = V::text(*topic, "create_time");
    info->replyToUid = V::text(*topic, "createrId");
    info->topicCreaterPic = V::text(*topic, "photo");
  } else {
    readQuotedNoteOrNotice(*info, entry);
  }
  return info;
}

std::shared_ptr<ReplyMyInfo> ReplyMyInfo::parserReplyMyInfo(const Json& entry) {
  using namespace reply_my_info_detail;
  auto info = std::make_shared<ReplyMyInfo>();
  if (!entry.is_object()) return info;
  info->atType = V::integer(entry, "replyType");
  if (info->atType == 0) info->atType = 1;
  const int64_t kind = info->atType;
  const bool noteOrNotice = isNoteOrNotice(kind);
  readCircle(*info, entry, "cId", "cName");
  // Two key sets for the same five fields: kind 2 reads "content" and "id", for example, while
  // kinds 1 and 4 read "replyCon" and "replyId".
  info->replyContent = V::text(entry, noteOrNotice ? "content" : "replyCon");
  info->replyID = V::text(entry, noteOrNotice ? "id" : "replyId");
  info->createrName = V::text(entry, noteOrNotice ? "creater_name" : "replyName");
  info->createrID = V::text(entry, noteOrNotice ? "creater_id" : "replyUid");
  info->createrPic = V::text(entry, noteOrNotice ? "photo" : "logo");
  // Runs after readCircle and before the quoted item is read, because it may replace the circle's
  // fields and sets a topicID that the branches below can replace.
  readFeedFields(*info, entry);

  if (const Json* reply = R::presentObject(entry, "reply")) {
    if (noteOrNotice) {
      info->topicTitle = V::text(*reply, "content");
      info->topicImgData = pictures(*reply, "img_data");
      info->topicCreaterName = V::text(*reply, "creater_name");
      info->topicCreateTime = V::text(*reply, "create_time");
      info->replyToUid = V::text(*reply, "creater_id");
      info->topicCreaterPic = V::text(*reply, "photo");
      const bool note = kind == kNoteKind;
      // The object looked up follows the kind, so a notice entry does not take its id from a
      // "note". When found, its id replaces the one from readFeedFields.
      if (const Json* item = R::presentObject(entry, note ? "note" : "notice")) {
        info->topicID = V::text(*item, note ? "cid" : "id");
      }
    } else {
      readQuotedTopicReply(*info, entry, *reply);
    }
  } else if (const Json* topic = R::presentObject(entry, "topic")) {
    info->topicID = V::text(*topic, "tId");
    info->topicTitle = V::text(*topic, "tTitle");
    // Kind 4 keeps title and text apart, so an empty title stays empty. Other kinds use the text
    // as the title: "tTitle" "" with "content" "Hi" gives topicTitle "Hi" and leaves topicContent
    // unset.
    if (kind == kTopicMentionKind) {
      info->topicContent = V::text(*topic, "content");
      info->topicImgData = pictures(*topic, "content_imgs");
    } else {
      if (info->topicTitle.empty()) info->topicTitle = V::text(*topic, "content");
      info->topicImgData = pictures(*topic, "img_data");
    }
    info->topicCreaterName = V::text(*topic, "name");
    info->topicCreateTime = V::text(*topic, "create_time");
    info->replyToUid = V::text(*topic, "creater_id");
    info->topicCreaterPic = V::text(*topic, "logo");
  } else {
    // Keeps the topicID from readFeedFields if there is one, unlike the quoted-reply branch above.
    readQuotedNoteOrNotice(*info, entry);
  }
  return info;
}

std::shared_ptr<ReplyMyInfo> ReplyMyInfo::parserMyReplyInfoWithDictionary(const Json& entry) {
  using namespace reply_my_info_detail;
  auto info = std::make_shared<ReplyMyInfo>();
  if (!entry.is_object()) return info;
  readCircle(*info, entry, "cId", "cName");
  // This feed does not go through readFeedFields, so atType, isRead, messageID and atAllUsersArray
  // keep their defaults.
  info->arrReplyImageList = pictures(entry, "img_data");
  info->replyContent = V::text(entry, "replyCon");
  info->replyID = V::text(entry, "replyId");
  info->createrName = V::text(entry, "replyName");
  info->createrID = V::text(entry, "replyUid");
  info->createrPic = V::text(entry, "logo");
  info->replyCreateTime = V::text(entry, "create_time");
  info->createrFacility = V::text(entry, "createrFacility");
  info->replyFloor = V::text(entry, "replyCurNum");

  if (const Json* reply = R::presentObject(entry, "reply")) {
    readQuotedTopicReply(*info, entry, *reply);
  } else if (const Json* topic = R::object(entry, "topic")) {
    info->topicID = V::text(*topic, "tId");
    // Applies the title fallback to each topic, since this feed reads no kind, and leaves
    // topicContent alone.
    info->topicTitle = titleOrContent(*topic, "tTitle");
    info->topicImgData = pictures(*topic, "img_data");
    info->topicCreaterName = V::text(*topic, "name");
    info->topicCreateTime = V::text(*topic, "create_time");
    info->replyToUid = V::text(*topic, "creater_id");
    info->topicCreaterPic = V::text(*topic, "logo");
  }
  return info;
}
