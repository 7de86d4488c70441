// The home tab's screen: layout, menus, hints and the reaction to user changes; the
// title bar, the history panel and the discovery search are its parts
// (`HomeTitleBar`, `HomeCodeHistory`, `HomeSearchStrip`). The home web page is in
// MyHomepageWebPage.cpp, the page's commands in MyHomepageResCommands.cpp and
// MyHomepagePeopleCommands.cpp.

#include "app/shell/MyHomepageViewController.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/resource/data/store/UserInfoMationTool.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/petal/data/records/PetalStarValues.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/shell/HomeAddMenu.h"
#include "app/shell/HomeAddressBook.h"
#include "app/shell/HomeCodeHistory.h"
#include "app/shell/HomePageLogin.h"
#include "app/shell/HomeResourceGrid.h"
#include "app/shell/HomeScanner.h"
#include "app/shell/HomeSearchStrip.h"
#include "app/shell/HomeTitleBar.h"
#include "app/shell/HomeWebPage.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ScreenMakers.h"
#include "app/subscriptions/screens/HomepageTopButton.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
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
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"

namespace homepage_detail {

// Shared by all instances in the process, so a home screen built anew does not ask for the first
// login again.
std::atomic<bool> gAppeared{false};

}  // namespace homepage_detail

// Builds the screen in two steps, because the dispatcher and the hosts' callbacks need a shared or
// weak pointer to it, which doesn't exist inside the constructor. The parts made here need no
// view; the bars, menu and search strip wait for viewDidLoad. The hosts hold the screen weakly: it
// owns these parts, so strong captures would form a cycle and it would never be freed.
std::shared_ptr<MyHomepageViewController> MyHomepageViewController::create() {
  auto screen = std::make_shared<MyHomepageViewController>(Passkey{});
  screen->dispatcher_ = std::make_unique<FunctionDispatcher>(screen, FunctionDispatcher::homeLinks);
  screen->dispatcher_->setClassWithoutChatOpensCourseHome(true);
  const std::weak_ptr<MyHomepageViewController> weak = screen;
  screen->webPage_ = std::make_shared<HomeWebPage>(HomeWebPage::Host{
      .pageCommand = guardedBy(weak, &MyHomepageViewController::dispatchPageCommand),
      .placed = guardedBy(weak, [](MyHomepageViewController& home, UIView&) {
        // The bar and the hints stay above the page.
        if (home.titleBar_) home.view()->bringSubviewToFront(home.titleBar_->topToolbar());
        // Raised after the bar, so a hint ends up in front of both the page and the bar.
        if (home.messageView_) home.view()->bringSubviewToFront(home.messageView_.get());
      }),
  });
  screen->pageLogin_ = std::make_shared<HomePageLogin>(HomePageLogin::Host{
      .postToPage = guardedBy(weak, &MyHomepageViewController::postToPage),
      .requireLogin = guardedBy(weak, [](MyHomepageViewController& home, FunctionAccessGate::Request request) {
        home.dispatcher_->gate().requireLogin(std::move(request));
      }),
      .pageAddress = [weak] {
        // Read when asked for, since the web view can be replaced; the answer is an empty address
        // when the home or its web view is gone.
        const auto home = weak.lock();
        UIWebView* page = home ? home->webPage_->webView() : nullptr;
        return page ? page->mainDocumentURL() : std::string();
      },
      .replay = guardedBy(weak, &MyHomepageViewController::dispatchPageCommand),
  });
  screen->addressBook_ = std::make_shared<HomeAddressBook>(HomeAddressBook::Host{
      .push = guardedBy(weak, [](MyHomepageViewController& home, const std::shared_ptr<UIViewController>& shown) {
        home.customPushStyleShowViewController(shown, true);
      }),
      .postToPage = guardedBy(weak, &MyHomepageViewController::postToPage),
  });
  screen->scanner_ = std::make_shared<HomeScanner>(HomeScanner::Host{
      .presenter = [weak]() -> UIViewController* {
        const auto home = weak.lock();
        if (!home) return nullptr;
        // The navigation controller is preferred as presenter; the home itself stands in when it
        // is in no stack, and null is returned once the home is gone.
        if (auto* nav = home->navigationController()) return nav;
        return home.get();
      },
      .postToPage = guardedBy(weak, &MyHomepageViewController::postToPage),
      .displayAtBottom = guardedBy(weak, &MyHomepageViewController::displayMessageAtBottom),
  });
  // Comes last because some handlers use the dispatcher and the page login without testing them
  // for null.
  screen->addObserverForNotification();
  return screen;
}

