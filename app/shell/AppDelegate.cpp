#include "app/shell/AppDelegate.h"

#include "app/shelf/files/BookFileManager.h"

#include <cmath>

#include "app/contacts/TongInfoHelper.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/pagenotes/ShelfNoteSync.h"
#include "app/shelf/uishelf/fvShelf.h"
#include "app/shell/KitKeys.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/shell/StartupStores.h"
#include "app/widgets/BaseChangeDefaultFont.h"
#include "app/widgets/Enlarge.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/RecordVoiceVC.h"
#include "app/widgets/RedMetaBallCanvas.h"
#include "app/widgets/UINavigationViewController.h"
#include "app/widgets/UITabBarViewController.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Log.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/kits/push/XGPush.h"
#include "platform/kits/share/UMSocial.h"
#include "platform/kits/share/WXApi.h"
#include "platform/kits/share/WeiboSDK.h"
#include "platform/media/AVAudioSession.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIColorCoding.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIUserNotificationSettings.h"
#include "platform/ui/UIWindow.h"

namespace app_delegate_detail {

constexpr const char* kDefaultProductId = "3";
constexpr const char* kOrderFacilityInfo = "orderFacilityInfo";
constexpr const char* kClientType = "iphone";
constexpr double kFirstVersionWithNewSkins = 6;
constexpr const char* kBuiltInBookBundle = "builtInBook";
constexpr const char* kInviteCategory = "INVITE_CATEGORY";
constexpr const char* kAcceptAction = "ACCEPT_IDENTIFIER";

std::string configuredProductId() {
  std::string productId = ConfigUtil::StringWithKey("productID", kOrderFacilityInfo);
  return productId.empty() ? kDefaultProductId : productId;
}

std::shared_ptr<UITabBarItem> tabItem(const char* title, const char* image, const char* selectedImage) {
  auto item = std::make_shared<UITabBarItem>(std::string(title), UIImage::imageNamed(image),
                                             UIImage::imageNamed(selectedImage));
  item->setTitlePositionAdjustment(UIOffsetMake(0, -2));
  return item;
}

}  // namespace app_delegate_detail

std::shared_ptr<AppDelegate> AppDelegate::create() { return std::shared_ptr<AppDelegate>(new AppDelegate()); }

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  Reachability::shared().stopNotifier();
  if (timer_) timer_->invalidate();
  TongInfoHelper::dealocData();
  releaseProjector();
}

std::shared_ptr<AppDelegate> AppDelegate::current() {
  return std::dynamic_pointer_cast<AppDelegate>(UIApplication::sharedApplication().delegate());
}

std::string AppDelegate::makeUserAgent() {
  const NSBundle bundle = NSBundle::mainBundle();
  const Json bundleName = bundle.objectForInfoDictionaryKey("CFBundleName");
  const std::string inner = "QuillmarStudy_" + app_delegate_detail::configuredProductId() + "_" +
                            bundle.shortVersion() + "_ios_phone_" + bundle.buildVersion();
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
  TongInfoHelper::initData();
  installContactsAccountHooks();
  installGroupChatEntries();
  installPersonBadges();
  installMessageCentreOpener();
  RecordVoiceVC::setApplicationAudioSession(&AppDelegate::setAudioSession);
  // Every button takes touches in its margins, every label and text view shows the app face.
  installEnlarge();
  installBaseChangeDefaultFont();
}

bool AppDelegate::didFinishLaunchingWithOptions(UIApplication& application, const Json& launchOptions) {
  window_ = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
  createProcessRecords();
  storeSkinColors();
  prepareReaderResources();
  createFeatureDatabases();
  clearCaches();
  reSetCourseCookieMark();
  judgeNeedVerify();
  updateFlowerConfigIfNeed();
  if (canAutoLogin()) {
    startAutoLogin(launchOptions);
  } else {
    registerXGPush(launchOptions);
  }
  isFirstLaunch_ = checkFirstLaunch();
  startNetworkWatch();
  setAudioSession();
  createGlobalShareShelf();
  copySystemFontToFVRes();
  createTabs();
  showFirstStartViewIfNeeded();
  window_->makeKeyAndVisible();
  createShadeView();
  createHintView();
  createProjector();
  if (isFirstLaunch_ && !ConfigUtil::BoolWithKey("notImportDefaultBookInShelf", "commonOption")) {
    importDefaultBooks();
  }
  startAnalytics();
  easemobApplication(application, launchOptions);
  startShareKits();
  handleLaunchNotification(launchOptions);
  return true;
}

UIWindow* AppDelegate::window() const { return window_.get(); }

