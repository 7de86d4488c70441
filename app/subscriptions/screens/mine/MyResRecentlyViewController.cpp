#include "app/subscriptions/screens/mine/MyResRecentlyViewController.h"

#include "app/subscriptions/data/records/SubscriptionScreenRequests.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/resource/data/records/ResFolderInfo.h"
#include "app/subscriptions/data/RecentResManger.h"
#include "app/subscriptions/data/SubscribeApi.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace recent_use_detail {
// The pages' toolbar: 1 and 2 as given, anything else 0.
int64_t pageToolbarType(int64_t type) { return type == 1 || type == 2 ? type : 0; }
bool opensWithSection(const RssAppInfo& app) {
  return app.cateIdStr == QMResInfo::kCateSpecialTopic || app.cateIdStr == QMResInfo::kCateJournal;
}
}  // namespace recent_use_detail

MyResRecentlyViewController::MyResRecentlyViewController() = default;

std::shared_ptr<MyResRecentlyViewController> MyResRecentlyViewController::create() {
  auto screen = std::make_shared<MyResRecentlyViewController>();
  screen->rssSync_ = ResSync::create(screen);
  return screen;
}

void MyResRecentlyViewController::install() {
  ScreenMakers::registerRequest<MyResRecentlyRequest>(
      [](const MyResRecentlyRequest&) -> std::shared_ptr<UIViewController> { return create(); });
}

std::shared_ptr<MyResRecentlyViewController> MyResRecentlyViewController::self() {
  return std::static_pointer_cast<MyResRecentlyViewController>(sharedController());
}

void MyResRecentlyViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  auto me = self();
  std::weak_ptr<MyResRecentlyViewController> weak = me;
  topToolbar_ = SubscribedRows::openListScreen(*this, kTitle, UIEdgeInsetsMake(0, -15, 0, 15),
                                               guardedBy(weak, [](MyResRecentlyViewController& screen) { screen.triggerGoBack(); }),
                                               &backBtn_);
  UIView& root = *view();
  listTableView_ = SubscribedRows::addList(root, me, me);
  listTableView_->setShowRefreshTimeLable(true);
  listTableView_->tableView().setSectionFooterHeight(0);

  messageView_ = SubscribedRows::addMessageView(root, 44);

  dispatchHost_ = std::make_shared<ScreenDispatchHost>(me, messageView_);
  // The host's table; the special topics and journals that open as a page go
  // through their section page.
  dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, [weak](FunctionDispatcher& d, FunctionLinkTable& t) {
    FunctionDispatcher::mineLinks(d, t);
    const FunctionLinkTable::Entry page = t.fallback();
    t.setFallback(page.needsNetwork, [weak, open = page.open](const RssAppInfo& app) {
      auto screen = weak.lock();
      if (screen && recent_use_detail::opensWithSection(app)) {
        FunctionDispatcher::logThemeEvent(app);
        screen->showWebAppBrowserWithSection(app);
      } else if (open) {
        open(app);
      }
    });
  });
  // Each resource it opens goes into the user's recent-use log.
  dispatcher_->setOpening(
      [](const QMResInfo& res) { RecentResManger::sharedManager().logRecentEventWithQMResInfor(&res); });
}

void MyResRecentlyViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1 && BaseAppConfigInfo::isNetWorkReachable()) loadList();
}

void MyResRecentlyViewController::loadList() {
  if (isLoading_) return;
  isLoading_ = true;
  view();
  dispatchHost_->showMessage(kLoadingText);
  rssSync_->getUserRecentResWithPage(1);
}

void MyResRecentlyViewController::triggerGoBack() {
  hasGoback_ = true;
  rssSync_->cancelAllRequests();
  rssSync_->setDelegate({});
  SubscribedRows::leave(*this);
}

void MyResRecentlyViewController::ResSyncActionDidFinished(int32_t action, const std::string& result, const ResModel&) {
  isLoading_ = false;
  if (action != ResSync::kGetUserOperLogs) return;
  const auto answer = parseJsonLenient(result);
  if (!answer || !answer->is_object() || JsonValues::integer(answer->value("result", Json())) != 1) {
    dispatchHost_->displayMessageAtBottom(kFailedText);
    return;
  }
  dispatchHost_->dismissMessageView();
  arrListdata_.clear();
  const Json* data = DictionaryValues::member(*answer, "data");
  const Json* list = data ? DictionaryValues::member(*data, "list") : nullptr;
  if (list && list->is_array()) {
    for (const Json& entry : *list) {
      if (auto res = QMResParser::parserQMRexInfoInDictInfo(entry)) arrListdata_.push_back(std::move(res));
    }
  }
  listTableView_->reloadData();
}

void MyResRecentlyViewController::ResSyncActionDidFailed(int32_t action, const HttpResponse&, const ResModel&) {
  isLoading_ = false;
  if (action == ResSync::kGetUserOperLogs) dispatchHost_->displayMessageAtBottom(kFailedText);
}

void MyResRecentlyViewController::didSelectedResInfo(const std::shared_ptr<QMResInfo>& res) {
  if (!res || !dispatcher_) return;
  // A market folder opens nothing here.
  if (resModelAs<ResFolderInfo>(QMResParser::getItemInfoInResInfo(ResModel(res)))) return;
  const auto control = QMResParser::getControlInfoWithResInfo(*res);
  dispatcher_->triggerFunctionWithDataInfor(res, control ? FunctionAccessGate::appMessage(*control) : std::string());
}

void MyResRecentlyViewController::showWebAppBrowserWithSection(const RssAppInfo& app) {
  openingSection_ = true;
  dispatchHost_->showMessage(kLoadingText);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string cataid = app.cateIdStr;
  const std::string key = app.siteUUID;
  auto shown = std::make_shared<RssAppInfo>(app);
  std::weak_ptr<MyResRecentlyViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, cataid, key] { return SubscribeApi::getUserOperLogSection(uid, cataid, key); },
      [weak, shown](std::optional<Json> section) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->openingSection_ = false;
        if (screen->hasGoback_) return;
        screen->dispatchHost_->dismissMessageView();
        WebAppPageRequest own;
        own.title = shown->siteName;
        own.link = shown->siteAppUrl;
        own.toolbarType = recent_use_detail::pageToolbarType(shown->toolbarType);
        own.appInfo = shown;
        auto page = ScreenMakers::make(own);
        page->setHidesBottomBarWhenPushed(true);
        auto* nav = screen->navigationController();
        if (!nav) return;
        if (!section) {
          nav->pushViewController(page, true);
          return;
        }
        WebAppPageRequest sectionRequest;
        sectionRequest.link = section->value("url", std::string());
        sectionRequest.toolbarType =
            recent_use_detail::pageToolbarType(JsonValues::integer(section->value("toolbarType", Json())));
        auto sectionPage = ScreenMakers::make(sectionRequest);
        // The section page keeps the tab bar; the resource's page under it hides it.
        sectionPage->setHidesBottomBarWhenPushed(false);
        auto stack = nav->viewControllers();
        stack.push_back(page);
        stack.push_back(sectionPage);
        nav->setViewControllers(stack, true);
      });
}

bool MyResRecentlyViewController::didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) {
  if (!tapMayAct()) return true;
  if (const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&item)) didSelectedResInfo(*res);
  return true;
}

bool MyResRecentlyViewController::didTriggerEditFolderEventInCellWithInfo(const SubscribedItem&) {
  canShowEditStatus();
  return true;
}
