/*
 * Takes a selected item from the tap to its screen. functionItemSelectedWithDataInfo applies the
 * early network check, availability and the login gate; triggerFunctionWithDataInfor then shows
 * the item's message, unwraps the item and passes it to openModel, which picks a screen by the
 * model's type. Apps go through links_, a table that one of the static builders fills during
 * construction. An item that has to wait for a login screen is kept in the gate until
 * dealWithNextAction opens or drops it. The host is held weakly, so with no host left nothing is
 * pushed or presented.
 */
#include "app/webapp/screens/FunctionDispatcher.h"

#include "app/resource/data/records/MediaShelfRequest.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/subscriptions/data/records/MySubscribedResRequest.h"
#include "app/webapp/data/records/WebAppShelfRequests.h"
#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/contacts/data/records/ContactsScreenRequests.h"
#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/CourseScreenRequests.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResAreaInfo.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/resource/data/records/ResFolderInfo.h"
#include "app/resource/data/records/ResSiteInfo.h"
#include "app/resource/data/records/ResVideoInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/cloud/data/records/CloudScreenRequests.h"
#include "app/contest/data/records/ContestScreenRequests.h"
#include "app/openclass/data/records/OpenClassScreenRequests.h"
#include "app/player/data/records/MoviePlayerRequest.h"
#include "app/player/data/records/PlayerScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "platform/core/Format.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIViewController.h"

namespace function_dispatch_detail {

// Values 1 and 2 pass unchanged and everything else becomes 0, so 3 gives 0.
int64_t toolbarTypeOf(int64_t type) { return type == 1 || type == 2 ? type : 0; }

std::string appIdOf(const std::string& link) {
  const std::string prefix = FunctionDispatcher::kLinkPrefix;
  // A built-in link is cut down to its id, such as "shipin"; a link without the prefix comes back
  // whole, so other apps are logged under their full siteAppID.
  return link.rfind(prefix, 0) == 0 ? link.substr(prefix.size()) : link;
}

void logOpenApp(const RssAppInfo& app) {
  VAVirOdezEd().logEventWithAppid(appIdOf(app.siteAppID), "openapp", "打开特定app");
}

// The media shelves of types 1 to 3, alike in every copy's table.
void addMediaShelfLinks(FunctionDispatcher& d, FunctionLinkTable& t) {
  // The openers hold the dispatcher by reference. That works because the table they go into is the
  // dispatcher's own member and so does not outlive it; do not hand these entries to a table that
  // lives longer.
  const std::string p = FunctionDispatcher::kLinkPrefix;
  t.add(p + "baozhi", false, [&d](const RssAppInfo&) { d.showMediaShelfWithType(1); });
  t.add(p + "shipin", false, [&d](const RssAppInfo&) { d.showMediaShelfWithType(2); });
  t.add(p + "youshiduwu", false, [&d](const RssAppInfo&) { d.showMediaShelfWithType(3); });
}

// The photo contest, the open classes, the cloud disk and the course entry, alike in every
// copy's table and each wanting the network.
void addCampusLinks(FunctionDispatcher& d, FunctionLinkTable& t) {
  const std::string p = FunctionDispatcher::kLinkPrefix;
  t.add(p + "zuimeitushuguan", true, [&d](const RssAppInfo&) { d.push(ScreenMakers::make(ContestHomeRequest{})); });
  t.add(p + "gongkaike", true, [&d](const RssAppInfo&) { d.showOpenClassViewController(); });
  t.add(p + "qm_cloud", true, [&d](const RssAppInfo&) { d.push(ScreenMakers::make(CloudStorgeRequest{})); });
  // The teacher's course list is not reached from here: the entry opens nothing.
  t.add(p + "kecheng", true, [](const RssAppInfo&) {});
}

}  // namespace function_dispatch_detail

// One host serves both the dispatcher and its gate, so the gate's hints appear on the same screen
// that opens the functions.
FunctionDispatcher::FunctionDispatcher(std::weak_ptr<FunctionDispatcherHost> host, const TableBuilder& table)
    : host_(host), gate_(host) {
  // Runs in the body, when the members exist, because a builder may also change settings of the
  // dispatcher. Without a builder the table stays empty and no app opens.
  if (table) table(*this, links_);
}

