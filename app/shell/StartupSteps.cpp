// The start-up steps that need no window and no delegate.

#include "app/shell/StartupSteps.h"

#include <vector>

#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppFolders.h"
#include "app/shell/KitKeys.h"
#include "app/shell/ShippedResources.h"
#include "app/shell/StartupStores.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Log.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/kits/share/UMSocial.h"
#include "platform/kits/share/WXApi.h"
#include "platform/kits/share/WeiboSDK.h"
#include "platform/media/AVAudioSession.h"
#include "platform/ui/UIColorCoding.h"

namespace startup_steps_detail {

constexpr double kFirstVersionWithNewSkins = 6;
constexpr const char* kBuiltInBookBundle = "builtInBook";

}  // namespace startup_steps_detail

std::string StartupSteps::configuredProductId() {
  // An empty value stands for a product id that is not set, so callers never get an empty string.
  std::string productId = ConfigUtil::StringWithKey("productID", kOrderFacilityInfo);
  return productId.empty() ? kDefaultProductId : productId;
}

// The product, version and build are joined in a fixed order: with no product set, version 7.1 and
// build 20, the inner part ends in _3_7.1_ios_phone_20. The device details follow in brackets.
std::string StartupSteps::makeUserAgent() {
  const NSBundle bundle = NSBundle::mainBundle();
  const Json bundleName = bundle.objectForInfoDictionaryKey("CFBundleName");
  const std::string inner = "QuillmarStudy_" + configuredProductId() + "_" +
                            bundle.shortVersion() + "_ios_phone_" + bundle.buildVersion();
  const DeviceProfile device = DeviceProfile::current();
  // The name is read as Json and may be missing or of another type; the result then begins with
  // the slash.
  return (bundleName.is_string() ? bundleName.get<std::string>() : std::string()) + "/" + inner + " (" +
         device.modelIdentifier + "; " + device.systemName + " " + device.systemVersion + "; " +
         device.localeIdentifier + ")";
}

// The colour list is written again on each call, so a changed list reaches existing installations,
// while a skin already chosen is kept.
void StartupSteps::storeSkinColors() {
  const std::vector<UIColor> colors = {
      UIColor::colorWithRGB255(2, 153, 255, 1),  UIColor::colorWithRGB255(106, 151, 10, 1),
      UIColor::colorWithRGB255(235, 126, 20, 1), UIColor::colorWithRGB255(217, 17, 20, 1),
      UIColor::colorWithRGB255(215, 66, 128, 1), UIColor::colorWithRGB255(164, 95, 184, 1),
  };
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  // When the colours cannot be archived, the list stored earlier stays.
  if (const auto archive = UIColorCoding::archivedColors(colors))
    defaults.setData(*archive, AppDelegate::kSkinColorsKey);
  // A missing integer reads as 0, so 0 means that no skin has been chosen.
  if (defaults.integerForKey(AppDelegate::kSkinColorKey) == 0) defaults.setInteger(1, AppDelegate::kSkinColorKey);
}

// Runs before checkFirstLaunch, as createRSSSqlite decides by the last version whether an old
// table has to go.
void StartupSteps::createFeatureDatabases() {
  createRSSSqlite();
  createWebAppSqlite();
  createQMStatSqlite();
  createVelDoSqlite();
  createGroupSqlite();
  createContactsSqlite();
  createNoteSqlite();
  createTransmitSqlite();
  createFlowerSqlite();
  ShippedResources::CreateDatabaseFile();
  createFVVideoSqlite();
  createVevAvovSqlite();
  createAcademicSqlite();
}

void StartupSteps::clearCaches() {
  ShippedResources::clearJourOnlineCache();
  // The picture caches of group members (subsystem 14) and contacts (subsystem 19)
  // are cleared by their owners' start-up calls, which come with them.
}

// Compares the running version with the one stored by the previous run and stores the new one when
// they differ. Any difference counts, also a step back to a lower version. The second call in the
// same run returns false, so the caller has to keep the result.
bool StartupSteps::checkFirstLaunch() {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string version = NSBundle::mainBundle().shortVersion();
  // Read before the new version is stored; the event and the skin check below still need the old
  // value.
  const std::string last = defaults.stringForKey(AppDelegate::kLastVersionKey).value_or("");
  if (!last.empty() && last == version) return false;
  defaults.setString(version, AppDelegate::kLastVersionKey);
  // isUpdate is the text false when no version was stored, as on a new installation, and true when
  // another version ran before.
  VAVirOdezEd().logEventWithAppid("", "appInstall", "应用安装量",
                                  Json{{"isUpdate", last.empty() ? "false" : "true"}});
  // Going from 5.4 to 6.0 crosses the limit and resets the choice to skin 1; going from 6.0 to 6.1
  // keeps it. A new installation has no last version and is left out.
  if (!last.empty() && Strings::doubleValue(last) < startup_steps_detail::kFirstVersionWithNewSkins &&
      Strings::doubleValue(version) >= startup_steps_detail::kFirstVersionWithNewSkins) {
    defaults.setInteger(1, AppDelegate::kSkinColorKey);
  }
  return true;
}

// With the playback category, sound goes on when the device is switched to silent.
void StartupSteps::setAudioSession() { AVAudioSession::sharedInstance().setCategory(AVAudioSessionCategoryPlayback); }

void StartupSteps::importDefaultBooks() {
  const auto books = NSBundle::mainBundle().bundleNamed(startup_steps_detail::kBuiltInBookBundle);
  // A build without the book bundle simply has no books to import.
  if (!books) return;
  const NSFileManager& files = NSFileManager::defaultManager();
  const auto listing = files.contentsOfDirectoryAtPath(books->bundlePath());
  // Read errors are logged and do not stop the import of the entries that could be listed.
  for (const auto& error : listing.errors) Log::warning("builtInBook: cannot read " + error.path);
  for (const auto& entry : listing.entries) {
    const auto name = SafePath::component(entry.path);
    // An entry whose name is not a single path component is skipped, so that the target stays
    // directly in the documents folder.
    if (!name) continue;
    // A copied book becomes a shelf book of the kind its extension names.
    const std::string target = AppFolders::applicationDocumentsDirectory() + "/" + *name;
    // A book that could not be copied is not imported either. This includes one whose target file
    // exists already, so a new version does not add the same book twice.
    if (!files.copyItemAtPath(books->bundlePath() + "/" + *name, target)) continue;
    BookFileManager().importBookWithFilePath(*name);
  }
}

// Takes the key from KitKeys, like the share kits below, and sends its reports in batches.
void StartupSteps::startAnalytics() { MobClick::startWithAppkey(KitKeys::text(KitKeys::kAnalyticsAppKey), BATCH, ""); }

void StartupSteps::startShareKits() {
  const std::string url = KitKeys::text(KitKeys::kShareDefaultURL);
  // Read once because two kits need the same id: the handler of the share kit and WXApi itself.
  const std::string wechatAppId = KitKeys::text(KitKeys::kWechatAppId);
  UMSocialData::setAppKey(KitKeys::text(KitKeys::kShareAppKey));
  UMSocialWechatHandler::setWXAppId(wechatAppId, KitKeys::text(KitKeys::kWechatAppSecret), url);
  UMSocialQQHandler::setQQWithAppId(KitKeys::text(KitKeys::kQQAppId), KitKeys::text(KitKeys::kQQAppKey), url);
  WXApi::registerApp(wechatAppId, "weixin");
  WeiboSDK::registerApp(KitKeys::text(KitKeys::kWeiboAppKey));
  UMSocialQQHandler::setSupportWebView(true);
}
