#include "app/shell/root/RootTabbarViewController.h"

#include <cstdlib>

#include "app/account/UserReLogin.h"
#include "app/account/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/Asyhttp_request.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/store/UserInfoMationTool.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/me/NextActionResume.h"
#include "app/shell/root/RootTabbarHost.h"
#include "app/widgets/ScreenMakers.h"
#include "app/shell/root/ReadingRecordSync.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/UINavigationViewController.h"
#include "app/account/records/AccountScreenRequests.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/CATransition.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIUserNotificationSettings.h"
#include "platform/ui/UIWindow.h"

namespace root_tabbar_detail {

constexpr CGFloat kMessageWidth = 200;
constexpr CGFloat kMessageHeight = 60;
constexpr double kDialogFade = 0.25;
constexpr double kStartViewSlide = 0.35;
constexpr double kExitDuration = 0.3;
constexpr const char* kOpenAttentionEvent = "openAttention";

// The number a broadcast carries as its object, or nothing.
std::optional<int64_t> numberObject(const NSNotification& notification) {
  const Json* value = DictionaryValues::member(notification.userInfo, RootTabbarHost::kNotificationValueKey);
  if (!value || !(value->is_number() || value->is_boolean())) return std::nullopt;
  return JsonValues::integer(*value);
}

// The dictionary a broadcast carries as its object, or null.
Json dictionaryObject(const NSNotification& notification) {
  const Json* value = DictionaryValues::member(notification.userInfo, RootTabbarHost::kNotificationValueKey);
  if (value && value->is_object()) return *value;
  return notification.userInfo.is_object() && !notification.userInfo.contains(RootTabbarHost::kNotificationValueKey)
             ? notification.userInfo
             : Json();
}

UIWindow* keyOrFirstWindow() {
  UIApplication& application = UIApplication::sharedApplication();
  if (UIWindow* key = application.keyWindow()) return key;
  return application.windows().empty() ? nullptr : application.windows().front().get();
}

std::string textMember(const Json& info, const char* key) {
  const Json* value = DictionaryValues::member(info, key);
  return value ? JsonValues::text(*value).value_or("") : std::string();
}

// Whether a screen is the group page of the group the dictionary names.
bool isGroupPageFor(const UIViewController& screen, const Json& info) {
  if (ScreenMakers::nameOf(screen) != ScreenMakers::kEnterSection) return false;
  const Json arguments = ScreenMakers::argumentsOf(screen);
  const std::string bbsid = textMember(info, "Groupbbsid");
  const std::string groupId = textMember(info, "GroupId");
  return (!bbsid.empty() && textMember(arguments, "groupbbsid") == bbsid) ||
         (!groupId.empty() && textMember(arguments, "groupId") == groupId);
}

UIViewController* rootOf(UIViewController& tab) {
  auto* nav = dynamic_cast<UINavigationController*>(&tab);
  if (!nav) return &tab;
  return nav->viewControllers().empty() ? nullptr : nav->viewControllers().front().get();
}

}  // namespace root_tabbar_detail

std::shared_ptr<RootTabbarViewController> RootTabbarViewController::create() {
  std::shared_ptr<RootTabbarViewController> root(new RootTabbarViewController());
  root->readingRecords_ = ReadingRecordSync::create();
  root->addObserverForNotification();
  return root;
}

RootTabbarViewController::RootTabbarViewController() = default;

RootTabbarViewController::~RootTabbarViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  pendingDismissal_.cancel();
}

std::shared_ptr<RootTabbarViewController> RootTabbarViewController::self() {
  return std::static_pointer_cast<RootTabbarViewController>(sharedController());
}