// Callbacks hold alive_ weakly and see it expire once the dispatcher's members are destroyed.
FunctionDispatcher::~FunctionDispatcher() { *alive_ = false; }

// --- the tables of the copies ---

void FunctionDispatcher::hostLinks(FunctionDispatcher& d, FunctionLinkTable& t) {
  // The base table that homeLinks, mineLinks and marketLinks build on, so a change here reaches
  // them too. shelfLinks and launcherHomeLinks list their own entries and must be changed
  // separately.
  const std::string p = kLinkPrefix;
  t.add(p + "rodaz", false, [&d](const RssAppInfo&) { d.showBookShelf(true); });
  function_dispatch_detail::addMediaShelfLinks(d, t);
  t.add(p + "wangluoyuedu", true, [&d](const RssAppInfo&) { d.showMediaShelfWithType(4); });
  t.add(p + "xueshuziyuan", true, [&d](const RssAppInfo&) { d.push(ScreenMakers::make(AcademicHomeRequest{})); });
  t.add(p + "guanchangchaxun", true, [&d](const RssAppInfo& app) { d.showLibraryWebBrowser(app); });
  function_dispatch_detail::addCampusLinks(d, t);
  // Opens the media shelf of type 5 without a network check; shelfLinks sends the same link to the
  // web-app shelf of type 4 and wants the network.
  t.add(p + "qikan", false, [&d](const RssAppInfo&) { d.showMediaShelfWithType(5); });
  t.add(p + "yingyong", false, [&d](const RssAppInfo& app) { d.showWebAppShelfWithType(1, app.siteName); });
  t.add(p + "tushuguan", false, [&d](const RssAppInfo& app) { d.showWebAppShelfWithType(3, app.siteName); });
  t.add(p + "zhuanti", false, [&d](const RssAppInfo& app) { d.showWebAppShelfWithType(2, app.siteName); });
  t.add(p + "xiaozu", false, [&d](const RssAppInfo&) { d.showGroupWithGroupID(kFunctionGroupId); });
  t.add(p + "fatongzhi", false, [&d](const RssAppInfo&) { d.push(ScreenMakers::make(NoticeComposerRequest{})); });
  t.add(p + "tongzhi", false, [&d](const RssAppInfo&) { d.push(ScreenMakers::make(NotificationsRequest{})); });
  t.add(p + "qiandao", false, [&d](const RssAppInfo&) { d.showQianDaoComponent(); });
  // Serves each link not listed above, for whatever kind of app, since no condition is given.
  t.setFallback(true, [&d](const RssAppInfo& app) {
    logThemeEvent(app);
    d.showWebAppBrowser(app, true);
  });
}

void FunctionDispatcher::shelfLinks(FunctionDispatcher& d, FunctionLinkTable& t) {
  const std::string p = kLinkPrefix;
  // Moves the network check to passesEarlyNetworkCheck, before any login step; the table's open
  // then skips it. The needsNetwork flags below still decide which links are checked.
  t.setNetworkCheckBeforeGate(true);
  // Selected items are then used as they are instead of being unwrapped by QMResParser, and an
  // item that is not an app opens nothing.
  t.setAppsOnly(true);
  t.add(p + "rodaz", false, [&d](const RssAppInfo&) { d.showBookShelf(true); });
  t.add(p + "xueshuziyuan", true, [&d](const RssAppInfo&) { d.push(ScreenMakers::make(AcademicHomeRequest{})); });
  // Opens nothing, but the entry must stay: without it the link would go to the fallback, which
  // opens a browser for a web app.
  t.add(p + "guanchangchaxun", true, [](const RssAppInfo&) {});
  function_dispatch_detail::addMediaShelfLinks(d, t);
  function_dispatch_detail::addCampusLinks(d, t);
  t.add(p + "wangluoyuedu", true, [&d](const RssAppInfo&) { d.showMediaShelfWithType(4); });
  t.add(p + "qikan", true, [&d](const RssAppInfo& app) { d.showWebAppShelfWithType(4, app.siteName); });
  t.add(p + "yingyong", false, [&d](const RssAppInfo& app) { d.showWebAppShelfWithType(1, app.siteName); });
  t.add(p + "zhuanti", true, [&d](const RssAppInfo& app) { d.showWebAppShelfWithType(2, app.siteName); });
  t.add(p + "tushuguan", false, [&d](const RssAppInfo& app) { d.showWebAppShelfWithType(3, app.siteName); });
  t.add(p + "tongzhi", false, [&d](const RssAppInfo&) { d.push(ScreenMakers::make(NotificationsRequest{})); });
  // Any other link opens only for a web app.
  t.setFallback(
      true, [&d](const RssAppInfo& app) { d.showWebAppBrowser(app, true); },
      [](const RssAppInfo& app) { return app.siteType == RssAppInfo::kSiteType; });
}

