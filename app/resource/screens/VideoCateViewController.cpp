#include "app/resource/screens/VideoCateViewController.h"

#include "app/cloud/data/records/CloudScreenRequests.h"
#include "app/foundation/BaseApi.h"
#include "app/resource/screens/AudioBookSearch.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/screens/RSSSiteListViewController.h"
#include "app/resource/screens/SourceSubscribing.h"
#include "app/resource/screens/VideoCateViews.h"
#include "app/resource/data/records/RSSSiteListRequest.h"
#include "app/resource/data/records/rssCatagoryInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageView.h"
#include "app/player/data/records/PlayerScreenRequests.h"
#include "app/cloud/data/records/CloudScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

// The older parser's kind of a series page.
constexpr int64_t kVideoCateSeriesParseKind = 13;

}  // namespace

VideoCateViewController::VideoCateViewController(VideoCateRequest request) : request_(std::move(request)) {}

VideoCateViewController::~VideoCateViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<VideoCateViewController> VideoCateViewController::self() {
  return std::static_pointer_cast<VideoCateViewController>(sharedController());
}

std::string VideoCateViewController::categoriesAddress() const {
  if (request_.cateType != 2 && request_.cateType != 3) return "";
  return BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::userHost() + "/apis/scribe/getScribeCatas",
                                                       Json{{"st", isAudioBooks() ? "audio" : "video"}},
                                                       BaseApi::requestToken(), BaseApi::requestKey(), true)
      .value_or("");
}

std::string VideoCateViewController::seriesAddress(int64_t page) const {
  Json params{{"st", "audio"},
              {"cpage", std::to_string(page)},
              {"pagesize", std::to_string(kPageSize)},
              {"type", "ios"}};
  if (detailsCategoryInfo_ && !detailsCategoryInfo_->cataID.empty()) params["cataid"] = detailsCategoryInfo_->cataID;
  return BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::userHost() + "/apis/scribe/getScribeCataRes",
                                                       params, BaseApi::requestToken(), BaseApi::requestKey(), true)
      .value_or("");
}

void VideoCateViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  const CGFloat top = AccountTitleBar::height();
  std::weak_ptr<VideoCateViewController> weak = self();

  search_ = AudioBookSearch::create(sharedViewHandle(), [weak](const std::string& words) {
    if (auto market = weak.lock()) market->showSearchResults(words);
  });
  UITextField* const searchbar = &search_->searchbar();

  addSubscribingHints(self(), root, bounds);

  getVideoCatogory();

  const CGRect below = CGRectMake(0, top, bounds.size.width, bounds.size.height - top);
  if (isAudioBooks()) {
    menuView_ = std::make_shared<VideoCateMenuView>(CGRectMake(0, top, kMenuWidth, bounds.size.height - top));
    menuView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    menuView_->setHidden(true);
    root.addSubview(menuView_);
    detailsTable_ = UIMyTableView::create(
        CGRectMake(kMenuWidth, top, bounds.size.width - kMenuWidth, bounds.size.height - top));
    detailsTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    detailsTable_->setTag(kSeriesTag);
    detailsTable_->setRefreshViewType(UIMyTableView::kPullUpOnly);
    detailsTable_->tableView().setSeparatorColor(UIColor::colorWithWhite(178.0 / 255));
    detailsTable_->tableView().setSeparatorInset(UIEdgeInsets{0, 10, 0, 10});
    detailsTable_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self()));
    detailsTable_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self()));
    UIMyTableView::setExtraCellLineHidden(detailsTable_->tableView());
    root.insertSubviewBelow(detailsTable_, searchbar);
    root.insertSubviewBelow(menuView_, detailsTable_.get());
  } else {
    categoryTable_ = UIMyTableView::create(below);
    categoryTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    categoryTable_->setTag(kCategoryTag);
    categoryTable_->setRefreshViewType(UIMyTableView::kNone);
    categoryTable_->tableView().setSeparatorInset(UIEdgeInsets{0, 10, 0, 10});
    categoryTable_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self()));
    categoryTable_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self()));
    UIMyTableView::setExtraCellLineHidden(categoryTable_->tableView());
    root.insertSubviewBelow(categoryTable_, searchbar);
  }

  toolbar_ = AccountTitleBar::make(bounds.size.width, isAudioBooks() ? "添加有声" : "视频分类", [weak] {
    if (auto market = weak.lock()) market->toggleGoBack();
  });
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  root.insertSubviewBelow(toolbar_, searchbar);
  if (isAudioBooks()) {
    const CGFloat buttonTop = AccountTitleBar::systemAtLeast7() ? 22 : 2;
    uploadButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    uploadButton_->setFrame(CGRectMake(bounds.size.width - 85, buttonTop, 40, 40));
    uploadButton_->setImage(UIImage::imageNamed("upload.png"), UIControlStateNormal);
    uploadButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    uploadButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto market = weak.lock()) market->uploadBook();
        },
        UIControlEventTouchUpInside, this);
    toolbar_->addSubview(uploadButton_);
    searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    searchButton_->setFrame(CGRectMake(bounds.size.width - 40, buttonTop, 40, 40));
    searchButton_->setImage(UIImage::imageNamed("class_search.png"), UIControlStateNormal);
    searchButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    searchButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto market = weak.lock()) market->search_->showSearchView();
        },
        UIControlEventTouchUpInside, this);
    toolbar_->addSubview(searchButton_);
  }
}

