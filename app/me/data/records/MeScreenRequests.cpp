/*
 * Turns the JSON arguments of four screens into typed requests, all by one pattern. A
 * RequestFields reader is laid over the arguments, the optional keys are read through it, and
 * finish() comes last because the faults it hands over belong to the reads before it.
 */
#include "app/me/data/records/MeScreenRequests.h"

#include "platform/core/RequestFields.h"

UserFeedbackRequest UserFeedbackRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  UserFeedbackRequest request;
  // toJson writes this key back only when the value is an object.
  request.messageToFeedback = fields.optionalObject("messageToFeedback");
  request.faults = fields.finish();
  return request;
}

RichTextMessageRequest RichTextMessageRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  RichTextMessageRequest request;
  request.toolbarTitle = fields.optionalText("toolbarTitle");
  request.webContent = fields.optionalText("webContent");
  request.faults = fields.finish();
  return request;
}

BorrowInfoRequest BorrowInfoRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  BorrowInfoRequest request;
  // Without a list the request keeps its default empty array, so toJson still writes "urls" as an
  // array.
  if (const Json urls = fields.optionalList("urls"); urls.is_array()) request.urls = urls;
  request.faults = fields.finish();
  return request;
}

StudyHistoryRequest StudyHistoryRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  StudyHistoryRequest request;
  request.remoteUrl = fields.optionalText("remoteUrl");
  request.faults = fields.finish();
  return request;
}