void FunctionDispatcher::launcherHomeLinks(FunctionDispatcher& d, FunctionLinkTable& t) {
  const std::string p = kLinkPrefix;
  t.setNetworkCheckBeforeGate(true);
  // The library page is then made once and pushed again on later visits, instead of being built
  // each time.
  d.setKeepsLibraryWebBrowser(true);
  t.add(p + "rodaz", false, [&d](const RssAppInfo&) { d.showBookShelf(true); });
  function_dispatch_detail::addMediaShelfLinks(d, t);
  t.add(p + "tongzhi", false, [&d](const RssAppInfo&) { d.push(ScreenMakers::make(NotificationsRequest{})); });
  t.add(p + "xueshuziyuan", true, [&d](const RssAppInfo&) { d.push(ScreenMakers::make(AcademicHomeRequest{})); });
  t.add(p + "guanchangchaxun", true, [&d](const RssAppInfo& app) { d.showLibraryWebBrowser(app); });
  function_dispatch_detail::addCampusLinks(d, t);
  t.add(p + "wangluoyuedu", true, [&d](const RssAppInfo&) { d.showMediaShelfWithType(4); });
  t.add(p + "qikan", false, [&d](const RssAppInfo&) { d.showMediaShelfWithType(5); });
  t.add(p + "yingyong", false, [&d](const RssAppInfo& app) { d.showWebAppShelfWithType(1, app.siteName); });
  t.add(p + "zhuanti", false, [&d](const RssAppInfo& app) { d.showWebAppShelfWithType(2, app.siteName); });
  t.add(p + "tushuguan", false, [&d](const RssAppInfo& app) { d.showWebAppShelfWithType(3, app.siteName); });
  t.add(p + "xiaozu", false, [&d](const RssAppInfo&) { d.showGroupWithGroupID(kFunctionGroupId); });
  t.setFallback(true, [&d](const RssAppInfo& app) {
    logThemeEvent(app);
    d.showWebAppBrowser(app, true);
  });
}

void FunctionDispatcher::homeLinks(FunctionDispatcher& d, FunctionLinkTable& t) {
  // Comes first, and the lookup takes the first match, so an entry added below for a link
  // hostLinks already has would never be reached.
  hostLinks(d, t);
  d.setKeepsLibraryWebBrowser(true);
  const std::string p = kLinkPrefix;
  // Pushes one kept screen again and again, unlike most links, which make a new screen for each
  // opening.
  t.add(p + "ziliao", false, [&d](const RssAppInfo&) {
    d.pushKeptSubscriptions();
  });
  t.add(p + "tongxunlu", false,
        [&d](const RssAppInfo&) { ContactsMainRequest contacts;
          contacts.needBackButton = true;
          d.push(ScreenMakers::make(contacts)); });
}

void FunctionDispatcher::mineLinks(FunctionDispatcher& d, FunctionLinkTable& t) {
  hostLinks(d, t);
  d.setKeepsLibraryWebBrowser(true);
}