void VideoCateViewController::toggleGoBack() {
  auto* nav = navigationController();
  if (!nav || nav->viewControllers().size() < 2) {
    dismissViewControllerAnimated(true);
  } else {
    nav->popViewControllerAnimated(true);
  }
}

void VideoCateViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (detailsTable_ && !sites_.empty()) detailsTable_->reloadData();
}

// --- the categories ---

void VideoCateViewController::getVideoCatogory() {
  dispatchHost_->showMessage(kLoadingText);
  fetchingCategories_ = true;
  const std::string address = categoriesAddress();
  const int64_t parseKind = isAudioBooks() ? 12 : 9;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), std::weak_ptr<VideoCateViewController>(self()),
      [address, parseKind] { return SourceListReply::fetch(address, parseKind).categories; },
      [weak = std::weak_ptr<VideoCateViewController>(self())](std::vector<std::shared_ptr<rssCatagoryInfo>> found) {
        if (auto market = weak.lock()) market->applyCategories(std::move(found));
      });
}

void VideoCateViewController::applyCategories(std::vector<std::shared_ptr<rssCatagoryInfo>> categories) {
  fetchingCategories_ = false;
  if (!isAudioBooks()) {
    catagoryArray_ = std::move(categories);
    dispatchHost_->dismissMessageView();
    categoryTable_->tableView().setSeparatorStyle(catagoryArray_.empty() ? UITableViewCellSeparatorStyleNone
                                                                          : UITableViewCellSeparatorStyleSingleLine);
    categoryTable_->reloadData();
    return;
  }
  menuItems_ = std::move(categories);
  std::weak_ptr<VideoCateViewController> weak = self();
  for (size_t i = 0; i < menuItems_.size(); ++i) {
    auto item = UIButton::buttonWithType(UIButtonTypeCustom);
    item->setFrame(CGRectMake(0, 0, kMenuWidth, 45));
    item->setTag(static_cast<long>(i));
    item->setTitle(menuItems_[i]->cataName, UIControlStateNormal);
    item->titleLabel()->setFont(getDefaultFontWithSize(14));
    item->setTitleColor(UIColor::colorWithWhite(0.2), UIControlStateNormal);
    item->setTitleColor(UIColor::whiteColor(), UIControlStateSelected);
    item->setTitleColor(UIColor::whiteColor(), UIControlStateHighlighted);
    const auto index = static_cast<int64_t>(i);
    item->addTarget(
        [weak, index](UIControl&, UIEvent*) {
          if (auto market = weak.lock()) market->menuItemSelected(index);
        },
        UIControlEventTouchUpInside, this);
    menuButtons_.push_back(item);
    menuView_->addItem(item);
  }
  menuView_->setHidden(false);
  // The hint stays until the first series page.
  if (!menuItems_.empty()) didSelectedMenuAtIndex(0);
}

