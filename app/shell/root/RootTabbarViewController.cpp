/*
 * Builds the root tab screen's helper parts, turns broadcast notifications into calls on them or
 * on the root itself, and shows screens over whatever is currently on top. Construction goes
 * through create(), because the parts and the observers need a root that already has a shared
 * owner. The parts belong to the root and reach back through callbacks that hold it weakly. A
 * change of user arrives in userDidChanged(), which lets the parts continue held-up work and then
 * refreshes what depends on the user. Login and invitation screens are presented, while the
 * first-start view is a plain subview laid over the root.
 */
#include "app/shell/root/RootTabbarViewController.h"

#include <cstdlib>

#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/me/data/records/MeScreenRequests.h"
#include "app/resource/data/store/UserInfoMationTool.h"
#include "app/shell/root/RootClassGroups.h"
#include "app/shell/root/RootHintBox.h"
#include "app/shell/root/RootInstallTime.h"
#include "app/shell/root/RootNameCompletion.h"
#include "app/shell/root/RootShareLinks.h"
#include "app/shell/root/RootTabGuard.h"
#include "app/shell/root/RootTabbarHost.h"
#include "app/shell/root/RootUpdateCheck.h"
#include "app/shell/root/RootUserData.h"
#include "app/widgets/ScreenMakers.h"
#include "app/shell/root/ReadingRecordSync.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/UINavigationViewController.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/ui/CATransition.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace root_tabbar_detail {

// Both durations are in seconds.
constexpr double kStartViewSlide = 0.35;
constexpr double kExitDuration = 0.3;

// The number a broadcast carries as its object, or nothing.
std::optional<int64_t> numberObject(const NSNotification& notification) {
  // An empty result covers a missing value as well as one of another type, such as a string.
  // Booleans pass, so a sender may post true or 1 for a yes; callers pick their own default
  // through value_or().
  const Json* value = DictionaryValues::member(notification.userInfo, RootTabbarHost::kNotificationValueKey);
  if (!value || !(value->is_number() || value->is_boolean())) return std::nullopt;
  return JsonValues::integer(*value);
}

// The dictionary a broadcast carries as its object, or null.
Json dictionaryObject(const NSNotification& notification) {
  // Three cases: an object under the value key is returned itself; a payload without that key is
  // taken as the dictionary; a key holding something else, say the number 3, gives a null Json
  // rather than the wrapper around it.
  const Json* value = DictionaryValues::member(notification.userInfo, RootTabbarHost::kNotificationValueKey);
  if (value && value->is_object()) return *value;
  return notification.userInfo.is_object() && !notification.userInfo.contains(RootTabbarHost::kNotificationValueKey)
             ? notification.userInfo
             : Json();
}

// Compares the name ScreenMakers gives the screen, so the caller needs no knowledge of the
// concrete class. A null screen matches nothing.
bool isScreen(const UIViewController* screen, const char* name) {
  return screen && ScreenMakers::nameOf(*screen) == name;
}

}  // namespace root_tabbar_detail

// The order matters. The shared_ptr must exist before makeParts() and addObserverForNotification()
// call self(), and the notification handlers dereference readingRecords_, updateCheck_ and
// classGroups_ without a check, so these are set before the first observer is registered.
std::shared_ptr<RootTabbarViewController> RootTabbarViewController::create() {
  std::shared_ptr<RootTabbarViewController> root(new RootTabbarViewController());
  root->readingRecords_ = ReadingRecordSync::create();
  root->makeParts();
  root->addObserverForNotification();
  return root;
}