void FunctionDispatcher::marketLinks(FunctionDispatcher& d, FunctionLinkTable& t) {
  hostLinks(d, t);
  t.setAppsOnly(true);
  // The table offers no way to remove or replace an entry, so a second one is filled from the
  // first and then takes its place. The copied openers still refer to the same dispatcher.
  FunctionLinkTable market;
  market.setAppsOnly(true);
  for (const auto& entry : t.entries()) {
    const std::string id = function_dispatch_detail::appIdOf(entry.link);
    // Left out, the link is unknown to the new table and reaches the fallback.
    if (id == "kecheng") continue;  // opens its page like any other app
    if (id == "rodaz") {
      // Passing false leaves the tab bar visible; hostLinks opens the same shelf with the bar
      // hidden.
      market.add(entry.link, false, [&d](const RssAppInfo&) { d.showBookShelf(false); });
    } else {
      market.add(entry.link, entry.needsNetwork, entry.open);
    }
  }
  // The condition is not carried over, which changes nothing as long as hostLinks sets its
  // fallback without one.
  market.setFallback(t.fallback().needsNetwork, t.fallback().open);
  t = std::move(market);
}

std::shared_ptr<ResControlInfo> FunctionDispatcher::controlOfApp(const RssAppInfo& app) {
  // The gate remembers an item without its control information, so dealWithNextAction rebuilds it
  // here from the app's own fields.
  auto control = std::make_shared<ResControlInfo>();
  control->cateIdStr = app.cateIdStr;
  control->availableType = app.availableType;
  control->loginFlag = app.loginFlag;
  control->loginId = app.loginId;
  control->loginKey = app.loginKey;
  control->otherConfig = app.otherConfig;
  return control;
}

// --- selecting ---

bool FunctionDispatcher::passesEarlyNetworkCheck(const ResModel& item) {
  // Tables that check the network on opening pass at once; the table's open does their check
  // later.
  if (!links_.networkCheckBeforeGate()) return true;
  auto app = resModelAs<RssAppInfo>(item);
  if (!app) return true;
  const FunctionLinkTable::Entry* entry = links_.entryFor(*app);
  // No entry and no applicable fallback means there is nothing to open, so the selection ends
  // before the user is asked to log in. On the shelf this happens to an unknown link whose
  // siteType is not that of a web app.
  if (!entry) return false;
  if (!entry->needsNetwork) return true;
  auto h = host();
  // With the host gone the check counts as failed.
  return h && h->checkNetWork();
}

// An empty item or missing control information ends the call without a word. The steps run from
// cheapest to most intrusive: network, availability, then login.
void FunctionDispatcher::functionItemSelectedWithDataInfo(const ResModel& resource,
                                                          const std::shared_ptr<ResControlInfo>& control) {
  if (resModelIsEmpty(resource) || !control) return;
  if (!passesEarlyNetworkCheck(resource)) return;
  // Comes before the login step, so nobody is sent to log in for a function that is not open.
  if (control->availableType == 0) {
    FunctionAccessGate::unavailableAlertWithSiteInfo(*control);
    return;
  }
  const std::string message = FunctionAccessGate::appMessage(*control);
  // Just the value 1 asks for a login; for any other value the item opens right away, after its
  // message if it has one.
  if (control->loginFlag != 1) {
    if (auto h = host()) h->dismissMessageWithNoAnimate();
    triggerFunctionWithDataInfor(resource, message);
    return;
  }
  FunctionAccessGate::Request request;
  request.loginId = control->loginId;
  // Capturing this is sound because the gate is a member: it runs its callbacks directly or after
  // testing that it still exists, and it goes together with the dispatcher.
  request.open = [this, resource, message] { triggerFunctionWithDataInfor(resource, message); };
  request.remember = [this, resource] { gate_.rememberItem(resource); };
  // Starts the whole selection again instead of opening, because a user who has just been logged
  // in has not yet passed the invitation code, account and authorisation checks.
  request.afterReLogin = [this, resource, control] { functionItemSelectedWithDataInfo(resource, control); };
  gate_.requireLogin(std::move(request));
}

void FunctionDispatcher::dealWithNextAction() {
  // A copy, not a reference: opening the item clears the remembered one, and the item is still in
  // use at that moment.
  const ResModel resource = gate_.rememberedItem();
  if (resModelIsEmpty(resource)) return;
  std::shared_ptr<ResControlInfo> control;
  if (auto app = resModelAs<RssAppInfo>(resource)) {
    control = controlOfApp(*app);
  } else if (auto res = resModelAs<QMResInfo>(resource)) {
    // Items that are neither apps nor subscribed resources get no control information and are
    // dropped below.
    control = QMResParser::getControlInfoWithResInfo(*res);
  }
  // A login screen left without logging in, or a login that lacks the needed account, ends in the
  // other branch, so the item does not pop up after some later login.
  if (control && FunctionAccessGate::isReadyFor(control->loginId)) {
    triggerFunctionWithDataInfor(resource, FunctionAccessGate::appMessage(*control));
  } else {
    clearNextAction();
  }
}

