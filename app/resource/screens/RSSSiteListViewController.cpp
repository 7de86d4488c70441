#include "app/resource/screens/RSSSiteListViewController.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/SourceListReply.h"
#include "app/resource/screens/SourceSubscribing.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/widgets/AccountForm.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageView.h"
#include "app/player/data/records/MoviePlayerRequest.h"
#include "app/player/data/records/PlayerScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/news/data/records/NewsListRequest.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"

RSSSiteListViewController::ListKind RSSSiteListViewController::listKindOf(int32_t cateType) {
  switch (cateType) {
    case 0:
      return {"/apis/scribe/getScribeCataRes", 2, 0, 60};
    case 1:
      return {"/apis/scribe/getScribeCataRes", 22, 2, 90};
    case 2:
      return {"/apis/scribe/getScribeCataRes", 10, 3, 70};
    case 9:
      return {"/apis/scribe/getScribeNpSearch", 23, 2, 90};
    case 10:
      return {"/apis/scribe/getScribeAudioSearch", 17, 4, 70};
    default:
      return {};
  }
}

RSSSiteListViewController::RSSSiteListViewController(RSSSiteListRequest request)
    : request_(std::move(request)), kind_(listKindOf(request_.cateType)) {}

RSSSiteListViewController::~RSSSiteListViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<RSSSiteListViewController> RSSSiteListViewController::self() {
  return std::static_pointer_cast<RSSSiteListViewController>(sharedController());
}

std::string RSSSiteListViewController::pageAddress(int64_t page) const {
  if (!kind_.path) return "";
  Json params = Json::object();
  switch (request_.cateType) {
    case 0:
      params = {{"st", "rss"}, {"cataid", request_.cataID}};
      break;
    case 1:
      params = {{"st", "np"}, {"cataid", request_.areaId}};
      break;
    case 2:
      params = {{"st", "video"}, {"cataid", request_.cataID}};
      break;
    default:
      params = {{"sw", request_.searchWords}};
      break;
  }
  params["cpage"] = std::to_string(page);
  params["pagesize"] = std::to_string(kPageSize);
  params["type"] = "ios";
  // A parameter without a value is left out.
  Json kept = Json::object();
  for (const auto& [key, value] : params.items())
    if (!(value.is_string() && value.get<std::string>().empty())) kept[key] = value;
  return BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::userHost() + kind_.path, kept,
                                                       BaseApi::requestToken(), BaseApi::requestKey(), true)
      .value_or("");
}

void RSSSiteListViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  const CGFloat top = AccountTitleBar::height();
  std::weak_ptr<RSSSiteListViewController> weak = self();

  table_ = UIMyTableView::create(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::whiteColor());
  table_->tableView().setSeparatorColor(UIColor::colorWithRGB255(230, 230, 230));
  table_->tableView().setSeparatorInset(UIEdgeInsets{0, 10, 0, 10});
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self()));
  table_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  root.addSubview(table_);

  toolbar_ = AccountTitleBar::make(bounds.size.width, request_.cataName, [weak] {
    if (auto list = weak.lock()) list->toggleGoBack();
  });
  root.addSubview(toolbar_);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((bounds.size.width - 20) / 2, (bounds.size.height - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
  spinner_->startAnimating();

  addSubscribingHints(self(), root, bounds);

  getRSSSiteList();
}

void RSSSiteListViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (table_ && !sites_.empty()) table_->reloadData();
}

// --- fetching ---

void RSSSiteListViewController::getRSSSiteList() {
  const std::optional<int64_t> asked = sites_.begin();
  if (!asked) return;
  const int64_t page = *asked;
  const std::string address = pageAddress(page);
  const int64_t parseKind = kind_.parseKind;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), std::weak_ptr<RSSSiteListViewController>(self()),
      [address, parseKind] { return SourceListReply::fetch(address, parseKind); },
      [weak = std::weak_ptr<RSSSiteListViewController>(self()), page](SourceListReply result) {
        if (auto list = weak.lock()) list->applyPage(page, std::move(result.sites), result.pages);
      });
}

void RSSSiteListViewController::applyPage(int64_t page, std::vector<std::shared_ptr<rssSiteInfo>> sites,
                                          int64_t pages) {
  sites_.finish(page, std::move(sites), pages);
  spinner_->stopAnimating();
  reloadTableView();
}

void RSSSiteListViewController::reloadTableView() {
  const bool search = request_.cateType == 9 || request_.cateType == 10;
  if (search && sites_.empty()) dispatchHost_->displayMessageAtBottom(kNothingFoundText);
  UITableView& table = table_->tableView();
  table.setSeparatorStyle(sites_.empty() ? UITableViewCellSeparatorStyleNone : UITableViewCellSeparatorStyleSingleLine);
  table_->loadDataSucceed();
  hasLoadAllData_ = sites_.allLoaded();
  if (hasLoadAllData_) {
    table_->cancelPullUpRefresh();
  } else {
    table_->enablePullUpRefresh();
  }
}

void RSSSiteListViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (hasLoadAllData_ || sites_.loading()) {
    table_->loadDataFaild();
    return;
  }
  getRSSSiteList();
}

void RSSSiteListViewController::toggleGoBack() {
  auto* nav = navigationController();
  if (nav && nav->viewControllers().size() > 1) nav->popViewControllerAnimated(true);
}

// --- the list ---

int64_t RSSSiteListViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(sites_.items().size());
}

std::shared_ptr<UITableViewCell> RSSSiteListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& path) {
  constexpr const char* kRowId = "cellIdentifier";
  auto cell = std::dynamic_pointer_cast<RssSiteListCell>(table.dequeueReusableCellWithIdentifier(kRowId));
  if (!cell) cell = std::make_shared<RssSiteListCell>(UITableViewCellStyleDefault, kRowId, kind_.cellType);
  cell->setDelegate(std::static_pointer_cast<RssSiteListCellDelegate>(self()));
  const auto row = static_cast<size_t>(path.row);
  if (row >= sites_.items().size()) return cell;
  const auto& site = sites_.items()[row];
  site->siteState = SourceSubscribing::isSubscribed(*site) ? 1 : 0;
  cell->setSiteInfo(ResModel(site));
  return cell;
}

void RSSSiteListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const auto row = static_cast<size_t>(path.row);
  if (row >= sites_.items().size()) return;
  const auto& site = sites_.items()[row];
  switch (request_.cateType) {
    case 0:
    case 1:
    case 9:
      dispatchHost_->pushScreen(ScreenMakers::make(NewsListRequest{site, categoryOfNewSubscription().value_or("")}), true);
      break;
    case 2:
      if (navigationController()) {
        MoviePlayerRequest player;
        player.rssSiteInfo = site;
        presentViewController(ScreenMakers::make(player), true);
      }
      break;
    case 10:
      presentViewController(ScreenMakers::make(AudioPlayerRequest{site}), true);
      break;
    default:
      break;
  }
}

// --- subscribing ---

void RSSSiteListViewController::redrawSubscribedMarks() { table_->reloadData(); }

std::optional<std::string> RSSSiteListViewController::categoryOfNewSubscription() const {
  return request_.cateType == 0 || request_.cateType == 2 ? request_.cataID : "";
}
