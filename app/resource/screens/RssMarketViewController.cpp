/*
 * Runs a screen with two lists in the same place, of which showChannel leaves one visible. A
 * segment change goes through segmentedControlDidChange to showChannel, which starts a fetch if
 * that channel is empty and idle; the answer comes back through applyChannel, which fills the
 * vectors and reloads the list. One loading flag per channel, together with shownChannel_, decides
 * whether a fetch starts, whether the loading message stays and whether subscription changes
 * redraw at once. Tapping a row opens a news list or a source list through ScreenMakers.
 */
#include "app/resource/screens/RssMarketViewController.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/screens/SourceSubscribing.h"
#include "app/resource/screens/VideoCateViews.h"
#include "app/resource/data/SourceListReply.h"
#include "app/resource/data/records/RSSSiteListRequest.h"
#include "app/resource/data/records/rssAreaInfo.h"
#include "app/resource/data/records/rssCatagoryInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/news/data/records/NewsListRequest.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"

namespace {

constexpr CGFloat kChannelBarHeight = 40;

// This test picks the addresses, parse kinds, cells, row counts and heights. A kind other than 1
// falls into the web source branch at each of those places, so a new kind has to be considered in
// all of them.
bool isNewspapers(const RssMarketRequest& request) { return request.mediaViewType == 1; }
bool hasMarket(const RssMarketRequest& request) {
  return request.mediaViewType == 1 || request.mediaViewType == 4;
}

}  // namespace

RssMarketViewController::RssMarketViewController(RssMarketRequest request) : request_(std::move(request)) {}

// Drops registrations held under this object's address, since a notification delivered later would
// reach a destroyed screen.
RssMarketViewController::~RssMarketViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<RssMarketViewController> RssMarketViewController::self() {
  return std::static_pointer_cast<RssMarketViewController>(sharedController());
}

std::string RssMarketViewController::channelAddress(int channel) const {
  // Kinds without a market stop here, before any host is looked up.
  if (!hasMarket(request_)) return "";
  std::string url;
  Json params = Json::object();
  // Recommendations for both kinds come from the user host. The categories differ: newspapers stay
  // on the user host and add the parameter st=np, while web sources use the web domain and add no
  // parameter of their own.
  if (channel == 0) {
    url = ServiceHosts::userHost() +
          (isNewspapers(request_) ? "/apis/scribe/getScribeNpRecs" : "/apis/scribe/getScribeRssRecomm");
  } else if (isNewspapers(request_)) {
    url = ServiceHosts::userHost() + "/apis/scribe/getScribeCatas";
    params["st"] = "np";
  } else {
    url = "http://" + OpacUserConfigInfo::getWebDomain() + "/apis/rss/rssCataList.jspx";
  }
  // The signing call may yield no value; that case also becomes an empty address, so callers have
  // a single "no address" form to deal with.
  return BaseAppConfigInfo::getApiURLWithBaseURLString(url, params, BaseApi::requestToken(), BaseApi::requestKey(), true)
      .value_or("");
}

void RssMarketViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGRect bounds = root.bounds();
  const CGFloat top = AccountTitleBar::height();
  // The toolbar and the channel bar belong to this screen and keep these callbacks. A shared
  // pointer captured in them would form a cycle, and the screen would not be freed.
  std::weak_ptr<RssMarketViewController> weak = self();

  toolbar_ = AccountTitleBar::make(bounds.size.width, request_.toolbarTitle, [weak] {
    if (auto market = weak.lock()) market->backButtonBepressed();
  });
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  root.addSubview(toolbar_);

  CGFloat listTop = top;
  // With only the category channel there is no bar: channelBar_ stays null, which the segment
  // methods check for, and the list begins right under the title bar instead of 40 points lower.
  if (!request_.isOnlyCategoryChannel) {
    channelStrip_ = std::make_shared<UIView>(CGRectMake(0, top, bounds.size.width, kChannelBarHeight));
    channelStrip_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 238));
    channelStrip_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    channelBar_ = std::make_shared<UISegmentedControl>(std::vector<std::string>{"推荐", "导航"});
    channelBar_->setFrame(CGRectMake(15, 5, bounds.size.width - 30, 30));
    channelBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    const UIColor blue = UIColor::colorWithRGB255(0, 153, 255);
    channelBar_->setTintColor(blue);
    channelBar_->setTitleTextAttributes(getDefaultFontWithSize(14), blue, UIControlStateNormal);
    channelBar_->setTitleTextAttributes(getDefaultFontWithSize(14), UIColor::whiteColor(), UIControlStateSelected);
    channelBar_->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto market = weak.lock()) market->segmentedControlDidChange();
        },
        UIControlEventValueChanged, this);
    channelStrip_->addSubview(channelBar_);
    root.addSubview(channelStrip_);
    listTop = top + kChannelBarHeight;
  }

  // Both lists get the same frame and the same data source and delegate, this screen. The tag is
  // what the row methods use to tell them apart.
  auto makeList = [&](long tag) {
    auto list = UIMyTableView::create(CGRectMake(0, listTop, bounds.size.width, bounds.size.height - listTop));
    list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    list->setRefreshViewType(UIMyTableView::kNone);
    list->setTag(tag);
    list->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self()));
    list->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self()));
    UIMyTableView::setExtraCellLineHidden(list->tableView());
    root.addSubview(list);
    return list;
  };
  recommendList_ = makeList(kRecommendTag);
  categoryList_ = makeList(kCategoryTag);
  categoryList_->setHidden(true);

  addSubscribingHints(self(), root, CGRectMake(0, top, bounds.size.width, bounds.size.height - top));

  // The first channel is shown last because showChannel dereferences both lists without a null
  // check and also needs the message display to be ready.
  if (request_.isOnlyCategoryChannel) {
    getRssCategoryInfo();
  } else {
    setDefaultSelectedSegmentIndex(0);
  }
}

void RssMarketViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // The subscribed marks are read again after a source list or a news list.
  if (recommendList_ && !arrRecommend_.empty()) recommendList_->reloadData();
}

// --- the channels ---

void RssMarketViewController::setDefaultSelectedSegmentIndex(int64_t index) {
  if (!channelBar_) return;
  channelBar_->setSelectedSegmentIndex(index);
  // In UIKit an index set from code sends no value-changed event, so the handler is called by
  // hand. Without this call the screen would open with no fetch started.
  segmentedControlDidChange();
}

void RssMarketViewController::segmentedControlDidChange() {
  if (!channelBar_) return;
  // An index other than 1, including the -1 that stands for no selection, leads to channel 0.
  showChannel(channelBar_->selectedSegmentIndex() == 1 ? 1 : 0);
}

void RssMarketViewController::getRssCategoryInfo() { showChannel(1); }

void RssMarketViewController::showChannel(int channel) {
  shownChannel_ = channel;
  recommendList_->setHidden(channel != 0);
  categoryList_->setHidden(channel != 1);
  // A reference, so that setting it below marks the member flag of the chosen channel.
  bool& loading = channel == 0 ? isLoadingReco_ : isLoadingCata_;
  // Channel 1 fills categories_ or areas_ depending on the kind, so it counts as empty only when
  // both are.
  const bool empty = channel == 0 ? arrRecommend_.empty() : categories_.empty() && areas_.empty();
  if (empty && !loading) {
    // Set before the fetch starts, so that switching back and forth between the channels while it
    // runs does not start a second one.
    loading = true;
    getResListDataInChannelIndex(channel);
  }
  // The message follows the channel now shown. Moving from channel 0, still loading, to a filled
  // channel 1 takes the message away; moving back shows it again, without another fetch.
  if (loading) {
    dispatchHost_->showMessage(kLoadingText);
  } else {
    dispatchHost_->dismissMessageWithNoAnimate();
  }
}