void AppDelegate::createProcessRecords() {
  AppState& state = AppState::shared();
  state.setMessageCenterUnreadCount(0);
  state.arrivalNewMessagesCounter().setFeedbackCount(0);
  state.setFacilityInfor(std::make_shared<facility_Infor>());
  state.setUserInfor(std::make_shared<User_Infor>());

  auto area = std::make_shared<area_Infor>();
  area->areaIdStr = area_Infor::kDefaultAreaId;
  area->areaName = ConfigUtil::appClientName();
  area->domain = OpacUserConfigInfo::getSorbuDomain();
  area->bookdomain = OpacUserConfigInfo::getBookDomain();
  area->engdomain = OpacUserConfigInfo::getEngDomain();
  area->jourdomain = OpacUserConfigInfo::getJourDomain();
  area->npdomain = OpacUserConfigInfo::getNpDomain();
  area->qwdomain = OpacUserConfigInfo::getQwDomain();
  area->wapdomain = ConfigUtil::StringWithKey("wapDomain", OpacUserConfigInfo::kDomainsParentKey);
  NSUserDefaults::standardUserDefaults().setString(area->bookdomain, kBookDomainKey);
  state.setAreaInfor(std::move(area));

  auto product = std::make_shared<ProductInfomation>();
  product->clientType = app_delegate_detail::kClientType;
  const std::string productId = app_delegate_detail::configuredProductId();
  if (productId == app_delegate_detail::kDefaultProductId) {
    product->productVersion = NSBundle::mainBundle().shortVersion();
  } else {
    product->productVersion = ConfigUtil::StringWithKey("productBaseVersion", app_delegate_detail::kOrderFacilityInfo);
    product->productID = productId;
    const std::string shareId = ConfigUtil::StringWithKey("shareID", app_delegate_detail::kOrderFacilityInfo);
    product->shareID = shareId.empty() ? "1" : shareId;
  }
  state.setProductInfo(std::move(product));
  // The projector's screen capture (subsystem 39) comes with the projector.
}

void AppDelegate::storeSkinColors() {
  const std::vector<UIColor> colors = {
      UIColor::colorWithRGB255(2, 153, 255, 1),  UIColor::colorWithRGB255(106, 151, 10, 1),
      UIColor::colorWithRGB255(235, 126, 20, 1), UIColor::colorWithRGB255(217, 17, 20, 1),
      UIColor::colorWithRGB255(215, 66, 128, 1), UIColor::colorWithRGB255(164, 95, 184, 1),
  };
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  if (const auto archive = UIColorCoding::archivedColors(colors)) defaults.setData(*archive, kSkinColorsKey);
  if (defaults.integerForKey(kSkinColorKey) == 0) defaults.setInteger(1, kSkinColorKey);
}

void AppDelegate::createFeatureDatabases() {
  createRSSSqlite();
  createWebAppSqlite();
  createQMStatSqlite();
  createVelDoSqlite();
  createGroupSqlite();
  createContactsSqlite();
  createNoteSqlite();
  createTransmitSqlite();
  createFlowerSqlite();
  CreateDatabaseFile();
  createFVVideoSqlite();
  createVevAvovSqlite();
  createAcademicSqlite();
}

void AppDelegate::clearCaches() {
  clearJourOnlineCache();
  // The picture caches of group members (subsystem 14) and contacts (subsystem 19)
  // are cleared by their owners' start-up calls, which come with them.
}

bool AppDelegate::checkFirstLaunch() {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string version = NSBundle::mainBundle().shortVersion();
  const std::string last = defaults.stringForKey(kLastVersionKey).value_or("");
  if (!last.empty() && last == version) return false;
  defaults.setString(version, kLastVersionKey);
  VAVirOdezEd().logEventWithAppid("", "appInstall", "应用安装量",
                                  Json{{"isUpdate", last.empty() ? "false" : "true"}});
  if (!last.empty() && Strings::doubleValue(last) < app_delegate_detail::kFirstVersionWithNewSkins &&
      Strings::doubleValue(version) >= app_delegate_detail::kFirstVersionWithNewSkins) {
    defaults.setInteger(1, kSkinColorKey);
  }
  return true;
}

void AppDelegate::startNetworkWatch() {
  AppState::shared().setInternetReach([] { return static_cast<int>(Reachability::shared().currentReachabilityStatus()); });
  observeBroadcasts();
  Reachability::shared().startNotifier();
}