void RootTabbarViewController::makeParts() {
  // The root owns the parts through shared pointers, so a strong reference in their callbacks
  // would form a cycle and keep both alive for good. The lambdas below therefore lock this pointer
  // on use and give null, or do nothing, once the root is gone.
  const std::weak_ptr<RootTabbarViewController> weak = self();
  using Root = RootTabbarViewController;
  const auto screenView = [weak]() -> UIView* {
    const auto root = weak.lock();
    return root ? root->view() : nullptr;
  };
  // Made before the other parts because several of them are handed a weak pointer to it.
  hintBox_ = std::make_shared<RootHintBox>(screenView);
  const std::weak_ptr<RootHintBox> box = hintBox_;
  updateCheck_ = std::make_shared<RootUpdateCheck>(RootUpdateCheck::Host{
      .view = screenView,
      .selectedNavigation = [weak]() -> UINavigationController* {
        const auto root = weak.lock();
        return root ? root->selectedNavigation() : nullptr;
      },
      .exitApplication = guardedBy(weak, &Root::exitApplication),
  });
  tabGuard_ = std::make_shared<RootTabGuard>(box, RootTabGuard::Host{
      .presentLogin = guardedBy(weak, [](Root& root) { root.toPresentloginViewControllerWithLoginID(0); }),
      .selectUnguarded = guardedBy(weak, [](Root& root, UIViewController& tab) {
        // The guard is the tab bar's delegate, so it is taken off while the tab is selected here
        // and put back afterwards. Otherwise a selection that the guard itself asked for could
        // come back to it for another decision.
        root.setDelegate({});
        root.setSelectedViewController(&tab);
        root.setDelegate(root.tabGuard_);
      }),
      .userCenter = [weak] {
        const auto root = weak.lock();
        return root ? root->userCenterViewViewController_ : nullptr;
      },
      .groupsTabSelected = [weak] {
        if (const auto root = weak.lock()) root->classGroups_->groupsTabSelected();
      },
      .step = guardedBy(weak, &Root::step),
  });
  classGroups_ = std::make_shared<RootClassGroups>(RootClassGroups::Host{
      .selectTab = guardedBy(weak, [](Root& root, UIViewController& tab) { root.setSelectedViewController(&tab); }),
  });
  nameCompletion_ = std::make_shared<RootNameCompletion>(box, RootNameCompletion::Host{
      .view = screenView,
  });
  // Opening a link can go in a circle: the part calls openClearing, the root clears away screens
  // that are in the way, and then calls openShareMediaWithURLString() on the same part.
  shareLinks_ = std::make_shared<RootShareLinks>(box, RootShareLinks::Host{
      .push = guardedBy(weak, [](Root& root, const std::shared_ptr<UIViewController>& screen) {
        root.customPushStyleShowViewController(screen, true);
      }),
      .present = guardedBy(weak, [](Root& root, const std::shared_ptr<UIViewController>& screen) {
        root.customPresentStyleShowViewController(screen, true);
      }),
      .presentLogin = guardedBy(weak, [](Root& root) { root.toPresentloginViewControllerWithLoginID(1); }),
      .view = screenView,
      .openClearing = guardedBy(weak, &Root::onOpenShareMediaByProtocolWithURLString),
  });
}

RootTabbarViewController::RootTabbarViewController() = default;

RootTabbarViewController::~RootTabbarViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<RootTabbarViewController> RootTabbarViewController::self() {
  // The cast is unchecked; it holds because the object behind the pointer is this one.
  return std::static_pointer_cast<RootTabbarViewController>(sharedController());
}

