#include "app/webapp/screens/ScreenDispatchHost.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/widgets/MessageView.h"
#include "app/course/data/records/CourseScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/DeviceIdentifier.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

ScreenDispatchHost::ScreenDispatchHost(std::weak_ptr<UIViewController> screen, std::weak_ptr<MessageView> hints)
    : screen_(std::move(screen)), hints_(std::move(hints)) {}

void ScreenDispatchHost::showMessage(const std::string& text) { hints_.showAtBottom(text); }
void ScreenDispatchHost::dismissMessageWithNoAnimate() { hints_.dismissWithoutAnimation(); }
void ScreenDispatchHost::dismissMessageView() { hints_.dismiss(); }
void ScreenDispatchHost::displayMessageAtBottom(const std::string& text) { hints_.displayAtBottom(text); }
void ScreenDispatchHost::displayMessage(const std::string& text) { hints_.display(text); }

void ScreenDispatchHost::fadeOutMessage(double seconds, std::function<void()> done) {
  hints_.fadeOut(seconds, std::move(done));
}

void ScreenDispatchHost::pushScreen(const std::shared_ptr<UIViewController>& pushed, bool hideTabBar) {
  auto screen = screen_.lock();
  if (!screen || !pushed) return;
  if (hideTabBar) pushed->setHidesBottomBarWhenPushed(true);
  if (auto* nav = screen->navigationController()) nav->pushViewController(pushed, true);
}

void ScreenDispatchHost::presentScreen(const std::shared_ptr<UIViewController>& presented) {
  auto screen = screen_.lock();
  if (!screen || !presented) return;
  if (auto* nav = screen->navigationController()) nav->presentViewController(presented, true);
  else screen->presentViewController(presented, true);
}

bool ScreenDispatchHost::checkNetWork() {
  if (BaseAppConfigInfo::isNetWorkReachable()) return true;
  displayMessageAtBottom(FunctionDispatcher::kNoNetworkText);
  return false;
}

void ScreenDispatchHost::showQianDaoComponent() {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  if (defaults.stringForKey(kCodeSignPhoneIdKey).value_or("").empty())
    defaults.setString(DeviceIdentifier::signInHash(), kCodeSignPhoneIdKey);
  auto screen = screen_.lock();
  BookScanRequest request;
  request.manualInputTitle = kSignInTitle;
  request.isSignInModel = true;
  request.delegate = std::static_pointer_cast<ScanResultDelegate>(shared_from_this());
  auto scanner = ScreenMakers::make(request);
  if (!screen || !scanner) return;
  UIViewController* presenter = screen->navigationController();
  if (!presenter) presenter = screen.get();
  presenter->presentViewController(scanner, true, [this, alive = std::weak_ptr<UIViewController>(screen)] {
    if (!alive.expired()) isCanSign_ = true;
  });
}

void ScreenDispatchHost::showInternetErrorMsg() { displayMessageAtBottom(FunctionDispatcher::kNoNetworkText); }

void ScreenDispatchHost::scanSignCodeComplete(const std::string& code) {
  const auto parsed = parseJsonLenient(code);
  if (!parsed || !parsed->is_object()) {
    displayMessageAtBottom(kNotSignCodeText);
    return;
  }
  const Json* id = DictionaryValues::member(*parsed, "signId");
  const Json* time = DictionaryValues::member(*parsed, "time");
  if (!id && !time) return;
  if (!id || !time) {
    displayMessageAtBottom(kSignErrorText);
    return;
  }
  auto screen = screen_.lock();
  if (!isCanSign_ || !screen) return;
  auto result = ScreenMakers::make(CheckResultRequest{DictionaryValues::optionalText(*parsed, "signId").value_or(""),
                                                      DictionaryValues::optionalText(*parsed, "time").value_or("")});
  if (!result) return;
  // Over the scanner, which is still on screen.
  UIViewController* presenter = screen->navigationController();
  if (!presenter) presenter = screen.get();
  while (presenter->presentedViewController()) presenter = presenter->presentedViewController();
  presenter->presentViewController(result, true, [this, alive = std::weak_ptr<UIViewController>(screen)] {
    if (!alive.expired()) isCanSign_ = false;
  });
}
