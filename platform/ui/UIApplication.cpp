/*
 * Holds one process-wide application object and passes launch, state changes, touches, URLs and
 * termination through it. Visible windows sit in one list sorted by level, from which both touch
 * lookup and the choice of the next key window work. Life-cycle steps store the new state, call
 * the delegate, then post a notice. URLs from other programs must pass the router's scheme check
 * before the delegate sees them, so launching loads the schemes first. Notification requests are
 * forwarded to a helper object.
 */
#include "platform/ui/UIApplication.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/core/Strings.h"
#include "platform/ui/InboundURLChannel.h"
#include "platform/ui/UIApplicationNotifications.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/GestureArena.h"

UIApplication& UIApplication::sharedApplication() {
  // Never destroyed: windows may outlive static destruction order.
  static UIApplication* app = [] {
    auto* a = new UIApplication();
    // The deleter is empty, so when this static goes away at exit the object itself stays alive.
    static std::shared_ptr<UIApplication> holder(a, [](UIApplication*) {});
    return a;
  }();
  return *app;
}

// notifications_ is the last member declared, so every other member is already built when the
// helper receives *this.
UIApplication::UIApplication() : notifications_(std::make_unique<UIApplicationNotifications>(*this)) {}
// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
UIApplication::~UIApplication() = default;

// The lock lasts only for this call: the raw pointer does not keep the window alive, and it is
// null once the window is gone.
UIWindow* UIApplication::keyWindow() const { return keyWindow_.lock().get(); }

// The old window resigns while keyWindow() still returns it, and the new one is stored before it
// is told, so each callback sees itself as key. Setting the current key window again calls
// nothing.
void UIApplication::setKeyWindow(UIWindow& window) {
  auto old = keyWindow_.lock();
  if (old.get() == &window) return;
  if (old) old->resignKeyWindow();
  keyWindow_ = std::static_pointer_cast<UIWindow>(window.sharedView());
  window.becomeKeyWindow();
}

void UIApplication::windowDidChangeVisibility(UIWindow& window) {
  auto shared = std::static_pointer_cast<UIWindow>(window.sharedView());
  if (!shared) return;  // still being constructed
  // Removing first keeps a window from being listed twice and lets a repeated call pick up a
  // changed level.
  windows_.erase(std::remove(windows_.begin(), windows_.end(), shared), windows_.end());
  if (!window.isHidden()) {
    // upper_bound places the window after its equals: with levels 0, 0, 1 listed, a new window of
    // level 0 goes to position 2, above the other zeros and below the 1.
    auto at = std::upper_bound(windows_.begin(), windows_.end(), window.windowLevel(),
                               [](double level, const auto& w) { return level < w->windowLevel(); });
    windows_.insert(at, shared);
  } else if (keyWindow() == &window) {
    // Cleared first, so setKeyWindow finds no old window and the hidden one gets no
    // resignKeyWindow. The successor is the top-most window left, since the hidden one is already
    // out of the list.
    keyWindow_.reset();
    if (!windows_.empty()) setKeyWindow(*windows_.back());
  }
}

UIWindow* UIApplication::windowForTouchAtPoint(double x, double y) const {
  // Walks from the top down; a window whose hitTest finds nothing lets the touch fall to the one
  // below. The point is made relative to the window: with an origin of (0, 20), a touch at (10,
  // 50) is tested at (10, 30).
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    CGRect f = (*it)->frame();
    CGPoint p{x - f.origin.x, y - f.origin.y};
    if ((*it)->hitTest(p, nullptr)) return it->get();
  }
  return nullptr;
}

// The whole event goes once, to the window of the first touch that has one. Events arriving while
// interaction is ignored are dropped, not queued.
void UIApplication::sendEvent(UIEvent& event) {
  if (isIgnoringInteractionEvents()) return;
  UIWindow* target = nullptr;
  for (auto& t : event.allTouches()) {
    if (t->window()) {
      target = t->window();
      break;
    }
  }
  if (target) target->sendEvent(event);
}

bool UIApplication::canOpenURL(const std::string& url) const {
  if (canOpenURLHandler_) return canOpenURLHandler_(url);
  return !Strings::urlScheme(url).empty();
}

bool UIApplication::openURL(const std::string& url) {
  // Recorded before anyone answers, so refused URLs are listed too.
  opened_.push_back(url);
  if (urlHandler_) return urlHandler_(url);
  return canOpenURL(url);
}

void UIApplication::postNotice(const char* name) {
  NSNotificationCenter::defaultCenter().postNotificationName(name, this);
}

