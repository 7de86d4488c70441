#include "app/subscriptions/screens/mine/MySubscribeMarket.h"

#include <limits>

#include "app/account/data/AccountNotifications.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResFolderInfo.h"
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/webapp/data/records/WebAppRecordNotice.h"
#include "app/subscriptions/data/SubscribedResRequests.h"
#include "app/subscriptions/data/records/MySubscribeMarketRequest.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/resource/data/records/RssMarketRequest.h"
#include "app/resource/data/records/VideoCateRequest.h"
#include "app/webapp/data/records/WebAppShelfRequests.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace market_detail {
constexpr const char* kPrefix = "vesk://webapp_";

// The built-in markets: each opens its own market screen.
bool isBuiltInMarket(const std::string& link) {
  for (const char* id : {"wangluoyuedu", "yingyong", "tushuguan", "baozhi", "shipin", "youshiduwu", "shucheng"})
    if (link == std::string(kPrefix) + id) return true;
  return false;
}

// A folder page's toolbar: 1 and 2 as given, anything else 0.
int64_t pageToolbarType(int64_t type) { return type == 1 || type == 2 ? type : 0; }
}  // namespace market_detail

// --- the row ---

SubscribeMarketCell::SubscribeMarketCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleGray);
  const CGFloat height = bounds().size.height;
  logoImageView_ = std::make_shared<UIImageView>(CGRectMake(10, (height - kLogoSide) / 2, kLogoSide, kLogoSide));
  logoImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  logoImageView_->layer().setCornerRadius(kLogoSide / 2);
  logoImageView_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  logoImageView_->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  logoImageView_->setClipsToBounds(true);
  contentView().addSubview(logoImageView_);
  titleLabel_ = std::make_shared<UILabel>(CGRectMake(kLogoSide + 20, height / 4, 160, height / 2));
  titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setFont(getDefaultFontWithSize(16));
  titleLabel_->setTextColor(UIColor::colorWithWhite(0.2));
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(titleLabel_);
}

std::string SubscribeMarketCell::sizedLogoURL(const std::string& url) {
  const std::string pixels = stringWithFormat("%f", kLogoSide * UIScreen::mainScreen().scale());
  return Strings::replaceAll(Strings::replaceAll(url, "{WIDTH}", pixels), "{HEIGHT}", pixels);
}

void SubscribeMarketCell::setResInfo(const std::shared_ptr<QMResInfo>& res) {
  if (!res || (resInfo_ && resInfo_->resUID == res->resUID)) return;
  resInfo_ = res;
  titleLabel_->setText(QMResParser::titelForSiteInRes(*res).value_or(""));
  const UIImagePtr icon = UIImage::imageNamed(kPlaceholder);
  logoImageView_->setImage(icon);
  const std::string logo = QMResParser::logoURLForSiteInRes(*res).value_or("");
  if (logo.empty()) {
    cancelImageLoad(*logoImageView_);
    return;
  }
  setImageWithURL(*logoImageView_, sizedLogoURL(logo), icon);
}

// --- the screen ---

MySubscribeMarket::MySubscribeMarket() = default;

std::shared_ptr<MySubscribeMarket> MySubscribeMarket::create(const std::string& title, const std::string& pid) {
  auto market = std::make_shared<MySubscribeMarket>();
  market->setResTitle(title);
  market->setResPID(pid);
  return market;
}

void MySubscribeMarket::install() {
  ScreenMakers::registerRequest<MySubscribeMarketRequest>(
      [](const MySubscribeMarketRequest& request) -> std::shared_ptr<UIViewController> {
        return create(request.resTitle.empty() ? kTopTitle : request.resTitle, request.resPID);
      });
}

std::shared_ptr<MySubscribeMarket> MySubscribeMarket::self() {
  return std::static_pointer_cast<MySubscribeMarket>(sharedController());
}

void MySubscribeMarket::viewDidLoad() {
  UIViewController::viewDidLoad();
  auto me = self();
  std::weak_ptr<MySubscribeMarket> weak = me;
  topToolbar_ = SubscribedRows::openListScreen(
      *this, resTitle_, UIEdgeInsetsMake(3, -12, 4, 12),
      guardedBy(weak, [](MySubscribeMarket& market) { market.backButtonBepressed(); }), &backBtn_);
  UIView& root = *view();
  listTableView_ = std::make_shared<UITableView>(SubscribedRows::belowBar(root), UITableViewStylePlain);
  listTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  listTableView_->setBackgroundColor(UIColor::clearColor());
  listTableView_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  listTableView_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  listTableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
  listTableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
  root.addSubview(listTableView_);

  messageView_ = SubscribedRows::addMessageView(root);

  dispatchHost_ = std::make_shared<ScreenDispatchHost>(me, messageView_);
  dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, FunctionDispatcher::marketLinks);
  NSNotificationCenter::defaultCenter().addObserver(
      me, AccountNotifications::kUserDidChanged, nullptr,
      [](MySubscribeMarket& market, const NSNotification&) { market.dealWithNextAction(); });
  asyncGetMarketData();
}

