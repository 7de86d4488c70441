/*
 * Runs the launcher home: a paged grid of bound apps with a title bar, a search strip and an
 * editing mode. The grid is drawn from the local store: on a notice, a merged server reply or a
 * change of user, buildGrid reloads datas_ and makes the tiles anew. A tapped tile is traced back
 * to its record by appOf, and the dispatcher opens it. viewDidLoad has to come first, since it
 * makes the launcher, dispatcher, sync and icon loader the other methods work with.
 */
#include "app/webapp/screens/MySubscriptionViewController.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "app/bookstore/data/records/BookScanRequest.h"
#include "app/webapp/data/records/WebAppShelfRequests.h"
#include "app/foundation/state/AppState.h"
#include "app/resource/data/store/BoundAppsMerge.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/resource/data/records/RssSiteNotice.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/LauncherIcons.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/data/WebAppKinds.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebAppRecordNotice.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "app/widgets/AccountForm.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

namespace my_subscription_detail {

// Gates what is sent through sync_ for binding, unbinding and subscribing. It is narrower than the
// test in titleText, which takes every code but 0.
bool isRegistered() { return BaseUserConfigInfo::getCurrUserTypeCode() == 1; }

}  // namespace my_subscription_detail

MySubscriptionViewController::MySubscriptionViewController() {
  setHidesBottomBarWhenPushed(true);
}

MySubscriptionViewController::~MySubscriptionViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  if (doneButton_) doneButton_->removeFromSuperview();
}

// The callbacks below turn this into a weak pointer, so a button or a late reply does not keep the
// screen alive and does nothing once it is gone.
std::shared_ptr<MySubscriptionViewController> MySubscriptionViewController::self() {
  return std::static_pointer_cast<MySubscriptionViewController>(sharedController());
}

std::string MySubscriptionViewController::iconPathOf(const std::string& siteUUID, int64_t siteType) {
  return LauncherIcons::iconPathOf(siteUUID, siteType);
}

std::string MySubscriptionViewController::titleText() {
  const std::string unit = BaseUserConfigInfo::getUserFacility();
  // Both conditions are needed: a user of type 0 gets the app name even when a facility is set,
  // and so does any other user whose facility is empty.
  if (BaseUserConfigInfo::getCurrUserTypeCode() != 0 && !unit.empty()) return unit;
  return ConfigUtil::appName();
}

// --- the screen ---

void MySubscriptionViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  const CGFloat top = AccountTitleBar::height();
  std::weak_ptr<MySubscriptionViewController> weak = self();

  launcher_ = HomeLauncherView::create(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  launcher_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  launcher_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  launcher_->setDelegate(std::static_pointer_cast<HomeLauncherViewDelegate>(self()));
  launcher_->grid().setLayoutMode(0);
  // Three columns by four rows make a page of 12 tiles; the thirteenth starts the next page.
  launcher_->grid().setColumnCount(3);
  launcher_->grid().setRowCount(4);
  launcher_->grid().setPaddingX(0);
  launcher_->grid().setPaddingY(0);
  launcher_->grid().setItemSpace(0);
  launcher_->setScrollDirection(0);
  root.addSubview(launcher_);

  // The search strip above the tiles: a disabled field under a clear button.
  auto strip = std::make_shared<UIView>(CGRectMake(0, 0, bounds.size.width, 44));
  strip->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  const CGRect field = CGRectMake(8, 7, bounds.size.width - 16, 30);
  auto bar = std::make_shared<QMDiscoverySearchBar>(field, kSearchPlaceholder);
  bar->setEnabled(false);
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  strip->addSubview(bar);
  // Laid over the same frame as the field and added after it, so the button takes the touch and
  // the field only serves as a picture of a search box.
  searchButton_ = std::make_shared<UIButton>(field);
  searchButton_->setBackgroundColor(UIColor::clearColor());
  searchButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto home = weak.lock()) home->showDiscoverySearchView();
      },
      UIControlEventTouchUpInside, this);
  strip->addSubview(searchButton_);
  launcher_->setHeardView(strip, 44);

  // Covers the whole screen, so it starts transparent and without touches; otherwise it would
  // block the tiles beneath. The title bar is added after it and stays on top.
  messageView_ = MessageView::create(bounds);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);

  toolbar_ = AccountTitleBar::make(
      bounds.size.width, titleText(),
      [weak] {
        if (auto home = weak.lock()) accountLeaveScreen(*home);
      },
      &backButton_);
  toolbar_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  root.addSubview(toolbar_);
  const bool from7 = AccountTitleBar::systemAtLeast7();
  userCenterButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  userCenterButton_->setFrame(CGRectMake(0, from7 ? 29 : 9, 45, 25));
  userCenterButton_->setImage(UIImage::imageNamed(kUserCenterImage), UIControlStateNormal);
  userCenterButton_->addTarget(
      [](UIControl&, UIEvent*) { NSNotificationCenter::defaultCenter().postNotificationName(kToPresentUserCenterComponent); },
      UIControlEventTouchUpInside, this);
  toolbar_->addSubview(userCenterButton_);
  const CGFloat screenWidth = DeviceProfile::current().screenWidth;
  // On a screen 375 wide the margin is 11, which puts the scan button's left edge at 375 - 45 - 11
  // = 319.
  const CGFloat margin = screenWidth >= 414 ? 12 : screenWidth >= 375 ? 11 : 10;
  scanButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  scanButton_->setFrame(CGRectMake(bounds.size.width - 45 - margin, from7 ? 24.5 : 4.5, 45, 35));
  scanButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  scanButton_->setImage(UIImage::imageNamed(kScanImage), UIControlStateNormal);
  // Equal and opposite side insets move the picture 12 points to the right without changing its
  // width; the button's touch area stays where it is.
  scanButton_->setImageEdgeInsets(UIEdgeInsets{5, 12, 5, -12});
  scanButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto home = weak.lock()) home->scanButtonPressed();
      },
      UIControlEventTouchUpInside, this);
  toolbar_->addSubview(scanButton_);

  // The host needs the message view and the dispatcher needs the host, so the three are made in
  // this order.
  dispatchHost_ = std::make_shared<ScreenDispatchHost>(self(), messageView_);
  dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, FunctionDispatcher::launcherHomeLinks);
  sync_ = LauncherBindingSync::make();
  icons_ = std::make_unique<LauncherIcons>([weak](const std::string& siteUUID, const std::string& fileUrl) {
    auto home = weak.lock();
    if (!home || !home->launcher_) return;
    // Looked up by ID when the picture arrives, not when it was asked for: the grid may have been
    // rebuilt since, and an app removed meanwhile simply has no tile.
    if (auto tile = home->launcher_->grid().itemWithUniqueID(siteUUID)) {
      tile->setImage(fileUrl);
      tile->layoutItem();
    }
  });

  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self(), &MySubscriptionViewController::userMsgIndicator, kUserMsgIndicator);
  center.addObserver(self(), WebAppViewController::kUserDidChanged, nullptr,
                     [](MySubscriptionViewController& home, const NSNotification&) { home.userDidChange(); });
  center.addObserver(self(), WebAppViewController::kUserLoginCancelNotification, nullptr,
                     [](MySubscriptionViewController& home, const NSNotification&) {
                       // With the login given up, the action waiting for it must not run at the
                       // next change of user, when userDidChange would pick it up.
                       if (home.dispatcher_) home.dispatcher_->clearNextAction();
                     });
  center.addObserver(self(), WebAppRecordNotice::kAdded, nullptr,
                     [](MySubscriptionViewController& home, const NSNotification& note) { home.didAddRssSite(note); });
  center.addObserver(self(), WebAppRecordNotice::kRemoved, nullptr,
                     [](MySubscriptionViewController& home, const NSNotification& note) { home.didRemoveRssSite(note); });
}

