/*
 * Turns subscribe, unsubscribe and list calls into signed GETs and reports their ends to a weakly
 * held delegate. The type of the object decides host, path and parameters, and the base class
 * brings the object back with the answer. The action code is not kept with the request but worked
 * out again from the requested URL, so a new endpoint also needs a row in kEndpoints. Once the
 * delegate is gone, results are dropped.
 */
#include "app/resource/data/RssSync.h"

#include "app/foundation/ServiceHosts.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/net/HttpResponse.h"

namespace rss_sync_detail {

constexpr std::pair<const char*, int32_t> kEndpoints[] = {
    {RssSync::kAddScribePath, RssSync::kAddAction},     {RssSync::kCancelScribePath, RssSync::kRemoveAction},
    {RssSync::kGetUserScribesPath, RssSync::kListAction}, {RssSync::kBindAppPath, RssSync::kAddAction},
    {RssSync::kUnbindAppPath, RssSync::kRemoveAction},
};

// The first matching row wins. No path in the table is the ending of another
// ("/apis/app/unbindApp.jspx" does not end with "/apis/app/bindApp.jspx"), so the order of the
// rows does not matter.
std::optional<int32_t> actionOf(const std::string& url) {
  for (const auto& [path, action] : kEndpoints) {
    if (ResSyncBase::urlNamesEndpoint(url, path)) return action;
  }
  return std::nullopt;
}

}  // namespace rss_sync_detail

std::shared_ptr<RssSync> RssSync::create(std::weak_ptr<RssSyncDelegate> delegate) {
  auto sync = std::make_shared<RssSync>();
  sync->setDelegate(std::move(delegate));
  return sync;
}

int32_t RssSync::completionActionForUrl(const std::string& url) {
  return rss_sync_detail::actionOf(url).value_or(kRemoveAction);
}

int32_t RssSync::failureActionForUrl(const std::string& url) {
  return rss_sync_detail::actionOf(url).value_or(kListAction);
}

void RssSync::send(const ResModel& object, const char* appPath, const char* sourcePath) {
  if (auto app = resModelAs<RssAppInfo>(object)) {
    Json params = Json::object();
    params["productId"] = currentProductIDString();
    params["uid"] = currentUserUID();
    params["aid"] = app->siteUUID;
    requestWithUrl(ServiceHosts::appsHost() + appPath, params, "GET", Json(), object);
    return;
  }
  if (auto site = resModelAs<rssSiteInfo>(object)) {
    Json params = Json::object();
    params["uid"] = currentUserUID();
    // The key itself varies: a web reading source sends its id as "uuid", a newspaper as "rzid".
    params[paramNameForId(*site)] = site->siteUUID;
    params["st"] = typeOfRssSite(site.get()).value_or("");
    requestWithUrl(ServiceHosts::userHost() + sourcePath, params, "GET", Json(), object);
  }
}

void RssSync::addRssToCloud(const ResModel& object) { send(object, kBindAppPath, kAddScribePath); }

void RssSync::deleteRssFromCloud(const ResModel& object) { send(object, kUnbindAppPath, kCancelScribePath); }

void RssSync::getAllRssFromCloud(const std::optional<std::string>& kind) {
  Json params = Json::object();
  // A missing kind becomes an empty text, which signing leaves out, so the request then carries no
  // "st".
  params["st"] = kind.value_or("");
  requestWithUrl(ServiceHosts::userHost() + kGetUserScribesPath, params, "GET", Json(), {});
}

void RssSync::requestDidFinish(const std::string& url, const HttpResponse& response, const ResModel& object) {
  if (auto d = delegate()) d->RssSyncActionDidFinished(completionActionForUrl(url), parseJsonLenient(response.bodyText()), object);
}

void RssSync::requestDidFail(const std::string& url, const HttpResponse& response, const ResModel& object) {
  if (auto d = delegate()) d->RssSyncActionDidFailed(failureActionForUrl(url), response, object);
}
