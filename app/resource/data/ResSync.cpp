/*
 * Builds the requests that keep a user's subscribed resources in step with the service, and passes
 * the answers to a delegate. A public method turns its model into query parameters and, for some
 * actions, a body; `post` or `get` then puts the path behind the apps host and hands over to
 * `requestWithUrl`. No action code goes with the request, so the completion handlers recover it
 * from the URL through the endpoint table. Requests on a single model pass that model along for
 * the delegate; lists and fetches pass a default one.
 */
#include "app/resource/data/ResSync.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/ResAreaInfo.h"
#include "app/resource/data/records/ResFolderInfo.h"
#include "app/resource/data/records/ResSiteInfo.h"
#include "app/resource/data/records/ResVideoInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/RssSiteDictInfoParser.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/net/HttpResponse.h"

namespace res_sync_detail {

// How the service names a subscribed object.
struct Identity {
  // The functions below fill this struct by position. The first three members are all texts, so
  // reordering them would still compile but send the wrong values.
  std::string cataid;
  std::string key;
  std::string content;
  int64_t parentFid = -1;
};

// Answers are matched to actions through this table alone: an endpoint without a row here would be
// reported as `kUnknownAction`.
constexpr std::pair<const char*, int32_t> kEndpoints[] = {
    {ResSync::kAddSubscribePath, ResSync::kAddSubscribe},
    {ResSync::kCancelSubscribePath, ResSync::kCancelSubscribe},
    {ResSync::kGetSubscribePath, ResSync::kGetSubscribe},
    {ResSync::kStickSubscribePath, ResSync::kStickSubscribe},
    {ResSync::kCancelStickSubscribePath, ResSync::kCancelStickSubscribe},
    {ResSync::kDelCustomFolderPath, ResSync::kDelCustomFolder},
    {ResSync::kMoveFolderPath, ResSync::kMoveFolder},
    {ResSync::kGetSubscribeAppPath, ResSync::kGetSubscribeApp},
    {ResSync::kGetSubscribeByUidPath, ResSync::kGetSubscribeByUid},
    {ResSync::kGetUserOperLogsPath, ResSync::kGetUserOperLogs},
    {ResSync::kSubsStuCourseBatchPath, ResSync::kSubsStuCourseBatch},
};

// The identity of the kinds a subscription names, tried in the service's order
// (apps, sources, market folders, groups, records).
std::optional<Identity> subscribedIdentity(const ResModel& object) {
  if (auto app = resModelAs<RssAppInfo>(object)) {
    return Identity{app->cateIdStr, app->siteUUID, app->jsonContent, app->parentFid};
  }
  if (auto site = resModelAs<rssSiteInfo>(object)) {
    // A source has no stored category text; it is worked out from the source, and is empty when
    // the parser finds none.
    return Identity{RssSiteDictInfoParser::cataIDStringOfRssSite(site.get()).value_or(""), site->siteUUID,
                    site->jsonContent, site->parentFid};
  }
  if (auto folder = resModelAs<ResFolderInfo>(object)) {
    return Identity{folder->cateIdStr, folder->resUID, folder->resJsonContent, folder->parentFid};
  }
  if (auto group = resModelAs<GroupInfo>(object)) {
    return Identity{group->cateIdStr, group->groupBBSIdStr, group->infoJsonStr, group->parentFid};
  }
  if (auto res = resModelAs<QMResInfo>(object)) {
    return Identity{res->cateIdStr, res->resUID, res->resJsonContent, res->parentFid};
  }
  return std::nullopt;
}

// An unsubscription also names the web-style models by their record key.
std::optional<Identity> unsubscribedIdentity(const ResModel& object) {
  // Content and folder stay unset because `deleteResFromCloud` reads only the category and key.
  if (auto series = resModelAs<ResVideoInfo>(object)) return Identity{series->cateIdStr, series->resUID, {}, -1};
  if (auto page = resModelAs<ResSiteInfo>(object)) return Identity{page->cateIdStr, page->resUID, {}, -1};
  if (auto area = resModelAs<ResAreaInfo>(object)) return Identity{area->cateIdStr, area->resUID, {}, -1};
  return subscribedIdentity(object);
}

// version, productId and uid: the parameters of every request that names a user.
Json userParams() {
  Json params = Json::object();
  params["version"] = BaseAppConfigInfo::getProductVersion();
  params["productId"] = ResSyncBase::currentProductIDString();
  params["uid"] = ResSyncBase::currentUserUID();
  return params;
}

// The parameters of a request on one record: cataid and key when it is one.
Json recordParams(const ResModel& object) {
  // An object that is not a record still gives the user's parameters, without `cataid` and `key`.
  Json params = userParams();
  if (auto res = resModelAs<QMResInfo>(object)) {
    params["cataid"] = res->cateIdStr;
    params["key"] = res->resUID;
  }
  return params;
}

// The batch body: [{"cataid", "key"}] of every record of the list, compact, and
// the parentFid of the last record (nothing when the list holds none).
struct Batch {
  std::string data;
  std::optional<int64_t> lastParentFid;
};

Batch batchOf(const std::vector<ResModel>& list) {
  Batch batch;
  Json items = Json::array();
  for (const ResModel& element : list) {
    auto res = resModelAs<QMResInfo>(element);
    if (!res) continue;
    items.push_back(Json{{"cataid", res->cateIdStr}, {"key", res->resUID}});
    // Overwritten by each record, so the last one decides. Records in folders 7 and 9 give 9,
    // which a batch move then sends as the one target for both; callers should pass records that
    // share a folder.
    batch.lastParentFid = res->parentFid;
  }
  batch.data = jsonCompact(items);
  return batch;
}

}  // namespace res_sync_detail