// An app bound or unbound, or a news source subscribed or removed, on another
// screen: the server hears of it from here (a registered user's), and a general
// app's tile comes or goes. A notice without its app only redraws from the store,
// which the sender changed.
void MySubscriptionViewController::didAddRssSite(const NSNotification& note) {
  auto app = WebAppRecordNotice::appOf(note);
  const bool tell = sync_ && my_subscription_detail::isRegistered();
  VAVirOdezEd().logEventWithAppid("", "addsubscribe", "添加订阅");
  // A news source has no tile here, so this branch returns before the grid is touched, whether or
  // not the server is told.
  if (auto source = RssSiteNotice::sourceOf(note)) {
    if (tell) sync_->subscribeSource(source->siteUUID, source->siteType);
    return;
  }
  if (app && tell) sync_->bindApp(app);
  // An app of another category has been bound on the server by now but is not drawn here. A
  // missing app passes this test, so the grid is still redrawn from the store.
  if (app && app->cateIdStr != kCategory) return;
  buildGrid();
  // Only the new app's icon is fetched. Passing true to buildGrid instead would download every
  // icon again and cancel a refresh under way.
  if (app && icons_) icons_->fetchNew(app);
}

void MySubscriptionViewController::didRemoveRssSite(const NSNotification& note) {
  auto app = WebAppRecordNotice::appOf(note);
  const bool tell = sync_ && my_subscription_detail::isRegistered();
  if (auto source = RssSiteNotice::sourceOf(note)) {
    if (tell) sync_->cancelSource(source->siteUUID, source->siteType);
    return;
  }
  if (app && tell) sync_->unbindApp(app);
  // Works on the store as it stands: the record itself is not deleted here, unlike in
  // launcherViewDidRemoveItem, where the user removes the tile on this screen.
  if (!app || app->cateIdStr == kCategory) buildGrid();
}

void MySubscriptionViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // The user centre takes the back button's place on a stack of its own.
  auto* nav = navigationController();
  // Having no navigation controller, or an empty stack, counts as being the root. The back button
  // is then hidden and the user centre button sits at 0 instead of 45.
  const bool root = !nav || nav->viewControllers().empty() || nav->viewControllers().front().get() == this;
  if (backButton_) backButton_->setHidden(root);
  if (userCenterButton_) {
    CGRect frame = userCenterButton_->frame();
    frame.origin.x = root ? 0 : 45;
    userCenterButton_->setFrame(frame);
  }
  // The button layout above is redone at every appearance, because the place in the stack can
  // differ; the loading below happens once for each controller.
  if (!firstAppearance_) return;
  firstAppearance_ = false;
  currentPage_ = 1;
  pageCount_ = 0;
  // The stored apps are drawn at once, so the screen is filled before the server answers;
  // loadBoundApps redraws it only if the merge asks for that.
  buildGrid(true);
  if (sync_ && my_subscription_detail::isRegistered()) sync_->resendPendingActions(rssSqlite().currentUserUid());
  loadBoundApps();
  // Nothing within two hours of the forced refresh just begun.
  if (icons_) icons_->refreshAll(datas_, false);
}

void MySubscriptionViewController::loadBoundApps() {
  // The address is built before the hand-over, so the worker gets a plain string and touches
  // nothing of the screen. The fetch blocks the worker, and the reply is merged back in the second
  // function.
  const std::string address = WebAppKinds::listAddress(WebAppKinds::kBoundAppsPath, 0);
  std::weak_ptr<MySubscriptionViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [address]() -> Json { return WebAppKinds::fetchObject(address); },
      [weak](Json reply) {
        if (auto home = weak.lock()) home->relayoutAfterGetWebApps(reply);
      });
}