void AppDelegate::observeBroadcasts() {
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  const auto self = shared_from_this();
  center.addObserver(self, Reachability::kReachabilityChangedNotification, nullptr,
                     [](AppDelegate& delegate, const NSNotification&) { delegate.networkDidChange(); });
  center.addObserver(self, kRevortInViewNotification, nullptr,
                     [](AppDelegate& delegate, const NSNotification&) { delegate.revortInViewNotification(); });
  center.addObserver(self, kRedMetalBallIsStatusNotification, nullptr,
                     [](AppDelegate& delegate, const NSNotification& n) { delegate.redMetalBallStatusChanged(n); });
  observeFlowerConfigRequests();
}

void AppDelegate::networkDidChange() {
  if (AppState::shared().currentReachabilityStatus() == Reachability::NotReachable) return;
  checkRemoteNotificationBind();
  NSNotificationCenter::defaultCenter().postNotificationName(kCheckUpdateAppVersionNotification);
}

void AppDelegate::setAudioSession() { AVAudioSession::sharedInstance().setCategory(AVAudioSessionCategoryPlayback); }

void AppDelegate::createGlobalShareShelf() {
  auto shelf = fvShelf::create();
  std::weak_ptr<AppDelegate> weak = shared_from_this();
  shelf->setCheckLoginBlock([weak]() -> std::optional<std::string> {
    if (AppState::shared().userInfor()->userTypeCode != 0) return AppState::shared().areaInfor()->wapdomain;
    if (auto self = weak.lock()) self->showShelfLoginAlert();
    return std::nullopt;
  });
  AppState::shared().setGlobalShelf(std::move(shelf));
  // The shelf uploads a book's notes when its reader is left after they changed.
  ShelfNoteSync::shared();
}

void AppDelegate::showShelfLoginAlert() {
  const std::weak_ptr<UIAlertViewDelegate> self = shared_from_this();
  if (AppState::shared().userInfor()->loginStatus == 1) {
    shownAlert_ = UIAlertView::create("", kLoggingInText, self, std::string("确定"));
  } else {
    shownAlert_ = UIAlertView::create("", kNotLoggedInText, self, std::string("取消"), {"确定"});
    shownAlert_->setTag(kLoginAlertTag);
  }
  shownAlert_->show();
}

void AppDelegate::willDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  if (buttonIndex == 1 && alert.tag() == kLoginAlertTag) {
    NSNotificationCenter::defaultCenter().postNotificationName(kToPresentUserLoginComponent);
  }
  if (hintView_ && hintView_->superview() == nullptr && window_) window_->addSubview(hintView_);
  if (alert.tag() == kPushAlertTag) {
    const std::optional<Message> message = takePushAlertMessage(alert);
    if (buttonIndex == 1) showMessageDetail(message.value_or(currentMessage_));
  }
}

void AppDelegate::createTabs() {
  namespace detail = app_delegate_detail;
  homepage_ = ScreenMakers::make(ScreenMakers::kHomepage);
  navHomepage_ = UINavigationViewController::withRootViewController(homepage_);
  navHomepage_->setTabBarItem(detail::tabItem("首页", "barItem_subscription_gray.png", "barItem_subscription_blue.png"));

  subscribedRes_ = ScreenMakers::make(ScreenMakers::kSubscribedRes, Json{{"needToReceiveNotificationMsg", true}});
  navSubscription_ = UINavigationViewController::withRootViewController(subscribedRes_);
  navSubscription_->setTabBarItem(detail::tabItem("我的", "barItem_datas_gray.png", "barItem_datas_blue.png"));

  notes_ = ScreenMakers::make(ScreenMakers::kMyNotes, Json{{"myNotesType", 1}});
  navNote_ = UINavigationViewController::withRootViewController(notes_);
  navNote_->setTabBarItem(detail::tabItem("笔记", "barItem_note_gray.png", "barItem_note_blue.png"));

  sessions_ = ScreenMakers::make(ScreenMakers::kSimpleSession);
  navMessage_ = UINavigationViewController::withRootViewController(sessions_);
  barItem_ = detail::tabItem("消息", "barItem_message_gray.png", "barItem_message_blue.png");
  navMessage_->setTabBarItem(barItem_);

  navGroup_ = std::make_shared<UINavigationViewController>();
  navContacts_ = std::make_shared<UINavigationViewController>();
  navFriendsCircle_ = std::make_shared<UINavigationViewController>();

  root_ = RootTabbarViewController::create();
  setCurrentTableStyleType();
  window_->setRootViewController(root_);
  root_->view()->addSubview(redMetaBallView());
}

void AppDelegate::showFirstStartViewIfNeeded() {
  auto* root = dynamic_cast<RootTabbarViewController*>(root_.get());
  if (!root) return;
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1 && !NSUserDefaults::standardUserDefaults().boolForKey(kNeedVerifyKey)) {
    return;
  }
  root->showUserStartView();
}

