#include "app/shell/HomeFunctionDispatcher.h"

#include "app/course/Clazz.h"
#include "app/course/Course.h"
#include "app/foundation/BaseAppConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/VAVirOdezEd.h"
#include "app/foundation/rssSiteCacheSqlite.h"
#include "app/group/GroupInfo.h"
#include "app/resource/QMResInfo.h"
#include "app/resource/QMResParser.h"
#include "app/resource/ResAreaInfo.h"
#include "app/resource/ResControlInfo.h"
#include "app/resource/ResFolderInfo.h"
#include "app/resource/ResSiteInfo.h"
#include "app/resource/ResVideoInfo.h"
#include "app/resource/RssAppInfo.h"
#include "app/resource/rssSiteInfo.h"
#include "app/shell/ScreenMakers.h"
#include "app/webapp/WebAppViewController.h"
#include "platform/core/Format.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIViewController.h"

namespace home_dispatch_detail {

int64_t toolbarTypeOf(int64_t type) { return type == 1 || type == 2 ? type : 0; }

std::string appIdOf(const std::string& link) {
  const std::string prefix = HomeFunctionDispatcher::kLinkPrefix;
  return link.rfind(prefix, 0) == 0 ? link.substr(prefix.size()) : link;
}

void logOpenApp(const RssAppInfo& app) {
  VAVirOdezEd().logEventWithAppid(appIdOf(app.siteAppID), "openapp", "打开特定app");
}

}  // namespace home_dispatch_detail

HomeFunctionDispatcher::HomeFunctionDispatcher(std::weak_ptr<HomeFunctionDispatcherHost> host)
    : host_(host), gate_(host) {
  buildFunctionLinks();
}

HomeFunctionDispatcher::~HomeFunctionDispatcher() { *alive_ = false; }

// --- the table of function links ---

void HomeFunctionDispatcher::buildFunctionLinks() {
  auto media = [this](int64_t type) {
    return [this, type](const RssAppInfo&) { pushNamed(kMediaShelf, Json{{"mediaViewType", type}}); };
  };
  auto appShelf = [this](int64_t type) {
    return [this, type](const RssAppInfo& app) {
      pushNamed(kWebAppShelf, Json{{"toolbarTitle", app.siteName}, {"appType", type}});
    };
  };
  const std::string p = kLinkPrefix;
  links_.add(p + "rodaz", false, [this](const RssAppInfo&) { pushNamed(kBookShelf, Json{{"type", 0}}); });
  links_.add(p + "baozhi", false, media(1));
  links_.add(p + "shipin", false, media(2));
  links_.add(p + "youshiduwu", false, media(3));
  links_.add(p + "wangluoyuedu", true, media(4));
  links_.add(p + "qikan", false, media(5));
  links_.add(p + "xueshuziyuan", true, [this](const RssAppInfo&) { pushNamed(kAcademic); });
  links_.add(p + "guanchangchaxun", true, [this](const RssAppInfo& app) { showLibraryWebBrowser(app); });
  links_.add(p + "zuimeitushuguan", true, [this](const RssAppInfo&) { pushNamed(kPhotoContest); });
  links_.add(p + "gongkaike", true, [this](const RssAppInfo&) { showOpenClassViewController(); });
  links_.add(p + "qm_cloud", true, [this](const RssAppInfo&) { pushNamed(kCloudDisk); });
  // The course list of this entry is not part of the home tab: it opens nothing.
  links_.add(p + "kecheng", true, [](const RssAppInfo&) {});
  links_.add(p + "yingyong", false, appShelf(1));
  links_.add(p + "zhuanti", false, appShelf(2));
  links_.add(p + "tushuguan", false, appShelf(3));
  links_.add(p + "xiaozu", false, [this](const RssAppInfo&) { showGroupWithGroupID(kFunctionGroupId); });
  links_.add(p + "fatongzhi", false, [this](const RssAppInfo&) { pushNamed(kSendNotice); });
  links_.add(p + "tongzhi", false, [this](const RssAppInfo&) { pushNamed(kNotices); });
  links_.add(p + "qiandao", false, [this](const RssAppInfo&) {
    if (auto h = host()) h->showQianDaoComponent();
  });
  links_.add(p + "ziliao", false, [this](const RssAppInfo&) { showZiLiaoComponent(); });
  links_.add(p + "tongxunlu", false,
             [this](const RssAppInfo&) { pushNamed(kContactsMain, Json{{"needBackButton", true}}); });
  links_.setFallback(true, [this](const RssAppInfo& app) {
    if (app.cateIdStr == QMResInfo::kCateSpecialTopic || app.cateIdStr == QMResInfo::kCateJournal)
      MobClick::event("getIntoTheme");
    showWebAppBrowser(app, true);
  });
}