void RootTabbarViewController::addObserverForNotification() {
  namespace d = root_tabbar_detail;
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  const auto me = self();
  using Root = RootTabbarViewController;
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
    const Json* records = DictionaryValues::member(n.userInfo, RootTabbarHost::kNotificationValueKey);
    root.readingRecords_->asyRecBookToServerWithInfo(records ? *records : n.userInfo);
  });
  center.addObserver(me, kCheckUpdateAppVersionNotification, nullptr,
                     [](Root& root, const NSNotification&) { root.checkAppVersionfromServer(); });
  center.addObserver(me, kForceCheckUpdateAppVersionNotification, nullptr,
                     [](Root& root, const NSNotification&) { root.forceCheckAppVersionfromServer(); });
  center.addObserver(me, &Root::getInGroupSection, kGetInGroupSection);
  center.addObserver(me, &Root::initClassGroupInfo, kInitClassGroupInfo);
  if (std::atof(BaseAppConfigInfo::getProductVersion().c_str()) >= 7) {
    observesVersion7_ = true;
    center.addObserver(me, kUpdateUserDataWhenAppGetToVersion7, nullptr,
                       [](Root& root, const NSNotification& n) { root.updateUserData(d::dictionaryObject(n)); });
  }
}

void RootTabbarViewController::step(const char* name) {
  if (stepObserver_) stepObserver_(name);
}

// --- the screen -------------------------------------------------------------------

void RootTabbarViewController::viewDidLoad() {
  UITabBarViewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::whiteColor());
  createMessageView();
  setDelegate(std::static_pointer_cast<UITabBarControllerDelegate>(self()));
  createUserCenterView();
  // The course configuration's school-system type comes with the course service.
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1) step("schoolSystemType");
}

void RootTabbarViewController::viewDidAppear(bool animated) {
  UITabBarViewController::viewDidAppear(animated);
  if (hasAppeared_) return;
  hasAppeared_ = true;
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1 && BaseAppConfigInfo::isNetWorkReachable()) asyGetBookListInfo();
  startUpdateCheckThread();
}

void RootTabbarViewController::viewDidLayoutSubviews() {
  UITabBarViewController::viewDidLayoutSubviews();
  NSNotificationCenter::defaultCenter().postNotificationName(kRevortInViewNotification);
}

// --- user changes ---------------------------------------------------------------------

void RootTabbarViewController::userDidChanged() {
  const bool registered = BaseUserConfigInfo::getCurrUserTypeCode() == 1;
  if (registered) step("schoolSystemType");
  doTheNextSelectEvent();
  doTheNextShareEvent();
  switchCurrentSelectedTab();
  toRefreshGroupTabImage();
  if (registered && BaseAppConfigInfo::isNetWorkReachable()) asyGetBookListInfo();
  forceIntoWebCompenentIfNeeded();
  updatePetalInfo();
}

void RootTabbarViewController::autoLoginThreadOver() {
  toRefreshGroupTabImage();
  forceIntoWebCompenentIfNeeded();
}

void RootTabbarViewController::doTheNextShareEvent() {
  step("doTheNextShareEvent");
  const Json pending = arrShareRequestInfor_;
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1 && !pending.empty() && pending.front().is_string()) {
    openShareMediaWithURLString(pending.front().get<std::string>());
  }
  arrShareRequestInfor_ = Json::array();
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
  toPresentloginViewControllerWithLoginID(root_tabbar_detail::numberObject(notification).value_or(0));
}

void RootTabbarViewController::toPresentloginViewControllerWithLoginID(int64_t loginId) {
  if (DeviceProfile::current().systemMajorVersion() >= 7) {
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
  }
  customPresentStyleShowViewController(initLoginComponentWithLoginID(loginId, 0), true);
}

std::shared_ptr<UINavigationViewController> RootTabbarViewController::initLoginComponentWithLoginID(
    int64_t loginId, int32_t userLoginType) {
  navLoginViewController_.reset();
  // The login screen takes the current unit from the process-wide records.
  auto login = ScreenMakers::make(UserLoginRequest{loginId, userLoginType});
  navLoginViewController_ = UINavigationViewController::withRootViewController(login);
  return navLoginViewController_;
}

void RootTabbarViewController::loginControllerDismiss(bool succeeded) {
  forcePopUserCenterComponent();
  if (succeeded) dismissUserStartView();
}

