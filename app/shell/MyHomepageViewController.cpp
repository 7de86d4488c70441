// The home tab's screen: layout, title bar, menus, discovery search, the
// invitation-code history panel, hints and the reaction to user changes. The home
// web page is in MyHomepageWebPage.cpp, the page's commands in
// MyHomepageResCommands.cpp and MyHomepagePeopleCommands.cpp.

#include "app/shell/MyHomepageViewController.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/resource/store/UserInfoMationTool.h"
#include "app/petal/PetalStarView.h"
#include "app/petal/records/PetalStarValues.h"
#include "app/resource/records/QMResInfo.h"
#include "app/resource/records/QMResParser.h"
#include "app/webapp/records/RssAppInfo.h"
#include "app/shell/HomeResourceGrid.h"
#include "app/widgets/ScreenMakers.h"
#include "app/subscriptions/HomepageTopButton.h"
#include "app/webapp/records/WebappDictInfoParser.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/net/QueryBuilder.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace homepage_detail {

bool systemAtLeast7() { return std::atof(DeviceProfile::current().systemVersion.c_str()) >= 7.0; }
bool iPhone6OrLater() { return DeviceProfile::current().screenWidth >= 375; }
CGFloat barHeight() { return systemAtLeast7() ? 64 : 44; }

std::atomic<bool> gAppeared{false};

}  // namespace homepage_detail

std::shared_ptr<MyHomepageViewController> MyHomepageViewController::create() {
  auto screen = std::make_shared<MyHomepageViewController>(Passkey{});
  screen->dispatcher_ = std::make_unique<FunctionDispatcher>(screen, FunctionDispatcher::homeLinks);
  screen->dispatcher_->setClassWithoutChatOpensCourseHome(true);
  screen->addObserverForNotification();
  return screen;
}

MyHomepageViewController::MyHomepageViewController(Passkey) {}

MyHomepageViewController::~MyHomepageViewController() {
  *alive_ = false;
  NSNotificationCenter::defaultCenter().removeObserver(this);
  if (webView_) webView_->setDelegate({});
}

std::shared_ptr<MyHomepageViewController> MyHomepageViewController::self() {
  return std::static_pointer_cast<MyHomepageViewController>(sharedController());
}

void MyHomepageViewController::resetFirstAppearance() { homepage_detail::gAppeared.store(false); }

void MyHomepageViewController::addObserverForNotification() {
  using H = MyHomepageViewController;
  auto& center = NSNotificationCenter::defaultCenter();
  auto me = self();
  center.addObserver(me, FunctionAccessGate::kAutoLoginThreadOver, nullptr,
                     [](H& home, const NSNotification&) { home.backgroundLoginOver(); });
  center.addObserver(me, kUserDidChanged, nullptr, [](H& home, const NSNotification&) { home.userDidChanged(); });
  center.addObserver(me, kUserLoginCancelNotification, nullptr, [](H& home, const NSNotification&) {
    home.dispatcher_->clearNextAction();
    home.clearNextJSEvent();
  });
  for (const char* name : {kResRefreshIfNeeded, kWebRefreshIfNeeded})
    center.addObserver(me, name, nullptr, [](H& home, const NSNotification&) { home.needPostRefresh_ = true; });
  center.addObserver(me, kLocalFlowerConfigInfoChanged, nullptr,
                     [](H& home, const NSNotification&) { home.updateFlowerConfig(); });
  center.addObserver(me, kUserInfoModified, nullptr, [](H& home, const NSNotification&) { home.userHeadModified(); });
}

// --- layout ---

void MyHomepageViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  NSNotificationCenter::defaultCenter().addObserver(self(), kReloadUserData, nullptr,
                                                    [](MyHomepageViewController& home, const NSNotification&) {
                                                      home.updateUI();
                                                    });
  view()->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  if (auto* nav = navigationController()) {
    if (auto* pop = nav->interactivePopGestureRecognizer()) {
      pop->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(self()));
      pop->setEnabled(true);
    }
  }
  createTopToolbar();
  createSearchBar();
  createPopMenuView();
  createMessageView();
  createWebIndicator();
  setCurrTopTitle();
  userHeadModified();
  backgroundLoginOver();
  setCurrMainShowView();
}