// --- selecting ---

void HomeFunctionDispatcher::functionItemSelectedWithDataInfo(const std::shared_ptr<QMResInfo>& resource,
                                                              const std::shared_ptr<ResControlInfo>& control) {
  if (!resource || !control) return;
  if (control->availableType == 0) {
    FunctionAccessGate::showUnavailableAlert(*control);
    return;
  }
  const std::string message = FunctionAccessGate::appMessage(*control);
  if (control->loginFlag != 1) {
    if (auto h = host()) h->dismissMessageWithNoAnimate();
    triggerFunctionWithDataInfor(resource, message);
    return;
  }
  FunctionAccessGate::Request request;
  request.loginId = control->loginId;
  request.open = [this, resource, message] { triggerFunctionWithDataInfor(resource, message); };
  request.remember = [this, resource] { gate_.rememberResource(resource); };
  request.afterReLogin = [this, resource, control] { functionItemSelectedWithDataInfo(resource, control); };
  gate_.requireLogin(std::move(request));
}

void HomeFunctionDispatcher::dealWithNextAction() {
  const auto resource = gate_.rememberedResource();
  if (!resource) return;
  const auto control = QMResParser::getControlInfoWithResInfo(*resource);
  if (control && FunctionAccessGate::isReadyFor(control->loginId)) {
    triggerFunctionWithDataInfor(resource, FunctionAccessGate::appMessage(*control));
  } else {
    clearNextAction();
  }
}

// --- opening ---

void HomeFunctionDispatcher::triggerFunctionWithDataInfor(const std::shared_ptr<QMResInfo>& resource,
                                                          const std::string& message) {
  if (!resource) return;
  if (!message.empty() && message != FunctionAccessGate::kNullText) {
    auto h = host();
    if (!h) return;
    h->showMessage(message);
    std::weak_ptr<bool> alive = alive_;
    h->fadeOutMessage(kMessageFadeSeconds, [this, alive, resource] {
      if (!alive.expired()) triggerFunctionWithDataInfor(resource, "");
    });
    return;
  }
  const ResModel model = QMResParser::getItemInfoInResInfo(ResModel(resource));
  if (!resModelIsEmpty(model)) openModel(model);
  clearNextAction();
}

void HomeFunctionDispatcher::openModel(const ResModel& model) {
  if (auto app = resModelAs<RssAppInfo>(model)) {
    home_dispatch_detail::logOpenApp(*app);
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
    auto player = ScreenMakers::make(kMoviePlayer, Json{{"resVideoInfo", {{"seriesid", video->seriesid}, {"seriesName", video->seriesName}}}, {"videoSource", 4},
                                                        {"videoListFetched", false}});
    if (auto h = host()) h->presentScreen(player);
  } else if (auto folder = resModelAs<ResFolderInfo>(model)) {
    pushNamed(kRecoInFolder, Json{{"resFolderInfor", {{"resUID", folder->resUID}, {"resName", folder->resName}}}});
  } else if (auto group = resModelAs<GroupInfo>(model)) {
    if (!group->groupId.empty()) showGroupWithGroupID(group->groupId);
  }
}

void HomeFunctionDispatcher::openApp(const RssAppInfo& app) {
  std::weak_ptr<HomeFunctionDispatcherHost> weak = host_;
  links_.open(app, [weak] {
    auto h = weak.lock();
    return h && h->checkNetWork();
  });
}

void HomeFunctionDispatcher::openSource(const std::shared_ptr<rssSiteInfo>& site) {
  auto h = host();
  if (!h) return;
  const Json source{{"siteUUID", site->siteUUID}, {"siteName", site->siteName}, {"siteType", site->siteType}};
  switch (site->siteType) {
    case rssSiteInfo::kWebReading:
      VAVirOdezEd().logEventWithAppid("", "usesubscribe", "打开订阅频道");
      if (BaseAppConfigInfo::getCurrentReachabilityStatus() == 0 &&
          rssSiteCacheSqlite().allCacheCountInTableWithSiteID(site->siteUUID) < 1) {
        h->displayMessage(kNoNetworkText);
        return;
      }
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
      h->presentScreen(ScreenMakers::make(kMoviePlayer, Json{{"rssSiteInfo", source}}));
      return;
    case rssSiteInfo::kAudioBook:
      h->presentScreen(ScreenMakers::make(kAudioPlayer, Json{{"rssSiteInfo", source}}));
      return;
    default:
      return;
  }
}

// --- screen openers ---

