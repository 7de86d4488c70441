/*
 * Turns single JSON items of the focus feeds into freshly allocated records and keeps no state
 * between calls. Plain members are read through DictionaryValues; nested objects, real numbers and
 * attachment text go through FocusItemValues, so a nested block that is no object is skipped
 * whole. Newest items and refreshed items share one path: friendActivitySource picks the topic or
 * note object by the type code, then fillFriendActivity maps the two sets of key names onto the
 * same fields. For an unknown type friendActivity gives nullptr, while updatedItem still gives a
 * record.
 */
#include "app/focus/data/records/FocusFeedItems.h"

#include "app/focus/data/records/FocusItemValues.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/focus/data/records/GroupActivityInfo.h"
#include "app/focus/data/records/ShareDataInfo.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "platform/core/DictionaryValues.h"

namespace {

using FocusV = DictionaryValues;

// The code selects both the member that holds the data and the key names read from it.
constexpr int64_t kFeedTopicType = 1;
constexpr int64_t kFeedNoteType = 2;

// Copies the member whatever its kind, and gives null for an absent key, so users of the stored
// pictures must check the kind before walking them as a list.
Json focusRawMember(const Json& item, const char* key) {
  auto it = item.find(key);
  return it == item.end() ? Json() : *it;
}

// Fills a record from the topic (type 1) or note (type 2) object of an item.
void fillFriendActivity(FriendActivityViewModel& model, const Json& source, bool topic) {
  model.isTopic = topic;
  // The flag must match the kind of source: a topic {"id":"7"} read with topic false looks for
  // "cid" instead and leaves viewModelId empty.
  model.viewModelId = FocusV::text(source, topic ? "id" : "cid");
  model.createrId = FocusV::text(source, "createrId");
  model.avatar = FocusV::text(source, topic ? "photo" : "createrPic");
  model.name = FocusV::text(source, "createrName");
  model.school = FocusV::text(source, topic ? "createrFacility" : "schoolname");
  // The two kinds spell this key differently, and a time sent as text reads as 0 because real
  // accepts numbers alone.
  model.updateTime = FocusItemValues::real(source, topic ? "update_time" : "updateTime");
  model.upperId = FocusV::text(source, topic ? "circleId" : "notebookCid");
  model.upper = FocusV::text(source, topic ? "circleName" : "notebookName");
  model.title = FocusV::text(source, "title");
  model.content = FocusV::text(source, "content");
  model.pictures = focusRawMember(source, topic ? "content_imgs" : "imgs");
  // The attachment is written back to JSON text, so the string abc is stored with its quotes as
  // "abc". Without a usable value transmitInfo stays empty.
  if (auto text = FocusItemValues::jsonText(source, "attachment")) model.transmitInfo = *text;
  model.readCount = FocusV::integer(source, "readPersonCount");
  model.transmitCount = FocusV::integer(source, "transmitCount");
  model.isPraise = FocusV::flag(source, "isPraise");
  model.praiseCount = FocusV::integer(source, "praise_count");
  model.replyCount = FocusV::integer(source, "reply_count");
  // Without a lastReply object the reply strings stay empty and replyTime stays 0.
  if (const Json* reply = FocusItemValues::object(source, "lastReply")) {
    model.replyId = FocusV::text(*reply, "replyId");
    model.replyPersonName = FocusV::text(*reply, "name");
    model.replyContent = FocusV::text(*reply, "content");
    model.replyFormattime = FocusV::text(*reply, "formattime");
    model.replyTime = FocusItemValues::real(*reply, "time");
    model.replyPersonId = FocusV::text(*reply, "uid");
  }
}

// The source object of an item of type 1 or 2, or nullptr.
const Json* friendActivitySource(const Json& item, int64_t type) {
  // The type decides, not the member that happens to be present: type 1 with just a note object
  // gives nullptr. The pointer is borrowed from the item, so it must not outlive it.
  if (type == kFeedTopicType) return FocusItemValues::object(item, "topic");
  if (type == kFeedNoteType) return FocusItemValues::object(item, "note");
  return nullptr;
}

}  // namespace