// Held weakly: the caller has to keep the delegate alive, and answers that arrive after it is gone
// are dropped.
std::shared_ptr<ResSync> ResSync::create(std::weak_ptr<ResSyncDelegate> delegate) {
  auto sync = std::make_shared<ResSync>();
  sync->setDelegate(std::move(delegate));
  return sync;
}

int32_t ResSync::actionForUrl(const std::string& url) {
  // The first matching row decides.
  for (const auto& [path, action] : res_sync_detail::kEndpoints) {
    if (urlNamesEndpoint(url, path)) return action;
  }
  return kUnknownAction;
}

void ResSync::post(const char* path, const Json& params, const Json& body, ResModel object) {
  requestWithUrl(ServiceHosts::appsHost() + path, params, "POST", body, std::move(object));
}

void ResSync::get(const char* path, const Json& params) {
  requestWithUrl(ServiceHosts::appsHost() + path, params, "GET", Json(), {});
}

void ResSync::addResToCloud(const ResModel& object) {
  Json params = res_sync_detail::userParams();
  Json body = Json::object();
  // An object of an unknown kind is still posted, with the user's parameters and an empty body.
  if (const auto identity = res_sync_detail::subscribedIdentity(object)) {
    params["cfid"] = std::to_string(identity->parentFid);
    params["cataid"] = identity->cataid;
    params["key"] = identity->key;
    body["content"] = identity->content;
  }
  post(kAddSubscribePath, params, body, object);
}

void ResSync::deleteResFromCloud(const ResModel& object) {
  Json params = res_sync_detail::userParams();
  if (const auto identity = res_sync_detail::unsubscribedIdentity(object)) {
    params["cataid"] = identity->cataid;
    params["key"] = identity->key;
  }
  post(kCancelSubscribePath, params, Json::object(), object);
}

void ResSync::deleteResFromCloudWithArrInfo(const std::vector<ResModel>& list) {
  if (list.empty()) return;
  // Uses the same endpoint as a single removal, so the delegate sees the same action for both. The
  // records are named in the body instead of the query, and no object comes back to tell which
  // were meant. A list without records sends "[]".
  post(kCancelSubscribePath, res_sync_detail::userParams(), Json{{"data", res_sync_detail::batchOf(list).data}}, {});
}

