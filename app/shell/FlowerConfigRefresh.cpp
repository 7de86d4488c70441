// The flower configuration and the course score stage files.

#include "app/shell/FlowerConfigRefresh.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/petal/data/NewPetalArchives.h"
#include "app/petal/data/PetalApi.h"
#include "app/petal/data/PetalSqlite.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/petal/data/records/NewPetalVersionModel.h"
#include "app/petal/data/records/NewpetalConfigModel.h"
#include "app/shell/root/RootTabbarHost.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"

namespace flower_config_detail {

// The server is asked for a new configuration unless the stored one is of the
// current format (a stamp above 3) and at least as new as the server's.
bool storedFlowerConfigIsCurrent(int64_t storedVersion, int64_t storedStamp, int64_t serverVersion) {
  // Both conditions must hold. With version 12 and stamp 4 stored, a server version of 12 keeps
  // the stored configuration and 13 fetches; with stamp 3 even an equal version fetches.
  return serverVersion <= storedVersion && storedStamp > 3;
}

}  // namespace flower_config_detail

std::atomic<bool> FlowerConfigRefresh::updatingFlowerConfig_{false};

void FlowerConfigRefresh::updateFlowerConfigIfNeed() {
  // exchange returns the old value, so of several callers at once just one goes on. The flag stays
  // set until the reply on the main queue clears it.
  if (updatingFlowerConfig_.exchange(true)) return;
  auto work = RootTabbarHost::backgroundWork();
  const Json stored = PetalSqlite().getFlowerConfigInfo();
  const int64_t storedVersion = DictionaryValues::integer(stored, "version");
  const int64_t storedStamp = DictionaryValues::integer(stored, "vs");
  const std::string storedText = DictionaryValues::text(stored, "jsonstr");
  // Installed before the server is asked, so the stored configuration is in use while the request
  // runs.
  if (!storedText.empty()) BaseAppConfigInfo::setFlowerConfig(FlowerConfigInfo::parserFlowerConfigInfoWithStr(storedText));

  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [storedVersion, storedStamp]() -> std::shared_ptr<FlowerConfigInfo> {
        const int64_t serverVersion = PetalApi::getFlowerConfigsVersionNumFromServer();
        if (flower_config_detail::storedFlowerConfigIsCurrent(storedVersion, storedStamp, serverVersion)) {
          // Null stands for "already current" as well as for a failed fetch; in both cases the
          // reply leaves the installed configuration alone.
          return nullptr;
        }
        const auto fetched = PetalApi::getFlowerConfigsInfoFromServer();
        if (!fetched || !fetched->flowerConfig) return nullptr;
        const FlowerConfigInfo& config = *fetched->flowerConfig;
        // A failed write still installs the fetched configuration; the next
        // refresh fetches again.
        PetalSqlite().saveFlowerConfigWithJson(config.jsonStr, config.version, config.vs, config.flowerType);
        return fetched->flowerConfig;
      },
      [work](std::shared_ptr<FlowerConfigInfo> fetched) {
        if (fetched) BaseAppConfigInfo::setFlowerConfig(fetched);
        // Cleared for a null result too, otherwise no later refresh could start. It comes after
        // the configuration is installed and before the notification, so an observer finds the new
        // configuration and can ask for another refresh without being turned away.
        updatingFlowerConfig_.store(false);
        if (fetched) {
          NSNotificationCenter::defaultCenter().postNotificationName(FlowerConfigInfo::kLocalFlowerConfigInfoChanged,
                                                                     nullptr);
        }
      });
}

void FlowerConfigRefresh::observeFlowerConfigRequests() {
  // The static is initialised once, so repeated calls add no second observer.
  static const NSNotificationCenter::ObserverToken token = NSNotificationCenter::defaultCenter().addObserverForName(
      FlowerConfigInfo::kUpdateLocalFlowerConfigInfoIfNeed, nullptr,
      [](const NSNotification&) { updateFlowerConfigIfNeed(); });
  (void)token;
}

// Type 1 asks for the version and type 0 for the rules; updateNewPetalFiles takes an empty
// optional as a failed request and leaves the files untouched.
std::optional<Json> FlowerConfigRefresh::requestNewPetalConfigWith(int64_t type) {
  return BaseApi::httpGetWithUrl(ServiceHosts::scoreHost() + kFlowerScoreStatusPath,
                                 Json{{"type", std::to_string(type)}}, true);
}

void FlowerConfigRefresh::getNewPetalConvison() {
  auto work = RootTabbarHost::backgroundWork();
  // The captured work keeps the task counted until it has finished.
  MainQueueReply::runUnanswered(DispatchQueue::global(), [work] { updateNewPetalFiles(); });
}

void FlowerConfigRefresh::updateNewPetalFiles() {
  {
    const auto versionAnswer = requestNewPetalConfigWith(1);
    if (!versionAnswer) return;
    NewPetalVersionModel version;
    const Json versionDict = DictionaryValues::nonEmptyObject(*versionAnswer, "flowerVersion");
    version.initJsonWithDict(versionDict.is_object() ? versionDict : Json::object());
    const auto stored = NewPetalArchives::loadVersion();
    // A server version of 0 never counts as up to date. With 5 stored, an answer of 5 or 4 stops
    // here, while 6 or 0 goes on to fetch the rules, as does having no stored version.
    if (version.fversion != 0 && stored && stored->fversion >= version.fversion) return;

    // Both files are replaced only when both answers came, so a new version never
    // stands beside rules of an older one.
    const auto rulesAnswer = requestNewPetalConfigWith(0);
    if (!rulesAnswer) return;
    // One list per petal number, with petal 1 at index 0.
    NewPetalArchives::Rules rules(NewPetalArchives::kPetalCount);
    const auto list = rulesAnswer->find("scoreStatus");
    if (list != rulesAnswer->end() && list->is_array()) {
      for (const Json& item : *list) {
        if (!item.is_object()) continue;
        auto rule = std::make_shared<NewpetalConfigModel>();
        rule->initJsonWithDict(item);
        // The range is checked before the cast: a petals value of 0 would otherwise turn into a
        // huge unsigned index. Rules outside 1 to kPetalCount are skipped.
        if (rule->petals >= 1 && rule->petals <= static_cast<int64_t>(NewPetalArchives::kPetalCount)) {
          rules[static_cast<size_t>(rule->petals - 1)].push_back(std::move(rule));
        }
      }
    }
    // The rules are saved before the version. If the process ends between the two, the old version
    // number remains and the next check fetches again.
    NewPetalArchives::saveConfig(rules);
    NewPetalArchives::saveVersion(version);
  }
}
