#include "app/shell/HomeScanner.h"

#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/WebAppPageScanner.h"
#include "app/course/data/records/CourseScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/DeviceIdentifier.h"
#include "platform/ui/UIViewController.h"

namespace home_scanner_detail {

constexpr const char* kScannerAnswer = "CLIENT_BARCODE_SCANNER";
constexpr const char* kNotSignCodeText = "亲，这不是签到二维码哦！";
constexpr const char* kSignErrorText = "签到出错！";
constexpr const char* kSignInTitle = "签到";
constexpr const char* kCodeSignPhoneIdKey = "codeSignPhoneID";

}  // namespace home_scanner_detail

void HomeScanner::postToPage(const std::string& name, const Json& userInfo) const {
  if (host_.postToPage) host_.postToPage(name, userInfo);
}

void HomeScanner::displayAtBottom(const std::string& text) const {
  if (host_.displayAtBottom) host_.displayAtBottom(text);
}

void HomeScanner::scanBtnBepressed() {
  scannerShowType_ = kScannerFromMenu;
  presentScanner(BookScanRequest{});
}

void HomeScanner::presentScanner(BookScanRequest request, std::function<void()> presented) {
  request.delegate = shared_from_this();
  auto scanner = ScreenMakers::make(request);
  UIViewController* presenter = host_.presenter ? host_.presenter() : nullptr;
  if (presenter) presenter->presentViewController(scanner, true, std::move(presented));
}

void HomeScanner::showScannerWithUserInfor(const Json& userInfo) {
  scannerShowType_ = kScannerFromPage;
  presentScanner(WebAppPageScanner::pageScanRequest(userInfo));
}

void HomeScanner::showQianDaoComponent() {
  namespace d = home_scanner_detail;
  scannerShowType_ = kScannerForSignIn;
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  if (defaults.stringForKey(d::kCodeSignPhoneIdKey).value_or("").empty()) {
    defaults.setString(DeviceIdentifier::signInHash(), d::kCodeSignPhoneIdKey);
  }
  std::weak_ptr<HomeScanner> weak = weak_from_this();
  BookScanRequest signIn;
  signIn.manualInputTitle = d::kSignInTitle;
  signIn.isSignInModel = true;
  presentScanner(signIn, [weak] {
    if (auto scanner = weak.lock()) scanner->isCanSign_ = true;
  });
}

void HomeScanner::scanOrInputCodeComplete(const std::string& code) {
  postToPage(home_scanner_detail::kScannerAnswer, Json{{"message", code}});
}

void HomeScanner::scanEventBeCanceledByUser() {
  if (scannerShowType_ == kScannerFromPage)
    postToPage(home_scanner_detail::kScannerAnswer, Json{{"cancelFlag", "1"}});
}

void HomeScanner::showInternetErrorMsg() { displayAtBottom(kNoNetworkText); }

void HomeScanner::scanSignCodeComplete(const std::string& code) {
  namespace d = home_scanner_detail;
  const auto parsed = parseJsonLenient(code);
  if (!parsed || !parsed->is_object()) {
    displayAtBottom(d::kNotSignCodeText);
    return;
  }
  const bool hasId = parsed->contains("signId");
  const bool hasTime = parsed->contains("time");
  if (!hasId && !hasTime) return;
  if (hasId != hasTime) {
    displayAtBottom(d::kSignErrorText);
    return;
  }
  if (!isCanSign_) return;
  auto result = ScreenMakers::make(
      CheckResultRequest{DictionaryValues::text(*parsed, "signId"), DictionaryValues::text(*parsed, "time")});
  std::weak_ptr<HomeScanner> weak = weak_from_this();
  // Over the scanner, which is still on screen.
  UIViewController* presenter = host_.presenter ? host_.presenter() : nullptr;
  if (!presenter) return;
  while (presenter->presentedViewController()) presenter = presenter->presentedViewController();
  presenter->presentViewController(result, true, [weak] {
    if (auto scanner = weak.lock()) scanner->isCanSign_ = false;
  });
}
