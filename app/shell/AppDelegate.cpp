#include "app/shell/AppDelegate.h"

#include "app/chat/data/records/MessageScreenRequests.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/subscriptions/data/records/MySubscribedResRequest.h"
#include "app/shell/data/records/HomepageRequest.h"
#include "app/shell/AppPush.h"
#include "app/shell/FlowerConfigRefresh.h"
#include "app/shell/ShippedResources.h"
#include "app/shell/StartupAccount.h"
#include "app/shell/StartupSteps.h"

#include "app/contacts/data/TongInfoHelper.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/pagenotes/screens/ShelfNoteSync.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/shell/StartupStores.h"
#include "app/widgets/BaseChangeDefaultFont.h"
#include "app/widgets/Enlarge.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/RecordVoiceVC.h"
#include "app/widgets/UINavigationViewController.h"
#include "app/widgets/UITabBarViewController.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/push/XGPush.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIWindow.h"

namespace app_delegate_detail {

constexpr const char* kClientType = "iphone";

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
  projector_.releaseProjector();
}

std::shared_ptr<AppDelegate> AppDelegate::current() {
  return std::dynamic_pointer_cast<AppDelegate>(UIApplication::sharedApplication().delegate());
}

void AppDelegate::initialize() {
  const std::string agent = StartupSteps::makeUserAgent();
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setString(agent, kDefaultNetAgentKey);
  defaults.registerDefaults(Json{{kUserAgentKey, agent}});
  HttpClient::setDefaultUserAgent(agent);
  TongInfoHelper::initData();
  installContactsAccountHooks();
  installGroupChatEntries();
  installPersonBadges();
  AppPush::installMessageCentreOpener();
  RecordVoiceVC::setApplicationAudioSession(&StartupSteps::setAudioSession);
  // Every button takes touches in its margins, every label and text view shows the app face.
  installEnlarge();
  installBaseChangeDefaultFont();
}

bool AppDelegate::didFinishLaunchingWithOptions(UIApplication& application, const Json& launchOptions) {
  window_ = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
  createProcessRecords();
  StartupSteps::storeSkinColors();
  ShippedResources::prepareReaderResources();
  StartupSteps::createFeatureDatabases();
  StartupSteps::clearCaches();
  StartupAccount::reSetCourseCookieMark();
  StartupAccount::judgeNeedVerify();
  FlowerConfigRefresh::updateFlowerConfigIfNeed();
  if (StartupAccount::canAutoLogin()) {
    startAutoLogin(launchOptions);
  } else {
    AppPush::registerXGPush(launchOptions);
  }
  isFirstLaunch_ = StartupSteps::checkFirstLaunch();
  startNetworkWatch();
  StartupSteps::setAudioSession();
  createGlobalShareShelf();
  ShippedResources::copySystemFontToFVRes();
  createTabs();
  showFirstStartViewIfNeeded();
  window_->makeKeyAndVisible();
  createShadeView();
  hints_.createHintView();
  projector_.createProjector();
  if (isFirstLaunch_ && !ConfigUtil::BoolWithKey("notImportDefaultBookInShelf", "commonOption")) {
    StartupSteps::importDefaultBooks();
  }
  StartupSteps::startAnalytics();
  chatLaunch_.easemobApplication(application, launchOptions);
  StartupSteps::startShareKits();
  pushMessages_.handleLaunchNotification(launchOptions);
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
  const std::string productId = StartupSteps::configuredProductId();
  if (productId == StartupSteps::kDefaultProductId) {
    product->productVersion = NSBundle::mainBundle().shortVersion();
  } else {
    product->productVersion = ConfigUtil::StringWithKey("productBaseVersion", StartupSteps::kOrderFacilityInfo);
    product->productID = productId;
    const std::string shareId = ConfigUtil::StringWithKey("shareID", StartupSteps::kOrderFacilityInfo);
    product->shareID = shareId.empty() ? "1" : shareId;
  }
  state.setProductInfo(std::move(product));
  // The projector's screen capture (subsystem 39) comes with the projector.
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
                     [](AppDelegate& delegate, const NSNotification&) {
                       if (delegate.root_) delegate.badges_.revortInViewNotification(*delegate.root_->view());
                     });
  center.addObserver(self, kRedMetalBallIsStatusNotification, nullptr,
                     [](AppDelegate& delegate, const NSNotification& n) {
                       delegate.badges_.redMetalBallStatusChanged(n, delegate.root_ ? delegate.root_->tabBar() : nullptr);
                     });
  FlowerConfigRefresh::observeFlowerConfigRequests();
}

void AppDelegate::networkDidChange() {
  if (AppState::shared().currentReachabilityStatus() == Reachability::NotReachable) return;
  AppPush::checkRemoteNotificationBind();
  NSNotificationCenter::defaultCenter().postNotificationName(kCheckUpdateAppVersionNotification);
}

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
  const auto& hint = hints_.hintView();
  if (hint && hint->superview() == nullptr && window_) window_->addSubview(hint);
  if (alert.tag() == kPushAlertTag) pushMessages_.pushAlertDismissed(alert, buttonIndex);
}

void AppDelegate::createTabs() {
  namespace detail = app_delegate_detail;
  homepage_ = ScreenMakers::make(HomepageRequest{});
  navHomepage_ = UINavigationViewController::withRootViewController(homepage_);
  navHomepage_->setTabBarItem(detail::tabItem("首页", "barItem_subscription_gray.png", "barItem_subscription_blue.png"));

  subscribedRes_ = ScreenMakers::make(MySubscribedResRequest{true});
  navSubscription_ = UINavigationViewController::withRootViewController(subscribedRes_);
  navSubscription_->setTabBarItem(detail::tabItem("我的", "barItem_datas_gray.png", "barItem_datas_blue.png"));

  notes_ = ScreenMakers::make(MyNotesRequest{.myNotesType = 1});
  navNote_ = UINavigationViewController::withRootViewController(notes_);
  navNote_->setTabBarItem(detail::tabItem("笔记", "barItem_note_gray.png", "barItem_note_blue.png"));

  sessions_ = ScreenMakers::make(SimpleSessionRequest{});
  navMessage_ = UINavigationViewController::withRootViewController(sessions_);
  barItem_ = detail::tabItem("消息", "barItem_message_gray.png", "barItem_message_blue.png");
  navMessage_->setTabBarItem(barItem_);

  navGroup_ = std::make_shared<UINavigationViewController>();
  navContacts_ = std::make_shared<UINavigationViewController>();
  navFriendsCircle_ = std::make_shared<UINavigationViewController>();

  root_ = RootTabbarViewController::create();
  setCurrentTableStyleType();
  window_->setRootViewController(root_);
  root_->view()->addSubview(badges_.redMetaBallView());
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

UIViewController* AppDelegate::topViewController() const {
  UIWindow* key = UIApplication::sharedApplication().keyWindow();
  UIViewController* top = key ? key->rootViewController().get() : nullptr;
  while (top && top->presentedViewController()) top = top->presentedViewController();
  return top;
}
