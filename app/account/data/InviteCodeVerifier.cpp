#include "app/account/data/InviteCodeVerifier.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/net/HttpClient.h"

InviteCodeVerifier::Reply InviteCodeVerifier::verify(const Json& params) {
  Json query = params.is_object() ? params : Json::object();
  query["version"] = BaseAppConfigInfo::getProductVersion();
  return get(kPath, query, kTimeoutSeconds);
}

InviteCodeVerifier::Reply InviteCodeVerifier::get(const std::string& path, const Json& query, double timeoutSeconds) {
  Reply reply;
  const auto url = BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::urlForKey(ServiceHosts::kAppsHostKey, path),
                                                                 query, BaseApi::requestToken(),
                                                                 BaseApi::requestKey(), true);
  if (!url) return reply;
  HttpRequest request(*url);
  request.setTimeout(timeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200 || response.body.empty()) return reply;
  reply.reached = true;
  auto parsed = parseJsonLenient(response.bodyText());
  if (parsed && parsed->is_object() && !parsed->empty()) reply.object = std::move(*parsed);
  return reply;
}

void InviteCodeVerifier::verifyInBackground(const Json& params, std::function<void(const Reply&)> done) {
  MainQueueReply::run(
      DispatchQueue::global(),
      [params] {
        Reply reply = verify(params);
        return reply;
      },
      [done](auto reply) { done(reply); });
}