void MySubscriptionViewController::userDidChange() {
  if (toolbar_) toolbar_->setTitle(titleText());
  // Requests of the previous user are dropped before anything is loaded for the new one.
  if (sync_) sync_->cancelAllRequests();
  currentPage_ = 1;
  pageCount_ = 0;
  buildGrid(true);
  if (BaseAppConfigInfo::isNetWorkReachable()) loadBoundApps();
  // Comes last, so that an action held back for the login starts over a grid already rebuilt. It
  // runs without a network too; only the server load is skipped then.
  if (dispatcher_) dispatcher_->dealWithNextAction();
}

// --- the grid ---

void MySubscriptionViewController::buildGrid(bool refreshIcons) {
  // datas_ keeps every record of the category, including those that are no app and get no tile
  // below, so it can hold more entries than the grid shows. It is refilled even before the
  // launcher exists.
  datas_.clear();
  for (auto& app : rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable))
    if (app->cateIdStr == kCategory) datas_.push_back(std::move(app));
  if (!launcher_) return;
  launcher_->removeAllItems();
  for (const auto& app : datas_) {
    if (app->siteType != RssAppInfo::kSiteType) continue;
    const std::string icon = iconPathOf(app->siteUUID, app->siteType);
    // A downloaded icon file wins over both built-in pictures; the shelf picture is used only for
    // the shelf app while it has no file.
    std::string image = app->siteUUID == kBookShelfLink ? kShelfTileImage : kAppTileImage;
    if (std::filesystem::exists(icon)) image = "file://" + icon;
    auto tile = HomeLauncherItem::create(app->siteName, image, "", app->focusState != 1);
    tile->setUniqueID(app->siteUUID);
    launcher_->addItem(tile);
  }
  // Made once and used again in every rebuild, because launcherViewItemSelected recognises it by
  // its pointer.
  if (!addTile_) {
    addTile_ = HomeLauncherItem::create("", kAddTileImage, "", false);
    addTile_->setCanEdit(false);
    addTile_->setUserInfo(Json{{"siteAppID", kAddLink}});
  }
  // A notice can rebuild the grid in the middle of editing; the add tile must stay out until
  // launcherViewDidEndEditing puts it back, or it would be added twice.
  if (!editMode_) launcher_->addItem(addTile_);
  launcher_->reload();
  if (refreshIcons && icons_) icons_->refreshAll(datas_, true);
}

// Gives null for a tile without an ID, such as the add tile, and for one whose record has left
// datas_. Callers have to check for that.
std::shared_ptr<RssAppInfo> MySubscriptionViewController::appOf(const HomeLauncherItem& item) const {
  if (item.uniqueID().empty()) return nullptr;
  auto found = std::find_if(datas_.begin(), datas_.end(),
                            [&item](const auto& app) { return app->siteUUID == item.uniqueID(); });
  return found == datas_.end() ? nullptr : *found;
}

void MySubscriptionViewController::relayoutAfterGetWebApps(const Json& reply) {
  // Only a reply that lists the apps is merged; anything else keeps the stored ones.
  auto listed = BoundAppsMerge::listedApps(reply, kCategory);
  if (!listed) return;
  // buildGrid reads the store again rather than the merged vector, so the merge result has to be
  // in the store by then. When merge answers false, the grid and any running icon refresh are left
  // alone.
  if (BoundAppsMerge::merge(datas_, std::move(*listed), BoundAppsMerge::Place::kLast)) buildGrid(true);
}

void MySubscriptionViewController::saveOrder(const std::vector<HomeLauncherPage>& pages) {
  // Runs on a worker, and two quick edits can give two saves at once; the lock lets one finish
  // before the other starts.
  std::lock_guard<std::mutex> hold(orderLock_);
  std::vector<rssSqlite::OrderChange> changes;
  // Runs on across the pages: after a full first page using 0 to 11, the next page's first tile
  // gets 12. Skipped tiles use up no number, so the positions have no gaps.
  int64_t position = 0;
  for (const auto& page : pages)
    for (const auto& tile : page) {
      if (!tile || tile->uniqueID().empty()) continue;
      changes.push_back({rssSqlite::kBoundAppTable, tile->uniqueID(), "", position++});
    }
  if (!changes.empty()) rssSqlite().updateOrder(changes);
}