void ResSync::addResLessonToCLoudWithArrClazzs(const std::vector<std::string>& keys) {
  std::string joined;
  // The comma goes in only once something has been joined: "a" and "b" give "a,b". Unlike the
  // record batches, an empty list is still posted, with an empty "keys".
  for (const std::string& key : keys) joined += (joined.empty() ? "" : ",") + key;
  post(kSubsStuCourseBatchPath, res_sync_detail::userParams(), Json{{"keys", joined}}, {});
}

void ResSync::signTopForResToCloud(const ResModel& object) {
  post(kStickSubscribePath, res_sync_detail::recordParams(object), Json::object(), object);
}

void ResSync::cancelTopForResFromCloud(const ResModel& object) {
  post(kCancelStickSubscribePath, res_sync_detail::recordParams(object), Json::object(), object);
}

void ResSync::changeFolderToCloud(const ResModel& object) {
  Json params = res_sync_detail::recordParams(object);
  // The target folder is the record's own `parentFid`, so the caller sets it to the new folder
  // before this call.
  if (auto res = resModelAs<QMResInfo>(object)) params["cfid"] = std::to_string(res->parentFid);
  post(kMoveFolderPath, params, Json::object(), object);
}

void ResSync::changeFolderToCloudWithArrInfo(const std::vector<ResModel>& list) {
  if (list.empty()) return;
  const res_sync_detail::Batch batch = res_sync_detail::batchOf(list);
  Json params = res_sync_detail::userParams();
  // Without a record the folder is empty, and empty values stay out of the query.
  params["cfid"] = batch.lastParentFid ? std::to_string(*batch.lastParentFid) : std::string();
  post(kMoveFolderPath, params, Json{{"data", batch.data}}, {});
}

void ResSync::deleteFolderFromCloud(const ResModel& folder) {
  Json params = res_sync_detail::userParams();
  // Only a `FolderInfor` supplies the folder id; with another object the request goes out without
  // `cfid`.
  if (auto user = resModelAs<FolderInfor>(folder)) params["cfid"] = std::to_string(user->cfid);
  post(kDelCustomFolderPath, params, Json::object(), folder);
}

// Asks for everything as a single first page of up to 32767 entries, so no further pages are
// requested. The parameters are built here rather than by `userParams`, and name neither user nor
// product.
void ResSync::getAllResFromCloud() {
  get(kGetSubscribePath, Json{{"version", BaseAppConfigInfo::getProductVersion()},
                              {"refresh", "1"},
                              {"cpage", "1"},
                              {"pageSize", "32767"}});
}

void ResSync::getAllResFromCloudForHomepage() {
  get(kGetSubscribeAppPath, Json{{"version", BaseAppConfigInfo::getProductVersion()}});
}

// The user is the one passed in, which need not be the current user.
void ResSync::getAllResFromCloudWithUserUID(const std::string& uid) {
  get(kGetSubscribeByUidPath, Json{{"version", BaseAppConfigInfo::getProductVersion()}, {"uid", uid}});
}

void ResSync::getUserRecentResWithPage(int64_t page) {
  get(kGetUserOperLogsPath, Json{{"version", BaseAppConfigInfo::getProductVersion()},
                                 {"uid", currentUserUID()},
                                 {"pageSize", "50"},
                                 {"page", std::to_string(page)}});
}

// The body is handed over as unparsed text, so the delegate has to read the service's own result
// code from it; arriving here does not mean that the action was accepted.
void ResSync::requestDidFinish(const std::string& url, const HttpResponse& response, const ResModel& object) {
  if (auto d = delegate()) d->ResSyncActionDidFinished(actionForUrl(url), response.bodyText(), object);
}

void ResSync::requestDidFail(const std::string& url, const HttpResponse& response, const ResModel& object) {
  if (auto d = delegate()) d->ResSyncActionDidFailed(actionForUrl(url), response, object);
}
