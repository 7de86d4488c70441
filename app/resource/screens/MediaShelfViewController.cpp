/*
 * Shows one kind of media as a grid of tiles and lets the user open, add, reorder and delete them.
 * refreshMediaShelf fills mediaDataArray_ from the store, and the grid then pulls counts, sizes
 * and tiles through the data source methods. itemViewStatus_ runs parallel to that array and
 * itemIndexsToBeRemoved_ holds the indexes whose status is 2, so a change to one must be carried
 * into the others. Deletions reach the store at once, while a new order is written when the screen
 * disappears. Server traffic and covers are left to sync_, which calls back into this screen.
 */
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/resource/data/records/VideoCateRequest.h"
#include "app/resource/data/records/RssMarketRequest.h"
#include "app/resource/screens/MediaShelfViewController.h"

#include <algorithm>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/screens/MediaShelfItems.h"
#include "app/resource/screens/MediaShelfKinds.h"
#include "app/resource/data/records/RssSiteNotice.h"
#include "app/resource/data/records/rssCatagoryInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/account/data/AccountNotifications.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/webapp/data/records/WebAppRecordNotice.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/Rearrange.h"
#include "app/player/data/records/MoviePlayerRequest.h"
#include "app/player/data/records/PlayerScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/grids/QMMediaShelfView.h"
#include "app/news/data/records/NewsListRequest.h"
#include "platform/core/Format.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace media_shelf_detail {

// Title and border share one colour, so the delete and done buttons differ only in frame, text and
// that colour.
std::shared_ptr<UIButton> barButton(CGRect frame, const std::string& title, const UIColor& color) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(color, UIControlStateNormal);
  button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(color);
  button->layer().setCornerRadius(1.5);
  return button;
}

}  // namespace media_shelf_detail

// The part lives and dies with the screen (no one else holds it), so its host may
// ask the screen itself.
MediaShelfViewController::MediaShelfViewController()
    : sync_(MediaShelfSync::create({[this] { return mediaViewType_; },
                                    [this]() -> std::vector<Source>& { return mediaDataArray_; },
                                    [this] { refreshMediaShelf(); },
                                    [this](const std::string& id) { updateLogoOfRssSite(id); }})) {
  // Set in the constructor because the navigation controller reads the flag when the screen is
  // pushed.
  setHidesBottomBarWhenPushed(true);
}

MediaShelfViewController::~MediaShelfViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  if (shelf_) {
    // The shelf was given this object as a plain pointer, and the view tree shares ownership of
    // the shelf. Clearing both links keeps a shelf that outlives the screen from calling into a
    // destroyed object.
    shelf_->setDataSource(nullptr);
    shelf_->setInteractionDelegate(nullptr);
  }
}

std::shared_ptr<MediaShelfViewController> MediaShelfViewController::self() {
  // Needs the controller to be owned by a shared_ptr already, so it is of no use in the
  // constructor.
  return std::static_pointer_cast<MediaShelfViewController>(sharedController());
}

// --- the screen ---