void VideoCateViewController::menuItemSelected(int64_t index) {
  if (detailsCategoryInfo_ && index == currentMenuIndex_) return;
  dispatchHost_->showMessage(kLoadingText);
  didSelectedMenuAtIndex(index);
}

void VideoCateViewController::didSelectedMenuAtIndex(int64_t index) {
  if (index < 0 || static_cast<size_t>(index) >= menuItems_.size()) return;
  if (static_cast<size_t>(currentMenuIndex_) < menuButtons_.size())
    menuButtons_[static_cast<size_t>(currentMenuIndex_)]->setSelected(false);
  menuButtons_[static_cast<size_t>(index)]->setSelected(true);
  currentMenuIndex_ = index;
  menuView_->setCurrentIndex(index, true);
  detailsCategoryInfo_ = menuItems_[static_cast<size_t>(index)];
  sites_ = SitePaging();
  ++seriesGeneration_;
  audioCateCellIsSelected_ = true;
  getRSSSiteList();
}

// --- the series ---

void VideoCateViewController::getRSSSiteList() {
  const std::optional<int64_t> asked = sites_.begin();
  if (!asked) return;
  const int64_t page = *asked;
  const std::string address = seriesAddress(page);
  const uint64_t generation = seriesGeneration_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), std::weak_ptr<VideoCateViewController>(self()),
      [address] { return SourceListReply::fetch(address, kVideoCateSeriesParseKind); },
      [weak = std::weak_ptr<VideoCateViewController>(self()), generation, page](SourceListReply result) {
        if (auto market = weak.lock()) market->applySeriesPage(generation, page, std::move(result.sites), result.pages);
      });
}

void VideoCateViewController::applySeriesPage(uint64_t generation, int64_t page,
                                              std::vector<std::shared_ptr<rssSiteInfo>> sites, int64_t pages) {
  // A page of a category no longer chosen.
  if (generation != seriesGeneration_) return;
  sites_.finish(page, std::move(sites), pages);
  dispatchHost_->dismissMessageView();
  reloadDetailsTableView();
}

void VideoCateViewController::reloadDetailsTableView() {
  detailsTable_->loadDataSucceed();
  hasLoadAllData_ = sites_.allLoaded();
  if (hasLoadAllData_) {
    detailsTable_->cancelPullUpRefresh();
  } else {
    detailsTable_->enablePullUpRefresh();
  }
  if (audioCateCellIsSelected_) {
    detailsTable_->scrollToTopWithAnimationSet(true);
    audioCateCellIsSelected_ = false;
  }
}

void VideoCateViewController::DidPullUpTriggerRefreshInTableView(UITableView& table) {
  if (table.tag() != kSeriesTag || !isAudioBooks()) return;
  if (hasLoadAllData_ || sites_.loading() || !detailsCategoryInfo_) {
    detailsTable_->loadDataFaild();
    return;
  }
  getRSSSiteList();
}

// --- the lists ---

int64_t VideoCateViewController::numberOfRowsInSection(UITableView& table, int64_t) {
  switch (table.tag()) {
    case kCategoryTag:
      return static_cast<int64_t>(catagoryArray_.size());
    case kSeriesTag:
      return static_cast<int64_t>(sites_.items().size());
    default:
      return 0;
  }
}