void RootTabbarViewController::addObserverForNotification() {
  namespace d = root_tabbar_detail;
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  const auto me = self();
  using Root = RootTabbarViewController;
  // A notification without a number counts as 0, so it is handled as a login that did not succeed.
  center.addObserver(me, kUserLoginDismissNotification, nullptr, [](Root& root, const NSNotification& n) {
    root.loginControllerDismiss(d::numberObject(n).value_or(0) != 0);
  });
  center.addObserver(me, kUserDidChanged, nullptr, [](Root& root, const NSNotification&) { root.userDidChanged(); });
  center.addObserver(me, &Root::showLoginComponent, kToPresentUserLoginComponent);
  center.addObserver(me, &Root::showInviteCodeComponent, kUserInviteCodeNotification);
  center.addObserver(me, kUserLoginCancelNotification, nullptr,
                     [](Root& root, const NSNotification&) { root.UserloginCancel(); });
  center.addObserver(me, kToPresentUserCenterComponent, nullptr,
                     [](Root& root, const NSNotification&) { root.showUserCenterView(); });
  center.addObserver(me, kAutoLoginThreadOver, nullptr,
                     [](Root& root, const NSNotification&) { root.autoLoginThreadOver(); });
  center.addObserver(me, kRecBookInfoToServer, nullptr, [](Root& root, const NSNotification& n) {
    // Unlike dictionaryObject(), this passes on the value whatever its type, since the records
    // need not be a dictionary. Without the key the whole payload is sent.
    const Json* records = DictionaryValues::member(n.userInfo, RootTabbarHost::kNotificationValueKey);
    root.readingRecords_->asyRecBookToServerWithInfo(records ? *records : n.userInfo);
  });
  center.addObserver(me, kCheckUpdateAppVersionNotification, nullptr,
                     [](Root& root, const NSNotification&) { root.updateCheck_->checkAppVersionfromServer(); });
  center.addObserver(me, kForceCheckUpdateAppVersionNotification, nullptr,
                     [](Root& root, const NSNotification&) { root.updateCheck_->forceCheckAppVersionfromServer(); });
  center.addObserver(me, kGetInGroupSection, nullptr, [](Root& root, const NSNotification& n) {
    root.classGroups_->getInGroupSection(d::dictionaryObject(n));
  });
  center.addObserver(me, kInitClassGroupInfo, nullptr, [](Root& root, const NSNotification& n) {
    root.classGroups_->initClassGroupInfo(d::dictionaryObject(n));
  });
  // atof reads the leading number only: "7.1.2" becomes 7.1 and registers the observer, "6.9" does
  // not, and text without a leading number becomes 0 and does not either. Comparing numbers also
  // lets "10.0" pass, which a text comparison with "7" would not.
  if (std::atof(BaseAppConfigInfo::getProductVersion().c_str()) >= 7) {
    observesVersion7_ = true;
    center.addObserver(me, kUpdateUserDataWhenAppGetToVersion7, nullptr,
                       [](Root&, const NSNotification& n) { RootUserData::updateUserData(d::dictionaryObject(n)); });
  }
}

// Reports progress to an observer if one is set. It has no influence on the work itself, so
// callers name the step and then carry it out.
void RootTabbarViewController::step(const char* name) {
  if (stepObserver_) stepObserver_(name);
}

// --- the screen -------------------------------------------------------------------

void RootTabbarViewController::viewDidLoad() {
  UITabBarViewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::whiteColor());
  hintBox_->createMessageView();
  // From here on the guard is asked about tab selections; selectUnguarded in makeParts() relies on
  // this same object being the delegate to restore.
  setDelegate(tabGuard_);
  // Made before it is shown, so that the guard's userCenter callback has a screen to return.
  createUserCenterView();
  // The course configuration's school-system type comes with the course service.
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1) step("schoolSystemType");
}

void RootTabbarViewController::viewDidAppear(bool animated) {
  UITabBarViewController::viewDidAppear(animated);
  // The screen appears again each time something covering it goes away. The flag keeps the book
  // list request, the update check and the install record to the first appearance.
  if (hasAppeared_) return;
  hasAppeared_ = true;
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1 && BaseAppConfigInfo::isNetWorkReachable()) asyGetBookListInfo();
  updateCheck_->startUpdateCheckThread();
  RootInstallTime::record();
}

void RootTabbarViewController::viewDidLayoutSubviews() {
  // Layout can run many times, on rotation for instance, and each pass posts the notification
  // again. Observers must therefore cope with repeats, and should not force a new layout of this
  // view in response.
  UITabBarViewController::viewDidLayoutSubviews();
  NSNotificationCenter::defaultCenter().postNotificationName(kRevortInViewNotification);
}

// --- user changes ---------------------------------------------------------------------

