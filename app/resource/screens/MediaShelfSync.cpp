/*
 * Brings the stored shelf in line with the server and fetches covers in the background. startSync
 * picks one of two paths: a list request whose reply arrives in RssSyncActionDidFinished and is
 * merged by saveCloudRssSiteToLoacal, or a bound app request merged by relayoutAfterGetWebApps.
 * Both compare the reply with the screen's current list, so that list must be loaded before a sync
 * starts, and both ask the host to refresh only when something changed. Cover work runs on a
 * global queue with copied records and weak pointers, so it neither keeps the screen's part alive
 * nor shares records with it.
 */
#include "app/resource/screens/MediaShelfSync.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/resource/screens/MediaShelfItems.h"
#include "app/resource/screens/MediaShelfKinds.h"
#include "app/resource/data/MediaShelfCovers.h"
#include "app/resource/data/RssSyncUtils.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/resource/data/store/BoundAppsMerge.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/webapp/data/WebAppKinds.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"

namespace media_shelf_source {

std::string siteUUIDOf(const MediaShelfSource& source) {
  return std::visit([](const auto& s) { return s ? s->siteUUID : std::string(); }, source);
}
int64_t siteTypeOf(const MediaShelfSource& source) {
  // A null source reports -1 rather than 0, because 0 is a real type that logOpening counts.
  return std::visit([](const auto& s) { return s ? s->siteType : int64_t{-1}; }, source);
}
std::string siteNameOf(const MediaShelfSource& source) {
  return std::visit([](const auto& s) { return s ? s->siteName : std::string(); }, source);
}
std::shared_ptr<rssSiteInfo> siteOf(const MediaShelfSource& source) {
  auto* site = std::get_if<std::shared_ptr<rssSiteInfo>>(&source);
  return site ? *site : nullptr;
}
std::shared_ptr<RssAppInfo> appOf(const MediaShelfSource& source) {
  auto* app = std::get_if<std::shared_ptr<RssAppInfo>>(&source);
  return app ? *app : nullptr;
}
void logOpening(const MediaShelfSource& source) {
  if (auto app = appOf(source)) {
    std::string appid = app->siteAppID;
    if (appid.starts_with("vesk://webapp_")) appid.erase(0, std::string_view("vesk://webapp_").size());
    VAVirOdezEd().logEventWithAppid(appid, "openapp", "打开特定app");
  } else if (auto site = siteOf(source); site && site->siteType == 0) {
    VAVirOdezEd().logEventWithAppid("", "usesubscribe", "打开订阅频道");
  }
}

}  // namespace media_shelf_source

std::shared_ptr<MediaShelfSync> MediaShelfSync::create(Host host) {
  auto sync = std::make_shared<MediaShelfSync>(std::move(host));
  // The delegate pointer needs an object already owned by a shared_ptr, which a constructor cannot
  // provide. An object built without create has no rssSync_, and sync() would dereference null.
  sync->rssSync_ = RssSync::create(std::static_pointer_cast<RssSyncDelegate>(sync));
  return sync;
}

MediaShelfSync::~MediaShelfSync() {
  // Nothing waits for the worker here. It holds its own reference to the flag, finishes the cover
  // in hand and stops before the next one.
  if (coverThreadCancelled_) *coverThreadCancelled_ = true;
}

