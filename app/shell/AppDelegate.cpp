#include "app/shell/AppDelegate.h"

#include "app/foundation/ConfigUtil.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/net/HttpClient.h"

namespace {

constexpr const char* kDefaultProductId = "3";

}  // namespace

AppDelegate& AppDelegate::sharedDelegate() {
  static AppDelegate delegate;
  return delegate;
}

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

AppDelegate::AppDelegate() : globalShelf_(std::make_shared<fvShelf>()) {}

void AppDelegate::setInternetReach(ReachabilityStatus currentStatus) {
  auto status = currentStatus ? std::make_shared<const ReachabilityStatus>(std::move(currentStatus))
                              : nullptr;
  std::lock_guard lock(mutex_);
  internetReach_ = std::move(status);
}

int AppDelegate::currentReachabilityStatus() const {
  std::shared_ptr<const ReachabilityStatus> status;
  {
    std::lock_guard lock(mutex_);
    status = internetReach_;
  }
  return status ? (*status)() : 0;
}

std::shared_ptr<const FlowerConfigInfo> AppDelegate::flowerConfig() const {
  std::lock_guard lock(mutex_);
  return flowerConfig_;
}

void AppDelegate::setFlowerConfig(std::shared_ptr<const FlowerConfigInfo> config) {
  std::lock_guard lock(mutex_);
  flowerConfig_ = std::move(config);
}

std::shared_ptr<fvShelf> AppDelegate::globalShelf() const {
  std::lock_guard lock(mutex_);
  return globalShelf_;
}

void AppDelegate::setGlobalShelf(std::shared_ptr<fvShelf> shelf) {
  std::lock_guard lock(mutex_);
  globalShelf_ = std::move(shelf);
}

void AppDelegate::resetState() {
  userInfor_.set(nullptr);
  facilityInfor_.set(nullptr);
  areaInfor_.set(nullptr);
  productInfo_.set(nullptr);
  {
    std::lock_guard lock(mutex_);
    internetReach_.reset();
    flowerConfig_.reset();
    globalShelf_ = std::make_shared<fvShelf>();
  }
  messageCenterUnreadCount_.store(0);
  noticeUnReadCount_.store(0);
  hasNewVersion_.store(false);
  checkUpdateResult_.store(0);
  arrivalNewMessagesCounter_.setFeedbackCount(0);
}
