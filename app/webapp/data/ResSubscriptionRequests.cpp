#include "app/webapp/data/ResSubscriptionRequests.h"

#include <optional>
#include <string>
#include <utility>

#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/net/HttpClient.h"
#include "platform/net/QueryBuilder.h"

namespace ResSubscriptionRequests {
namespace {

// The signed address of the apps service.
std::string signedAppsUrl(const std::string& path, const Json& params) {
  return BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::appsHost() + path, params, BaseApi::requestToken(),
                                                       BaseApi::requestKey(), true)
      .value_or("");
}

// A reply counts with status 200, a dictionary body and "result" 1.
std::optional<Json> countedReply(const HttpResponse& response) {
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return std::nullopt;
  auto reply = parseJsonLenient(response.bodyText());
  if (!reply || !reply->is_object()) return std::nullopt;
  const auto result = DictionaryValues::number(*reply, "result");
  if (!result || JsonValues::integer(*result) != 1) return std::nullopt;
  return reply;
}

HttpResponse postForm(const std::string& url, const std::string& body, double timeout) {
  HttpRequest request(url);
  request.setMethod("POST");
  request.setBody(body, "application/x-www-form-urlencoded");
  request.setTimeout(timeout);
  return HttpClient::shared().send(request);
}

// The parameters every change sends for the current user.
Json changeParameters() {
  Json params = Json::object();
  params["version"] = BaseAppConfigInfo::getProductVersion();
  return params;
}

}  // namespace

void fetchControlList(std::function<void(ControlList)> done) {
  const std::string url = signedAppsUrl(kCataListPath, Json::object());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url] {
        HttpRequest request(url);
        request.setTimeout(kCataListTimeout);
        const HttpResponse response = HttpClient::shared().send(request);
        ControlList list;
        if (!response.failed() && response.statusCode == 200 && !response.body.empty()) {
          list.entries = QMResParser::parserControlInfoInJsonString(response.bodyText());
          list.reply = parseJsonLenient(response.bodyText()).value_or(Json());
        }
        return list;
      },
      std::move(done));
}

void addSubscription(const Json& item, int64_t parentFid, std::function<void(std::shared_ptr<QMResInfo>)> done) {
  Json params = changeParameters();
  params["cfid"] = std::to_string(parentFid);
  params["productId"] = BaseAppConfigInfo::getProductIDString();
  params["uid"] = BaseUserConfigInfo::getUserUID();
  const std::string url = signedAppsUrl(kAddSubscribePath, params);
  const std::string body = QueryBuilder().add("resinfo", jsonCompact(item)).text();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url, body] {
        const auto reply = countedReply(postForm(url, body, kChangeTimeout));
        std::shared_ptr<QMResInfo> resource;
        if (reply) {
          const Json* msg = DictionaryValues::present(*reply, "msg");
          if (msg && msg->is_object()) resource = QMResParser::parserQMRexInfoInDictInfo(*msg);
        }
        return resource;
      },
      std::move(done));
}

void cancelSubscription(const Json& item, std::function<void(bool)> done) {
  Json params = changeParameters();
  params["productId"] = BaseAppConfigInfo::getProductIDString();
  params["uid"] = BaseUserConfigInfo::getUserUID();
  params["cataid"] = DictionaryValues::text(item, "cataid");
  params["key"] = DictionaryValues::text(item, "key");
  const std::string url = signedAppsUrl(kCancelSubscribePath, params);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url]() -> bool { return countedReply(postForm(url, "", kChangeTimeout)).has_value(); }, std::move(done));
}

}  // namespace ResSubscriptionRequests