Json MySubscribeMarket::marketParameters(const std::string& pid) {
  Json query{{"productId", BaseAppConfigInfo::getProductIDString()},
             {"version", BaseAppConfigInfo::getProductVersion()},
             {"clientType", "4"},
             {"pid", pid}};
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1) {
    query["unitId"] = BaseUserConfigInfo::getrzFidString();
    query["fid"] = BaseUserConfigInfo::getppFidString();
    query["rights"] = BaseUserConfigInfo::getUserRightIDString();
    query["uid"] = BaseUserConfigInfo::getUserUID();
  }
  return query;
}

void MySubscribeMarket::asyncGetMarketData() {
  if (loading_) return;
  loading_ = true;
  const Json query = marketParameters(resPID_);
  std::weak_ptr<MySubscribeMarket> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [query] {
        // Empty parameters stay out of the signed query (the top level sends no "pid").
        return SubscribedResRequests::getMarket(query);
      },
      [weak](std::vector<std::shared_ptr<QMResInfo>> entries) {
        auto market = weak.lock();
        if (!market) return;
        market->loading_ = false;
        if (entries.empty()) return;
        market->arrListdata_.insert(market->arrListdata_.end(), entries.begin(), entries.end());
        market->redrawRows();  // the page joins the end in place
      });
}

void MySubscribeMarket::backButtonBepressed() {
  hasExitView_ = true;
  SubscribedRows::leave(*this);
}

void MySubscribeMarket::dealWithNextAction() {
  if (hasExitView_ || !dispatcher_) return;
  dispatcher_->dealWithNextAction();
}

// --- the rows ---

std::string MySubscribeMarket::kindOf(const QMResInfo& res) {
  const ResModel model = QMResParser::getItemInfoInResInfo(ResModel(std::make_shared<QMResInfo>(res)));
  if (resModelAs<ResFolderInfo>(model)) return "0";
  if (auto app = resModelAs<RssAppInfo>(model)) return market_detail::isBuiltInMarket(app->siteAppID) ? "0" : "1";
  return "2";
}

void MySubscribeMarket::redrawRows() {
  TableRowChanges::applyGrowth(*listTableView_, static_cast<int64_t>(arrListdata_.size()));
}

int64_t MySubscribeMarket::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(arrListdata_.size());
}

std::shared_ptr<UITableViewCell> MySubscribeMarket::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(arrListdata_.size())) return std::make_shared<UITableViewCell>();
  const auto& res = arrListdata_[static_cast<size_t>(path.row)];
  const ResModel model = QMResParser::getItemInfoInResInfo(ResModel(res));
  const auto app = resModelAs<RssAppInfo>(model);
  const bool marketRow = resModelAs<ResFolderInfo>(model) || (app && market_detail::isBuiltInMarket(app->siteAppID));
  if (marketRow) {
    const std::string identifier = "cellIdentifier0";
    auto cell = std::dynamic_pointer_cast<SubscribeMarketCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = std::make_shared<SubscribeMarketCell>(UITableViewCellStyleDefault, identifier);
    cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    cell->setResInfo(res);
    return cell;
  }
  if (app) {
    const std::string identifier = "cellIdentifier1";
    auto cell = std::dynamic_pointer_cast<AppMarketCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = std::make_shared<AppMarketCell>(identifier, std::static_pointer_cast<AppMarketCellDelegate>(self()));
    // Subscribed means among the user's subscribed resources, not the bound apps.
    app->siteState = rssSqlite().resExistInTableWithResUID(res->resUID, res->cateIdStr) ? 1 : 0;
    cell->bind(app);
    return cell;
  }
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "cellIdentifier2");
  cell->textLabel()->setText(kWrongFormatText);
  return cell;
}

void MySubscribeMarket::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (path.row < 0 || path.row >= static_cast<int64_t>(arrListdata_.size())) return;
  if (!BaseAppConfigInfo::isNetWorkReachable()) {
    dispatchHost_->displayMessageAtBottom(kNoNetworkText);
    return;
  }
  const auto& res = arrListdata_[static_cast<size_t>(path.row)];
  const ResModel model = QMResParser::getItemInfoInResInfo(ResModel(res));
  if (auto folder = resModelAs<ResFolderInfo>(model)) {
    if (folder->hasSubItem) {
      dispatcher_->push(create(folder->resName, res->resID), false);
    } else {
      WebAppPageRequest page;
      page.title = folder->resName;
      page.link = folder->resURL;
      page.toolbarType = market_detail::pageToolbarType(folder->toolbarType);
      dispatcher_->push(ScreenMakers::make(page), false);
    }
  } else if (auto app = resModelAs<RssAppInfo>(model)) {
    openApp(app);
  }
}

