#include "app/shell/push/PushAPI.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/ServiceCall.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

std::string PushAPI::messageDetailURL(const std::string& userUuid, const std::string& messageId,
                                      const std::string& timeMs) {
  // Empty values travel as empty texts; the digest covers the text as it is sent.
  const ServiceCall::Entries parameters = {{"uid", userUuid}, {"id", messageId}, {"_time", timeMs}};
  return ServiceHosts::groupHost() + kMessageDetailPath + "?" +
         ServiceCall::signedQuery(SigningPolicy::olderForm, parameters, ServiceCall::requestToken(),
                                  ServiceCall::requestKey());
}

std::optional<Json> PushAPI::getMessageDetail(const std::string& userUuid, const std::string& messageId) {
  HttpRequest request(messageDetailURL(userUuid, messageId, BaseApi::getSystemTimeStamp()));
  request.setTimeout(kTimeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return std::nullopt;
  // Raw control characters inside string literals are escaped; the rest is JSON.
  auto reply = parseJsonLenient(BaseApi::replaceTheImplicitCharacter(response.bodyText()));
  if (!reply || !reply->is_object()) return std::nullopt;
  return reply;
}
