/*
 * Converts the requests that open the notice screens to JSON and back. Each fromJson here reads
 * its arguments through a RequestFields made with the screen's name, then stores what finish()
 * returns in `faults`, so bad arguments still yield a request and the caller has to look at
 * `faults`. The writers leave out some values that equal the defaults, which works because the
 * readers treat those keys as optional. A field added to a struct needs both directions changed
 * together.
 */
#include "app/notices/data/records/NoticeScreenRequests.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/RequestFields.h"

// isReplyMode is written even when false, because fromJson takes a missing one as true. The notice
// travels as its card, so the other side gets what noticeCard writes and not the whole record.
Json NoticeReplyListRequest::toJson() const {
  Json json{{"noticeId", noticeId}, {"isReplyMode", isReplyMode}, {"isRead", isRead}};
  if (notice) json["notice"] = notice->noticeCard();
  if (!toolbarTitle.empty()) json["toolbarTitle"] = toolbarTitle;
  if (isHomeWorkNotice) json["isHomeWorkNotice"] = true;
  if (!classId.empty()) json["classId"] = classId;
  return json;
}

NoticeReplyListRequest NoticeReplyListRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  NoticeReplyListRequest request;
  // The id is read with text() and the other texts with optionalText(), which is what makes
  // "noticeId" the required key.
  request.noticeId = fields.text("noticeId");
  // `notice` stays null unless an object was given, so a page opened with an id alone has no
  // notice to show before it loads one.
  if (const Json card = fields.optionalObject("notice"); card.is_object())
    request.notice = NoticeInfo::noticeInfoWithAttachment(card);
  request.isReplyMode = fields.optionalFlag("isReplyMode", true);
  request.isRead = fields.optionalInteger("isRead");
  request.toolbarTitle = fields.optionalText("toolbarTitle");
  request.isHomeWorkNotice = fields.optionalFlag("isHomeWorkNotice");
  request.classId = fields.optionalText("classId");
  // finish() comes after the last read; a field read below it would not be covered by the faults
  // stored here.
  request.faults = fields.finish();
  return request;
}

// The course's tag and classes go along only for a course home: with isOk false a CouseId that was
// set is dropped, and the reader ends up with the plain list.
Json NotificationsRequest::toJson() const {
  Json json{{"dataType", dataType}};
  if (isOk) {
    json["isOk"] = true;
    json["CouseId"] = CouseId;
    json["CourseList"] = CourseList;
  }
  return json;
}

NotificationsRequest NotificationsRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  NotificationsRequest request;
  request.isOk = fields.optionalFlag("isOk");
  request.CouseId = fields.optionalText("CouseId");
  // Assigned only when a list came, so CourseList remains the empty array of its initializer and
  // can be iterated without a type check.
  if (const Json list = fields.optionalList("CourseList"); list.is_array()) request.CourseList = list;
  request.dataType = fields.optionalInteger("dataType");
  request.faults = fields.finish();
  return request;
}

// The counts are optional because toJson omits those that are not above 0.
NoticeReadCountRequest NoticeReadCountRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  NoticeReadCountRequest request;
  request.noticeId = fields.text("noticeId");
  request.countAll = fields.optionalInteger("countAll");
  request.countRead = fields.optionalInteger("countRead");
  request.faults = fields.finish();
  return request;
}

// A chosen person is reduced to uid and name, and null entries are skipped, so the written list
// can be shorter than the array. The two select mode flags are written even when false, since the
// reader's fallback for both is true.
Json SelectGroupRequest::toJson() const {
  Json picked = Json::array();
  for (const auto& person : selectedGroupPersonArray)
    if (person) picked.push_back(Json{{"uid", person->uid}, {"name", person->name}});
  return Json{{"groupType", groupType},
              {"isSelectMode", isSelectMode},
              {"memberIsSelectMode", memberIsSelectMode},
              {"nextAction", nextAction},
              {"isSendHomeWorkNotic", isSendHomeWorkNotic},
              {"selectedGroupPersonArray", picked}};
}

SelectGroupRequest SelectGroupRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  SelectGroupRequest request;
  request.groupType = fields.optionalInteger("groupType");
  request.isSelectMode = fields.optionalFlag("isSelectMode", true);
  request.memberIsSelectMode = fields.optionalFlag("memberIsSelectMode", true);
  request.nextAction = fields.optionalInteger("nextAction", 1);
  request.isSendHomeWorkNotic = fields.optionalFlag("isSendHomeWorkNotic");
  if (const Json list = fields.optionalList("selectedGroupPersonArray"); list.is_array())
    for (const Json& entry : list) {
      // An entry that is not an object is passed over without stopping the rest of the list.
      if (!entry.is_object()) continue;
      auto person = std::make_shared<PersonInfo>();
      person->uid = DictionaryValues::text(entry, "uid");
      person->name = DictionaryValues::text(entry, "name");
      person->nick = DictionaryValues::text(entry, "nick");
      person->im_username = DictionaryValues::text(entry, "im_username");
      // Set only when present, so that PersonInfo's own initial value survives otherwise.
      if (entry.contains("addPersonType")) person->addPersonType = DictionaryValues::integer(entry, "addPersonType");
      // A missing "hasSelected" counts as selected, since being in this list means the person was
      // chosen. toJson does not write the key: {"uid": "7", "name": "A"} comes back with
      // hasSelected true, and only an explicit false value clears it.
      person->hasSelected = !entry.contains("hasSelected") || DictionaryValues::flag(entry, "hasSelected");
      person->alwaysSelected = DictionaryValues::flag(entry, "alwaysSelected");
      // One of uid and name is enough to keep a person; an entry with neither could not be
      // identified or shown and is dropped.
      if (!person->uid.empty() || !person->name.empty()) request.selectedGroupPersonArray.push_back(std::move(person));
    }
  request.faults = fields.finish();
  return request;
}

// The classes stay raw JSON and their entries are not checked here, so whoever reads clazzList
// must allow for missing or mistyped members.
HomeworkComposerRequest HomeworkComposerRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  HomeworkComposerRequest request;
  request.courseID = fields.optionalText("courseID");
  if (const Json list = fields.optionalList("clazzList"); list.is_array()) request.clazzList = list;
  request.faults = fields.finish();
  return request;
}