void RootTabbarViewController::userDidChanged() {
  // Read once, so that both uses below agree even if the stored type changes while the steps run.
  const bool registered = BaseUserConfigInfo::getCurrUserTypeCode() == 1;
  if (registered) step("schoolSystemType");
  // The guard and then the share links go first, before switchCurrentSelectedTab() looks at the
  // selected tab. A tab chosen by the guard is thus the one examined there, and the forced web
  // page is pushed onto the tab that is selected in the end.
  tabGuard_->doTheNextSelectEvent();
  step("doTheNextShareEvent");
  shareLinks_->doTheNextShareEvent();
  switchCurrentSelectedTab();
  step("toRefreshGroupTabImage");
  RootUserData::toRefreshGroupTabImage();
  if (registered && BaseAppConfigInfo::isNetWorkReachable()) asyGetBookListInfo();
  forceIntoWebCompenentIfNeeded();
  updatePetalInfo();
}

// A shorter form of userDidChanged(): only the group tab image and the forced page are brought up
// to date, while the tab selection, share links and book list stay untouched.
void RootTabbarViewController::autoLoginThreadOver() {
  step("toRefreshGroupTabImage");
  RootUserData::toRefreshGroupTabImage();
  forceIntoWebCompenentIfNeeded();
}

void RootTabbarViewController::asyGetBookListInfo() {
  step("asyGetBookListInfo");
  readingRecords_->asyGetBookListInfo();
}

void RootTabbarViewController::updatePetalInfo() {
  step("updatePetalInfo");
  // The user's counts (the petal badge) follow the user: refreshed while one is
  // logged in, forgotten without one.
  const auto app = RootTabbarHost::current();
  // The host may be absent, which skips the timer work only. The stored user data is removed even
  // then, after the timer has been told to stop where there is one.
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    if (app) {
      app->startTimerForUserData();
      app->refreshFlowerConfig();
    }
  } else {
    if (app) app->removetimerForuserData();
    UserInfoMationTool::shareInfoMationTool().removeAllUserData();
  }
}

// --- login, invitation and user centre ---------------------------------------------------

void RootTabbarViewController::showLoginComponent(const NSNotification& notification) {
  // The first-start view is the login offer itself: a request from behind it (the
  // home tab's first appearance) would cover it; its "立即登录" presents the login.
  if (userStartView()) return;
  // A request that carries no number opens the login with id 0.
  toPresentloginViewControllerWithLoginID(root_tabbar_detail::numberObject(notification).value_or(0));
}

void RootTabbarViewController::toPresentloginViewControllerWithLoginID(int64_t loginId) {
  if (DeviceProfile::current().systemMajorVersion() >= 7) {
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
  }
  // Login type 0 is the ordinary case; only the first-start view asks for type 1, in
  // triggerLoginEventInStartView().
  customPresentStyleShowViewController(initLoginComponentWithLoginID(loginId, 0), true);
}

std::shared_ptr<UINavigationViewController> RootTabbarViewController::initLoginComponentWithLoginID(
    int64_t loginId, int32_t userLoginType) {
  // Lets go of the root's reference to the previous login stack before a new one is built. A fresh
  // login screen is made for every call, so nothing entered earlier is carried over.
  navLoginViewController_.reset();
  // The login screen takes the current unit from the process-wide records.
  auto login = ScreenMakers::make(UserLoginRequest{loginId, userLoginType});
  navLoginViewController_ = UINavigationViewController::withRootViewController(login);
  return navLoginViewController_;
}

void RootTabbarViewController::loginControllerDismiss(bool succeeded) {
  // The user centre is taken off the top whether or not the login succeeded. The first-start view
  // goes only on success, so that a login which was given up leads back to it.
  forcePopUserCenterComponent();
  if (succeeded) dismissUserStartView();
}

void RootTabbarViewController::showInviteCodeComponent(const NSNotification& notification) {
  const int64_t loginId = root_tabbar_detail::numberObject(notification).value_or(0);
  auto invitation = ScreenMakers::make(InvitationCodeRequest{loginId});
  customPresentStyleShowViewController(UINavigationViewController::withRootViewController(invitation), true);
}

void RootTabbarViewController::UserloginCancel() {
  // The counterpart of the doTheNext calls in userDidChanged(): a cancelled login must not leave a
  // tab or a link behind for a later change of user to pick up.
  tabGuard_->forgetWaitingTab();
  shareLinks_->forgetPendingShareLinks();
}