double MediaShelfSync::now() const {
  if (clock_) return clock_();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void MediaShelfSync::startSync() {
  if (BaseUserConfigInfo::getCurrUserTypeCode() != 1 || !BaseAppConfigInfo::isNetWorkReachable()) return;
  if (host_.mediaViewType() == 5) asyncGetWebApp();
  else sync();
}

void MediaShelfSync::sync() {
  rssSync_->cancelAllRequests();
  // The activity indicator is shown only when the shelf has nothing to display; with stored
  // sources on screen the list is fetched quietly.
  if (host_.mediaDataArray().empty()) UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  rssSync_->getAllRssFromCloud(MediaShelfKinds::syncKindOfType(host_.mediaViewType()));
}

void MediaShelfSync::RssSyncActionDidFailed(int32_t, const HttpResponse&, const ResModel&) {
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
}

void MediaShelfSync::RssSyncActionDidFinished(int32_t action, const std::optional<Json>& result, const ResModel&) {
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
  if (action != RssSync::kListAction || !result) return;
  const int64_t code = DictionaryValues::integer(*result, "result");
  // These two result codes end the handling before the merge, so the stored sources stay
  // untouched.
  if (code == 0 || code == 2) return;
  auto sites = RssSyncUtils::parseRssSite(*result);
  saveCloudRssSiteToLoacal(sites ? *sites : std::vector<std::shared_ptr<rssSiteInfo>>{});
}

bool MediaShelfSync::isRssSiteDeletedAtLocal(const std::string& siteUUID) const {
  const auto pending = RssSyncUtils::allUnfinishedActionsForUSer(rssSqlite().currentUserUid());
  // The unfinished actions form an object keyed by siteUUID; a source without an entry has no
  // local change waiting.
  if (!pending || !pending->is_object() || !pending->contains(siteUUID)) return false;
  return DictionaryValues::integer((*pending)[siteUUID], RssSyncUtils::kActionTypeKey) == RssSyncUtils::kRemoveAction;
}

bool MediaShelfSync::isRssSiteAddedAtLocal(const std::string& siteUUID) const {
  const auto pending = RssSyncUtils::allUnfinishedActionsForUSer(rssSqlite().currentUserUid());
  if (!pending || !pending->is_object() || !pending->contains(siteUUID)) return false;
  return DictionaryValues::integer((*pending)[siteUUID], RssSyncUtils::kActionTypeKey) == RssSyncUtils::kAddAction;
}

void MediaShelfSync::addToRssSubscription(rssSiteInfo& site) {
  rssSqlite store;
  const int64_t first = store.getMinOrderInAllRssInfoInTable(rssSqlite::kSourceTable);
  // Either extreme of int64_t is taken to mean that no order is stored, which also keeps first - 1
  // from overflowing. With a smallest order of 5 the source gets 4; two sources added to an empty
  // table get -1 and then -2, so the later one comes first.
  site.siteOrder = first == std::numeric_limits<int64_t>::min() || first == std::numeric_limits<int64_t>::max()
                       ? -1
                       : first - 1;
  store.addToRssSiteSubscription(site);
}

// A three-way merge. With A, B and C on the shelf, B and D from the server and an unfinished add
// for A: B is matched and may take a new name or cover, D is stored, C is deleted along with its
// cached news, and A stays. An empty server list thus removes each listed source that has no
// unfinished add.
void MediaShelfSync::saveCloudRssSiteToLoacal(const std::vector<std::shared_ptr<rssSiteInfo>>& sitesFromCloud) {
  namespace d = media_shelf_source;
  const std::vector<MediaShelfSource>& mediaDataArray = host_.mediaDataArray();
  std::vector<std::shared_ptr<rssSiteInfo>> remaining = sitesFromCloud;
  std::vector<MediaShelfSource> localOnly;
  bool changed = false;
  for (const auto& local : mediaDataArray) {
    // Bound apps are not part of this list; without the skip they would look like sources the
    // server has dropped.
    if (d::siteTypeOf(local) == RssAppInfo::kSiteType) continue;
    const std::string id = d::siteUUIDOf(local);
    auto found = std::find_if(remaining.begin(), remaining.end(), [&id](const auto& s) { return s->siteUUID == id; });
    if (found == remaining.end()) {
      localOnly.push_back(local);
      continue;
    }
    // A source stored before (by another list, say) takes the name and cover the
    // server lists for it now.
    if (auto site = d::siteOf(local); site && ((*found)->siteName != site->siteName ||
                                               (!(*found)->siteLogoURL.empty() && (*found)->siteLogoURL != site->siteLogoURL))) {
      site->siteName = (*found)->siteName;
      if (!(*found)->siteLogoURL.empty()) site->siteLogoURL = (*found)->siteLogoURL;
      rssSqlite().updateRssSiteInTableCollections(*site);
      changed = true;
    }
    // Erasing ends the use of found, so it comes after the last read through it. What is left in
    // remaining afterwards is unknown to the shelf.
    remaining.erase(found);
  }
  bool sawWebReading = false;
  for (const auto& source : mediaDataArray) sawWebReading |= d::siteTypeOf(source) == rssSiteInfo::kWebReading;
  for (const auto& cloud : remaining) {
    sawWebReading |= cloud->siteType == rssSiteInfo::kWebReading;
    // An unfinished local removal wins over the server's list; otherwise the source the user just
    // deleted would come back.
    if (isRssSiteDeletedAtLocal(cloud->siteUUID)) continue;
    addToRssSubscription(*cloud);
    changed = true;
  }
  for (const auto& local : localOnly) {
    const std::string id = d::siteUUIDOf(local);
    if (isRssSiteAddedAtLocal(id)) continue;
    if (auto site = d::siteOf(local)) {
      rssSqlite().deleteRssSiteSubscription(*site);
      rssSiteCacheSqlite().clearAllCachedNewsOfSite(id);
      changed = true;
    }
  }
  // One refresh after all the writes, since it reads the whole list again from the store. It also
  // refills the array behind mediaDataArray, so no element of it may be held across this call.
  if (changed) host_.refreshMediaShelf();
  if (host_.mediaViewType() == 4 && sawWebReading) forceDownLoadAllRssLogo();
}

void MediaShelfSync::asyncGetWebApp() {
  // The address is built before the work is queued, so the worker needs nothing from this object.
  const std::string address = WebAppKinds::listAddress(WebAppKinds::kBoundAppsPath, 4);
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [address]() -> Json { return WebAppKinds::fetchObject(address); },
      [weak = weak_from_this()](Json reply) {
        // The indicator is cleared before the weak pointer is checked, so it goes off even if the
        // screen has closed meanwhile.
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        if (auto sync = weak.lock()) sync->relayoutAfterGetWebApps(reply);
      });
}

