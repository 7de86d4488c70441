#include "app/shell/AppDelegate.h"

#include "app/foundation/BaseAppConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/petal/FlowerConfigInfo.h"
#include "app/petal/PetalApi.h"
#include "app/petal/PetalSqlite.h"
#include "app/widgets/RecordVoiceVC.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/media/AVAudioSession.h"
#include "platform/net/HttpClient.h"

namespace {

constexpr const char* kDefaultProductId = "3";

}  // namespace

namespace app_delegate_detail {

// The server is asked for a new configuration unless the stored one is of the
// current format (a stamp above 3) and at least as new as the server's.
bool storedFlowerConfigIsCurrent(int64_t storedVersion, int64_t storedStamp, int64_t serverVersion) {
  return serverVersion <= storedVersion && storedStamp > 3;
}

}  // namespace app_delegate_detail

std::atomic<bool> AppDelegate::updatingFlowerConfig_{false};

std::string AppDelegate::makeUserAgent() {
  std::string productId = ConfigUtil::StringWithKey("productID", "orderFacilityInfo");
  if (productId.empty()) productId = kDefaultProductId;
  const NSBundle bundle = NSBundle::mainBundle();
  const Json bundleName = bundle.objectForInfoDictionaryKey("CFBundleName");
  const std::string inner =
      "QuillmarStudy_" + productId + "_" + bundle.shortVersion() + "_ios_phone_" + bundle.buildVersion();
  const DeviceProfile device = DeviceProfile::current();
  return (bundleName.is_string() ? bundleName.get<std::string>() : std::string()) + "/" + inner + " (" +
         device.modelIdentifier + "; " + device.systemName + " " + device.systemVersion + "; " +
         device.localeIdentifier + ")";
}

void AppDelegate::initialize() {
  const std::string agent = makeUserAgent();
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setString(agent, kDefaultNetAgentKey);
  defaults.registerDefaults(Json{{kUserAgentKey, agent}});
  HttpClient::setDefaultUserAgent(agent);
  RecordVoiceVC::setApplicationAudioSession(&AppDelegate::setAudioSession);
}

void AppDelegate::setAudioSession() { AVAudioSession::sharedInstance().setCategory(AVAudioSessionCategoryPlayback); }

void AppDelegate::updateFlowerConfigIfNeed() {
  if (updatingFlowerConfig_.exchange(true)) return;
  const Json stored = PetalSqlite().getFlowerConfigInfo();
  const int64_t storedVersion = DictionaryValues::integer(stored, "version");
  const int64_t storedStamp = DictionaryValues::integer(stored, "vs");
  const std::string storedText = DictionaryValues::text(stored, "jsonstr");
  if (!storedText.empty()) BaseAppConfigInfo::setFlowerConfig(FlowerConfigInfo::parserFlowerConfigInfoWithStr(storedText));

  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [storedVersion, storedStamp]() -> std::shared_ptr<FlowerConfigInfo> {
        const int64_t serverVersion = PetalApi::getFlowerConfigsVersionNumFromServer();
        if (app_delegate_detail::storedFlowerConfigIsCurrent(storedVersion, storedStamp, serverVersion)) {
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
      [](std::shared_ptr<FlowerConfigInfo> fetched) {
        if (fetched) BaseAppConfigInfo::setFlowerConfig(fetched);
        updatingFlowerConfig_.store(false);
        if (fetched) {
          NSNotificationCenter::defaultCenter().postNotificationName(FlowerConfigInfo::kLocalFlowerConfigInfoChanged,
                                                                     nullptr);
        }
      });
}

void AppDelegate::observeFlowerConfigRequests() {
  static const NSNotificationCenter::ObserverToken token = NSNotificationCenter::defaultCenter().addObserverForName(
      FlowerConfigInfo::kUpdateLocalFlowerConfigInfoIfNeed, nullptr,
      [](const NSNotification&) { updateFlowerConfigIfNeed(); });
  (void)token;
}
