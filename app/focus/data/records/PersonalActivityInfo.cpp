/*
 * Builds the record of one personal-feed item and chooses its action text. The parser copies the
 * common members, then the circle, topic, note and invitation blocks, skipping a block that is no
 * object. Group codes are tried first through the inherited getActionStr and note codes second;
 * the two sets do not overlap.
 */
#include "app/focus/data/records/PersonalActivityInfo.h"

#include "app/focus/data/records/FocusItemValues.h"
#include "platform/core/DictionaryValues.h"

std::string PersonalActivityInfo::getOtherActionStr(int64_t code, int64_t rootId) {
  // A root of -1 gives "回复了", while 0 and 5 give "评论了", so a note without a rootId reads as a
  // comment.
  if (code == kNoteReply) return rootId < 0 ? "回复了" : "评论了";
  if (code == kPublishSharedNote) return "发表了共享笔记";
  return "";
}

std::string PersonalActivityInfo::getPersonalActionStrWithInfo(const PersonalActivityInfo& info) {
  std::string text = getActionStr(info.actionType);
  // Code 8 takes the group text and ignores the root id; code 11 has no group text and falls
  // through; code 12 ends up empty.
  return text.empty() ? getOtherActionStr(info.actionType, info.noteRootId) : text;
}

std::shared_ptr<PersonalActivityInfo> PersonalActivityInfo::parserPersonalActivityInfo(const Json& item) {
  using V = DictionaryValues;
  auto info = std::make_shared<PersonalActivityInfo>();
  if (!item.is_object()) return info;
  info->actionType = V::integer(item, "action");
  info->actionUserName = V::text(item, "uname");
  info->actionUserId = V::text(item, "uid");
  info->actionUserPic = V::text(item, "pic");
  info->actionContent = V::text(item, "reply");
  info->actionTime = V::text(item, "insertTime");
  info->sourceType = V::integer(item, "type");
  if (const Json* circle = FocusItemValues::object(item, "circle")) {
    info->groupId = V::text(*circle, "id");
    info->groupName = V::text(*circle, "name");
  }
  if (const Json* topic = FocusItemValues::object(item, "topic")) {
    info->topicId = V::text(*topic, "id");
    info->topicTitle = V::text(*topic, "title");
    // Describes the topic alone; an item without a topic object stays marked as not deleted.
    info->isDeleted = V::flag(*topic, "isDelete");
    if (const Json* creater = FocusItemValues::object(*topic, "creater")) {
      info->topicCreaterId = V::text(*creater, "uid");
      info->topicCreaterName = V::text(*creater, "uname");
    }
  }
  if (const Json* note = FocusItemValues::object(item, "note")) {
    info->noteCId = V::text(*note, "cid");
    info->noteContent = V::text(*note, "content");
    info->noteCreateTime = V::text(*note, "createTime");
    // The kind is checked here, so a noteImgs that is not null can be walked as a list.
    if (auto it = note->find("imgs"); it != note->end() && it->is_array()) info->noteImgs = *it;
    info->noteBookCId = V::text(*note, "notebookCid");
    info->noteBookId = V::text(*note, "notebookId");
    info->noteReadCount = V::integer(*note, "readCount");
    info->noteTitle = V::text(*note, "title");
    info->noteTop = V::integer(*note, "top");
    info->noteType = V::integer(*note, "type");
    info->noteUpdateTime = V::text(*note, "updateTime");
    info->noteVersion = V::integer(*note, "version");
    info->noteRootId = V::integer(*note, "rootId");
    if (const Json* creater = FocusItemValues::object(*note, "creater")) {
      info->noteCreaterId = V::text(*creater, "uid");
      info->noteCreaterName = V::text(*creater, "uname");
      info->noteCreaterPic = V::text(*creater, "pic");
    }
  }
  // Must follow the note block: before it noteRootId is still 0, and a reply with root -1 would
  // get "评论了".
  info->actionStr = getPersonalActionStrWithInfo(*info);
  if (const Json* invitation = FocusItemValues::object(item, "invitation")) {
    info->invitationContent = V::text(*invitation, "content");
    if (const Json* creater = FocusItemValues::object(*invitation, "creater")) {
      info->invitationCreaterId = V::text(*creater, "uid");
      info->invitationCreaterName = V::text(*creater, "uname");
    }
    // The person replied to is nested in the invitation, though the fields are named for the note.
    if (const Json* replyTo = FocusItemValues::object(*invitation, "replyTo")) {
      info->noteReplyToId = V::text(*replyTo, "uid");
      info->noteReplyToName = V::text(*replyTo, "uname");
      info->noteReplyToPic = V::text(*replyTo, "pic");
      info->noteReplyToContent = V::text(*replyTo, "content");
    }
  }
  return info;
}