namespace FocusFeedItems {

std::shared_ptr<ShareDataInfo> shareData(const Json& item) {
  auto info = std::make_shared<ShareDataInfo>();
  info->userName = FocusV::text(item, "uname");
  info->userId = FocusV::text(item, "uid");
  info->userSchoolName = FocusV::text(item, "schoolname");
  info->dataTitle = FocusV::text(item, "title");
  info->dataTime = FocusV::text(item, "insertTime");
  // Kept as text, the same form as ShareDataInfo::kBookType.
  info->dataType = FocusV::text(item, "type");
  info->dataCoverUrl = FocusV::text(item, "cover");
  info->actionStr = FocusV::text(item, "actionStr");
  info->dataInterfdetailurl = FocusV::text(item, "interfdetailurl");
  info->dataBookuid = FocusV::text(item, "bookuid");
  info->dataSource = FocusV::integer(item, "source");
  return info;
}

std::shared_ptr<GroupActivityInfo> groupActivity(const Json& item) {
  auto info = std::make_shared<GroupActivityInfo>();
  info->actionType = FocusV::integer(item, "action");
  // Derived from the code, not read from the item: code 8 gives "回复了", while the personal codes 10
  // and 11 give "" here.
  info->actionStr = GroupActivityInfo::getActionStr(info->actionType);
  info->actionUserName = FocusV::text(item, "uname");
  info->actionUserId = FocusV::text(item, "uid");
  info->actionUserPic = FocusV::text(item, "pic");
  info->actionContent = FocusV::text(item, "reply");
  info->actionTime = FocusV::text(item, "insertTime");
  if (const Json* circle = FocusItemValues::object(item, "circle")) {
    info->groupId = FocusV::text(*circle, "id");
    info->groupName = FocusV::text(*circle, "name");
  }
  // The topic's author is nested inside it, so a missing topic leaves the author fields empty as
  // well.
  if (const Json* topic = FocusItemValues::object(item, "topic")) {
    info->topicId = FocusV::text(*topic, "id");
    info->topicTitle = FocusV::text(*topic, "title");
    if (const Json* creater = FocusItemValues::object(*topic, "creater")) {
      info->topicCreaterId = FocusV::text(*creater, "uid");
      info->topicCreaterName = FocusV::text(*creater, "uname");
    }
  }
  if (const Json* invitation = FocusItemValues::object(item, "invitation")) {
    info->invitationContent = FocusV::text(*invitation, "content");
    if (const Json* creater = FocusItemValues::object(*invitation, "creater")) {
      info->invitationCreaterId = FocusV::text(*creater, "uid");
      info->invitationCreaterName = FocusV::text(*creater, "uname");
    }
  }
  return info;
}

std::shared_ptr<ShareNoteInfo> shareNote(const Json& item, bool countsOnly) {
  auto info = std::make_shared<ShareNoteInfo>();
  info->readCount = FocusV::integer(item, "readPersonCount");
  info->isPraise = FocusV::flag(item, "isPraise");
  info->cid = FocusV::text(item, "cid");
  info->praiseCount = FocusV::integer(item, "praise_count");
  info->replyCount = FocusV::integer(item, "reply_count");
  // A record returned here holds just the cid, the praise flag and three counters. Title, content,
  // author and attachment stay empty, so it can update a full record but not replace one.
  if (countsOnly) return info;
  info->content = FocusV::text(item, "content");
  info->coverUrl = FocusV::text(item, "cover");
  info->createTimeStr = FocusV::text(item, "createTimeStr");
  info->imgs = focusRawMember(item, "imgs");
  info->ID = FocusV::text(item, "id");
  info->notebookCid = FocusV::text(item, "notebookCid");
  info->notebookId = FocusV::text(item, "notebookId");
  info->title = FocusV::text(item, "title");
  info->createrId = FocusV::text(item, "createrId");
  info->createrName = FocusV::text(item, "createrName");
  info->createrPic = FocusV::text(item, "createrPic");
  info->updateTimeStr = FocusV::text(item, "updateTimeStr");
  // An integer here, although fillFriendActivity reads the same key as a real; the two record
  // classes declare the field differently.
  info->updateTime = FocusV::integer(item, "updateTime");
  info->notebookName = FocusV::text(item, "notebookName");
  info->schoolname = FocusV::text(item, "schoolname");
  // Stored without checking its kind: an object attachment is kept here and dropped at the first
  // quoteInfo call.
  if (auto text = FocusItemValues::jsonText(item, "attachment")) info->setQuoteInfo(*text);
  return info;
}

std::shared_ptr<FriendActivityViewModel> friendActivity(const Json& item) {
  const int64_t type = FocusV::integer(item, "type");
  const Json* source = friendActivitySource(item, type);
  // An item without a type matches neither code and ends here too, so callers must expect nullptr
  // and leave such items out.
  if (!source) return nullptr;
  auto model = std::make_shared<FriendActivityViewModel>();
  // This flag sits on the item beside the topic or note object, so it is read from the item and
  // not from source.
  model->isRecommended = FocusV::flag(item, "isRecom");
  fillFriendActivity(*model, *source, type == kFeedTopicType);
  return model;
}

std::shared_ptr<FriendActivityViewModel> updatedItem(const Json& payload) {
  auto model = std::make_shared<FriendActivityViewModel>();
  // A caller cannot detect a bad payload by a null test; the sign is a record whose viewModelId is
  // still empty.
  if (!payload.is_object()) return model;
  const int64_t type = FocusV::integer(payload, "type");
  if (const Json* source = friendActivitySource(payload, type))
    fillFriendActivity(*model, *source, type == kFeedTopicType);
  return model;
}

}  // namespace FocusFeedItems