MyHomepageViewController::MyHomepageViewController(Passkey) {}

MyHomepageViewController::~MyHomepageViewController() {
  *alive_ = false;
  // Drops the registrations made at creation as well as the one added in viewDidLoad.
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<MyHomepageViewController> MyHomepageViewController::self() {
  // An unchecked cast, right because the controller is this class. It needs a shared owner, so it
  // is of no use in the constructor.
  return std::static_pointer_cast<MyHomepageViewController>(sharedController());
}

// Lets the next viewWillAppear count as the first one again, with its login request.
void MyHomepageViewController::resetFirstAppearance() { homepage_detail::gAppeared.store(false); }

// These observers are in place before the view loads, so a notification can arrive while there is
// no title bar yet; that is why the handlers test `titleBar_`.
void MyHomepageViewController::addObserverForNotification() {
  using H = MyHomepageViewController;
  auto& center = NSNotificationCenter::defaultCenter();
  auto me = self();
  center.addObserver(me, FunctionAccessGate::kAutoLoginThreadOver, nullptr, [](H& home, const NSNotification&) {
    if (home.titleBar_) home.titleBar_->backgroundLoginOver();
  });
  center.addObserver(me, kUserDidChanged, nullptr, [](H& home, const NSNotification&) { home.userDidChanged(); });
  // Both the native action and the page command waiting for a login are forgotten. Left in place,
  // they would run at the next user change, long after the user gave up on them.
  center.addObserver(me, kUserLoginCancelNotification, nullptr, [](H& home, const NSNotification&) {
    home.dispatcher_->clearNextAction();
    home.pageLogin_->clearNextJSEvent();
  });
  // Either notification only sets a flag. Several of them while another screen is in front lead to
  // a single refresh event when the home next appears.
  for (const char* name : {kResRefreshIfNeeded, kWebRefreshIfNeeded})
    center.addObserver(me, name, nullptr, [](H& home, const NSNotification&) { home.needPostRefresh_ = true; });
  center.addObserver(me, kLocalFlowerConfigInfoChanged, nullptr, [](H& home, const NSNotification&) {
    if (home.titleBar_) home.titleBar_->updateFlowerConfig();
  });
  center.addObserver(me, kUserInfoModified, nullptr, [](H& home, const NSNotification&) {
    if (home.titleBar_) home.titleBar_->userHeadModified();
  });
}

// --- layout ---

void MyHomepageViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  NSNotificationCenter::defaultCenter().addObserver(self(), kReloadUserData, nullptr,
                                                    [](MyHomepageViewController& home, const NSNotification&) {
                                                      if (home.titleBar_) home.titleBar_->updateUI();
                                                    });
  // The bar and the strip are laid out by the screen itself: no extended edges, no
  // inset adjustment of the page's scroll view.
  setEdgesForExtendedLayout(UIRectEdgeNone);
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  // With the home as its delegate, the swipe back asks gestureRecognizerShouldBegin before it
  // starts.
  if (auto* nav = navigationController()) {
    if (auto* pop = nav->interactivePopGestureRecognizer()) {
      pop->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(self()));
      pop->setEnabled(true);
    }
  }
  // The order matters from here on: the menu is attached to the title bar's add button, and the
  // message view is added after the bars so that it lies over them. The title, the head picture
  // and the badge are filled in once their views exist.
  makeBars();
  addMenu_->createPopMenuView(*titleBar_->addButton());
  createMessageView();
  webPage_->createWebIndicator(*view());
  titleBar_->setCurrTopTitle();
  titleBar_->userHeadModified();
  titleBar_->backgroundLoginOver();
  setCurrMainShowView();
}

