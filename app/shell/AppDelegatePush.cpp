// The application's life-cycle events and the broadcasts they become, the URLs
// other programs hand back (the kiosk, the share and login kits, the client's own
// share links), and the device token and the pushes the system hands over (their
// binding is AppPush's, the messages AppPushMessages').

#include <cctype>

#include "app/forwarding/data/share/SinaWeiboSdkCall.h"
#include "app/account/data/AccountStore.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppPush.h"
#include "app/shell/KitKeys.h"
#include "app/shell/root/RootShareLinks.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/push/XGPush.h"
#include "platform/kits/share/UMSocial.h"
#include "platform/kits/share/WXApi.h"
#include "platform/kits/share/WeiboSDK.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIUserNotificationSettings.h"
#include "platform/ui/UIWindow.h"

namespace app_delegate_push_detail {

constexpr const char* kAcceptIdentifier = "ACCEPT_IDENTIFIER";

// An empty prefix matches nothing; without that test, comparing zero characters would succeed for
// any text.
bool startsWith(const std::string& text, const std::string& prefix) {
  return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

bool containsIgnoringCase(const std::string& text, const std::string& word) {
  auto lower = [](std::string value) {
    // std::tolower is undefined for negative values, and bytes above 127 can be negative in a
    // plain char, hence the cast to unsigned char first.
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return value;
  };
  return lower(text).find(lower(word)) != std::string::npos;
}

// The text after the first occurrence of the marker, or nothing.
std::optional<std::string> after(const std::string& text, const std::string& marker) {
  const size_t at = text.find(marker);
  if (at == std::string::npos) return std::nullopt;
  return text.substr(at + marker.size());
}

// "<prefix><id>:" for the id of either build flavour.
bool startsWithKitScheme(const std::string& url, const std::string& prefix, const char* key) {
  for (const char* flavour : {KitKeys::kDevelopmentParent, KitKeys::kDistributionParent}) {
    const std::string id = KitKeys::textOfFlavour(key, flavour);
    // A flavour without an id is skipped, since "wx" with an empty id would give the bare prefix
    // "wx:". The closing colon demands the whole id: with id 12, "tencent12:" matches and
    // "tencent123:" does not.
    if (!id.empty() && startsWith(url, prefix + id + ":")) return true;
  }
  return false;
}

// Gives null when there is no root yet or when it is of another class, so callers test the result
// before using it.
RootTabbarViewController* rootOf(const std::shared_ptr<UITabBarViewController>& root) {
  return dynamic_cast<RootTabbarViewController*>(root.get());
}

}  // namespace app_delegate_push_detail

// --- Life cycle -----------------------------------------------------------------------

void AppDelegate::applicationWillResignActive(UIApplication&) {
  NSNotificationCenter::defaultCenter().postNotificationName(kMediaShouldNotPlay);
}

void AppDelegate::applicationDidEnterBackground(UIApplication& application) {
  VAVirOdezEd().logEventWithAppid("", "switchtobackground", "切换到后台");
  // Paired with endReceivingRemoteControlEvents in applicationWillEnterForeground: remote control
  // events are received only while the application is in the background.
  application.beginReceivingRemoteControlEvents();
}

void AppDelegate::applicationWillEnterForeground(UIApplication& application) {
  VAVirOdezEd().logEventWithAppid("", "switchtoforeground", "切换到前台");
  NSNotificationCenter::defaultCenter().postNotificationName(kSwitchToForeground);
  application.endReceivingRemoteControlEvents();
}

void AppDelegate::applicationDidBecomeActive(UIApplication&) { UMSocialSnsService::applicationDidBecomeActive(); }

// --- URLs handed back ---------------------------------------------------------------------

bool AppDelegate::openURL(UIApplication&, const std::string& url, const std::string&) {
  namespace d = app_delegate_push_detail;
  RootTabbarViewController* root = d::rootOf(root_);
  // The kiosk test comes first and is the loosest, finding its word anywhere and in either case.
  // The tests after it compare the exact start of the URL.
  if (d::containsIgnoringCase(url, kKioskScheme)) {
    // The rest follows the scheme and its "://".
    const size_t schemeLength = std::string(kKioskScheme).size() + 3;
    const std::string rest = url.size() > schemeLength ? url.substr(schemeLength) : std::string();
    std::optional<std::string> address = d::after(rest, kKioskBorrowMarker);
    if (!address) {
      const auto encoded = d::after(rest, kKioskDudaMarker);
      if (!encoded) return false;
      address = "http://" + GlobalEncoder::URLDecodedString(*encoded).value_or(*encoded);
    }
    // Without a root the download is skipped, yet the URL still counts as handled.
    if (root) root->shareLinks().downloadDuDaBook(*address);
    return true;
  }
  if (d::startsWith(url, "wb" + KitKeys::text(KitKeys::kWeiboAppKey) + ":")) {
    return WeiboSDK::handleOpenURL(url, &SinaWeiboSdkCall::sharedManger());
  }
  if (d::startsWith(url, kShareScheme)) {
    // The root is needed twice here, to open the shared item and to supply the delegate for the
    // WeChat kit, so without one the URL is refused.
    if (!root) return false;
    root->onOpenShareMediaByProtocolWithURLString(url);
    return WXApi::handleOpenURL(url, &root->shareLinks());
  }
  // Both kinds of scheme go to the same handler, which finds out for itself which kit the URL
  // belongs to. A URL that matches no test is reported as not handled.
  if (d::startsWithKitScheme(url, "tencent", KitKeys::kQQAppId) ||
      d::startsWithKitScheme(url, "wx", KitKeys::kWechatAppId)) {
    return UMSocialSnsService::handleOpenURL(url);
  }
  return false;
}

// --- The device token and its binding ---------------------------------------------------------

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(UIApplication&, const std::vector<uint8_t>& token) {
  // The chat kit takes no device token of its own: its pushes arrive through the push kit.
  const std::string text = XGPush::registerDevice(token);
  // Without a token text nothing is bound, and the token stored by an earlier registration stays
  // in place.
  if (text.empty()) return;
  AppPush::startBinding(AppPush::bindingFor(text, AppState::shared().facilityInfor()->ppFidStr));
  // Kept for AppPush::checkRemoteNotificationBind, which binds again from this stored text without
  // asking the system for a new token. The binding just started was given the text directly and
  // does not depend on this write.
  NSUserDefaults::standardUserDefaults().setString(text, AccountStore::kDeviceTokenKey);
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(UIApplication&, const NSError& error) {
  Log::warning("Error: " + error.localizedDescription);
}

// --- Incoming pushes --------------------------------------------------------------------

void AppDelegate::didReceiveRemoteNotification(UIApplication& application, const Json& userInfo) {
  pushMessages_.didReceiveRemoteNotification(application, userInfo);
}

void AppDelegate::handleActionWithIdentifier(UIApplication&, const std::string& identifier, const Json&,
                                             std::function<void()> completionHandler) {
  if (identifier == app_delegate_push_detail::kAcceptIdentifier) Log::info("ACCEPT_IDENTIFIER is clicked");
  // The system waits for this call to learn that the action is finished, so it is made for other
  // identifiers too, not only for the accept action.
  completionHandler();
}