bool MyHomepageViewController::gestureRecognizerShouldBegin(UIGestureRecognizer&) {
  auto* nav = navigationController();
  return nav && nav->viewControllers().size() > 1;
}

void MyHomepageViewController::createTopToolbar() {
  namespace d = homepage_detail;
  const CGFloat width = view()->bounds().size.width;
  const CGFloat bar = d::barHeight();
  auto me = self();
  topToolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, bar));
  topToolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topToolbar_->setHaveBackground(false);
  topToolbar_->setFontColor(UIColor::whiteColor());

  titleImageView_ = std::make_shared<UIImageView>(CGRectMake(0, 0, width, bar));
  titleImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  titleImageView_->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed(kTitleBackgroundImage)));
  topToolbar_->insertSubview(titleImageView_, 0);

  const CGFloat titleWidth = d::iPhone6OrLater() ? 220 : 160;
  titleButton_ = std::make_shared<HomepageTopButton>(CGRectMake((width - titleWidth) / 2, 29, titleWidth, 25));
  titleButton_->addTarget(me, &MyHomepageViewController::showAndDissmissCodeHistory, UIControlEventTouchUpInside);
  topToolbar_->addSubview(titleButton_);

  userCenterBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  userCenterBtn_->setFrame(CGRectMake(10, d::systemAtLeast7() ? 27 : 7, 30, 30));
  userCenterBtn_->setBackgroundColor(UIColor::clearColor());
  userCenterBtn_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  userCenterBtn_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  userCenterBtn_->layer().setCornerRadius(15);
  userCenterBtn_->setClipsToBounds(true);
  userCenterBtn_->setImage(UIImage::imageNamed(kUserPhotoImage), UIControlStateNormal);
  userCenterBtn_->addTarget(me, &MyHomepageViewController::showUserCenterViewController, UIControlEventTouchUpInside);
  topToolbar_->addSubview(userCenterBtn_);

  psView_ = std::make_shared<PetalStarView>(CGRectMake(40, 0, PetalStarValues::kBaseWidth, kPetalBadgeHeight));
  psView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // 9 points above the bar's middle, but never under the status bar.
  const CGFloat statusBar = d::systemAtLeast7() ? UINavigationController::kStatusBarHeight : 0;
  psView_->setCenter(CGPointMake(psView_->center().x, std::max(titleImageView_->center().y - 9,
                                                               statusBar + kPetalBadgeHeight / 2)));
  psView_->setHidden(true);
  std::weak_ptr<MyHomepageViewController> weak = me;
  psView_->setPetalStarViewBack([weak] {
    auto home = weak.lock();
    if (!home) return;
    home->postDismissMaskView();
    if (home->titleButton_->isSelected() && home->codeHistoryView_) {
      home->dismissCodeHistoryView(*home->codeHistoryView_, true);
    } else {
      NSNotificationCenter::defaultCenter().postNotificationName(kToPresentUserCenterComponent);
    }
  });
  topToolbar_->addSubview(psView_);

  const CGFloat inset = d::iPhone6OrLater() ? 4 : 2;
  addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addButton_->setFrame(CGRectMake(width - 45, d::systemAtLeast7() ? 29 : 9, 45, 25));
  addButton_->setBackgroundColor(UIColor::clearColor());
  addButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  addButton_->setImage(UIImage::imageNamed(kAddImage), UIControlStateNormal);
  addButton_->setImage(UIImage::imageNamed(kAddImage), UIControlStateSelected);
  addButton_->setImageEdgeInsets(UIEdgeInsets{0, -inset, 0, inset});
  addButton_->addTarget(me, &MyHomepageViewController::showOrHideGroupSheetView, UIControlEventTouchUpInside);
  topToolbar_->addSubview(addButton_);

  view()->addSubview(topToolbar_);
}