void RootTabbarViewController::showInviteCodeComponent(const NSNotification& notification) {
  const int64_t loginId = root_tabbar_detail::numberObject(notification).value_or(0);
  auto invitation = ScreenMakers::make(InvitationCodeRequest{loginId});
  customPresentStyleShowViewController(UINavigationViewController::withRootViewController(invitation), true);
}

void RootTabbarViewController::UserloginCancel() {
  navToBeSelected_.reset();
  arrShareRequestInfor_ = Json::array();
}

void RootTabbarViewController::createUserCenterView() {
  if (!userCenterViewViewController_) userCenterViewViewController_ = ScreenMakers::make(ScreenMakers::kUserCenter);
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
  if (nav && userCenterViewViewController_ && nav->topViewController() == userCenterViewViewController_.get()) {
    nav->popViewControllerAnimated(false);
  }
}

// --- the first-start view --------------------------------------------------------------

void RootTabbarViewController::showUserStartView() {
  userStartKind_ = NSUserDefaults::standardUserDefaults().boolForKey(kNeedVerifyKey) ? 1 : 0;
  userStartView_ = ScreenMakers::make(UserStartRequest{static_cast<int32_t>(userStartKind_)});
  UIView* start = userStartView_->view();
  if (auto* startView = dynamic_cast<UserStartView*>(start)) {
    startView->setDelegate(std::static_pointer_cast<UserStartViewDelegate>(self()));
  }
  start->setFrame(view()->bounds());
  view()->addSubview(start->sharedView());
  view()->bringSubviewToFront(start);
}

void RootTabbarViewController::dismissUserStartView() {
  if (!userStartView_) return;
  if (userStartView_->isViewLoaded()) userStartView_->view()->removeFromSuperview();
  userStartView_.reset();
}

UIView* RootTabbarViewController::userStartView() const {
  return userStartView_ && userStartView_->isViewLoaded() ? userStartView_->view() : nullptr;
}

void RootTabbarViewController::triggerLoginEventInStartView() {
  customPresentStyleShowViewController(initLoginComponentWithLoginID(0, userStartKind_ == 1 ? 1 : 0), true, [] {});
}

void RootTabbarViewController::triggerTryEventInStartView() {
  if (!userStartView_) return;
  auto start = userStartView_;
  userStartView_.reset();
  const CGRect bounds = view()->bounds();
  UIView* startView = start->view();
  UIView::animateWithDuration(
      root_tabbar_detail::kStartViewSlide,
      [startView, bounds] {
        startView->setFrame(CGRectMake(0, -bounds.size.height, bounds.size.width, bounds.size.height));
      },
      [start](bool) { start->view()->removeFromSuperview(); });
}

// --- name completion and the forced page ------------------------------------------------

void RootTabbarViewController::forceCompleteUserName() {
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0) && BaseUserConfigInfo::getUserRealName().empty()) {
    showUserCompleteInforView();
  }
}

UIView* RootTabbarViewController::userCompleteInforView() const {
  return inforView_ && inforView_->isViewLoaded() ? inforView_->view() : nullptr;
}

void RootTabbarViewController::showUserCompleteInforView() {
  dismissMessageView();
  if (!inforView_) inforView_ = ScreenMakers::make(UserCompleteInforRequest{3});
  auto* panel = dynamic_cast<CompleteInforPanel*>(inforView_.get());
  if (panel) panel->setUserRealName("");
  UIView* dialog = inforView_->view();
  dialog->setFrame(view()->bounds());
  dialog->setAlpha(0);
  if (UIWindow* window = root_tabbar_detail::keyOrFirstWindow()) window->addSubview(dialog->sharedView());
  const std::weak_ptr<RootTabbarViewController> weak = self();
  UIView::animateWithDuration(
      root_tabbar_detail::kDialogFade, [dialog] { dialog->setAlpha(1); },
      [weak, panel](bool) {
        if (const auto root = weak.lock(); root && panel) panel->setCompleteInforDelegate(root);
      });
}

