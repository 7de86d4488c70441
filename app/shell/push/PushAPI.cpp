#include "app/shell/push/PushAPI.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

std::string PushAPI::messageDetailURL(const std::string& userUuid, const std::string& messageId,
                                      const std::string& timeMs) {
  const std::pair<const char*, const std::string*> parameters[] = {
      {"uid", &userUuid}, {"id", &messageId}, {"_time", &timeMs}};
  // Empty values travel as empty texts; the digest covers the text as it is sent.
  std::string query = "token=" + BaseApi::requestToken();
  for (const auto& [key, value] : parameters) query += std::string("&") + key + "=" + BaseApi::paramsEncodedString(*value);
  const std::string digest = Md5::hex(query + "&DESKey=" + BaseApi::requestKey());
  return ServiceHosts::groupHost() + kMessageDetailPath + "?" + query + "&inf_enc=" + digest;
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