void AppDelegate::setCurrentTableStyleType() {
  if (!root_) return;
  const auto& tabs = root_->viewControllers();
  const UIViewController* first = tabs.empty() ? nullptr : tabs.front().get();
  const int64_t displayType = BaseUserConfigInfo::getShowDwtype();
  if ((displayType == 1 && first == navHomepage_.get()) || (displayType != 1 && first == navSubscription_.get())) {
    return;
  }
  root_->setViewControllers({navHomepage_, navNote_, navMessage_, navSubscription_}, true);
}

namespace app_delegate_detail {

// Hands the canvas's burst on to the delegate.
class BadgeBurstRelay : public RedMetaBallCanvasDelegate {
 public:
  explicit BadgeBurstRelay(AppDelegate& owner) : owner_(owner) {}
  void tabBar(RedMetaBallCanvas&) override { owner_.tabBar(); }

 private:
  AppDelegate& owner_;
};

}  // namespace app_delegate_detail

std::shared_ptr<UIView> AppDelegate::redMetaBallView() {
  if (!redMetaBallView_) {
    // Below the top 64 points, over the whole width; it takes no touches itself.
    const CGRect screen = UIScreen::mainScreen().bounds();
    auto canvas = std::make_shared<RedMetaBallCanvas>(CGRectMake(0, 64, screen.size.width, screen.size.height - 64));
    canvas->setUserInteractionEnabled(false);
    canvas->setBackgroundColor(UIColor::clearColor());
    badgeBurstRelay_ = std::make_shared<app_delegate_detail::BadgeBurstRelay>(*this);
    canvas->setDelegate(badgeBurstRelay_);
    redMetaBallView_ = canvas;
  }
  return redMetaBallView_;
}

void AppDelegate::redMetalBallStatusChanged(const NSNotification& notification) {
  const Json& info = notification.userInfo;
  const bool show = info.is_object() && info.contains("status") && info["status"].is_string() &&
                    info["status"].get<std::string>() == "true";
  if (!show) {
    if (badge_) badge_->removeFromSuperview();
    badge_.reset();
    return;
  }
  auto canvas = std::dynamic_pointer_cast<RedMetaBallCanvas>(redMetaBallView());
  if (!root_ || !canvas || badge_) return;
  UITabBar* bar = root_->tabBar();
  if (!bar) return;
  const CGSize size = bar->bounds().size;
  badge_ = std::make_shared<RedMetaBallBadgeView>(
      CGRectMake(std::ceil(size.width * 0.88), std::ceil(size.height * 0.08), 10, 10));
  badge_->layer().setCornerRadius(5);
  setEnlargedEdgeWithTop(*badge_, 20, 20, 30, 10);
  bar->addSubview(badge_);
  canvas->attach(*badge_);
}

void AppDelegate::revortInViewNotification() {
  if (!root_ || !redMetaBallView_) return;
  // Added again only when something covers it: every addition lays the root out
  // again, and every layout of the root asks for this.
  UIView* rootView = root_->view();
  if (!rootView->subviews().empty() && rootView->subviews().back() == redMetaBallView_) return;
  rootView->addSubview(redMetaBallView_);
}

void AppDelegate::tabBar() { NSNotificationCenter::defaultCenter().postNotificationName(kRedMetalBallNsNotification); }

void AppDelegate::createShadeView() {
  shadeView_ = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
  shadeView_->setBackgroundColor(UIColor::blackColor());
  shadeView_->setUserInteractionEnabled(false);
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  double brightness = defaults.doubleForKey(kScreenBrightnessKey);
  if (brightness == 0) {
    brightness = kDefaultShadeAlpha;
    defaults.setDouble(brightness, kScreenBrightnessKey);
  }
  shadeView_->setAlpha(kDefaultShadeAlpha - brightness);
  window_->addSubview(shadeView_);
}

void AppDelegate::createHintView() {
  const CGRect screen = UIScreen::mainScreen().bounds();
  hintView_ = std::make_shared<MessageCenterView>(
      CGRectMake((screen.size.width - 200) / 2, screen.size.height - 135, 200, 60));
  hintView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                 UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  hintView_->setAlpha(0);
}

UIViewController* AppDelegate::topViewController() const {
  UIWindow* key = UIApplication::sharedApplication().keyWindow();
  UIViewController* top = key ? key->rootViewController().get() : nullptr;
  while (top && top->presentedViewController()) top = top->presentedViewController();
  return top;
}

