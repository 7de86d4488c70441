#include "app/account/data/AccountPageRequests.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "platform/net/HttpClient.h"

namespace AccountPageRequests {

std::optional<std::string> passportList(const std::string& hostKey, const std::string& path, double timeoutSeconds) {
  HttpRequest request(ServiceHosts::urlForKey(hostKey, path));
  request.setTimeout(timeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200 || response.body.empty()) return std::nullopt;
  return std::string(response.body.begin(), response.body.end());
}

std::string signedUserAddress(const std::string& path, const Json& params) {
  return BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::urlForKey(ServiceHosts::kUserHostKey, path),
                                                       params, BaseApi::requestToken(), BaseApi::requestKey(), true)
      .value_or("");
}

UserReply userGet(const std::string& address, double timeoutSeconds) {
  UserReply reply;
  if (address.empty()) return reply;
  HttpRequest request(address);
  request.setTimeout(timeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200 || response.body.empty()) return reply;
  reply.reached = true;
  auto parsed = parseJsonLenient(response.bodyText());
  if (parsed && parsed->is_object()) reply.object = std::move(*parsed);
  return reply;
}

PlainAnswer renewPassword(const std::string& url) {
  HttpResponse response;
  if (!url.empty()) response = HttpClient::shared().send(HttpRequest(url));
  return PlainAnswer{response.statusCode, response.bodyText()};
}

void sendCheckCode(const std::string& url) {
  HttpClient::shared().sendAsync(HttpRequest(url), [](const HttpResponse&) {});
}

HttpCancelToken fetchCodeImage(const std::string& url, std::function<void(std::vector<uint8_t>)> done) {
  return HttpClient::shared().sendAsync(HttpRequest(url), [done = std::move(done)](HttpResponse response) {
    if (response.statusCode == 200 && !response.body.empty()) return done(std::move(response.body));
    done({});
  });
}

}  // namespace AccountPageRequests