void MyHomepageViewController::createSearchBar() {
  const CGFloat width = view()->bounds().size.width;
  searchBarView_ = std::make_shared<UIView>(CGRectMake(0, homepage_detail::barHeight(), width, kSearchStripHeight));
  searchBarView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchBarView_->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed(kSearchBackgroundImage)));
  const CGRect field = CGRectMake(8, 8, width - 16, 40);
  auto bar = std::make_shared<QMDiscoverySearchBar>(field, kSearchPlaceholder, false);
  bar->setEnabled(false);
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchBarView_->addSubview(bar);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(field);
  searchButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchButton_->setBackgroundColor(UIColor::clearColor());
  searchButton_->addTarget(self(), &MyHomepageViewController::triggerSearchButton, UIControlEventTouchUpInside);
  searchBarView_->addSubview(searchButton_);
  view()->addSubview(searchBarView_);
}

void MyHomepageViewController::createPopMenuView() {
  std::weak_ptr<MyHomepageViewController> weak = self();
  const CGRect anchor = addButton_->convertRectToView(addButton_->bounds(), nullptr);
  popMenuView_ = PopMenuView::create({kScanMenuTitle, kInviteMenuTitle}, anchor, [weak](int64_t index) {
    auto home = weak.lock();
    if (!home) return;
    if (index == 0) home->scanBtnBepressed();
    else if (index == 1) home->showInviteCodeViewController();
  });
}

void MyHomepageViewController::createMessageView() {
  messageView_ = MessageView::create(view()->bounds());
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  view()->addSubview(messageView_);
  hints_ = HintLayer(messageView_);
}

void MyHomepageViewController::createWebIndicator() {
  webIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  webIndicator_->setCenter(CGPointMake(view()->bounds().size.width / 2, view()->bounds().size.height / 2));
  webIndicator_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                     UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  webIndicator_->setHidesWhenStopped(true);
  view()->addSubview(webIndicator_);
}

void MyHomepageViewController::startNetIndicator() {
  if (!webIndicator_) return;
  webIndicator_->setHidden(false);
  view()->bringSubviewToFront(webIndicator_.get());
  webIndicator_->startAnimating();
}

void MyHomepageViewController::stopNetIndicator() {
  if (webIndicator_) webIndicator_->stopAnimating();
}

// --- title, head picture and badge ---

std::string MyHomepageViewController::currentHomepageTitle() const {
  if (BaseUserConfigInfo::getCurrUserTypeCode() != 0) {
    const std::string display = BaseUserConfigInfo::getHomepageDisplayname().value_or("");
    if (!display.empty()) return display;
    const std::string unit = AppState::shared().facilityInfor()->facilityName;
    if (!unit.empty()) return unit;
  }
  return ConfigUtil::appName();
}

void MyHomepageViewController::setCurrTopTitle() {
  if (!topToolbar_) return;
  const std::string title = currentHomepageTitle();
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1) {
    titleButton_->setHidden(false);
    titleButton_->setTitle(title);
    topToolbar_->setTitle("");
  } else {
    titleButton_->setHidden(true);
    topToolbar_->setTitle(title);
  }
}

void MyHomepageViewController::userHeadModified() {
  if (!userCenterBtn_) return;
  auto placeholder = UIImage::imageNamed(kUserPhotoImage);
  userCenterBtn_->setImage(placeholder, UIControlStateNormal);
  if (!FunctionAccessGate::isLoggedIn()) return;
  const int side = static_cast<int>(30 * UIScreen::mainScreen().scale());
  const auto url = BaseAppConfigInfo::constructQMHeadPicUrl(BaseUserConfigInfo::getUserHeadPicUrl(), side, side);
  if (url && !url->empty()) setImageWithURL(*userCenterBtn_, *url, UIControlStateNormal, placeholder);
}