void RootTabbarViewController::didTriggerUserInforSubmitEventWihtName(const std::string& name) {
  showMessage(kSubmittingText);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string url = BaseAppConfigInfo::getApiURLWithBaseURLString(
                              ServiceHosts::userHost() + kUpdateUserPath, Json{{"uid", uid}, {"name", name}},
                              BaseApi::requestToken(), BaseApi::requestKey(), true)
                              .value_or("");
  struct Outcome {
    bool succeeded = false;
    std::string text;
  };
  auto work = RootTabbarHost::backgroundWork();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), std::weak_ptr<RootTabbarViewController>(self()),
      [url] {
        Outcome outcome;
        Asyhttp_request request;
        request.setFTimeOut(kNameSubmitTimeout);
        const bool fetched = !ServiceHosts::userHost().empty() && request.GetDataWithUrl(url);
        const std::string body(request.revData().begin(), request.revData().end());
        if (!fetched || body.empty()) {
          outcome.text = kNetworkErrorText;
          return outcome;
        }
        const auto reply = parseJsonLenient(body);
        if (!reply || !reply->is_object()) {
          outcome.text = kParseErrorText;
          return outcome;
        }
        const Json* result = DictionaryValues::member(*reply, "result");
        const int64_t code = result ? JsonValues::integer(*result) : -1;
        outcome.succeeded = code == 1;
        if (code == 0) outcome.text = root_tabbar_detail::textMember(*reply, "errorMsg");
        return outcome;
      },
      [weak = std::weak_ptr<RootTabbarViewController>(self()), name, work](const Outcome& outcome) {
        if (const auto root = weak.lock()) root->nameSubmissionDidEnd(outcome.succeeded, name, outcome.text);
      });
}

void RootTabbarViewController::nameSubmissionDidEnd(bool succeeded, const std::string& name,
                                                    const std::string& failureText) {
  if (!succeeded) {
    showAndDismissMessage(failureText);
    return;
  }
  dismissMessageView();
  AppState& state = AppState::shared();
  state.updateUserInfor([&name](User_Infor& user) { user.realName = name; });
  // One transaction: the stored user stays when the new row cannot be written.
  marrowLitSqlite().replaceInforOfUser(*state.userInfor());
  hideUserCompleteInforView();
}

void RootTabbarViewController::didTriggerUserInforCancelEvent() { hideUserCompleteInforView(); }

void RootTabbarViewController::hideUserCompleteInforView() {
  if (!inforView_ || !inforView_->isViewLoaded()) return;
  const auto dialog = inforView_;
  UIView::animateWithDuration(
      root_tabbar_detail::kDialogFade, [dialog] { dialog->view()->setAlpha(0); },
      [dialog](bool) {
        if (auto* panel = dynamic_cast<CompleteInforPanel*>(dialog.get())) panel->setCompleteInforDelegate({});
        dialog->view()->removeFromSuperview();
      });
}

void RootTabbarViewController::forceIntoWebCompenentIfNeeded() {
  step("forceIntoWebCompenentIfNeeded");
  const auto user = AppState::shared().userInfor();
  if (user->errorCode != -5 || !user->dictErrorConfig.is_object() || user->dictErrorConfig.empty()) return;
  UINavigationController* nav = selectedNavigation();
  if (!nav) return;
  const Json& config = user->dictErrorConfig;
  const Json* type = DictionaryValues::member(config, "toolbarType");
  const int64_t toolbarType = type && (type->is_number() || type->is_string()) ? JsonValues::integer(*type) : 2;
  nav->pushViewController(ScreenMakers::make(WebAppPageRequest{root_tabbar_detail::textMember(config, "url"), std::nullopt,
                                                               toolbarType == 0 || toolbarType == 1 ? toolbarType : 2,
                                                               true}),
                          true);
}

// --- the hint box ----------------------------------------------------------------------