void MediaShelfViewController::viewDidLoad() {
  namespace d = media_shelf_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(242, 248, 250));
  const CGRect bounds = root.bounds();
  const CGFloat top = AccountTitleBar::height();
  const CGFloat y = AccountTitleBar::buttonTop();
  const CGFloat width = bounds.size.width;
  // The button handlers hold the screen weakly: it owns the buttons, and a strong pointer in a
  // handler would form a cycle that never frees it.
  std::weak_ptr<MediaShelfViewController> weak = self();

  shelf_ = std::make_shared<QMMediaShelfView>(CGRectMake(0, top, width, bounds.size.height - top));
  shelf_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  shelf_->setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  shelf_->setDataSource(this);
  shelf_->setInteractionDelegate(this);
  if (MediaShelfSearch::searchesType(mediaViewType_)) {
    // Capturing this is enough here, because the screen itself holds the search part in search_.
    // The kind is handed over as a plain value, so mediaViewType_ must be set before the view
    // loads.
    search_ = std::make_shared<MediaShelfSearch>(MediaShelfSearch::Host{
        mediaViewType_, [this] { return view(); }, [this] { return navigationController(); }});
    // The height repeats the 44 points that makeHeader gives its view; the two must change
    // together.
    shelf_->setMediaShelfHeardView(search_->makeHeader(width), 44);
  }
  root.addSubview(shelf_);

  toolbar_ = AccountTitleBar::make(width, MediaShelfKinds::titleOfType(mediaViewType_), [weak] {
    if (auto shelf = weak.lock()) {
      auto* nav = shelf->navigationController();
      // With another screen beneath it on the stack, this one is popped. As the root, or without a
      // navigation controller, it was presented and has to be dismissed.
      if (nav && nav->viewControllers().size() >= 2) nav->popViewControllerAnimated(true);
      else shelf->dismissViewControllerAnimated(true);
    }
  }, &backButton_);
  root.addSubview(toolbar_);
  addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addButton_->setFrame(CGRectMake(width - 45, y, 45, 25));
  addButton_->setImage(UIImage::imageNamed("global_add_cross.png"), UIControlStateNormal);
  addButton_->setImage(UIImage::imageNamed("global_add_cross.png"), UIControlStateSelected);
  addButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto shelf = weak.lock()) shelf->selectedAddButton();
  }, UIControlEventTouchUpInside, this);
  toolbar_->addSubview(addButton_);
  // Starts 50 wide with its right edge 20 points from the screen's edge; setDeleteTitle later
  // widens it to 65 and keeps that edge.
  deleteButton_ = d::barButton(CGRectMake(width - 70, y, 50, 25), "删除", UIColor::colorWithRGB255(200, 0, 0));
  deleteButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto shelf = weak.lock()) shelf->deleteItems();
  }, UIControlEventTouchUpInside, this);
  toolbar_->addSubview(deleteButton_);
  doneButton_ = d::barButton(CGRectMake(10, y, 50, 25), "完成", UIColor::colorWithRGB255(102, 102, 102));
  doneButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto shelf = weak.lock()) shelf->swichEditMode();
  }, UIControlEventTouchUpInside, this);
  toolbar_->addSubview(doneButton_);
  // Touches all four bar buttons without null checks, so it must come after the last of them is
  // made.
  displayButtons(false);

  messageView_ = MessageView::create(bounds);
  messageView_->setAlpha(0);
  // The message view covers the whole screen, so it must let touches through to the shelf and the
  // bar even while it shows a text.
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);

  prompt_ = std::make_shared<QMPromptView>(CGRectMake(0, top, width, bounds.size.height - top));
  prompt_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  prompt_->setBackgroundColor(UIColor::clearColor());
  prompt_->setPromptImage("tip_prompt.png");
  prompt_->setPromptMessage(MediaShelfKinds::tipOfType(mediaViewType_));
  // The tip lies over the shelf, header included. Ignoring touches keeps the search strip usable
  // on an empty shelf.
  prompt_->setUserInteractionEnabled(false);
  prompt_->setHidden(true);
  root.addSubview(prompt_);

  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self(), AccountNotifications::kUserDidChanged, nullptr,
                     [](MediaShelfViewController& shelf, const NSNotification&) { shelf.userDidChanged(); });
  // Covers a source subscribed on another screen while this one exists: its cover is fetched now,
  // and the tile itself appears with the next refresh.
  center.addObserver(self(), kAddedNotification, nullptr, [](MediaShelfViewController& shelf, const NSNotification& note) {
    shelf.sync_->didAddRssSite(RssSiteNotice::sourceOf(note));
  });
}

void MediaShelfViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // Done on each appearance, since other screens may have changed the store. It must precede
  // startSync, which compares the server's reply with this list.
  refreshMediaShelf();
  if (!firstStepIn_) return;
  firstStepIn_ = false;
  // The server is asked on the first appearance only; later syncs come from a change of user.
  sync_->startSync();
}

void MediaShelfViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // Moves only raise the flag, so any number of drags in one visit costs a single write, and a
  // visit without a drag costs none.
  if (!needToUpdateOrder_) return;
  needToUpdateOrder_ = false;
  updateRssSitesOrder();
}

