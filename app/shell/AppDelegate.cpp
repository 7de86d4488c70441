#include "app/shell/AppDelegate.h"

#include "app/foundation/ConfigUtil.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/net/HttpClient.h"

namespace {

constexpr const char* kDefaultProductId = "3";

}  // namespace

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
}
