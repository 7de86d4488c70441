#include "app/chat/data/records/MessageScreenRequests.h"

#include "platform/core/RequestFields.h"

namespace message_screen_requests_detail {

const Json& objectOf(const Json& arguments) {
  static const Json kEmpty = Json::object();
  return arguments.is_object() ? arguments : kEmpty;
}

template <class Request>
void finish(Request& request, const RequestFields& fields) {
  request.faults = fields.faults();
  if (!fields.ok()) fields.logFaults();
}

}  // namespace message_screen_requests_detail

using namespace message_screen_requests_detail;

MessageListRequest MessageListRequest::fromJson(const Json& arguments) {
  RequestFields fields(objectOf(arguments), kScreen);
  MessageListRequest request;
  request.messageCategoryId = fields.optionalInteger("messageCategoryId");
  request.extend_param = fields.optionalText("extend_param");
  request.toolbarTitle = fields.optionalText("toolbarTitle");
  finish(request, fields);
  return request;
}

GroupChatQRCodeJoinRequest GroupChatQRCodeJoinRequest::fromJson(const Json& arguments) {
  RequestFields fields(objectOf(arguments), kScreen);
  GroupChatQRCodeJoinRequest request;
  request.groupId = fields.text("groupId");
  finish(request, fields);
  return request;
}

GroupChatMemberListRequest GroupChatMemberListRequest::fromJson(const Json& arguments) {
  RequestFields fields(objectOf(arguments), kScreen);
  GroupChatMemberListRequest request;
  request.groupID = fields.text("groupID");
  request.canAddMember = fields.optionalFlag("canAddMember");
  request.canDeleteMember = fields.optionalFlag("canDeleteMember");
  request.classId = fields.optionalText("classId");
  request.courseId = fields.optionalText("courseId");
  request.isTeacher = fields.optionalFlag("isTeacher");
  request.title = fields.optionalText("title");
  finish(request, fields);
  return request;
}