void MyHomepageViewController::updateUI() {
  if (!psView_) return;
  const auto stats = UserInfoMationTool::shareInfoMationTool().personMation();
  if (!stats || !FunctionAccessGate::isLoggedIn()) {
    psView_->setHidden(true);
    return;
  }
  PetalStarValues values;
  UserInfoMationTool::shareInfoMationTool().setDataToPetalStarView(values);
  psView_->setValues(values);
  psView_->setHidden(false);
}

void MyHomepageViewController::updateFlowerConfig() {
  if (!psView_) return;
  if (auto config = BaseAppConfigInfo::getFlowerConfigPersonal())
    psView_->setPetalSizeRangeArray(config->petalSizeRangePersonal());
}

void MyHomepageViewController::backgroundLoginOver() {
  userHeadModified();
  if (!psView_) return;
  if (FunctionAccessGate::isLoggedIn()) {
    if (BaseAppConfigInfo::hasFlowerConfig()) psView_->setHidden(false);
    updateUI();
  } else {
    psView_->setHidden(true);
  }
}

void MyHomepageViewController::userDidChanged() {
  setCurrTopTitle();
  setCurrMainShowView();
  dispatcher_->dealWithNextAction();
  dealWithNextJSEvent();
  backgroundLoginOver();
}

// --- appearing ---

void MyHomepageViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
  if (needPostRefresh_) {
    needPostRefresh_ = false;
    postToPage(kRefreshEvent, Json{{kMessageKey, ""}});
  }
  if (!homepage_detail::gAppeared.exchange(true)) {
    if (BaseUserConfigInfo::getCurrUserTypeCode() != 1 && BaseAppConfigInfo::isNetWorkReachable())
      FunctionAccessGate::postLoginRequest(0);
  }
}

void MyHomepageViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
  postDismissMaskView();
}

// --- the title button and the history panel ---

void MyHomepageViewController::showAndDissmissCodeHistory() {
  postDismissMaskView();
  auto toggle = [this] {
    if (titleButton_->isSelected() && codeHistoryView_) dismissCodeHistoryView(*codeHistoryView_, true);
    else showCodeHistory();
  };
  if (FunctionAccessGate::isLoggedIn()) {
    toggle();
  } else if (FunctionAccessGate::isLoginRunning()) {
    displayMessageAtBottom(FunctionAccessGate::kLoggingInText);
  } else if (BaseUserConfigInfo::canReLoginSilently()) {
    std::weak_ptr<MyHomepageViewController> weak = self();
    dispatcher_->gate().reLogin([weak] {
      if (auto home = weak.lock()) {
        if (home->titleButton_->isSelected() && home->codeHistoryView_)
          home->dismissCodeHistoryView(*home->codeHistoryView_, true);
        else home->showCodeHistory();
      }
    });
  } else {
    FunctionAccessGate::postLoginRequest(0);
  }
}

void MyHomepageViewController::showCodeHistory() {
  if (codeHistoryView_) {
    codeHistoryView_->removeFromSuperview();
    codeHistoryView_.reset();
  }
  UIView* rootView = nullptr;
  const auto& windows = UIApplication::sharedApplication().windows();
  UIWindow* window = windows.empty() ? UIApplication::sharedApplication().keyWindow() : windows.front().get();
  if (window && window->rootViewController()) rootView = window->rootViewController()->view();
  if (!rootView) rootView = view();
  const CGFloat bar = homepage_detail::barHeight();
  const CGSize size = rootView->bounds().size;
  codeHistoryView_ = std::make_shared<InviteCodeHistoryView>(CGRectMake(0, bar, size.width, size.height - bar));
  codeHistoryView_->setDelegate(std::static_pointer_cast<InviteCodeHistoryViewDelegate>(self()));
  codeHistoryView_->setAlpha(0);
  rootView->addSubview(codeHistoryView_);
  rootView->bringSubviewToFront(codeHistoryView_.get());
  auto panel = codeHistoryView_;
  UIView::animateWithDuration(kFadeSeconds, [panel] { panel->setAlpha(1); });
  titleButton_->setSelected(true);
}