// --- opening ---

void FunctionDispatcher::triggerFunctionWithDataInfor(const ResModel& resource, const std::string& message) {
  if (resModelIsEmpty(resource)) return;
  // With a message this runs in two passes: the first shows the text and returns, and when the
  // fade is over the second comes in with empty text, skips this block and opens the item.
  if (!message.empty() && message != FunctionAccessGate::kNullText) {
    auto h = host();
    if (!h) return;
    h->showMessage(message);
    std::weak_ptr<bool> alive = alive_;
    h->fadeOutMessage(kMessageFadeSeconds, [this, alive, resource] {
      // The dispatcher may have gone during the fade, so the flag is tested before this is used.
      if (!alive.expired()) triggerFunctionWithDataInfor(resource, "");
    });
    return;
  }
  // Reached only in the pass that opens, so the hook runs once for an item with a message, and
  // before its screen appears.
  if (opening_) {
    if (auto res = resModelAs<QMResInfo>(resource)) opening_(*res);
  }
  if (links_.appsOnly()) {
    // The item is taken as it is: only apps open.
    if (auto app = resModelAs<RssAppInfo>(resource)) openModel(resource);
  } else {
    // Unwraps a resource into the model it describes, such as a course, a folder or a site;
    // openModel chooses by that type.
    const ResModel model = QMResParser::getItemInfoInResInfo(resource);
    if (!resModelIsEmpty(model)) openModel(model);
  }
  // The waiting item is dropped even when nothing opened. In the message pass the return above
  // comes first, so the item is kept until the second pass.
  clearNextAction();
}

// One branch runs at most, and a model of an unlisted type opens nothing. To support a new type,
// add a branch here.
void FunctionDispatcher::openModel(const ResModel& model) {
  if (auto app = resModelAs<RssAppInfo>(model)) {
    function_dispatch_detail::logOpenApp(*app);
    openApp(*app);
  } else if (auto site = resModelAs<rssSiteInfo>(model)) {
    openSource(site);
  } else if (auto clazz = resModelAs<Clazz>(model)) {
    showStudyCourseDetail(*clazz);
  } else if (auto course = resModelAs<Course>(model)) {
    showTeachCourseDetail(course);
  } else if (auto webSite = resModelAs<ResSiteInfo>(model)) {
    showWebPage(webSite->siteName, webSite->siteURLStr, webSite->toolbarType, true);
  } else if (auto area = resModelAs<ResAreaInfo>(model)) {
    showWebPage(area->areaName, area->areaURLStr, area->toolbarType, true);
  } else if (auto video = resModelAs<ResVideoInfo>(model)) {
    MoviePlayerRequest request;
    request.resVideoInfo = video;
    request.videoSource = MoviePlayerRequest::kResourceVideo;
    auto player = ScreenMakers::make(request);
    if (auto h = host()) h->presentScreen(player);
  } else if (auto folder = resModelAs<ResFolderInfo>(model)) {
    push(ScreenMakers::make(UserRecoInFolderRequest{folder}));
  } else if (auto group = resModelAs<GroupInfo>(model)) {
    // A group without an id is skipped.
    if (!group->groupId.empty()) showGroupWithGroupID(group->groupId);
  }
}

void FunctionDispatcher::openApp(const RssAppInfo& app) {
  // The check captures the weak host and not the dispatcher. If the host has gone, it fails and an
  // entry that needs the network does not open.
  std::weak_ptr<FunctionDispatcherHost> weak = host_;
  links_.open(app, [weak] {
    auto h = weak.lock();
    return h && h->checkNetWork();
  });
}

