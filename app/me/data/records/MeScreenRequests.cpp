#include "app/me/data/records/MeScreenRequests.h"

#include "platform/core/RequestFields.h"

namespace me_screen_requests_detail {

const Json& objectOf(const Json& arguments) {
  static const Json kEmpty = Json::object();
  return arguments.is_object() ? arguments : kEmpty;
}

template <class Request>
void finish(Request& request, const RequestFields& fields) {
  request.faults = fields.faults();
  if (!fields.ok()) fields.logFaults();
}

}  // namespace me_screen_requests_detail

using namespace me_screen_requests_detail;

UserFeedbackRequest UserFeedbackRequest::fromJson(const Json& arguments) {
  RequestFields fields(objectOf(arguments), kScreen);
  UserFeedbackRequest request;
  request.messageToFeedback = fields.optionalObject("messageToFeedback");
  finish(request, fields);
  return request;
}

RichTextMessageRequest RichTextMessageRequest::fromJson(const Json& arguments) {
  RequestFields fields(objectOf(arguments), kScreen);
  RichTextMessageRequest request;
  request.toolbarTitle = fields.optionalText("toolbarTitle");
  request.webContent = fields.optionalText("webContent");
  finish(request, fields);
  return request;
}

BorrowInfoRequest BorrowInfoRequest::fromJson(const Json& arguments) {
  RequestFields fields(objectOf(arguments), kScreen);
  BorrowInfoRequest request;
  if (const Json urls = fields.optionalList("urls"); urls.is_array()) request.urls = urls;
  finish(request, fields);
  return request;
}

StudyHistoryRequest StudyHistoryRequest::fromJson(const Json& arguments) {
  RequestFields fields(objectOf(arguments), kScreen);
  StudyHistoryRequest request;
  request.remoteUrl = fields.optionalText("remoteUrl");
  finish(request, fields);
  return request;
}