// --- the launcher ---

void MySubscriptionViewController::launcherViewItemSelected(HomeLauncherItem& item) {
  // Tested before appOf, which finds no record for this tile and would make the tap do nothing.
  if (&item == addTile_.get()) {
    showAppMarket();
    return;
  }
  auto app = appOf(item);
  if (!app) return;
  auto control = FunctionDispatcher::controlOfApp(*app);
  // The launcher home never refuses an app as not available.
  control->availableType = 1;
  // The "openapp" usage event (the facade keeps nothing).
  std::string appid = app->siteAppID;
  if (appid.starts_with("vesk://webapp_")) appid.erase(0, std::string_view("vesk://webapp_").size());
  VAVirOdezEd().logEventWithAppid(appid, "openapp", "打开特定app");
  dispatcher_->functionItemSelectedWithDataInfo(ResModel(app), control);
}

void MySubscriptionViewController::launcherViewDidRemoveItem(HomeLauncherItem& item) {
  auto app = appOf(item);
  if (!app) return;
  rssSqlite().deleteRssSiteWithArrSiteID({app->siteUUID}, rssSqlite::kBoundAppTable);
  // The local pointer still holds the record after this, so it can be passed on to unbindApp. For
  // a user who is not registered the removal stays local.
  std::erase(datas_, app);
  if (sync_ && my_subscription_detail::isRegistered()) sync_->unbindApp(app);
}

void MySubscriptionViewController::launcherViewDidBeginEditing(HomeLauncherView& launcher) {
  // Set before the add tile is taken out, so that a rebuild from now on leaves it out as well.
  editMode_ = true;
  if (addTile_) launcher.removeItem(addTile_);
  showDoneButton(true);
}

void MySubscriptionViewController::launcherViewDidEndEditing(HomeLauncherView& launcher) {
  editMode_ = false;
  if (addTile_) launcher.addItem(addTile_);
  showDoneButton(false);
  // The pages are copied; the tiles are shared and only read.
  std::vector<HomeLauncherPage> pages = launcher.grid().pages();
  std::weak_ptr<MySubscriptionViewController> weak = self();
  MainQueueReply::runUnanswered(DispatchQueue::global(), [weak, pages = std::move(pages)] {
    if (auto home = weak.lock()) home->saveOrder(pages);
  });
  launcher.reload();
}

void MySubscriptionViewController::showDoneButton(bool shown) {
  if (!doneButton_) {
    doneButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    doneButton_->setTitle(std::string(kDoneTitle), UIControlStateNormal);
    doneButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    doneButton_->setBackgroundColor(UIColor::colorWithRGB255(0, 153, 255));
    auto line = std::make_shared<UIView>(CGRectMake(0, 0, view()->bounds().size.width, 1));
    line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
    doneButton_->addSubview(line);
    std::weak_ptr<MySubscriptionViewController> weak = self();
    doneButton_->addTarget([weak](UIControl&, UIEvent*) {
      VAVirOdezEd().logEventWithAppid("", "editsubscribe", "编辑订阅");
      // Only asks the launcher to stop; hiding this button and saving the order are left to
      // launcherViewDidEndEditing.
      if (auto home = weak.lock(); home && home->launcher_) home->launcher_->endEditing();
    }, UIControlEventTouchUpInside, this);
    view()->addSubview(doneButton_);
  }
  const CGRect bounds = view()->bounds();
  // Worked out at every call from the current bounds. In a view 600 high the button sits at 550
  // when shown and at 600, just below the edge, when hidden.
  doneButton_->setFrame(CGRectMake(0, shown ? bounds.size.height - 50 : bounds.size.height, bounds.size.width, 50));
  doneButton_->setHidden(!shown);
  view()->bringSubviewToFront(doneButton_.get());
}