void RootTabbarViewController::createUserCenterView() {
  // One instance is kept for the root's lifetime. showUserCenterView() and
  // forcePopUserCenterComponent() recognise it by pointer, so replacing it while it is on a stack
  // would defeat both checks.
  if (!userCenterViewViewController_) userCenterViewViewController_ = ScreenMakers::make(UserCenterRequest{});
}

void RootTabbarViewController::showUserCenterView() {
  createUserCenterView();
  UINavigationController* nav = dynamic_cast<UINavigationController*>(selectedViewController());
  if (!nav) return;
  // Pushed twice it would stand in the stack twice.
  for (const auto& screen : nav->viewControllers())
    if (screen == userCenterViewViewController_) return;
  nav->pushViewController(userCenterViewViewController_, true);
}

void RootTabbarViewController::forcePopUserCenterComponent() {
  UINavigationController* nav = dynamic_cast<UINavigationController*>(selectedViewController());
  // Pops only when the user centre is the very top screen. If another screen lies above it the
  // stack is left alone, since a pop would remove that other screen instead.
  if (nav && userCenterViewViewController_ && nav->topViewController() == userCenterViewViewController_.get()) {
    nav->popViewControllerAnimated(false);
  }
}

// --- shared links ----------------------------------------------------------------------

void RootTabbarViewController::onOpenShareMediaByProtocolWithURLString(const std::string& link) {
  namespace d = root_tabbar_detail;
  // What matters is the visible screen, not its container, so a navigation controller is replaced
  // by its top screen when it has one.
  UIViewController* top = selectedViewController();
  if (auto* nav = dynamic_cast<UINavigationController*>(top); nav && nav->topViewController()) {
    top = nav->topViewController();
  }
  const std::weak_ptr<RootTabbarViewController> weak = self();
  // The link is copied and the root held weakly because this may run later, after a dismissal has
  // finished and the caller's string is gone.
  auto open = [weak, link] {
    if (auto root = weak.lock()) root->shareLinks_->openShareMediaWithURLString(link);
  };
  // Handing over the opening as the dismissal's completion keeps the order: the presented screen
  // leaves first, then the link opens. Started at once, the new screen could be presented from one
  // that is on its way out.
  if (top && top->presentedViewController()) {
    // The players stop their playback as they close (their own before-leaving work).
    top->dismissViewControllerAnimated(true, open);
    return;
  }
  const UIInterfaceOrientation orientation = interfaceOrientation();
  const bool landscape =
      orientation == UIInterfaceOrientationLandscapeLeft || orientation == UIInterfaceOrientationLandscapeRight;
  // This detail screen is removed only when the interface is in landscape; in portrait it stays on
  // the stack and the link opens above it. The pop is not animated, as open() follows immediately.
  if (landscape && d::isScreen(top, "BeautifulCampusDetailViewController") && top->navigationController()) {
    top->navigationController()->popViewControllerAnimated(false);
  }
  open();
}

// --- the first-start view --------------------------------------------------------------

void RootTabbarViewController::showUserStartView() {
  // Kept in a field because triggerLoginEventInStartView() uses it later to choose the login type.
  // With the stored flag set the kind is 1, otherwise 0, which is also the result for a key that
  // was never written.
  userStartKind_ = NSUserDefaults::standardUserDefaults().boolForKey(kNeedVerifyKey) ? 1 : 0;
  userStartView_ = ScreenMakers::make(UserStartRequest{static_cast<int32_t>(userStartKind_)});
  UIView* start = userStartView_->view();
  // Taps reach the root only through this delegate. A maker that returns another kind of view
  // still has it shown, but without the login and try events.
  if (auto* startView = dynamic_cast<UserStartView*>(start)) {
    startView->setDelegate(std::static_pointer_cast<UserStartViewDelegate>(self()));
  }
  start->setFrame(view()->bounds());
  view()->addSubview(start->sharedView());
  // The view has to cover the tabs and the tab bar, which are children of the same root view.
  view()->bringSubviewToFront(start);
}