void UIApplication::enterState(UIApplicationState state, void (UIApplicationDelegate::*call)(UIApplication&),
                               const char* notice) {
  // Stored first, so the delegate and the notice's observers already read the new state, for
  // example inactive during applicationWillResignActive.
  state_ = state;
  if (auto d = delegate()) ((*d).*call)(*this);
  postNotice(notice);
}

bool UIApplication::finishLaunching(const Json& launchOptions) {
  router_.loadSchemesFromBundle(NSBundle::mainBundle());
  state_ = UIApplicationStateInactive;
  // Anything but an object becomes an empty object, so the delegate and the key lookups below can
  // rely on one.
  const Json options = launchOptions.is_object() ? launchOptions : Json::object();
  auto d = delegate();
  const bool answer = d ? d->didFinishLaunchingWithOptions(*this, options) : true;
  NSNotificationCenter::defaultCenter().postNotificationName(kDidFinishLaunchingNotification, this, options);
  timeWatch_.start([this] { postNotice(kSignificantTimeChangeNotification); });
  // A false answer from the delegate only skips the launch URL; the application still becomes
  // active. With no delegate the answer is true, but handleOpenURL then has nobody to deliver to.
  if (answer && options.contains(kLaunchOptionsURLKey) && options[kLaunchOptionsURLKey].is_string()) {
    const Json source = options.value(kLaunchOptionsSourceApplicationKey, Json(""));
    handleOpenURL(options[kLaunchOptionsURLKey].get<std::string>(), source.is_string() ? source.get<std::string>() : "");
  }
  enterState(UIApplicationStateActive, &UIApplicationDelegate::applicationDidBecomeActive,
             kDidBecomeActiveNotification);
  return answer;
}

// The tests run in sequence and reread state_, so one call can take several steps. Active to
// background passes the first two; background to active passes the last two; background to
// inactive stops after the third. Reordering them would break these chains.
void UIApplication::simulateStateChange(UIApplicationState target) {
  if (terminating_) return;
  using D = UIApplicationDelegate;
  // Leaving the screen: active, inactive, background; coming back the other way.
  if (state_ == UIApplicationStateActive && target != UIApplicationStateActive) {
    enterState(UIApplicationStateInactive, &D::applicationWillResignActive, kWillResignActiveNotification);
  }
  if (state_ == UIApplicationStateInactive && target == UIApplicationStateBackground) {
    // The task list hears of the change before the delegate does, here and on the way back.
    backgroundTasks_.didEnterBackground();
    enterState(UIApplicationStateBackground, &D::applicationDidEnterBackground, kDidEnterBackgroundNotification);
  }
  if (state_ == UIApplicationStateBackground && target != UIApplicationStateBackground) {
    backgroundTasks_.willEnterForeground();
    enterState(UIApplicationStateInactive, &D::applicationWillEnterForeground, kWillEnterForegroundNotification);
  }
  if (state_ == UIApplicationStateInactive && target == UIApplicationStateActive) {
    enterState(UIApplicationStateActive, &D::applicationDidBecomeActive, kDidBecomeActiveNotification);
  }
}

void UIApplication::terminate() {
  if (terminating_) return;
  // Set before any callback, so a delegate that calls terminate again returns at once; from here
  // on simulateStateChange does nothing either.
  terminating_ = true;
  stopAcceptingHandedOverURLs();
  timeWatch_.stop();
  if (auto d = delegate()) d->applicationWillTerminate(*this);
  postNotice(kWillTerminateNotification);
  // The threads of process-wide objects end before the program's objects do.
  Shutdown::run();
  if (terminationHandler_) {
    terminationHandler_();
  } else {
    RunLoop::main().stop();
  }
}

// False can mean a foreign scheme, no delegate, or a delegate that declined; only the first is
// logged, and only with the scheme.
bool UIApplication::handleOpenURL(const std::string& url, const std::string& sourceApplication) {
  if (!router_.ownsURL(url)) {
    Log::info("application: refused a URL of the scheme \"" + Strings::urlScheme(url) + "\"");
    return false;
  }
  auto d = delegate();
  return d && d->openURL(*this, url, sourceApplication);
}

bool UIApplication::startAcceptingHandedOverURLs() {
  if (!channel_) channel_ = std::make_unique<InboundURLChannel>();
  if (channel_->isListening()) return true;
  // The scheme is checked on the channel's thread, so the sender learns at once
  // whether the URL was taken; the delegate hears of it on the main thread.
  return channel_->listen([this](const std::string& url, const std::string& source) {
    if (!router_.ownsURL(url)) return false;
    // The strings are copied because the task runs after this callback has returned. The sender's
    // true therefore means only that the scheme matched: the delegate's later answer is discarded,
    // and handleOpenURL checks the scheme again.
    RunLoop::main().post([url, source] { sharedApplication().handleOpenURL(url, source); });
    return true;
  });
}