void MediaShelfViewController::userDidChanged() {
  // The new user's stored sources are shown first. startSync then does nothing for a user who is
  // not logged in, and the stored list stands.
  refreshMediaShelf();
  sync_->startSync();
}

void MediaShelfViewController::refreshMediaShelf() {
  mediaDataArray_.clear();
  rssSqlite store;
  if (mediaViewType_ == 5) {
    for (auto& app : store.allWebAppInforInTableName(rssSqlite::kBoundAppTable))
      if (app->cateIdStr == MediaShelfKinds::kJournalCategory) mediaDataArray_.push_back(std::move(app));
  } else if (mediaViewType_ >= 1 && mediaViewType_ <= 4) {
    // The shelf's number for web reading, 4, is not the type its sources carry, so it is
    // translated; for 1 to 3 the two numbers agree. Any other kind leaves the list empty.
    const int64_t kind = mediaViewType_ == 4 ? rssSiteInfo::kWebReading : mediaViewType_;
    for (auto& site : store.allRssInforForCurrentUser())
      if (site->siteType == kind) mediaDataArray_.push_back(std::move(site));
  }
  // A status is 0 outside edit mode, 3 for an unselected tile and 2 for a selected one. The old
  // selection is dropped, because its indexes refer to the previous list.
  itemViewStatus_.assign(mediaDataArray_.size(), 0);
  itemIndexsToBeRemoved_.clear();
  if (editModeDisEnable_) std::fill(itemViewStatus_.begin(), itemViewStatus_.end(), 3);
  // Comes after both arrays are filled, since reloading makes the shelf read them through the data
  // source. Before the view has loaded there is no shelf to reload.
  if (shelf_) shelf_->reloadData();
  resetTipMaskView();
}

std::vector<std::string> MediaShelfViewController::names() const {
  std::vector<std::string> found;
  for (const auto& source : mediaDataArray_) found.push_back(media_shelf_source::siteNameOf(source));
  return found;
}

void MediaShelfViewController::resetTipMaskView() {
  if (!prompt_) return;
  prompt_->setHidden(!mediaDataArray_.empty());
  if (mediaDataArray_.empty()) {
    // The tip is raised above its siblings only when it is needed. It starts below the title bar,
    // so the bar stays visible.
    view()->bringSubviewToFront(prompt_.get());
    shelf_->scrollToTop();
  }
}

void MediaShelfViewController::displayButtons(bool editing) {
  // Back and add share their places with done and delete, so exactly one pair may be visible at a
  // time.
  backButton_->setHidden(editing);
  addButton_->setHidden(editing);
  deleteButton_->setHidden(!editing);
  doneButton_->setHidden(!editing);
}

void MediaShelfViewController::setDeleteTitle() {
  const CGFloat width = view()->bounds().size.width;
  // The frame is computed from the current width, so it also fits after the view was resized. With
  // three tiles selected the title reads "删除(3)".
  deleteButton_->setFrame(CGRectMake(width - 85, AccountTitleBar::buttonTop(), 65, 25));
  deleteButton_->setTitle(stringWithFormat("删除(%lu)", static_cast<unsigned long>(itemIndexsToBeRemoved_.size())),
                          UIControlStateNormal);
}

// --- the shelf ---

int64_t MediaShelfViewController::numberOfItemsInMediaShelfView(QMMediaShelfView&) {
  return static_cast<int64_t>(mediaDataArray_.size());
}

int64_t MediaShelfViewController::numberOFItemsInCellOfMediaShelfView(QMMediaShelfView&) {
  return MediaShelfKinds::itemsInRowOfType(mediaViewType_);
}

CGFloat MediaShelfViewController::itemWidthOfMediaShelfView(QMMediaShelfView&) {
  return myMediaShelfItem::itemSizeOfType(mediaViewType_).width;
}

CGFloat MediaShelfViewController::itemTopMarginOfMediaShelfView(QMMediaShelfView&) {
  return MediaShelfKinds::itemTopMarginOfType(mediaViewType_);
}

CGFloat MediaShelfViewController::itemBottomMarginOfMediaShelfView(QMMediaShelfView&) {
  return MediaShelfKinds::itemBottomMarginOfType(mediaViewType_);
}

