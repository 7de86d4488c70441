/*
 * Reads the settings and list requests from JSON arguments through RequestFields. Every field is
 * read before finish() supplies the faults, which travel with the request, so the caller can check
 * them before using its values.
 */
#include "app/mail/data/records/MailScreenRequests.h"

#include "platform/core/RequestFields.h"

MailSettingRequest MailSettingRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  MailSettingRequest request;
  request.viewType = fields.optionalInteger("viewType");
  request.faults = fields.finish();
  return request;
}

MailListRequest MailListRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  MailListRequest request;
  request.floderName = fields.optionalText("floderName", "INBOX");
  request.showFloderName = fields.optionalText("showFloderName", "邮箱");
  request.faults = fields.finish();
  return request;
}