void MyHomepageViewController::dismissCodeHistoryView(InviteCodeHistoryView& panel, bool animated) {
  std::shared_ptr<UIView> keep = panel.sharedView();
  if (codeHistoryView_.get() == &panel) codeHistoryView_.reset();
  if (!animated) {
    panel.setAlpha(0);
    titleButton_->setSelected(false);
    panel.removeFromSuperview();
    return;
  }
  UIView::animateWithDuration(
      kFadeSeconds,
      [this, keep] {
        keep->setAlpha(0);
        titleButton_->setSelected(false);
      },
      [keep](bool) { keep->removeFromSuperview(); });
}

void MyHomepageViewController::triggerPushEventInInviteCodeHistoryViewWithViewController(
    const std::shared_ptr<UIViewController>& screen, bool animated) {
  auto panel = codeHistoryView_;
  codeHistoryView_.reset();
  std::weak_ptr<MyHomepageViewController> weak = self();
  UIView::animateWithDuration(
      kFadeSeconds,
      [this, panel] {
        if (panel) panel->setAlpha(0);
        titleButton_->setSelected(false);
      },
      [weak, panel, screen, animated](bool) {
        if (panel) panel->removeFromSuperview();
        if (auto home = weak.lock()) home->customPushStyleShowViewController(screen, animated);
      });
}

// --- the "+" menu and the head picture ---

void MyHomepageViewController::showOrHideGroupSheetView() {
  postDismissMaskView();
  if (titleButton_->isSelected() && codeHistoryView_) {
    dismissCodeHistoryView(*codeHistoryView_, true);
    return;
  }
  popMenuView_->show();
}

void MyHomepageViewController::scanBtnBepressed() {
  scannerShowType_ = kScannerFromMenu;
  presentScanner(Json::object());
}

void MyHomepageViewController::presentScanner(const Json& arguments, std::function<void()> presented) {
  BookScanRequest request = BookScanRequest::fromJson(arguments);
  request.delegate = std::static_pointer_cast<ScanResultDelegate>(self());
  auto scanner = ScreenMakers::make(request);
  UIViewController* presenter = navigationController();
  if (!presenter) presenter = this;
  presenter->presentViewController(scanner, true, std::move(presented));
}

void MyHomepageViewController::showInviteCodeViewController() {
  if (FunctionAccessGate::isLoginRunning()) {
    displayMessageAtBottom(kLoginRunningText);
  } else if (FunctionAccessGate::isLoggedIn()) {
    customPushStyleShowViewController(ScreenMakers::make(kChangeInvitationCodeScreen), true);
  } else {
    FunctionAccessGate::postLoginRequestWithoutId();
  }
}

void MyHomepageViewController::showUserCenterViewController() {
  postDismissMaskView();
  if (titleButton_->isSelected() && codeHistoryView_) {
    dismissCodeHistoryView(*codeHistoryView_, true);
    return;
  }
  NSNotificationCenter::defaultCenter().postNotificationName(kToPresentUserCenterComponent);
}

// --- discovery search ---

void MyHomepageViewController::triggerSearchButton() {
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
  showDiscoverySearchView();
}

void MyHomepageViewController::showDiscoverySearchView() {
  postDismissMaskView();
  if (!discoverySearchView_) {
    discoverySearchView_ = QMDiscoverySearchView::create(view()->bounds(), false);
    discoverySearchView_->setDelegate(std::static_pointer_cast<QMDiscoverySearchViewDelegate>(self()));
  }
  discoverySearchView_->setAlpha(0);
  discoverySearchView_->setPlaceholder(kSearchPlaceholder);
  discoverySearchView_->setFrame(view()->bounds());
  discoverySearchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(discoverySearchView_);
  discoverySearchView_->showSearchBar();
  auto search = discoverySearchView_;
  UIView::animateWithDuration(kFadeSeconds, [search] { search->setAlpha(1); });
}