void RootTabbarViewController::dismissUserStartView() {
  if (!userStartView_) return;
  // A view that was never loaded has nothing to remove, and checking first keeps view() from being
  // asked for it just to throw it away.
  if (userStartView_->isViewLoaded()) userStartView_->view()->removeFromSuperview();
  userStartView_.reset();
}

// Also the test for whether the first-start view is up: showLoginComponent() ignores requests
// while this is not null. It becomes null as soon as triggerTryEventInStartView() begins, even
// though the view is still sliding.
UIView* RootTabbarViewController::userStartView() const {
  return userStartView_ && userStartView_->isViewLoaded() ? userStartView_->view() : nullptr;
}

void RootTabbarViewController::triggerLoginEventInStartView() {
  // Presented directly, because showLoginComponent() turns requests away while the start view is
  // up. The start view stays underneath until loginControllerDismiss() reports success.
  customPresentStyleShowViewController(initLoginComponentWithLoginID(0, userStartKind_ == 1 ? 1 : 0), true, [] {});
}

void RootTabbarViewController::triggerTryEventInStartView() {
  if (!userStartView_) return;
  // Ownership moves from the field to the completion block, which keeps the screen and the raw
  // view pointer valid until the slide ends. With the field already empty, a second tap returns at
  // the check above.
  auto start = userStartView_;
  userStartView_.reset();
  const CGRect bounds = view()->bounds();
  UIView* startView = start->view();
  UIView::animateWithDuration(
      root_tabbar_detail::kStartViewSlide,
      [startView, bounds] {
        // Moves the view up by its own height. With bounds 320 by 480 the frame ends at y = -480,
        // just above the visible area, at unchanged size.
        startView->setFrame(CGRectMake(0, -bounds.size.height, bounds.size.width, bounds.size.height));
      },
      [start](bool) { start->view()->removeFromSuperview(); });
}

// --- name completion and the forced page ------------------------------------------------

void RootTabbarViewController::forceIntoWebCompenentIfNeeded() {
  step("forceIntoWebCompenentIfNeeded");
  const auto user = AppState::shared().userInfor();
  // The page is forced only when the error code is -5 and a non-empty dictionary came with it;
  // without the dictionary there would be no address to open.
  if (user->errorCode != -5 || !user->dictErrorConfig.is_object() || user->dictErrorConfig.empty()) return;
  UINavigationController* nav = selectedNavigation();
  if (!nav) return;
  const Json& config = user->dictErrorConfig;
  const Json* type = DictionaryValues::member(config, "toolbarType");
  // Values 0 and 1 are kept and everything else ends as 2: a missing or oddly typed entry gets 2
  // here, and a number such as 7 is turned into 2 when the request is made below.
  const int64_t toolbarType = type && (type->is_number() || type->is_string()) ? JsonValues::integer(*type) : 2;
  nav->pushViewController(ScreenMakers::make(WebAppPageRequest{DictionaryValues::text(config, "url"), std::nullopt,
                                                               toolbarType == 0 || toolbarType == 1 ? toolbarType : 2,
                                                               true}),
                          true);
}

// --- tabs --------------------------------------------------------------------------

UINavigationController* RootTabbarViewController::selectedNavigation() const {
  // Null both when no tab is selected and when the selected one is not a navigation controller, so
  // callers have to check.
  return dynamic_cast<UINavigationController*>(selectedViewController());
}

void RootTabbarViewController::switchCurrentSelectedTab() {
  step("switchCurrentSelectedTab");
  UINavigationController* nav = selectedNavigation();
  if (!nav) return;
  // Held in a local for the loop, because selecting another tab inside it changes which navigation
  // controller is current.
  const auto stack = nav->viewControllers();
  for (const auto& screen : stack) {
    if (ScreenMakers::nameOf(*screen) != ScreenMakers::kHomepage) continue;
    const long home = getMyAppTabIndex();
    // Applies only while nobody is logged in. An index of -1 means that no home page was found,
    // and then the selection stays as it is.
    if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0) && home != -1) setSelectedIndex(home);
  }
}