void AppDelegate::displayMessage(const std::string& text) {
  if (!hintView_) return;
  hintView_->updateMessage(text);
  hintView_->setAlpha(1);
  hintView_->show();
}

void AppDelegate::dismissMessageViewAfterDelay(double seconds) {
  if (hintView_) hintView_->dismissAfterDelay(seconds);
}

void AppDelegate::importDefaultBooks() {
  const auto books = NSBundle::mainBundle().bundleNamed(app_delegate_detail::kBuiltInBookBundle);
  if (!books) return;
  const NSFileManager& files = NSFileManager::defaultManager();
  const auto listing = files.contentsOfDirectoryAtPath(books->bundlePath());
  for (const auto& error : listing.errors) Log::warning("builtInBook: cannot read " + error.path);
  for (const auto& entry : listing.entries) {
    const auto name = SafePath::component(entry.path);
    if (!name) continue;
    // A copied book becomes a shelf book of the kind its extension names.
    if (!files.copyItemAtPath(books->bundlePath() + "/" + *name, applicationDocumentsDirectory() + "/" + *name)) {
      continue;
    }
    BookFileManager().importBookWithFilePath(*name);
  }
}

void AppDelegate::startAnalytics() { MobClick::startWithAppkey(KitKeys::text(KitKeys::kAnalyticsAppKey), BATCH, ""); }

void AppDelegate::startShareKits() {
  const std::string url = KitKeys::text(KitKeys::kShareDefaultURL);
  const std::string wechatAppId = KitKeys::text(KitKeys::kWechatAppId);
  UMSocialData::setAppKey(KitKeys::text(KitKeys::kShareAppKey));
  UMSocialWechatHandler::setWXAppId(wechatAppId, KitKeys::text(KitKeys::kWechatAppSecret), url);
  UMSocialQQHandler::setQQWithAppId(KitKeys::text(KitKeys::kQQAppId), KitKeys::text(KitKeys::kQQAppKey), url);
  WXApi::registerApp(wechatAppId, "weixin");
  WeiboSDK::registerApp(KitKeys::text(KitKeys::kWeiboAppKey));
  UMSocialQQHandler::setSupportWebView(true);
}

void AppDelegate::handleLaunchNotification(const Json& launchOptions) {
  if (!launchOptions.is_object()) return;
  const auto payload = launchOptions.find(UIApplication::kLaunchOptionsRemoteNotificationKey);
  if (payload == launchOptions.end() || !payload->is_object()) return;
  if (isChatPush(*payload)) {
    if (root_) root_->setSelectedIndex(kMessagesTabIndex);
    return;
  }
  XGPush::handleReceiveNotification(*payload);
  // Opened at once: no alert, whatever the busy counter says.
  fillCurrentMessage(*payload);
  showMessageDetail();
}

void AppDelegate::registerXGPush(const Json& launchOptions) {
  namespace detail = app_delegate_detail;
  XGPush::startApp(static_cast<uint32_t>(Strings::integerValue(KitKeys::text(KitKeys::kPushAccessId))),
                   KitKeys::text(KitKeys::kPushAccessKey));
  XGPush::initForReregister([] {
    if (XGPush::isUnRegisterStatus()) return;
    UIApplication& application = UIApplication::sharedApplication();
    if (Strings::doubleValue(DeviceProfile::current().systemVersion) < 8) {
      application.registerForRemoteNotificationTypes(UIRemoteNotificationTypeBadge | UIRemoteNotificationTypeSound |
                                                     UIRemoteNotificationTypeAlert);
      return;
    }
    auto accept = std::make_shared<UIMutableUserNotificationAction>();
    accept->setIdentifier(detail::kAcceptAction);
    accept->setTitle("Accept");
    accept->setActivationMode(UIUserNotificationActivationModeForeground);
    accept->setDestructive(false);
    accept->setAuthenticationRequired(false);
    auto invite = std::make_shared<UIMutableUserNotificationCategory>();
    invite->setIdentifier(detail::kInviteCategory);
    invite->setActions({accept}, UIUserNotificationActionContextDefault);
    invite->setActions({accept}, UIUserNotificationActionContextMinimal);
    application.registerUserNotificationSettings(UIUserNotificationSettings::settingsForTypes(
        UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert, {invite}));
    application.registerForRemoteNotifications();
  });
  UIApplication::sharedApplication().setApplicationIconBadgeNumber(0);
  // The launch report is pending until the kit is done with both answers.
  auto work = backgroundWork();
  XGPush::handleLaunching(
      launchOptions, [work] { Log::info("[XGPush]handleLaunching's successBlock"); },
      [work] { Log::info("[XGPush]handleLaunching's errorBlock"); });
}
