#include "app/mail/data/records/MailScreenRequests.h"

#include "platform/core/RequestFields.h"

namespace mail_screen_requests_detail {

const Json& objectOf(const Json& arguments) {
  static const Json kEmpty = Json::object();
  return arguments.is_object() ? arguments : kEmpty;
}

}  // namespace mail_screen_requests_detail

MailSettingRequest MailSettingRequest::fromJson(const Json& arguments) {
  RequestFields fields(mail_screen_requests_detail::objectOf(arguments), kScreen);
  MailSettingRequest request;
  request.viewType = fields.optionalInteger("viewType");
  request.faults = fields.faults();
  if (!fields.ok()) fields.logFaults();
  return request;
}

MailListRequest MailListRequest::fromJson(const Json& arguments) {
  RequestFields fields(mail_screen_requests_detail::objectOf(arguments), kScreen);
  MailListRequest request;
  request.floderName = fields.optionalText("floderName", "INBOX");
  request.showFloderName = fields.optionalText("showFloderName", "邮箱");
  request.faults = fields.faults();
  if (!fields.ok()) fields.logFaults();
  return request;
}