std::string MyHomepageViewController::getWebAppURLStringWithSearchWords(const std::string& words) {
  std::string site = AppState::shared().areaInfor()->wapdomain;
  if (site.find("://") == std::string::npos) site = "http://" + site;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + kSearchPath + QueryBuilder::encodeComponent(words);
}

void MyHomepageViewController::dismissDiscoverySearchViewWithSearchWords(const std::optional<std::string>& words) {
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
  if (discoverySearchView_) {
    discoverySearchView_->dismissSearchBar();
    auto search = discoverySearchView_;
    UIView::animateWithDuration(
        kFadeSeconds, [search] { search->setAlpha(0); }, [search](bool) { search->removeFromSuperview(); });
  }
  if (!words || words->empty()) return;
  const Json app{{"aid", "1437"},          {"appid", "quillmarfaxian"}, {"appname", "岚岫发现"},
                 {"cataid", "100000001"},  {"useClientTool", "2"},      {"available", "1"},
                 {"focus", "1"},           {"needLogin", "0"},          {"accountKey", "qm_veldo"},
                 {"loginId", "2"},         {"appurl", getWebAppURLStringWithSearchWords(*words)}};
  auto appInfo = WebappDictInfoParser::parserRssAppInfoInDictInfo(app);
  if (!appInfo) return;
  auto resource = QMResParser::realQMResInfoWithInfo(ResModel(appInfo));
  if (!resource || !checkNetWork()) return;
  dispatcher_->functionItemSelectedWithDataInfo(resource, QMResParser::getControlInfoWithResInfo(*resource));
}

// --- pushing ---

void MyHomepageViewController::customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen,
                                                                 bool animated) {
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(screen, animated);
}

void MyHomepageViewController::pushScreen(const std::shared_ptr<UIViewController>& screen, bool hideTabBar) {
  if (!screen) return;
  if (hideTabBar) {
    customPushStyleShowViewController(screen, true);
  } else if (auto* nav = navigationController()) {
    nav->pushViewController(screen, true);
  }
}

void MyHomepageViewController::presentScreen(const std::shared_ptr<UIViewController>& screen) {
  if (!screen) return;
  if (auto* nav = navigationController()) nav->presentViewController(screen, true);
  else presentViewController(screen, true);
}

// --- hints ---

void MyHomepageViewController::displayMessage(const std::string& text) { hints_.display(text); }
void MyHomepageViewController::displayMessageAtBottom(const std::string& text) { hints_.displayAtBottom(text); }
void MyHomepageViewController::showMessage(const std::string& text) { hints_.showAtBottom(text); }
void MyHomepageViewController::dismissMessageView() { hints_.dismiss(); }
void MyHomepageViewController::dismissMessageWithNoAnimate() { hints_.dismissWithoutAnimation(); }

void MyHomepageViewController::fadeOutMessage(double seconds, std::function<void()> done) {
  hints_.fadeOut(seconds, std::move(done));
}

bool MyHomepageViewController::checkNetWork() {
  if (BaseAppConfigInfo::isNetWorkReachable()) return true;
  displayMessageAtBottom(kNoNetworkText);
  return false;
}

// --- the native grid ---

void MyHomepageViewController::showResourceGrid() {
  if (!resourceGrid_) {
    const CGFloat top = homepage_detail::barHeight() + kSearchStripHeight;
    const CGSize size = view()->bounds().size;
    resourceGrid_ = std::make_shared<HomeResourceGrid>(CGRectMake(0, top, size.width, size.height - top));
    resourceGrid_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    std::weak_ptr<MyHomepageViewController> weak = self();
    resourceGrid_->setSelectBlock([weak](const std::shared_ptr<QMResInfo>& resource) {
      auto home = weak.lock();
      if (home && resource)
        home->dispatcher_->functionItemSelectedWithDataInfo(resource, QMResParser::getControlInfoWithResInfo(*resource));
    });
    view()->insertSubview(resourceGrid_, 0);
  }
  resourceGrid_->setHidden(false);
  resourceGrid_->reloadHomepageResources();
}