std::shared_ptr<UITableViewCell> VideoCateViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  if (table.tag() == kCategoryTag) {
    auto cell = std::dynamic_pointer_cast<VideoCateAndAreaPaperListTableViewCell>(
        table.dequeueReusableCellWithIdentifier("cellIdentifier"));
    if (!cell) {
      cell = std::make_shared<VideoCateAndAreaPaperListTableViewCell>(UITableViewCellStyleDefault, "cellIdentifier");
      cell->setType(1);
      cell->titleLabel()->setTextColor(UIColor::darkTextColor());
      cell->titleLabel()->setFont(getDefaultFontWithSize(16));
      cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
      cell->setAccessoryView(std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png")));
    }
    if (row < catagoryArray_.size()) cell->setTitle(catagoryArray_[row]->cataName);
    cell->setDetail("");
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<RssSiteListCell>(table.dequeueReusableCellWithIdentifier("cellIdentifier"));
  if (!cell) cell = std::make_shared<RssSiteListCell>(UITableViewCellStyleDefault, "cellIdentifier", 4);
  cell->setDelegate(std::static_pointer_cast<RssSiteListCellDelegate>(self()));
  cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  if (row < sites_.items().size()) {
    const auto& site = sites_.items()[row];
    site->siteState = SourceSubscribing::isSubscribed(*site) ? 1 : 0;
    cell->setSiteInfo(ResModel(site));
  }
  return cell;
}

CGFloat VideoCateViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath&) {
  return table.tag() == kSeriesTag ? 70 : 55;
}

int64_t VideoCateViewController::indentationLevelForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return 1;
}

void VideoCateViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const auto row = static_cast<size_t>(path.row);
  if (table.tag() == kCategoryTag) {
    if (row >= catagoryArray_.size()) return;
    detailsCategoryInfo_ = catagoryArray_[row];
    RSSSiteListRequest list;
    list.cateType = rssCatagoryInfo::kVideo;
    list.cataID = detailsCategoryInfo_->cataID;
    list.cataName = detailsCategoryInfo_->cataName;
    list.backButtontitle = "返回";
    dispatchHost_->pushScreen(ScreenMakers::make(list), true);
  } else if (table.tag() == kSeriesTag) {
    if (row >= sites_.items().size()) return;
    const auto& site = sites_.items()[row];
    presentViewController(ScreenMakers::make(AudioPlayerRequest{site}), true);
  }
}

// --- the search ---

void VideoCateViewController::showSearchResults(const std::string& words) {
  RSSSiteListRequest list;
  list.cateType = rssCatagoryInfo::kAudioBookSearch;
  list.cataName = kSearchTitle;
  list.searchWords = words;
  list.backButtontitle = "返回";
  if (auto* nav = navigationController()) nav->pushViewController(ScreenMakers::make(list), true);
}

// --- the upload ---

void VideoCateViewController::uploadBook() {
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1) {
    if (auto* nav = navigationController())
      nav->pushViewController(ScreenMakers::make(UploadHistoryRequest{OpacUserConfigInfo::getWebDomain(), 2}), true);
  } else if (FunctionAccessGate::isLoginRunning()) {
    dispatchHost_->displayMessage(FunctionAccessGate::kLoggingInText);
  } else {
    UIAlertView::create("", kNotLoggedInText, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                        std::string("取消"), {"确定"})
        ->show();
  }
}

void VideoCateViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  if (alert.message() == kNotLoggedInText && buttonIndex == 1)
    NSNotificationCenter::defaultCenter().postNotificationName(FunctionAccessGate::kToPresentUserLoginComponent);
}

// --- subscribing ---

void VideoCateViewController::resetResCellSubscribedStatus() {
  if (categoryTable_) categoryTable_->reloadData();
  if (detailsTable_) detailsTable_->reloadData();
}

std::optional<std::string> VideoCateViewController::categoryOfNewSubscription() const {
  if (!detailsCategoryInfo_) return std::nullopt;
  return detailsCategoryInfo_->cataID;
}