void RootTabbarViewController::createMessageView() {
  namespace d = root_tabbar_detail;
  const CGSize size = view()->bounds().size;
  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((size.width - d::kMessageWidth) / 2, (size.height - d::kMessageHeight) / 2, d::kMessageWidth,
                 d::kMessageHeight));
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                    UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  messageView_->setAlpha(0);
}

void RootTabbarViewController::showMessage(const std::string& text) {
  namespace d = root_tabbar_detail;
  pendingDismissal_.cancel();
  view()->setUserInteractionEnabled(false);
  messageView_->setUserInteractionEnabled(true);
  messageView_->updateMessage(text);
  messageView_->setShowIndicator(true);
  messageView_->setAlpha(1);
  if (UIWindow* window = d::keyOrFirstWindow()) {
    const CGSize size = window->bounds().size;
    messageView_->setFrame(CGRectMake((size.width - d::kMessageWidth) / 2, (size.height - d::kMessageHeight) / 2,
                                      d::kMessageWidth, d::kMessageHeight));
    window->addSubview(messageView_);
    window->bringSubviewToFront(messageView_.get());
  }
  messageView_->show();
}

void RootTabbarViewController::dismissMessageView() {
  pendingDismissal_.cancel();
  const std::weak_ptr<RootTabbarViewController> weak = self();
  UIView::animateWithDuration(
      MessageCenterView::kFadeDuration, [box = messageView_] { box->setAlpha(0); },
      [weak](bool) {
        const auto root = weak.lock();
        if (!root) return;
        // A box shown again during the fade stays.
        if (root->messageView_->alpha() == 0) root->messageView_->removeFromSuperview();
        root->view()->setUserInteractionEnabled(true);
      });
}

void RootTabbarViewController::showAndDismissMessage(const std::string& text) {
  pendingDismissal_.cancel();
  showMessage(text);
  const std::weak_ptr<RootTabbarViewController> weak = self();
  pendingDismissal_ = RunLoop::main().performAfter(kMessageSeconds, [weak] {
    if (const auto root = weak.lock()) root->dismissMessageView();
  });
}

void RootTabbarViewController::dismissMessageWithNoAnimate() {
  messageView_->setUserInteractionEnabled(false);
  messageView_->setAlpha(0);
}

// --- tabs --------------------------------------------------------------------------

std::shared_ptr<UINavigationViewController> RootTabbarViewController::guardedStackFor(UIViewController& tab) const {
  const auto app = RootTabbarHost::current();
  UIViewController* root = root_tabbar_detail::rootOf(tab);
  if (!app || !root) return nullptr;
  const std::string name = ScreenMakers::nameOf(*root);
  if (name == ScreenMakers::kMyGroup) return app->navGroup();
  if (name == ScreenMakers::kMyContacts) return app->navContacts();
  if (name == ScreenMakers::kSimpleSession) return app->navMessage();
  if (name == ScreenMakers::kFocusMainPage) return app->navFriendsCircle();
  if (name == ScreenMakers::kMyNotes) return app->navNote();
  return nullptr;
}

UINavigationController* RootTabbarViewController::selectedNavigation() const {
  return dynamic_cast<UINavigationController*>(selectedViewController());
}

bool RootTabbarViewController::shouldSelectViewController(UITabBarController&, UIViewController& tab) {
  if (const auto guarded = guardedStackFor(tab)) {
    navToBeSelected_ = guarded;
    NextActionResume::LoginNeed need = NextActionResume::loginNeed();
    // The guard's own login counts as a running login.
    if (need != NextActionResume::LoginNeed::LoggedIn && reloginRunning_) need = NextActionResume::LoginNeed::LoginRunning;
    switch (need) {
      case NextActionResume::LoginNeed::LoggedIn:
        break;
      case NextActionResume::LoginNeed::LoginRunning:
        showAndDismissMessage(kLoggingInText);
        return false;
      case NextActionResume::LoginNeed::Relogin:
        showMessage(kLoggingInText);
        startRelogin();
        return false;
      case NextActionResume::LoginNeed::PresentLogin:
        toPresentloginViewControllerWithLoginID(0);
        return false;
    }
  }
  UIViewController* root = root_tabbar_detail::rootOf(tab);
  if (auto* page = dynamic_cast<WebAppPage*>(root)) page->reloadWebAppCurrentPage();
  if (root && ScreenMakers::nameOf(*root) == ScreenMakers::kFocusMainPage) {
    MobClick::event(root_tabbar_detail::kOpenAttentionEvent);
  }
  navToBeSelected_.reset();
  return true;
}