void FunctionDispatcher::openSource(const std::shared_ptr<rssSiteInfo>& site) {
  auto h = host();
  if (!h) return;
  switch (site->siteType) {
    case rssSiteInfo::kWebReading:
      VAVirOdezEd().logEventWithAppid("", "usesubscribe", "打开订阅频道");
      // Offline, the channel still opens if at least one row is cached for it; only with no
      // network and a count of 0 does the message appear instead.
      if (BaseAppConfigInfo::getCurrentReachabilityStatus() == 0 &&
          rssSiteCacheSqlite().allCacheCountInTableWithSiteID(site->siteUUID) < 1) {
        h->displayMessage(kNoNetworkText);
        return;
      }
      // The page address is the user host followed by the path pattern with the site's UUID filled
      // in. Toolbar type 2 passes through toolbarTypeOf unchanged.
      showWebPage(site->siteName, ServiceHosts::userHost() + stringWithFormat(kRssPagePath, site->siteUUID), 2, true);
      return;
    case rssSiteInfo::kNewspaper:
      if (BaseAppConfigInfo::getCurrentReachabilityStatus() == 0 &&
          rssSiteCacheSqlite().allCacheCountInTableWithSiteID(site->siteUUID) < 1) {
        h->displayMessage(kNoNetworkText);
        return;
      }
      showWebPage(site->siteName, ServiceHosts::userHost() + stringWithFormat(kNewspaperPagePath, site->siteUUID), 2,
                  true);
      return;
    case rssSiteInfo::kVideo:
      {
        // The braces confine player to this case, since C++ does not let the later labels jump
        // past its initialisation.
        MoviePlayerRequest player;
        player.rssSiteInfo = site;
        h->presentScreen(ScreenMakers::make(player));
      }
      return;
    case rssSiteInfo::kAudioBook:
      // Like video, this is presented rather than pushed, and without the offline test of the two
      // reading cases.
      h->presentScreen(ScreenMakers::make(AudioPlayerRequest{site}));
      return;
    default:
      return;
  }
}

// --- screen openers ---

void FunctionDispatcher::push(const std::shared_ptr<UIViewController>& screen, bool hideTabBar) {
  if (auto h = host()) h->pushScreen(screen, hideTabBar);
}

void FunctionDispatcher::pushKeptSubscriptions() {
  // Made on the first use and kept for the dispatcher's lifetime, so the screen keeps its state
  // between visits.
  if (!keptSubscriptions_) {
    MySubscribedResRequest subscriptions;
    subscriptions.needToReceiveNotificationMsg = true;
    keptSubscriptions_ = ScreenMakers::make(subscriptions);
  }
  push(keptSubscriptions_);
}

void FunctionDispatcher::showBookShelf(bool hideTabBar) { push(ScreenMakers::make(BookShelfRequest{}), hideTabBar); }

void FunctionDispatcher::showMediaShelfWithType(int64_t type) {
  push(ScreenMakers::make(MediaShelfRequest{static_cast<int32_t>(type)}));
}

void FunctionDispatcher::showWebAppShelfWithType(int64_t type, const std::string& title) {
  push(ScreenMakers::make(WebAppShelfRequest{title, type, {}}));
}

void FunctionDispatcher::showQianDaoComponent() {
  if (auto h = host()) h->showQianDaoComponent();
}

void FunctionDispatcher::logThemeEvent(const RssAppInfo& app) {
  // Only special topics and journals are counted; other apps pass without an event.
  if (app.cateIdStr == QMResInfo::kCateSpecialTopic || app.cateIdStr == QMResInfo::kCateJournal)
    MobClick::event("getIntoTheme");
}

void FunctionDispatcher::showWebPage(const std::string& title, const std::string& link, int64_t toolbarType,
                                         bool hideTabBar) {
  // Gets a title, a link and a toolbar but no app information, which is what separates a plain web
  // page from the app page showWebAppBrowser builds.
  auto page = std::make_shared<WebAppViewController>();
  page->options().setWebAppHomeTitle(title);
  page->options().setWebAppHomeLink(link);
  page->options().setToolbarType(function_dispatch_detail::toolbarTypeOf(toolbarType));
  push(page, hideTabBar);
}