CGFloat MediaShelfViewController::itemHorizontalMarginOfMediaShelfView(QMMediaShelfView& shelf) {
  // Taken from the shelf's present width, so the margin follows a change of its size.
  return MediaShelfKinds::itemHorizontalMarginOfType(mediaViewType_, shelf.bounds().size.width);
}

CGFloat MediaShelfViewController::cellHeightOfMediaShelfView(QMMediaShelfView&) {
  return MediaShelfKinds::cellHeightOfType(mediaViewType_);
}

std::shared_ptr<UIView> MediaShelfViewController::mediaShelfViewItemViewAtIndex(QMMediaShelfView& shelf,
                                                                               int64_t index) {
  namespace d = media_shelf_source;
  // The kind is part of the identifier, for example "item_type_5", because a tile is built for one
  // kind and must not be reused for another.
  const std::string identifier = stringWithFormat("%@_%d", std::string("item_type"), mediaViewType_);
  auto tile = std::dynamic_pointer_cast<myMediaShelfItem>(shelf.dequeueReuseableItemViewWithIdentifier(identifier));
  if (!tile) {
    tile = std::make_shared<myMediaShelfItem>(mediaViewType_);
    tile->setReuseIdentifier(identifier);
    std::weak_ptr<MediaShelfViewController> weak = self();
    std::weak_ptr<myMediaShelfItem> weakTile = tile;
    // Attached once, when the tile is made. The handler asks the tile for its index at the time of
    // the tap, so it stays right after the tile is reused or moved. The tile is held weakly
    // because it owns the button that owns this handler.
    tile->coverButton().addTarget([weak, weakTile](UIControl&, UIEvent*) {
      auto screen = weak.lock();
      auto item = weakTile.lock();
      if (screen && item) screen->didSelectedItem(item->dataIndex());
    }, UIControlEventTouchUpInside, this);
  }
  // A stale index throws here instead of reading past the end of the list.
  const auto& source = mediaDataArray_.at(static_cast<size_t>(index));
  tile->setDataIndex(index);
  tile->setMedia_rss_siteUUID(d::siteUUIDOf(source));
  tile->setNetCoverUrl(std::visit([](const auto& s) { return s->siteLogoURL; }, source));
  tile->setItemTitle(d::siteNameOf(source));
  // A source with 12 episodes shows "共12集". The other branch must clear the text, or a reused tile
  // would keep the count of its former source.
  if (auto site = d::siteOf(source); site && site->siteChildCount != 0)
    tile->setDetailText(stringWithFormat("共%ld集", static_cast<long>(site->siteChildCount)));
  else
    tile->setDetailText("");
  if (editModeDisEnable_) {
    tile->setSelectedViewHidden(false);
    // Only 2 shows as selected; any other status is drawn as 3, the unselected mark.
    tile->setItemStatus(itemViewStatus_.at(static_cast<size_t>(index)) == 2 ? 2 : 3);
  } else {
    tile->setSelectedViewHidden(true);
  }
  return tile;
}

std::shared_ptr<UIView> MediaShelfViewController::mediaShelfViewCellViewForRow(QMMediaShelfView& shelf, int64_t) {
  const std::string identifier = stringWithFormat("%@_%d", std::string("cell_type"), mediaViewType_);
  auto cell = shelf.dequeueReuseableCellViewWithIdentifier(identifier);
  if (cell) return cell;
  auto made = std::make_shared<myMediaShelfCell>(mediaViewType_);
  made->setReuseIdentifier(identifier);
  return made;
}

void MediaShelfViewController::mediaShelfViewBeginEdit() {
  // swichEditMode is a toggle, so a second call while editing would end the edit. An empty shelf
  // has nothing to edit.
  if (mediaDataArray_.empty() || editModeDisEnable_) return;
  swichEditMode();
  // Gives the button its wider frame and its count, which it lacks until the first edit.
  setDeleteTitle();
}

