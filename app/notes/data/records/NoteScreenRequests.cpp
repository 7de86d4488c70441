/*
 * Writes the screen requests as JSON and reads them back when a screen is opened by name. Every
 * reader follows the same path: it wraps the arguments in a RequestFields for its screen, takes
 * the fields one by one and ends with finish(), whose result becomes the request's faults.
 * Required fields are read with text(), the others with the optional readers, so that choice
 * decides what a caller must supply. The writers leave out many fields that are empty or false, so
 * a new field needs its key in both directions and a matching default.
 */
#include "app/notes/data/records/NoteScreenRequests.h"

#include <utility>

#include "platform/core/RequestFields.h"

Json NoteReplyRequest::toJson() const {
  // These three keys are written even when empty or false; the ones below appear only when set.
  // The callbacks have no JSON form, so a request read back from JSON carries none of them.
  Json json{{"noteCid", noteCid}, {"uid", uid}, {"isAttachment", isAttachment}};
  if (!noteId.empty()) json["noteId"] = noteId;
  // The reply's id and floor travel only together with the flag: an orderReplyId set while
  // showOrderReply is false does not reach the JSON.
  if (showOrderReply) {
    json["showOrderReply"] = true;
    json["orderReplyId"] = orderReplyId;
    json["orderReplyFloor"] = orderReplyFloor;
  }
  if (!noteBookName.empty()) json["noteBookName"] = noteBookName;
  if (!toolbarTitle.empty()) json["toolbarTitle"] = toolbarTitle;
  if (isFromNewNoteAndTopic) json["isFromNewNoteAndTopic"] = true;
  if (!noteBookCid.empty()) json["noteBookCid"] = noteBookCid;
  if (!createrId.empty()) json["createrId"] = createrId;
  if (!createrName.empty()) json["createrName"] = createrName;
  return json;
}

NoteReplyRequest NoteReplyRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  NoteReplyRequest request;
  request.noteCid = fields.text("noteCid");
  request.uid = fields.optionalText("uid");
  request.noteId = fields.optionalText("noteId");
  request.showOrderReply = fields.optionalFlag("showOrderReply");
  request.orderReplyId = fields.optionalText("orderReplyId");
  request.orderReplyFloor = fields.optionalText("orderReplyFloor");
  request.isAttachment = fields.optionalFlag("isAttachment");
  request.noteBookName = fields.optionalText("noteBookName");
  request.toolbarTitle = fields.optionalText("toolbarTitle");
  request.isFromNewNoteAndTopic = fields.optionalFlag("isFromNewNoteAndTopic");
  request.noteBookCid = fields.optionalText("noteBookCid");
  request.createrId = fields.optionalText("createrId");
  request.createrName = fields.optionalText("createrName");
  // finish() comes after the last read, here and in the other readers, so that the faults it
  // returns can cover all fields.
  request.faults = fields.finish();
  return request;
}

Json NoteEditorRequest::toJson() const {
  Json json{{"noteType", noteType}, {"enterEdited", enterEdited}};
  if (!noteCid.empty()) json["noteCid"] = noteCid;
  if (!fileCid.empty()) json["fileCid"] = fileCid;
  if (!fileId.empty()) json["fileId"] = fileId;
  return json;
}

NoteEditorRequest NoteEditorRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  NoteEditorRequest request;
  request.noteType = fields.optionalInteger("noteType", 1);
  // Depends on noteType, which must be read first. Without arguments noteType is 1, a new note,
  // and noteCid may be missing; with {"noteType": 0} an existing note is meant and noteCid becomes
  // required.
  request.noteCid = request.noteType == 0 ? fields.text("noteCid") : fields.optionalText("noteCid");
  request.fileCid = fields.optionalText("fileCid");
  request.fileId = fields.optionalText("fileId");
  request.enterEdited = fields.optionalFlag("enterEdited");
  request.faults = fields.finish();
  return request;
}

NotebookEditorRequest NotebookEditorRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  NotebookEditorRequest request;
  // Optional because an empty fileCid stands for a new notebook; ShareMembersRequest reads the
  // same key as required, since it needs an existing one.
  request.fileCid = fields.optionalText("fileCid");
  request.faults = fields.finish();
  return request;
}

ShareMembersRequest ShareMembersRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  ShareMembersRequest request;
  request.fileCid = fields.text("fileCid");
  request.faults = fields.finish();
  return request;
}

Json NotePraiseListRequest::toJson() const {
  // These numbers are written even when 0, because 0 is a meaningful type: a note's praisers.
  Json json{{"type", type}, {"from", from}, {"praiseCount", praiseCount}};
  if (toShowNoteReadMemberList) json["toShowNoteReadMemberList"] = true;
  if (toShowTopicReadMemberList) json["toShowTopicReadMemberList"] = true;
  // Pairs each key with a pointer to the member holding its text, so one loop applies the same
  // rule of skipping empty texts. The first pair spells out its type because the bare braces after
  // it give the compiler nothing to deduce the list's type from.
  for (const auto& [key, value] : {std::pair<const char*, const std::string*>{"noteCid", &noteCid},
                                   {"topicId", &topicId},
                                   {"noticeId", &noticeId},
                                   {"createrId", &createrId},
                                   {"relationId", &relationId},
                                   {"toolbarTitle", &toolbarTitle}})
    if (!value->empty()) json[key] = *value;
  return json;
}

NotePraiseListRequest NotePraiseListRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  NotePraiseListRequest request;
  request.type = fields.optionalInteger("type");
  request.from = fields.optionalInteger("from");
  request.toShowNoteReadMemberList = fields.optionalFlag("toShowNoteReadMemberList");
  request.toShowTopicReadMemberList = fields.optionalFlag("toShowTopicReadMemberList");
  // None of the ids is read as required, because which one matters depends on type, from and the
  // two reader flags: type 1 uses topicId, but noticeId when from is 1.
  request.noteCid = fields.optionalText("noteCid");
  request.topicId = fields.optionalText("topicId");
  request.noticeId = fields.optionalText("noticeId");
  request.createrId = fields.optionalText("createrId");
  request.relationId = fields.optionalText("relationId");
  request.praiseCount = fields.optionalInteger("praiseCount");
  request.toolbarTitle = fields.optionalText("toolbarTitle");
  request.faults = fields.finish();
  return request;
}

MyNotesRequest MyNotesRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  MyNotesRequest request;
  // Falls back to the same value as the field's own default, so opening the screen without
  // arguments leads to the tab's root.
  request.myNotesType = fields.optionalInteger("myNotesType", 1);
  request.isSearch = fields.optionalFlag("isSearch");
  request.faults = fields.finish();
  return request;
}