void MyHomepageViewController::makeBars() {
  using H = MyHomepageViewController;
  // The home owns all the parts made below, so their callbacks hold it weakly.
  const std::weak_ptr<H> weak = self();
  // The title bar is made first because the history panel takes its title button. Its callbacks
  // name codeHistory_ and addMenu_, which are still unset at this point; they are read only at a
  // tap, after this method has filled them in.
  titleBar_ = std::make_unique<HomeTitleBar>(*view(), HomeTitleBar::Host{
      .titleTapped = guardedBy(weak, [](H& home) { home.codeHistory_->showAndDissmissCodeHistory(); }),
      .headTapped = guardedBy(weak, &H::showUserCenterViewController),
      .addTapped = guardedBy(weak, [](H& home) { home.addMenu_->showOrHideGroupSheetView(); }),
      .badgeBack = guardedBy(weak, [](H& home) {
        // The page's mask goes in any case. If the history panel was open, the tap only closes it;
        // the user centre opens on a tap with no panel showing.
        home.webPage_->postDismissMaskView();
        if (!home.codeHistory_->dismissIfShown())
          NSNotificationCenter::defaultCenter().postNotificationName(kToPresentUserCenterComponent);
      }),
  });
  // The panel gets a weak handle to the title button, so it does not keep the button alive beyond
  // the title bar.
  codeHistory_ = std::make_shared<HomeCodeHistory>(titleBar_->titleButtonHandle(), HomeCodeHistory::Host{
      .dismissMask = guardedBy(weak, [](H& home) { home.webPage_->postDismissMaskView(); }),
      .displayAtBottom = guardedBy(weak, &H::displayMessageAtBottom),
      .reLogin = guardedBy(weak, [](H& home, std::function<void()> succeeded) {
        home.dispatcher_->gate().reLogin(std::move(succeeded));
      }),
      .push = guardedBy(weak, &H::customPushStyleShowViewController),
      .view = [weak]() -> UIView* {
        const auto home = weak.lock();
        return home ? home->view() : nullptr;
      },
  });
  addMenu_ = std::make_shared<HomeAddMenu>(HomeAddMenu::Host{
      .scan = guardedBy(weak, [](H& home) { home.scanner_->scanBtnBepressed(); }),
      .dismissMask = guardedBy(weak, [](H& home) { home.webPage_->postDismissMaskView(); }),
      .closeHistory = [weak] {
        // Tells the menu whether a history panel was open and has now been closed; false also when
        // the home is gone.
        const auto home = weak.lock();
        return home && home->codeHistory_->dismissIfShown();
      },
      .displayAtBottom = guardedBy(weak, &H::displayMessageAtBottom),
      .push = guardedBy(weak, [](H& home, const std::shared_ptr<UIViewController>& shown) {
        home.customPushStyleShowViewController(shown, true);
      }),
  });
  searchStrip_ = std::make_shared<HomeSearchStrip>(HomeSearchStrip::Host{
      .dismissMask = guardedBy(weak, [](H& home) { home.webPage_->postDismissMaskView(); }),
      .checkNetWork = [weak] {
        // Counts as no network when the home is gone, so the strip gets a plain false.
        const auto home = weak.lock();
        return home && home->checkNetWork();
      },
      .open = guardedBy(weak, &H::functionItemSelectedWithDataInfo),
  });
  searchStrip_->createSearchBar(*view());
}

bool MyHomepageViewController::gestureRecognizerShouldBegin(UIGestureRecognizer&) {
  auto* nav = navigationController();
  // At the root of the stack there is nothing to pop, and a swipe allowed to begin there can leave
  // the navigation controller stuck. With two or more screens it may start.
  return nav && nav->viewControllers().size() > 1;
}

void MyHomepageViewController::createMessageView() {
  messageView_ = MessageView::create(view()->bounds());
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // The view covers the whole screen, so it starts fully transparent and takes no touches;
  // otherwise it would block the bars and the page beneath it.
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  view()->addSubview(messageView_);
  // The display, fade and dismiss methods below all work through this layer, which draws on the
  // view just made.
  hints_ = HintLayer(messageView_);
}

// Updates the title and the main view before running what was waiting for the login, so a replayed
// action starts from a home that already shows the new user. The title bar may not exist yet,
// while the dispatcher and the page login are there from create() on.
void MyHomepageViewController::userDidChanged() {
  if (titleBar_) titleBar_->setCurrTopTitle();
  setCurrMainShowView();
  dispatcher_->dealWithNextAction();
  pageLogin_->dealWithNextJSEvent();
  if (titleBar_) titleBar_->backgroundLoginOver();
}

// --- appearing ---

void MyHomepageViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
  if (needPostRefresh_) {
    // Cleared before posting, so a request that comes in from then on is kept for the next
    // appearance.
    needPostRefresh_ = false;
    postToPage(kRefreshEvent, Json{{HomeWebPage::kMessageKey, ""}});
  }
  // exchange reads and sets the flag in one step, so only the first appearance gets in. The flag
  // is set even if the login request is then skipped: starting offline, or with user type code 1,
  // means later appearances don't send it either.
  if (!homepage_detail::gAppeared.exchange(true)) {
    if (BaseUserConfigInfo::getCurrUserTypeCode() != 1 && BaseAppConfigInfo::isNetWorkReachable())
      FunctionAccessGate::postLoginRequest(0);
  }
}

void MyHomepageViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // Undoes the light style set in viewWillAppear, since the status bar style is shared by the
  // whole application.
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
  webPage_->postDismissMaskView();
}

// --- the title button and the history panel ---

// --- the "+" menu and the head picture ---

void MyHomepageViewController::showUserCenterViewController() {
  // The page may have a mask up, and it should not remain behind the next screen.
  webPage_->postDismissMaskView();
  // With the history panel open, the first tap on the head picture only closes the panel; a second
  // one opens the user centre.
  if (codeHistory_->dismissIfShown()) return;
  NSNotificationCenter::defaultCenter().postNotificationName(kToPresentUserCenterComponent);
}

// --- pushing ---

void MyHomepageViewController::customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen,
                                                                 bool animated) {
  // Screen makers hand their result straight to this method, so a null screen is ignored here and
  // callers need not test it.
  if (!screen) return;
  // Must be set before the push, as the navigation controller reads it when the screen goes onto
  // the stack.
  screen->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(screen, animated);
}

void MyHomepageViewController::pushScreen(const std::shared_ptr<UIViewController>& screen, bool hideTabBar) {
  if (!screen) return;
  // Without `hideTabBar` the screen keeps whatever bottom bar setting it already has; it is not
  // forced to show the bar.
  if (hideTabBar) {
    customPushStyleShowViewController(screen, true);
  } else if (auto* nav = navigationController()) {
    nav->pushViewController(screen, true);
  }
}

void MyHomepageViewController::presentScreen(const std::shared_ptr<UIViewController>& screen) {
  if (!screen) return;
  // Outside a navigation controller the home presents the screen itself, whereas the push methods
  // do nothing in that case.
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
  // `done` is moved on to the hint layer, which has charge of it from here.
  hints_.fadeOut(seconds, std::move(done));
}

// More than a query: when the network is unreachable it also shows the no-network hint, so callers
// can just stop on false.
bool MyHomepageViewController::checkNetWork() {
  if (BaseAppConfigInfo::isNetWorkReachable()) return true;
  displayMessageAtBottom(kNoNetworkText);
  return false;
}

// --- the native grid ---

void MyHomepageViewController::showResourceGrid() {
  // Built on first use and then kept; later calls only show it again and reload it.
  if (!resourceGrid_) {
    // Starts below the title bar and the search strip, and the height is reduced by the same
    // amount so the bottom edge meets the view's.
    const CGFloat top = ScreenParts::barHeight() + HomeSearchStrip::kSearchStripHeight;
    const CGSize size = view()->bounds().size;
    resourceGrid_ = std::make_shared<HomeResourceGrid>(CGRectMake(0, top, size.width, size.height - top));
    resourceGrid_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The home owns the grid and the grid owns this block, so a strong capture would keep both
    // alive for good.
    std::weak_ptr<MyHomepageViewController> weak = self();
    resourceGrid_->setSelectBlock([weak](const std::shared_ptr<QMResInfo>& resource) {
      auto home = weak.lock();
      // The home may be gone, or the cell may carry no resource; neither opens anything.
      if (home && resource)
        home->dispatcher_->functionItemSelectedWithDataInfo(resource, QMResParser::getControlInfoWithResInfo(*resource));
    });
    // Index 0 puts the grid behind all the other subviews, so the bars and hints stay in front
    // without being raised again.
    view()->insertSubview(resourceGrid_, 0);
  }
  resourceGrid_->setHidden(false);
  // Runs on every call, so a grid that was hidden for a while comes back with its resources read
  // afresh.
  resourceGrid_->reloadHomepageResources();
}

