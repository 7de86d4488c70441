/*
 * Reads the source list answer into records and keeps two things per user in the user defaults: a
 * dictionary of pending actions and a first-launch flag. A change to the dictionary loads it
 * whole, alters the copy and writes it back, so the mutex is held over the entire sequence;
 * otherwise two threads could each write back a copy lacking the other's change. Parsing does not
 * use the store and takes no lock.
 */
#include "app/resource/data/RssSyncUtils.h"

#include <mutex>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSUserDefaults.h"

namespace rss_sync_utils_detail {

// Serialises the read, copy and write of a user's pending actions.
std::mutex& pendingMutex() {
  // Built on first use, which the language makes thread-safe. One mutex serves all users, so it
  // must not be taken again by code that already holds it.
  static std::mutex mutex;
  return mutex;
}

// For example, "UnFinishedActionKey" and user "42" give "UnFinishedActionKey_42".
std::string userKey(const char* name, const std::string& user) { return std::string(name) + "_" + user; }

}  // namespace rss_sync_utils_detail

std::optional<std::vector<std::shared_ptr<rssSiteInfo>>> RssSyncUtils::parseRssSite(const Json& answer) {
  using V = DictionaryValues;
  if (!answer.is_object() || V::integer(answer, "result") != 1) return std::nullopt;
  const Json* list = DictionaryValues::member(answer, "scribeList");
  if (!list || !list->is_array() || list->empty()) return std::nullopt;
  std::vector<std::shared_ptr<rssSiteInfo>> sites;
  const std::string unit = BaseUserConfigInfo::getppFidString();
  for (const Json& entry : *list) {
    auto site = std::make_shared<rssSiteInfo>();
    site->siteName = V::text(entry, "name");
    site->siteUUID = V::text(entry, "uuid");
    // A source without a "uuid" is known by its number: "rzid" 815 becomes the id "815".
    if (site->siteUUID.empty()) site->siteUUID = std::to_string(V::integer(entry, "rzid"));
    switch (V::integer(entry, "scribeType")) {
      case 2: site->siteType = rssSiteInfo::kNewspaper; break;
      case 3: site->siteType = rssSiteInfo::kVideo; break;
      case 4:
        site->siteType = rssSiteInfo::kAudioBook;
        site->siteChildCount = V::integer(entry, "itemCount");
        break;
      case 5:
        site->siteType = rssSiteInfo::kWebReading;
        site->cateIdStr = std::to_string(static_cast<int32_t>(V::integer(entry, "cataid")));
        break;
      // This continues the enclosing loop, not the switch, so the half-filled record is discarded
      // before push_back.
      default: continue;
    }
    site->siteLogoURL = V::text(entry, "cover");
    site->ppFidStr = unit;
    sites.push_back(std::move(site));
  }
  return sites;
}

std::string RssSyncUtils::unfinishedAcitonKeyForUser(const std::string& user) {
  return rss_sync_utils_detail::userKey(kUnfinishedActionKey, user);
}

bool RssSyncUtils::saveUnFinishedAction(int32_t action, const std::string& siteUUID, int64_t rssType,
                                        const std::string& user) {
  // An empty id would be one key shared by all sources without an id, each overwriting the last.
  if (siteUUID.empty()) return false;
  std::lock_guard lock(rss_sync_utils_detail::pendingMutex());
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string key = unfinishedAcitonKeyForUser(user);
  Json actions = defaults.dictionaryForKey(key).value_or(Json::object());
  // Assigning by id replaces the earlier record: an add and then a remove of "815" leave one
  // entry, whose "RssSyncActionType" is 1.
  actions[siteUUID] = Json{{kRssTypeKey, rssType}, {kActionTypeKey, action}};
  defaults.setObject(actions, key);
  return true;
}

std::optional<Json> RssSyncUtils::allUnfinishedActionsForUSer(const std::string& user) {
  std::lock_guard lock(rss_sync_utils_detail::pendingMutex());
  return NSUserDefaults::standardUserDefaults().dictionaryForKey(unfinishedAcitonKeyForUser(user));
}

bool RssSyncUtils::removeUnFinishedActionOfSite(const std::string& siteUUID, const std::string& user) {
  std::lock_guard lock(rss_sync_utils_detail::pendingMutex());
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string key = unfinishedAcitonKeyForUser(user);
  Json actions = defaults.dictionaryForKey(key).value_or(Json::object());
  // Erasing an id that is not there changes nothing, and the result is true either way. After the
  // last entry an empty dictionary is written back; the key itself stays.
  actions.erase(siteUUID);
  defaults.setObject(actions, key);
  return true;
}

void RssSyncUtils::removeAllUnFinishedActionsForUSer(const std::string& user) {
  std::lock_guard lock(rss_sync_utils_detail::pendingMutex());
  NSUserDefaults::standardUserDefaults().removeObjectForKey(unfinishedAcitonKeyForUser(user));
}

// Asking uses up the answer, so a caller needing it twice must keep it. Test and set share one
// lock, so only one of two simultaneous callers gets true.
bool RssSyncUtils::isFirstTimeLoginForUser(const std::string& user) {
  std::lock_guard lock(rss_sync_utils_detail::pendingMutex());
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string key = rss_sync_utils_detail::userKey(kNotFirstTimeLaunchKey, user);
  if (defaults.boolForKey(key)) return false;
  defaults.setBool(true, key);
  return true;
}