void RootTabbarViewController::startRelogin() {
  reloginRunning_ = true;
  // "AutoLoginThreadOver" follows the end, for the screens that wait for the login.
  UserReLogin::start([weak = std::weak_ptr<RootTabbarViewController>(self()),
                      work = RootTabbarHost::backgroundWork()](bool succeeded) {
    if (const auto root = weak.lock()) root->reloginDidEnd(succeeded);
  });
}

void RootTabbarViewController::reloginDidEnd(bool succeeded) {
  reloginRunning_ = false;
  if (succeeded) {
    dismissMessageWithNoAnimate();
    doTheNextSelectEvent();
    dismissMessageView();
  } else {
    showAndDismissMessage(kLoginFailedText);
  }
}

void RootTabbarViewController::doTheNextSelectEvent() {
  step("doTheNextSelectEvent");
  const auto waiting = navToBeSelected_.lock();
  if (!waiting) return;
  // The guard must not run again for the tab it let wait.
  setDelegate({});
  setSelectedViewController(waiting.get());
  setDelegate(std::static_pointer_cast<UITabBarControllerDelegate>(self()));
  navToBeSelected_.reset();
}

void RootTabbarViewController::switchCurrentSelectedTab() {
  step("switchCurrentSelectedTab");
  UINavigationController* nav = selectedNavigation();
  if (!nav) return;
  const auto stack = nav->viewControllers();
  for (const auto& screen : stack) {
    if (ScreenMakers::nameOf(*screen) != ScreenMakers::kHomepage) continue;
    const long home = getMyAppTabIndex();
    if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0) && home != -1) setSelectedIndex(home);
  }
}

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

void RootTabbarViewController::didSelectViewController(UITabBarController&, UIViewController& tab) {
  const auto app = RootTabbarHost::current();
  if (app && &tab == app->navGroup().get() && classGroupInfo_.is_object()) {
    showGroupSectionWithInfo(classGroupInfo_);
    classGroupRecord_ = classGroupInfo_;
    classGroupInfo_ = Json();
  }
  UIViewController* root = root_tabbar_detail::rootOf(tab);
  if (root && ScreenMakers::nameOf(*root) == ScreenMakers::kSimpleSession) {
    if (auto* nav = dynamic_cast<UINavigationController*>(&tab)) nav->popToRootViewControllerAnimated(true);
    if (isAllowedNotification()) {
      UIApplication& application = UIApplication::sharedApplication();
      application.setApplicationIconBadgeNumber(application.applicationIconBadgeNumber() + 1);
      application.cancelAllLocalNotifications();
      application.setApplicationIconBadgeNumber(0);
    }
  }
  if (app && &tab == app->navHomepage().get()) {
    auto* nav = dynamic_cast<UINavigationController*>(&tab);
    if (nav && userCenterViewViewController_ && nav->topViewController() == userCenterViewViewController_.get()) {
      nav->popViewControllerAnimated(false);
    }
  }
}

bool RootTabbarViewController::isSystemVersioniOS8orLater() {
  return std::atof(DeviceProfile::current().systemVersion.c_str()) >= 8;
}

bool RootTabbarViewController::isAllowedNotification() {
  UIApplication& application = UIApplication::sharedApplication();
  if (isSystemVersioniOS8orLater()) {
    const auto settings = application.currentUserNotificationSettings();
    return settings && settings->types() != UIUserNotificationTypeNone;
  }
  return application.enabledRemoteNotificationTypes() != UIRemoteNotificationTypeNone;
}