// --- the search ---

void MySubscriptionViewController::showDiscoverySearchView() {
  // Built at the first search and kept: dismissing only takes it out of the view tree, so later
  // searches reset its alpha and frame here.
  if (!searchView_) {
    searchView_ = QMDiscoverySearchView::create(view()->bounds());
    searchView_->setDelegate(std::static_pointer_cast<QMDiscoverySearchViewDelegate>(self()));
    searchView_->setPlaceholder(kSearchPlaceholder);
  }
  searchView_->setAlpha(0);
  searchView_->setFrame(view()->bounds());
  view()->addSubview(searchView_);
  searchView_->showSearchBar();
  UIView::animateWithDuration(QMDiscoverySearchView::kFieldDuration, [search = searchView_] { search->setAlpha(1); });
}

std::string MySubscriptionViewController::searchAddressFor(const std::string& words) {
  const auto area = AppState::shared().areaInfor();
  std::string site = area ? area->wapdomain : "";
  // A domain stored without a scheme gets plain http, and slashes at its end are dropped, so
  // "host" and "host//" lead to the same address. Words that cannot be encoded leave the query
  // empty.
  if (site.find("://") == std::string::npos) site = "http://" + site;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + kSearchPath + GlobalEncoder::URLEncodedString(words).value_or("");
}

void MySubscriptionViewController::dismissDiscoverySearchViewWithSearchWords(const std::optional<std::string>& words) {
  if (!searchView_) return;
  searchView_->dismissSearchBar();
  std::weak_ptr<MySubscriptionViewController> weak = self();
  UIView::animateWithDuration(
      QMDiscoverySearchView::kFieldDuration, [search = searchView_] { search->setAlpha(0); },
      [weak, search = searchView_, words](bool) {
        search->removeFromSuperview();
        auto home = weak.lock();
        // Closing without words, or with empty ones, ends here after the fade. Otherwise the
        // results open only once the search view is gone.
        if (!home || !words || words->empty()) return;
        // The results open as an app of their own, through the gate as a tile would.
        auto app = std::make_shared<RssAppInfo>();
        app->siteAppID = kSearchLink;
        app->siteAppUrl = searchAddressFor(*words);
        app->siteName = kSearchName;
        app->siteType = RssAppInfo::kSiteType;
        app->toolbarType = 2;
        app->loginFlag = 0;
        app->loginId = 0;
        auto control = FunctionDispatcher::controlOfApp(*app);
        control->availableType = 1;
        home->dispatcher_->functionItemSelectedWithDataInfo(ResModel(app), control);
      });
}

void MySubscriptionViewController::showAppMarket() {
  dispatcher_->push(ScreenMakers::make(AppMarketRequest{kMarketTitle, 0, {}}));
}

// --- the title bar ---

void MySubscriptionViewController::scanButtonPressed() {
  auto scanner = ScreenMakers::make(BookScanRequest{});
  UIViewController* presenter = navigationController();
  // Without a navigation controller the screen presents the scanner itself.
  if (!presenter) presenter = this;
  presenter->presentViewController(scanner, true);
}

void MySubscriptionViewController::userMsgIndicator(const NSNotification& note) {
  // User info that is no object, or lacks the key, gives a null value and so the plain picture. A
  // value of 3 shows the indicator, while 0 or a number sent as text does not.
  const Json value = note.userInfo.is_object() ? note.userInfo.value(FunctionAccessGate::kValueKey, Json()) : Json();
  showsIndicator_ = value.is_number() && value.get<double>() > 0;
  if (userCenterButton_)
    userCenterButton_->setImage(UIImage::imageNamed(showsIndicator_ ? kUserCenterIndicatorImage : kUserCenterImage),
                                UIControlStateNormal);
}