void HomeFunctionDispatcher::push(const std::shared_ptr<UIViewController>& screen, bool hideTabBar) {
  if (auto h = host()) h->pushScreen(screen, hideTabBar);
}

void HomeFunctionDispatcher::pushNamed(const std::string& name, const Json& arguments) {
  push(ScreenMakers::make(name, arguments));
}

void HomeFunctionDispatcher::showWebPage(const std::string& title, const std::string& link, int64_t toolbarType,
                                         bool hideTabBar) {
  auto page = std::make_shared<WebAppViewController>();
  page->setWebAppHomeTitle(title);
  page->setWebAppHomeLink(link);
  page->setToolbarType(home_dispatch_detail::toolbarTypeOf(toolbarType));
  push(page, hideTabBar);
}

void HomeFunctionDispatcher::showWebAppBrowser(const RssAppInfo& app, bool hideTabBar) {
  home_dispatch_detail::logOpenApp(app);
  auto page = std::make_shared<WebAppViewController>();
  page->setWebAppHomeTitle(app.siteName);
  page->setWebAppHomeLink(app.siteAppUrl);
  page->setToolbarType(home_dispatch_detail::toolbarTypeOf(app.toolbarType));
  // The app's own pages may use the bridge.
  page->setWebAppInfo(std::make_shared<RssAppInfo>(app));
  push(page, hideTabBar);
}

void HomeFunctionDispatcher::showLibraryWebBrowser(const RssAppInfo& app) {
  if (!libraryWebBrowser_) {
    libraryWebBrowser_ = std::make_shared<WebAppViewController>();
    libraryWebBrowser_->setToolbarType(1);
    libraryWebBrowser_->setWebAppHomeTitle(app.siteName);
    libraryWebBrowser_->setWebAppHomeLink(app.siteAppUrl);
    libraryWebBrowser_->setNeedAppHomeButton(true);
    libraryWebBrowser_->setWebAppInfo(std::make_shared<RssAppInfo>(app));
  } else {
    libraryWebBrowser_->reloadFailedRequest();
  }
  push(libraryWebBrowser_);
}

void HomeFunctionDispatcher::showOpenClassViewController() {
  const Json tabs = Json::array({
      {{"screen", "RecommendedVideoController"}, {"title", "推荐"}, {"image", "class_hot_gray.png"},
       {"selectedImage", "class_hot_blue.png"}},
      {{"screen", "VideoLessonController"}, {"title", "讲堂"}, {"image", "class_all_gray.png"},
       {"selectedImage", "class_all_blue.png"}},
      {{"screen", "VideoDownloadController"}, {"title", "下载"}, {"image", "class_download_gray.png"},
       {"selectedImage", "class_download_blue.png"}},
      {{"screen", "VideoPlayHistoryController"}, {"title", "播放记录"}, {"image", "class_history_gray.png"},
       {"selectedImage", "class_history_blue.png"}},
  });
  pushNamed(kOpenClassRoot, Json{{"tabs", tabs}});
}

void HomeFunctionDispatcher::showZiLiaoComponent() {
  if (!subscribedRes_)
    subscribedRes_ = ScreenMakers::make(ScreenMakers::kSubscribedRes, Json{{"needToReceiveNotificationMsg", true}});
  push(subscribedRes_);
}

void HomeFunctionDispatcher::showGroupWithGroupID(const std::string& groupId) {
  if (groupId.empty()) return;
  pushNamed(kGroupSection, Json{{"groupId", groupId}});
}

void HomeFunctionDispatcher::showStudyCourseDetail(const Clazz& clazz) {
  const Course& course = *clazz.course;
  if (!clazz.chatID.empty()) {
    const Json chatCourse{{"chatId", clazz.chatID},
                          {"isretire", clazz.isretire != 0},
                          {"isthirdaq", std::atoll(clazz.isthirdaq.c_str()) != 0},
                          {"imageUrl", course.imageUrl},
                          {"courseid", course.ID},
                          {"classid", clazz.ID},
                          {"bbsid", clazz.bbsid},
                          {"coursename", course.title},
                          {"classname", clazz.name},
                          {"teacherfactor", course.creator},
                          {"isMirror", course.isMirror},
                          {"isTeacher", false}};
    pushNamed(kSimpleChat, Json{{"chatter", clazz.chatID}, {"conversationType", 1}, {"chatCourse", chatCourse}});
    return;
  }
  pushNamed(kStudentCourse, Json{{"classId", clazz.ID}, {"courseId", course.ID}});
}

void HomeFunctionDispatcher::showTeachCourseDetail(const std::shared_ptr<Course>& course) {
  if (!course) return;
  pushNamed(kTeacherCourse, Json{{"courseId", course->ID}, {"title", course->title}});
}