void RootTabbarViewController::resetRootTableBarItems() {
  if (const auto app = RootTabbarHost::current()) app->setCurrentTableStyleType();
}

// --- showing screens from anywhere ---------------------------------------------------------

void RootTabbarViewController::customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen,
                                                                bool animated) {
  UIViewController* top = selectedViewController();
  while (top && top->presentedViewController()) top = top->presentedViewController();
  auto* nav = dynamic_cast<UINavigationController*>(top);
  if (!nav || !screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(screen, animated);
}

void RootTabbarViewController::customPresentStyleShowViewController(const std::shared_ptr<UIViewController>& screen,
                                                                   bool, std::function<void()> completion) {
  UIViewController* top = selectedViewController();
  if (auto* nav = dynamic_cast<UINavigationController*>(top); nav && nav->topViewController()) {
    top = nav->topViewController();
  }
  if (!top) top = this;
  while (top->presentedViewController()) top = top->presentedViewController();
  if (auto* nav = dynamic_cast<UINavigationController*>(top); nav && nav->topViewController()) {
    top = nav->topViewController();
  }
  top->presentViewController(screen, true, std::move(completion));
}

void RootTabbarViewController::reversePushAnimation(UIViewController& screen) {
  UINavigationController* nav = screen.navigationController();
  if (!nav) return;
  auto transition = CATransition::animation();
  transition->type = kCATransitionPush;
  transition->subtype = kCATransitionFromLeft;
  nav->view()->layer().addAnimation(transition, kCATransition);
}

// --- groups opened from outside ------------------------------------------------------------

void RootTabbarViewController::showGroupSectionWithInfo(const Json& info) {
  namespace d = root_tabbar_detail;
  if (!info.is_object()) return;
  const auto app = RootTabbarHost::current();
  const auto groups = app ? app->navGroup() : nullptr;
  if (!groups) return;
  setSelectedViewController(groups.get());
  for (const auto& screen : groups->viewControllers()) {
    if (d::isGroupPageFor(*screen, info)) {
      groups->popToViewController(screen.get(), false);
      return;
    }
  }
  if (!groups->viewControllers().empty()) groups->popToRootViewControllerAnimated(false);
  const std::string bbsid = d::textMember(info, "Groupbbsid");
  const std::string groupId = d::textMember(info, "GroupId");
  Json arguments = Json::object();
  if (!bbsid.empty()) arguments["groupbbsid"] = bbsid;
  else if (!groupId.empty()) arguments["groupId"] = groupId;
  groups->pushViewController(ScreenMakers::make(ScreenMakers::kEnterSection, arguments), false);
}

void RootTabbarViewController::getInGroupSection(const NSNotification& notification) {
  const Json info = root_tabbar_detail::dictionaryObject(notification);
  if (!info.is_object()) return;
  const Json* needRecord = DictionaryValues::member(info, "needRecord");
  if (needRecord && JsonValues::flag(*needRecord)) classGroupRecord_ = info;
  showGroupSectionWithInfo(info);
}

void RootTabbarViewController::initClassGroupInfo(const NSNotification& notification) {
  const Json info = root_tabbar_detail::dictionaryObject(notification);
  if (info.is_object()) classGroupInfo_ = info;
}

void RootTabbarViewController::resetClassGroupStatus() {
  const auto app = RootTabbarHost::current();
  const auto groups = app ? app->navGroup() : nullptr;
  if (classGroupRecord_.is_object() && groups && groups->topViewController() &&
      root_tabbar_detail::isGroupPageFor(*groups->topViewController(), classGroupRecord_)) {
    groups->popViewControllerAnimated(false);
  }
  classGroupRecord_ = Json();
  classGroupInfo_ = Json();
}

// --- leaving --------------------------------------------------------------------------

void RootTabbarViewController::exitApplication() {
  const auto app = RootTabbarHost::current();
  UIWindow* window = app && app->mainWindow() ? app->mainWindow().get() : view()->window();
  if (!window) {
    UIApplication::sharedApplication().terminate();
    return;
  }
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
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}