void FunctionDispatcher::showWebAppBrowser(const RssAppInfo& app, bool hideTabBar) {
  function_dispatch_detail::logOpenApp(app);
  auto page = std::make_shared<WebAppViewController>();
  page->options().setWebAppHomeTitle(app.siteName);
  page->options().setWebAppHomeLink(app.siteAppUrl);
  page->options().setToolbarType(function_dispatch_detail::toolbarTypeOf(app.toolbarType));
  // The app's own pages may use the bridge.
  page->options().setWebAppInfo(std::make_shared<RssAppInfo>(app));
  push(page, hideTabBar);
}

void FunctionDispatcher::showLibraryWebBrowser(const RssAppInfo& app) {
  // Builds a page on the first visit, and on each visit if the dispatcher does not keep it. A kept
  // page is pushed again with the title and link of its first app, and the app passed in is then
  // not used.
  if (!libraryWebBrowser_ || !keepsLibraryWebBrowser_) {
    libraryWebBrowser_ = std::make_shared<WebAppViewController>();
    libraryWebBrowser_->options().setToolbarType(1);
    libraryWebBrowser_->options().setWebAppHomeTitle(app.siteName);
    libraryWebBrowser_->options().setWebAppHomeLink(app.siteAppUrl);
    libraryWebBrowser_->options().setNeedAppHomeButton(true);
    libraryWebBrowser_->options().setWebAppInfo(std::make_shared<RssAppInfo>(app));
  } else {
    // A kept page is not loaded afresh; this call is all that is asked of it before it is pushed
    // again.
    libraryWebBrowser_->reloadFailedRequest();
  }
  push(libraryWebBrowser_);
}

void FunctionDispatcher::showOpenClassViewController() { push(ScreenMakers::make(OpenClassRootRequest{})); }

void FunctionDispatcher::showGroupWithGroupID(const std::string& groupId) {
  if (groupId.empty()) return;
  push(ScreenMakers::make(EnterSectionRequest::byId(groupId)));
}

void FunctionDispatcher::showStudyCourseDetail(const Clazz& clazz) {
  const Course& course = *clazz.course;
  // The chat id decides the screen: without one the class opens its course detail and the visit is
  // counted here, with one it opens the class chat and nothing is counted here.
  if (clazz.chatID.empty()) {
    // The class and its course travel as they are; the visit is counted as the
    // course chat's menu counts it.
    push(ScreenMakers::make(StudentCourseDetailRequest{std::make_shared<Clazz>(clazz)}));
    countStudentVisit(course.ID, clazz.ID);
    return;
  }
  // The chat screen takes a ChatCourse, so the class and its course are first written out as a
  // dictionary and then parsed into that record.
  const Json chatCourse = clazz.chatCourseDescriptor(course, false);
  SimpleChatRequest chat;
  chat.chatter = clazz.chatID;
  chat.conversationType = 1;
  chat.chatCourse = ChatCourse::parseWithChatCourseDict(chatCourse);
  push(ScreenMakers::make(chat));
}

void FunctionDispatcher::countStudentVisit(const std::string& courseId, const std::string& classId) {
  // A ping whose answer nobody reads: the school's system names the counter.
  const int32_t system = CourseUserAndFacilityConfig::getSchoolSystemType();
  // Tested before anything is queued, so a school on another system sends no ping.
  if (system != 1 && system != 2) return;
  // The ids are captured by value and this is not captured, so the ping may finish after the
  // screen and the dispatcher have gone.
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::Default), [system, courseId, classId] {
    // A missing user id is sent as an empty string. System 1 counts by course and class, system 2
    // by school and course, so classId goes unused there.
    const std::string user = CourseUserAndFacilityConfig::getUserId().value_or("");
    if (system == 1) CourseApi::studyStatistical(user, courseId, classId);
    else CourseApi::courseStatistical(user, CourseUserAndFacilityConfig::getSchoolID(), courseId);
  });
}

void FunctionDispatcher::showTeachCourseDetail(const std::shared_ptr<Course>& course) {
  if (!course) return;
  // The screen receives a separate Course object, so replacing fields in it does not alter the one
  // that was selected.
  push(ScreenMakers::make(TeacherCourseHomeRequest{std::make_shared<Course>(*course)}));
}