// Called when the user has moved a tile. The same move is applied to sources and statuses so that
// entry k of both still describes the same tile, and then the visible tiles and the selection are
// numbered anew.
void MediaShelfViewController::mediaShelfViewDidMoveItem(QMMediaShelfView& shelf, int64_t from, int64_t to) {
  needToUpdateOrder_ = true;
  moveObjectFromIndex(mediaDataArray_, from, to);
  moveObjectFromIndex(itemViewStatus_, from, to);
  std::vector<std::shared_ptr<myMediaShelfItem>> tiles;
  std::vector<int64_t> indexes;
  for (const auto& view : shelf.visibleItemViews())
    if (auto tile = std::dynamic_pointer_cast<myMediaShelfItem>(view)) {
      tiles.push_back(tile);
      indexes.push_back(tile->dataIndex());
    }
  // The visible tiles share out the indexes they already hold, lowest first, in reading order: by
  // row, then from left to right. If 4, 5 and 6 are visible and the first tile was dragged to the
  // end, the tiles read 5, 6, 4 and become 4, 5, 6.
  std::sort(indexes.begin(), indexes.end());
  std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) {
    const CGRect fa = a->frame(), fb = b->frame();
    return fa.origin.y != fb.origin.y ? fa.origin.y < fb.origin.y : fa.origin.x < fb.origin.x;
  });
  for (size_t k = 0; k < tiles.size(); ++k) tiles[k]->setDataIndex(indexes[k]);
  // A move shifts the indexes between its two ends, so the selection is rebuilt from the statuses:
  // 3, 2, 3 gives the set {1}.
  itemIndexsToBeRemoved_.clear();
  for (size_t k = 0; k < itemViewStatus_.size(); ++k)
    if (itemViewStatus_[k] == 2) itemIndexsToBeRemoved_.insert(static_cast<int64_t>(k));
}

std::set<int64_t> MediaShelfViewController::indexSetThatNotEditableInMediaShelfView(QMMediaShelfView&) {
  // Names the slot just past the last source: with 12 sources, occupying 0 to 11, it is 12.
  return {static_cast<int64_t>(mediaDataArray_.size())};
}

// --- editing ---

void MediaShelfViewController::swichEditMode() {
  shelf_->setUserInteractionEnabled(false);
  // Despite its name the flag is true while the shelf is being edited; the code that reads it
  // relies on that.
  editModeDisEnable_ = !editModeDisEnable_;
  // Both directions reset the statuses, so no selection survives from one edit to the next. The
  // set of indexes is emptied on leaving to match.
  std::fill(itemViewStatus_.begin(), itemViewStatus_.end(), editModeDisEnable_ ? 3 : 0);
  if (!editModeDisEnable_) itemIndexsToBeRemoved_.clear();
  for (const auto& view : shelf_->visibleItemViews())
    if (auto tile = std::dynamic_pointer_cast<myMediaShelfItem>(view)) {
      // Only tiles on screen are updated here. The others get their mark when
      // mediaShelfViewItemViewAtIndex prepares them.
      tile->setSelectedViewHidden(!editModeDisEnable_);
      if (editModeDisEnable_) tile->setItemStatus(3);
    }
  displayButtons(editModeDisEnable_);
  shelf_->setUserInteractionEnabled(true);
}

void MediaShelfViewController::didSelectedItem(int64_t index) {
  if (index < 0 || static_cast<size_t>(index) >= mediaDataArray_.size()) return;
  // The same tap opens the source outside edit mode and toggles its selection inside it.
  if (!editModeDisEnable_) {
    openMediaAtIndex(index);
    return;
  }
  int32_t& status = itemViewStatus_[static_cast<size_t>(index)];
  // Toggles between 2 and 3, and the index set follows in the same step because the deletion reads
  // the set, not the statuses.
  status = status == 2 ? 3 : 2;
  if (status == 2) itemIndexsToBeRemoved_.insert(index);
  else itemIndexsToBeRemoved_.erase(index);
  // An index without a visible tile casts to null; the status is already stored and is drawn when
  // the tile is next prepared.
  if (auto tile = std::dynamic_pointer_cast<myMediaShelfItem>(shelf_->itemViewAtIndex(index))) tile->setItemStatus(status);
  setDeleteTitle();
}