void MySubscribeMarket::openApp(const std::shared_ptr<RssAppInfo>& app) {
  const std::string p = market_detail::kPrefix;
  const std::string title = stringWithFormat("%@市场", app->siteName);
  const std::string& link = app->siteAppID;
  auto push = [this](const std::shared_ptr<UIViewController>& screen) { dispatcher_->push(screen, false); };
  if (link == p + "wangluoyuedu" || link == p + "baozhi") {
    push(ScreenMakers::make(RssMarketRequest{title, link == p + "baozhi" ? 1 : 4, true}));
  } else if (link == p + "yingyong" || link == p + "tushuguan") {
    push(ScreenMakers::make(AppMarketRequest{title, link == p + "yingyong" ? 1 : 3, {}}));
  } else if (link == p + "shipin") {
    push(ScreenMakers::make(VideoCateRequest{"视频", "超过十万集教育视频，您的在线课堂", 2}));
  } else if (link == p + "youshiduwu") {
    push(ScreenMakers::make(VideoCateRequest{"有声读物", "寓教于乐，学习乐趣尽在其中", 3}));
  } else if (link == p + "shucheng") {
    if (ScreenMakers::hasMaker(BookStoreHomeRequest::kScreen)) push(ScreenMakers::make(BookStoreHomeRequest{}));
  } else if (!app->siteAppUrl.empty()) {
    dispatcher_->functionItemSelectedWithDataInfo(ResModel(app), FunctionDispatcher::controlOfApp(*app));
  }
}

// --- subscribing ---

void MySubscribeMarket::collectionButtonPressedInRssSiteListCell(const std::shared_ptr<RssAppInfo>& app) {
  if (!app || !dispatcher_) return;
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    showFolderChooser(app);
    return;
  }
  // The button goes back to its state; a stored guest is sent to the login, never logged in again.
  redrawRows();
  FunctionAccessGate::Request request;
  std::weak_ptr<MySubscribeMarket> weak = self();
  request.open = [weak, app] {
    if (auto market = weak.lock()) market->showFolderChooser(app);
  };
  dispatcher_->gate().requireLogin(std::move(request));
}

void MySubscribeMarket::showFolderChooser(const std::shared_ptr<RssAppInfo>& app) {
  pendingAdd_ = app;
  MoveToFolderRequest request;
  request.dataInfo = ResModel(app);
  request.eventType = 1;
  request.delegate = std::static_pointer_cast<MoveToFolderViewDelegate>(self());
  dispatcher_->push(ScreenMakers::make(request), false);
}

void MySubscribeMarket::moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&,
                                                                         int64_t parentFid) {
  if (auto app = std::move(pendingAdd_)) {
    app->parentFid = parentFid;
    addToAppSubscription(app);
  }
  redrawRows();
}

void MySubscribeMarket::moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&, const std::string&) {
  pendingAdd_.reset();
  redrawRows();
}

void MySubscribeMarket::addToAppSubscription(const std::shared_ptr<RssAppInfo>& app) {
  rssSqlite store;
  if (store.rssExist(app->siteUUID, rssSqlite::kBoundAppTable, "siteUUID")) {
    dispatchHost_->displayMessageAtBottom(kAlreadyBoundText);
    return;
  }
  const int64_t least = store.getMinOrderInAllRssInfoInTable(rssSqlite::kBoundAppTable);
  app->siteOrder = least == std::numeric_limits<int64_t>::min() ? -1 : least - 1;
  store.addToRssAppSubscription(*app, rssSqlite::kBoundAppTable);
  dispatchHost_->displayMessageAtBottom(kSubscribedText);
  SubscriptionBroadcasts::postModel(SubscriptionBroadcasts::kDidAddRssSite, ResModel(app),
                                    WebAppRecordNotice::userInfoOf(app));
}

void MySubscribeMarket::removeFromCollectionInRssSiteListCell(const std::shared_ptr<RssAppInfo>& app) {
  if (!app) return;
  rssSqlite().deleteRssSiteWithArrSiteID({app->siteUUID}, rssSqlite::kBoundAppTable);
  SubscriptionBroadcasts::postModel(SubscriptionBroadcasts::kDidRemoveRssSite, ResModel(app),
                                    WebAppRecordNotice::userInfoOf(app));
  redrawRows();
}
