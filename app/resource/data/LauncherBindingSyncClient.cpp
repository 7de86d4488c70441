/*
 * Sends the launcher's binds and subscriptions to the server and keeps those that did not get
 * through for a later attempt. Each request goes out through `sync_`, whose answer returns to this
 * object as its delegate; a failed or refused one is filed by `savePending`.
 * `resendPendingActions` rebuilds minimal models from the filed entries and sends them down the
 * same path, so a repeated failure is filed again.
 */
#include "app/resource/data/LauncherBindingSyncClient.h"

#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/RssSyncUtils.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/core/DictionaryValues.h"

// The delegate must be a shared pointer to the client, which exists only after construction. An
// instance made without `create` has a null `sync_`, and its requests would dereference it.
std::shared_ptr<LauncherBindingSyncClient> LauncherBindingSyncClient::create() {
  auto client = std::make_shared<LauncherBindingSyncClient>();
  client->sync_ = RssSync::create(std::static_pointer_cast<RssSyncDelegate>(client));
  return client;
}

void LauncherBindingSyncClient::bindApp(const std::shared_ptr<RssAppInfo>& app) { sync_->addRssToCloud(ResModel(app)); }

void LauncherBindingSyncClient::unbindApp(const std::shared_ptr<RssAppInfo>& app) {
  sync_->deleteRssFromCloud(ResModel(app));
}

namespace {

ResModel launcherSourceModel(const std::string& siteUUID, int64_t siteType) {
  auto site = std::make_shared<rssSiteInfo>();
  site->siteUUID = siteUUID;
  site->siteType = siteType;
  return site;
}

}  // namespace

void LauncherBindingSyncClient::subscribeSource(const std::string& siteUUID, int64_t siteType) {
  sync_->addRssToCloud(launcherSourceModel(siteUUID, siteType));
}

void LauncherBindingSyncClient::cancelSource(const std::string& siteUUID, int64_t siteType) {
  sync_->deleteRssFromCloud(launcherSourceModel(siteUUID, siteType));
}

void LauncherBindingSyncClient::cancelAllRequests() { sync_->cancelAllRequests(); }

void LauncherBindingSyncClient::resendPendingActions(const std::string& user) {
  const auto pending = RssSyncUtils::allUnfinishedActionsForUSer(user);
  // Cleared before sending, because a resend that fails files itself again; clearing afterwards
  // could erase that new entry.
  RssSyncUtils::removeAllUnFinishedActionsForUSer(user);
  if (!pending || !pending->is_object()) return;
  // Entries are keyed by `siteUUID`, so a source has at most one action to resend.
  for (const auto& [siteUUID, entry] : pending->items()) {
    const int64_t type = DictionaryValues::integer(entry, RssSyncUtils::kRssTypeKey);
    ResModel model;
    if (type == RssSyncUtils::kAppType) {
      auto app = std::make_shared<RssAppInfo>();
      app->siteUUID = siteUUID;
      app->siteType = RssAppInfo::kSiteType;
      model = app;
    } else {
      model = launcherSourceModel(siteUUID, type);
    }
    // Any action type other than remove is resent as an add.
    if (DictionaryValues::integer(entry, RssSyncUtils::kActionTypeKey) == RssSyncUtils::kRemoveAction)
      sync_->deleteRssFromCloud(model);
    else
      sync_->addRssToCloud(model);
  }
}

void LauncherBindingSyncClient::savePending(int32_t action, const ResModel& site) {
  // Only adds and removes can be resent, so other actions are not filed.
  if (action != RssSync::kAddAction && action != RssSync::kRemoveAction) return;
  std::string siteUUID;
  int64_t type = 0;
  if (auto app = resModelAs<RssAppInfo>(site)) {
    siteUUID = app->siteUUID;
    // Resending recognises an app by `RssSyncUtils::kAppType`, so this constant has to equal that
    // one.
    type = RssAppInfo::kSiteType;
  } else if (auto source = resModelAs<rssSiteInfo>(site)) {
    siteUUID = source->siteUUID;
    type = source->siteType;
  } else {
    return;
  }
  RssSyncUtils::saveUnFinishedAction(action, siteUUID, type, rssSqlite().currentUserUid());
}

void LauncherBindingSyncClient::RssSyncActionDidFinished(int32_t action, const std::optional<Json>& result,
                                                         const ResModel& rssSite) {
  // An answer without a result counts as code 0 and is therefore kept.
  const int64_t code = result ? DictionaryValues::integer(*result, "result") : 0;
  if (code == 0 || code == 2) savePending(action, rssSite);
}

void LauncherBindingSyncClient::RssSyncActionDidFailed(int32_t action, const HttpResponse&, const ResModel& rssSite) {
  savePending(action, rssSite);
}
