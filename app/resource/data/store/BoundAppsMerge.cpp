/*
 * Brings the stored bound apps in line with a server reply in two steps. listedApps turns the
 * reply into app records of one category, and merge matches them with the stored rows by siteUUID.
 * Each match leaves the list, so whatever remains after the loop is new and is inserted, while the
 * ids of rows to drop are gathered and deleted in one call.
 */
#include "app/resource/data/store/BoundAppsMerge.h"

#include <algorithm>
#include <limits>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"

namespace BoundAppsMerge {

std::optional<std::vector<std::shared_ptr<RssAppInfo>>> listedApps(const Json& reply, const std::string& category) {
  if (!reply.is_object() || !reply.contains("msg") || !reply["msg"].is_array()) return std::nullopt;
  std::vector<std::shared_ptr<RssAppInfo>> apps;
  for (const auto& entry : reply["msg"])
    if (auto app = WebappDictInfoParser::parserRssAppInfoInDictInfo(entry))
      if (app->cateIdStr == category) apps.push_back(std::move(app));
  return apps;
}

bool merge(const std::vector<std::shared_ptr<RssAppInfo>>& stored, std::vector<std::shared_ptr<RssAppInfo>> listed,
           Place place) {
  bool changed = false;
  std::vector<std::string> gone;
  rssSqlite store;
  const bool registered = BaseUserConfigInfo::getCurrUserTypeCode() != 0;
  for (const auto& row : stored) {
    if (!row || row->siteType != RssAppInfo::kSiteType) continue;
    auto found = std::find_if(listed.begin(), listed.end(),
                              [&row](const auto& app) { return app->siteUUID == row->siteUUID; });
    if (found != listed.end()) {
      if (!(*found)->isEqualToOther(row.get())) {
        store.updateWebAppSiteInfo(**found, rssSqlite::kBoundAppTable);
        changed = true;
      }
      // The match is used up here, which keeps the insert loop below from adding it again; found
      // is invalid after the erase.
      listed.erase(found);
    } else if (registered || row->focusState == 1) {
      gone.push_back(row->siteUUID);
    }
  }
  if (!gone.empty() && store.deleteRssSiteWithArrSiteID(gone, rssSqlite::kBoundAppTable)) changed = true;
  // Both int64 extremes count as "no order known", which also keeps first - 1 and last + 1 from
  // overflowing; the app then gets -1 or 0.
  constexpr int64_t kNone = std::numeric_limits<int64_t>::min(), kNoneEither = std::numeric_limits<int64_t>::max();
  for (const auto& app : listed) {
    if (place == Place::kFirst) {
      // Asked again for each app, so that rows added earlier in this loop can count: an answer of
      // 5 gives the app order 4.
      const int64_t first = store.getMinOrderInAllRssInfoInTable(rssSqlite::kBoundAppTable);
      app->siteOrder = first == kNone || first == kNoneEither ? -1 : first - 1;
    } else {
      const int64_t last = store.getMaxOrderInAllRssInfoInTable(rssSqlite::kBoundAppTable);
      app->siteOrder = last == kNone || last == kNoneEither ? 0 : last + 1;
    }
    if (store.addToRssAppSubscription(*app, rssSqlite::kBoundAppTable)) changed = true;
  }
  return changed;
}

}  // namespace BoundAppsMerge