void RssMarketViewController::getResListDataInChannelIndex(int channel) {
  // The address and parse kind are worked out here and captured by value, so the work on the
  // global queue reads no member of the screen.
  const std::string address = channelAddress(channel);
  int64_t parseKind = 0;
  if (channel == 0) {
    // The parse kind tells SourceListReply how to read the answer and has to match the address
    // built by channelAddress for the same channel and kind.
    parseKind = isNewspapers(request_) ? 20 : 2;
  } else {
    parseKind = isNewspapers(request_) ? 21 : 1;
  }
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), std::weak_ptr<RssMarketViewController>(self()),
      [address, parseKind] { return SourceListReply::fetch(address, parseKind); },
      [weak = std::weak_ptr<RssMarketViewController>(self()), channel](SourceListReply answer) {
        // The answer carries its channel number because the user may have switched channels since
        // the fetch began, so shownChannel_ cannot tell where it belongs.
        if (auto market = weak.lock()) market->applyChannel(channel, std::move(answer));
      });
}

void RssMarketViewController::applyChannel(int channel, SourceListReply answer) {
  // The weak pointer covers a screen that is destroyed; this flag covers one that has been left
  // but is still held, for instance during the closing animation.
  if (hasExitView_) return;
  (channel == 0 ? isLoadingReco_ : isLoadingCata_) = false;
  if (!answer.empty()) {
    if (channel == 0) {
      // showChannel asks only for an empty channel, so appending here amounts to filling the list.
      // Another caller that fetched a filled channel would add the rows a second time.
      arrRecommend_.insert(arrRecommend_.end(), answer.sites.begin(), answer.sites.end());
    } else {
      categories_.insert(categories_.end(), answer.categories.begin(), answer.categories.end());
      areas_.insert(areas_.end(), answer.areas.begin(), answer.areas.end());
    }
    listOf(channel).reloadData();
  }
  // If channel 0's answer arrives while channel 1 is shown and still loading, isLoading(1) is true
  // and the message stays up for channel 1.
  if (!isLoading(shownChannel_)) dispatchHost_->dismissMessageView();
}

void RssMarketViewController::backButtonBepressed() {
  hasExitView_ = true;
  auto* nav = navigationController();
  // The bottom controller of a navigation stack cannot be popped, so with no stack, or with this
  // screen alone on it, the screen is dismissed as a presented one instead.
  if (!nav || nav->viewControllers().size() < 2) {
    dismissViewControllerAnimated(true);
  } else {
    nav->popViewControllerAnimated(true);
  }
}

// --- the lists ---

int64_t RssMarketViewController::numberOfRowsInSection(UITableView& table, int64_t) {
  if (table.tag() == kRecommendTag) return static_cast<int64_t>(arrRecommend_.size());
  if (table.tag() == kCategoryTag)
    return static_cast<int64_t>(isNewspapers(request_) ? areas_.size() : categories_.size());
  return 0;
}