void MediaShelfSync::relayoutAfterGetWebApps(const Json& reply) {
  // Only a reply that lists the journals is merged.
  auto listed = BoundAppsMerge::listedApps(reply, MediaShelfKinds::kJournalCategory);
  if (!listed) return;
  std::vector<std::shared_ptr<RssAppInfo>> stored;
  for (const auto& source : host_.mediaDataArray()) stored.push_back(media_shelf_source::appOf(source));
  if (BoundAppsMerge::merge(stored, std::move(*listed), BoundAppsMerge::Place::kFirst)) host_.refreshMediaShelf();
}

// --- covers ---

std::string MediaShelfSync::getLatestNewsLogoUrl(const rssSiteInfo& site) {
  return MediaShelfCovers::latestCoverAddress(site);
}

bool MediaShelfSync::downloadCover(const rssSiteInfo& site) {
  // The body counts as a cover only if it decodes as an image, which keeps an error page from
  // being taken for one.
  return MediaShelfCovers::download(site, myMediaShelfItem::localLogoPath(site.siteUUID),
                                    [](const std::vector<uint8_t>& body) { return UIImage::imageWithData(body) != nullptr; });
}

void MediaShelfSync::forceDownLoadAllRssLogo() {
  // The screen's own list is replaced with the stored web reading sources, even when the interval
  // check below then ends the call.
  std::vector<MediaShelfSource>& mediaDataArray = host_.mediaDataArray();
  mediaDataArray.clear();
  for (auto& site : rssSqlite().allRssInforForCurrentUser())
    if (site->siteType == rssSiteInfo::kWebReading) mediaDataArray.push_back(std::move(site));
  // 0 means no bulk update has run yet. After one at 1000, a call at 8200 still returns and one at
  // 8201 starts a new run. The time is noted before the downloads, so failed covers also wait for
  // the next interval.
  if (lastUpdateLogoTime_ != 0 && now() - lastUpdateLogoTime_ <= kBulkCoverInterval) return;
  lastUpdateLogoTime_ = now();
  if (coverThreadCancelled_) *coverThreadCancelled_ = true;
  // Each run gets its own flag. Resetting a shared one would let the run just cancelled carry on.
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  coverThreadCancelled_ = cancelled;
  std::vector<std::shared_ptr<rssSiteInfo>> copy;
  // The records are copied because the merge changes names and cover addresses in place while the
  // worker may be reading them.
  for (const auto& source : mediaDataArray)
    if (auto site = media_shelf_source::siteOf(source)) copy.push_back(std::make_shared<rssSiteInfo>(*site));
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  // Each cover is shown as it arrives.
  MainQueueReply::runWithSteps(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [weak = weak_from_this(), cancelled, copy = std::move(copy)](auto post) {
        for (const auto& site : copy) {
          if (*cancelled || site->siteType != rssSiteInfo::kWebReading) break;
          if (!downloadCover(*site)) continue;
          post([weak, id = site->siteUUID] {
            if (auto sync = weak.lock()) sync->host_.updateLogoOfRssSite(id);
          });
        }
        // Reached after a cancelled loop as well, so a stopped run still turns the indicator off.
        post([] { UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false); });
      });
}

void MediaShelfSync::didAddRssSite(const std::shared_ptr<rssSiteInfo>& added) {
  if (!added || added->siteType != rssSiteInfo::kWebReading) return;
  auto site = std::make_shared<rssSiteInfo>(*added);
  std::weak_ptr<MediaShelfSync> weak = weak_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), [site] { return downloadCover(*site); },
      [weak, site](bool downloaded) {
        auto sync = weak.lock();
        if (!downloaded || !sync) return;
        // With a bulk start at 100, a cover that arrives at 101 is shown after 2 more seconds and
        // one that arrives at 200 at once. If no bulk update has run, the due time is 3 seconds
        // past the epoch, so there is no wait.
        const double due = sync->lastUpdateLogoTime_ + kNewCoverDelay;
        const double wait = due - sync->now();
        if (wait <= 0) {
          sync->host_.updateLogoOfRssSite(site->siteUUID);
          return;
        }
        DispatchQueue::main().asyncAfter(wait, [weak, id = site->siteUUID] {
          if (auto later = weak.lock()) later->host_.updateLogoOfRssSite(id);
        });
      });
}