void MediaShelfViewController::deleteItems() {
  // Without a selection no question is asked. Otherwise this only shows the alert, and
  // clickedButtonAtIndex does the deleting.
  if (itemIndexsToBeRemoved_.empty()) return;
  UIAlertView::create("删除", kDeleteMessage, std::static_pointer_cast<UIAlertViewDelegate>(self()), "取消", {"确定"})
      ->show();
}

void MediaShelfViewController::clickedButtonAtIndex(UIAlertView&, long buttonIndex) {
  namespace d = media_shelf_source;
  // Button 0 is the cancel button.
  if (buttonIndex == 0 || itemIndexsToBeRemoved_.empty()) return;
  deleteButton_->setUserInteractionEnabled(false);
  shelf_->setUserInteractionEnabled(false);
  mediaDataToBeRemoved_.clear();
  // Runs from the highest index down, so an erase never shifts an index still to come. For {1, 3}
  // entry 3 goes first, then 1; inserting at the front puts the removed sources back in shelf
  // order.
  for (auto k = itemIndexsToBeRemoved_.rbegin(); k != itemIndexsToBeRemoved_.rend(); ++k) {
    const auto at = static_cast<size_t>(*k);
    mediaDataToBeRemoved_.insert(mediaDataToBeRemoved_.begin(), mediaDataArray_[at]);
    mediaDataArray_.erase(mediaDataArray_.begin() + static_cast<long>(at));
    itemViewStatus_.erase(itemViewStatus_.begin() + static_cast<long>(at));
  }
  // The arrays have already shrunk, so a count the shelf asks for during the removal is the new
  // one. The set still holds the old indexes and may be cleared only afterwards.
  shelf_->removeItemViewsAtIndexs(itemIndexsToBeRemoved_, true);
  itemIndexsToBeRemoved_.clear();
  std::vector<std::string> ids;
  for (const auto& source : mediaDataToBeRemoved_) {
    ids.push_back(d::siteUUIDOf(source));
    if (const auto* site = std::get_if<std::shared_ptr<rssSiteInfo>>(&source)) {
      // The notice goes out per source and before the store is changed, so an observer that reads
      // the store at once still finds the source there.
      RssSiteNotice::post(kRemovedNotification, *site);
    } else {
      const auto& app = std::get<std::shared_ptr<RssAppInfo>>(source);
      SubscriptionBroadcasts::postModel(kRemovedNotification, ResModel(app), WebAppRecordNotice::userInfoOf(app));
    }
  }
  rssSqlite().deleteRssSiteWithArrSiteID(ids, MediaShelfKinds::tableOfType(mediaViewType_));
  // Journals are bound apps and have no cached news to clear.
  if (mediaViewType_ != 5) rssSiteCacheSqlite().clearAllCachedNewsOfSites(ids);
  setDeleteTitle();
  deleteButton_->setUserInteractionEnabled(true);
  shelf_->setUserInteractionEnabled(true);
  if (mediaDataArray_.empty()) {
    // Deleting the last source ends the edit as well, which brings back the add button, and then
    // shows the tip.
    swichEditMode();
    resetTipMaskView();
  }
}

void MediaShelfViewController::updateRssSitesOrder() {
  namespace d = media_shelf_source;
  std::vector<rssSqlite::OrderChange> changes;
  for (size_t k = 0; k < mediaDataArray_.size(); ++k)
    changes.push_back({MediaShelfKinds::tableOfType(mediaViewType_), d::siteUUIDOf(mediaDataArray_[k]), "", static_cast<int64_t>(k)});
  if (!changes.empty()) rssSqlite().updateOrder(changes);
}

// --- opening and adding ---

