/*
 * Reads the requests of three message screens from JSON. Each reader takes its fields one by one
 * from a RequestFields, which gathers the faults, and returns the request whether or not there
 * were some.
 */
#include "app/chat/data/records/MessageScreenRequests.h"

#include "platform/core/RequestFields.h"

MessageListRequest MessageListRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  MessageListRequest request;
  request.messageCategoryId = fields.optionalInteger("messageCategoryId");
  request.extend_param = fields.optionalText("extend_param");
  request.toolbarTitle = fields.optionalText("toolbarTitle");
  // Comes after the last field is read, so that the faults of all of them are included.
  request.faults = fields.finish();
  return request;
}

GroupChatQRCodeJoinRequest GroupChatQRCodeJoinRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  GroupChatQRCodeJoinRequest request;
  request.groupId = fields.text("groupId");
  // The request is returned even without a group id, so faults has to be looked at before groupId
  // is used.
  request.faults = fields.finish();
  return request;
}

GroupChatMemberListRequest GroupChatMemberListRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  GroupChatMemberListRequest request;
  // This key ends in "ID" while the join request reads "groupId"; the spellings are not
  // interchangeable.
  request.groupID = fields.text("groupID");
  request.canAddMember = fields.optionalFlag("canAddMember");
  request.canDeleteMember = fields.optionalFlag("canDeleteMember");
  request.classId = fields.optionalText("classId");
  request.courseId = fields.optionalText("courseId");
  request.isTeacher = fields.optionalFlag("isTeacher");
  request.title = fields.optionalText("title");
  request.faults = fields.finish();
  return request;
}