void UIApplication::stopAcceptingHandedOverURLs() {
  if (channel_) channel_->stop();
}

// True means a target was found, not that it acted on the event. The event lives on this stack
// frame, so its pointer is valid only during the call.
bool UIApplication::sendRemoteControlEvent(UIEventSubtype subtype) {
  if (!receivingRemoteControl_) return false;
  UIResponder* target = UIResponder::currentFirstResponder();
  if (!target) target = keyWindow();
  if (!target) return false;
  UIEvent event = UIEvent::remoteControl(subtype, Clock::nowSeconds());
  target->remoteControlReceivedWithEvent(&event);
  return true;
}

void UIApplication::registerUserNotificationSettings(const std::shared_ptr<UIUserNotificationSettings>& settings) {
  notifications_->registerUserNotificationSettings(settings);
}
std::shared_ptr<UIUserNotificationSettings> UIApplication::currentUserNotificationSettings() const {
  return notifications_->currentUserNotificationSettings();
}
void UIApplication::registerForRemoteNotifications() { notifications_->registerForRemoteNotifications(); }
void UIApplication::registerForRemoteNotificationTypes(unsigned types) {
  notifications_->registerForRemoteNotificationTypes(types);
}
void UIApplication::unregisterForRemoteNotifications() { notifications_->unregisterForRemoteNotifications(); }
bool UIApplication::isRegisteredForRemoteNotifications() const {
  return notifications_->isRegisteredForRemoteNotifications();
}
unsigned UIApplication::enabledRemoteNotificationTypes() const {
  return notifications_->enabledRemoteNotificationTypes();
}
void UIApplication::setRemoteNotificationTokenSource(std::shared_ptr<UIRemoteNotificationTokenSource> source) {
  notifications_->setTokenSource(std::move(source));
}
std::shared_ptr<UIRemoteNotificationTokenSource> UIApplication::remoteNotificationTokenSource() const {
  return notifications_->tokenSource();
}
void UIApplication::setNotificationPresenter(std::shared_ptr<UINotificationPresenter> presenter) {
  notifications_->setPresenter(std::move(presenter));
}
std::shared_ptr<UINotificationPresenter> UIApplication::notificationPresenter() const {
  return notifications_->presenter();
}
void UIApplication::receiveRemoteNotification(const Json& payload) {
  notifications_->receiveRemoteNotification(payload);
}
void UIApplication::scheduleLocalNotification(const UILocalNotification& notification) {
  notifications_->scheduleLocalNotification(notification);
}
void UIApplication::presentLocalNotificationNow(const UILocalNotification& notification) {
  notifications_->presentLocalNotificationNow(notification);
}
std::vector<UILocalNotification> UIApplication::scheduledLocalNotifications() const {
  return notifications_->scheduledLocalNotifications();
}
void UIApplication::cancelLocalNotification(const UILocalNotification& notification) {
  notifications_->cancelLocalNotification(notification);
}
void UIApplication::cancelAllLocalNotifications() { notifications_->cancelAllLocalNotifications(); }

void UIApplication::reset() {
  notifications_->reset();
  stopAcceptingHandedOverURLs();
  timeWatch_.stop();
  backgroundTasks_.reset();
  router_.clear();
  terminating_ = false;
  terminationHandler_ = nullptr;
  receivingRemoteControl_ = false;
  // Looping over a copy stays valid even if hiding a window changes windows_. With the key window
  // already cleared, hiding cannot promote another one, and the second clear drops whatever was
  // listed again meanwhile.
  auto windows = windows_;
  windows_.clear();
  keyWindow_.reset();
  for (auto& w : windows) w->setHidden(true);
  windows_.clear();
  UIKeyboard::shared().reset();
  opened_.clear();
  urlHandler_ = nullptr;
  canOpenURLHandler_ = nullptr;
  badge_ = 0;
  networkActivity_ = false;
  statusBarStyle_ = UIStatusBarStyleDefault;
  statusBarHidden_ = false;
  statusBarOrientation_ = UIInterfaceOrientationPortrait;
  UIDevice::currentDevice().reset();
  idleTimerDisabled_ = false;
  ignoring_ = 0;
  // Assigned directly, so no delegate call or notice comes with it.
  state_ = UIApplicationStateActive;
  delegate_.reset();
  ui_internal::GestureArena::shared().clear();
}