void MediaShelfViewController::openMediaAtIndex(int64_t index) {
  namespace d = media_shelf_source;
  const auto& source = mediaDataArray_.at(static_cast<size_t>(index));
  auto* nav = navigationController();
  if (!nav) return;
  if (mediaViewType_ == 5) {
    auto app = d::appOf(source);
    // Anything but a bound app is ignored here, before the usage event is logged.
    if (!app || app->siteType != RssAppInfo::kSiteType) return;
    d::logOpening(source);
    WebAppPageRequest page;
    page.title = app->siteName;
    page.link = app->siteAppUrl;
    // Only 1 and 2 are passed on as toolbar types; any other stored value, say 7, becomes 0.
    page.toolbarType = app->toolbarType == 1 || app->toolbarType == 2 ? app->toolbarType : 0;
    page.appInfo = app;
    nav->pushViewController(ScreenMakers::make(page), true);
    return;
  }
  auto site = d::siteOf(source);
  if (!site) return;
  d::logOpening(source);
  switch (site->siteType) {
    case 0:
    case 1:
      // Offline, the list is opened only if at least one item of the source is cached. Without one
      // the user gets a message instead of an empty screen.
      if (BaseAppConfigInfo::getCurrentReachabilityStatus() == 0 &&
          rssSiteCacheSqlite().allCacheCountInTableWithSiteID(site->siteUUID) < 1) {
        messageView_->displayMessage(kNoNetworkText);
        return;
      }
      // The shelf's own source: the list offers no subscribing (opened from the main page).
      nav->pushViewController(ScreenMakers::make(NewsListRequest{site, "", NewsListRequest::kNewsStyle, 1, {}}), true);
      break;
    case 2: {
      MoviePlayerRequest player;
      player.rssSiteInfo = site;
      // Video and audio are presented over the shelf and work from the source itself; news lists
      // are pushed onto the navigation stack.
      presentViewController(ScreenMakers::make(player), true);
      break;
    }
    case 3:
      presentViewController(ScreenMakers::make(AudioPlayerRequest{site}), true);
      break;
    default:
      break;
  }
}

void MediaShelfViewController::selectedAddButton() {
  auto* nav = navigationController();
  if (!nav) return;
  const std::string title = MediaShelfKinds::titleOfType(mediaViewType_);
  // Newspapers and web reading go to the source market, videos and audio books to the category
  // list, and journals to a web page. A kind without a case opens nothing.
  switch (mediaViewType_) {
    case 1:
    case 4:
      nav->pushViewController(ScreenMakers::make(RssMarketRequest{stringWithFormat("%@市场", title),
                                                                   static_cast<int32_t>(mediaViewType_), false}),
                              true);
      break;
    case 2:
    case 3:
      nav->pushViewController(
          ScreenMakers::make(VideoCateRequest{title,
                                              mediaViewType_ == 2 ? "超过十万集教育视频，您的在线课堂"
                                                                  : "寓教于乐，学习乐趣尽在其中",
                                              static_cast<int32_t>(mediaViewType_)}),
          true);
      break;
    case 5: {
      WebAppPageRequest page;
      page.title = stringWithFormat("%@市场", title);
      // The same guide page also serves the journal search; turntype tells the two uses apart.
      page.link = ServiceHosts::urlForKey(MediaShelfKinds::kGuideHostKey, std::string(MediaShelfKinds::kGuidePath) + "?turntype=link");
      page.toolbarType = 2;
      nav->pushViewController(ScreenMakers::make(page), true);
      break;
    }
    default:
      break;
  }
}

// --- covers ---

void MediaShelfViewController::updateLogoOfRssSite(const std::string& siteUUID) {
  // In edit mode the covers are left alone. Tiles off screen need no update here, since they are
  // prepared again when they appear.
  if (editModeDisEnable_ || !shelf_) return;
  const std::string file = "file://" + myMediaShelfItem::localLogoPath(siteUUID);
  // Tiles are matched by siteUUID and not by index, because the list may have changed while the
  // cover was loading. Without a visible match nothing happens.
  for (const auto& view : shelf_->visibleItemViews())
    if (auto tile = std::dynamic_pointer_cast<myMediaShelfItem>(view); tile && tile->media_rss_siteUUID() == siteUUID)
      tile->reloadItemCoverImage(file);
}

std::shared_ptr<myMediaAddItem> MediaShelfViewController::createMediaAddView() {
  auto tile = std::make_shared<myMediaAddItem>(mediaViewType_);
  // The delegate is taken from the controller's shared ownership, so this cannot be called while
  // the controller is being constructed.
  tile->setDelegate(std::static_pointer_cast<myMediaAddItemDelegate>(
      std::static_pointer_cast<MediaShelfViewController>(sharedController())));
  return tile;
}