// Searches whole stacks and not just their top screens, so the home page is found even with other
// screens pushed above it. The result is -1 if no stack contains it.
long RootTabbarViewController::getMyAppTabIndex() const {
  const auto& tabs = viewControllers();
  long position = 0;
  for (const auto& tab : tabs) {
    auto* nav = dynamic_cast<UINavigationViewController*>(tab.get());
    if (!nav) continue;
    for (const auto& screen : nav->viewControllers()) {
      if (ScreenMakers::nameOf(*screen) == ScreenMakers::kHomepage) {
        return position < static_cast<long>(tabs.size()) ? position : -1;
      }
    }
    ++position;
  }
  return -1;
}

void RootTabbarViewController::resetRootTableBarItems() {
  if (const auto app = RootTabbarHost::current()) app->setCurrentTableStyleType();
}

// --- showing screens from anywhere ---------------------------------------------------------

void RootTabbarViewController::customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen,
                                                                bool animated) {
  // Follows the chain of presented screens to the last one, so the push lands where the user is
  // looking. If that last one is not a navigation controller, the request is dropped without a
  // message.
  UIViewController* top = selectedViewController();
  while (top && top->presentedViewController()) top = top->presentedViewController();
  auto* nav = dynamic_cast<UINavigationController*>(top);
  if (!nav || !screen) return;
  // Has to be set before the push, as the navigation controller reads it while pushing.
  screen->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(screen, animated);
}

void RootTabbarViewController::customPresentStyleShowViewController(const std::shared_ptr<UIViewController>& screen,
                                                                   bool, std::function<void()> completion) {
  // Finds the screen to present from in stages. Suppose the tab's stack shows A, and A has
  // presented a navigation controller with B on top: the search goes from A to that controller and
  // then to B, which presents the new screen. Presenting from A would fail, as it is already
  // presenting something.
  UIViewController* top = selectedViewController();
  if (auto* nav = dynamic_cast<UINavigationController*>(top); nav && nav->topViewController()) {
    top = nav->topViewController();
  }
  // With no tab selected the root itself presents, so top is not null from here on.
  if (!top) top = this;
  while (top->presentedViewController()) top = top->presentedViewController();
  if (auto* nav = dynamic_cast<UINavigationController*>(top); nav && nav->topViewController()) {
    top = nav->topViewController();
  }
  // The animated argument is ignored; the presentation is always animated.
  top->presentViewController(screen, true, std::move(completion));
}

// Adds only the animation and leaves the stack alone. The caller makes the actual change, which
// then appears to slide in from the left like a step back. A screen outside a navigation
// controller is left as it is.
void RootTabbarViewController::reversePushAnimation(UIViewController& screen) {
  UINavigationController* nav = screen.navigationController();
  if (!nav) return;
  auto transition = CATransition::animation();
  transition->type = kCATransitionPush;
  transition->subtype = kCATransitionFromLeft;
  nav->view()->layer().addAnimation(transition, kCATransition);
}

// --- leaving --------------------------------------------------------------------------

void RootTabbarViewController::exitApplication() {
  const auto app = RootTabbarHost::current();
  // The host's main window is preferred, and the window holding this view is the fallback. With
  // neither there is nothing to animate, so the app ends at once.
  UIWindow* window = app && app->mainWindow() ? app->mainWindow().get() : view()->window();
  if (!window) {
    UIApplication::sharedApplication().terminate();
    return;
  }
  // Resets scale and opacity so that the animation starts from full size, whatever was set on the
  // window before.
  window->setTransform(CGAffineTransformMakeScale(1, 1));
  window->setAlpha(1);
  UIView::animateWithDuration(
      root_tabbar_detail::kExitDuration, 0, 0,
      [window] {
        window->setBackgroundColor(UIColor::clearColor());
        window->setTransform(CGAffineTransformMakeScale(0.4, 0.4));
        window->setAlpha(0);
      },
      [](bool) { UIApplication::sharedApplication().terminate(); });
}

std::string RootTabbarViewController::userID() {
  // Falls back to the user name when there is no uid, so callers must not assume that the result
  // has the form of a uid.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}