std::shared_ptr<UITableViewCell> RssMarketViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  if (table.tag() == kRecommendTag) {
    const std::string id = "cellIdentifierRecommend";
    auto cell = std::dynamic_pointer_cast<RssSiteListCell>(table.dequeueReusableCellWithIdentifier(id));
    if (!cell)
      cell = std::make_shared<RssSiteListCell>(UITableViewCellStyleDefault, id, isNewspapers(request_) ? 2 : 0);
    cell->setDelegate(std::static_pointer_cast<RssSiteListCellDelegate>(self()));
    if (row < arrRecommend_.size()) {
      const auto& site = arrRecommend_[row];
      // The mark is written into the shared site object each time the row is drawn. That is why
      // reloading a list is enough to bring its marks up to date after a subscription changes
      // elsewhere.
      site->siteState = SourceSubscribing::isSubscribed(*site) ? 1 : 0;
      cell->setSiteInfo(ResModel(site));
    }
    return cell;
  }
  // The row number is part of the identifier, so row 3 asks for "cellIdentifierCatalog3" and a
  // cell is reused for its own row only. This suits rssCatagoryCell, whose layoutSubviews reads
  // the category once, when it builds its panel.
  const std::string id = "cellIdentifierCatalog" + std::to_string(path.row);
  if (!isNewspapers(request_)) {
    auto cell = std::dynamic_pointer_cast<rssCatagoryCell>(table.dequeueReusableCellWithIdentifier(id));
    if (!cell) cell = std::make_shared<rssCatagoryCell>(UITableViewCellStyleDefault, id);
    cell->setBackgroundColor(UIColor::clearColor());
    if (row < categories_.size()) cell->setCategoryInfo(categories_[row]);
    return cell;
  }
  // An area: its name and an arrow.
  auto cell = std::dynamic_pointer_cast<VideoCateAndAreaPaperListTableViewCell>(table.dequeueReusableCellWithIdentifier(id));
  // Type, fonts and arrow are set once for a new cell; the title and detail below are set on each
  // pass, as a reused cell still carries its old ones.
  if (!cell) {
    cell = std::make_shared<VideoCateAndAreaPaperListTableViewCell>(UITableViewCellStyleDefault, id);
    cell->setType(0);
    cell->titleLabel()->setFont(getDefaultFontWithSize(16));
    cell->detailLable()->setFont(getDefaultFontWithSize(12));
    cell->setAccessoryView(std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png")));
  }
  if (row < areas_.size()) cell->setTitle(areas_[row]->areaName);
  cell->setDetail("");
  return cell;
}

CGFloat RssMarketViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath&) {
  // The newspaper height of 90 leaves room for the 77 point frame that row type 2 draws behind its
  // logo.
  if (table.tag() == kRecommendTag) return isNewspapers(request_) ? 90 : 76;
  return isNewspapers(request_) ? 55 : 65;
}

void RssMarketViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  const auto row = static_cast<size_t>(path.row);
  if (table.tag() == kRecommendTag) {
    // A row beyond the loaded sources is ignored, which protects the index below if the vector and
    // the table disagree.
    if (row >= arrRecommend_.size()) return;
    const auto& site = arrRecommend_[row];
    dispatchHost_->pushScreen(ScreenMakers::make(NewsListRequest{site}), true);
    return;
  }
  RSSSiteListRequest list;
  list.backButtontitle = "返回";
  if (isNewspapers(request_)) {
    if (row >= areas_.size()) return;
    // An area has no category of its own, so a fixed category type is used, its name fills both
    // cataName and areaName, and cataID keeps its default. A real category passes on its own type
    // and id instead.
    list.cateType = rssCatagoryInfo::kAreaNewspapers;
    list.cataName = areas_[row]->areaName;
    list.areaId = areas_[row]->areaId;
    list.areaName = areas_[row]->areaName;
  } else {
    if (row >= categories_.size()) return;
    list.cateType = categories_[row]->cateType;
    list.cataID = categories_[row]->cataID;
    list.cataName = categories_[row]->cataName;
  }
  dispatchHost_->pushScreen(ScreenMakers::make(list), true);
}

// --- subscribing ---

void RssMarketViewController::resetResCellSubscribedStatus() {
  // While the shown channel is being fetched no reload is needed here: applyChannel reloads that
  // list when sources arrive, and drawing the rows reads the marks anew.
  if (!isLoading(shownChannel_)) listOf(shownChannel_).reloadData();
}

void RssMarketViewController::subscriptionWasFiled() {
  if (!isLoading(shownChannel_)) {
    recommendList_->reloadData();
    categoryList_->reloadData();
  }
}

void RssMarketViewController::subscriptionWasRemoved() {
  // With channel 0 shown this reloads the category list. A row whose added button was pressed has
  // already swapped its own buttons in RssSiteListCell::addedPressed.
  if (!isLoading(shownChannel_)) listOf(shownChannel_ == 0 ? 1 : 0).reloadData();
}
