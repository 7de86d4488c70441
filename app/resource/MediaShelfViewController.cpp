/*
 * Shows one kind of subscription as a shelf of tiles and keeps it in step with the local store and
 * the server. refreshMediaShelf loads mediaDataArray_ from the store; itemViewStatus_ runs
 * parallel to it, and itemIndexsToBeRemoved_ holds positions in it, so moves and removals have to
 * treat them together. Kinds 1 to 4 are merged in saveCloudRssSiteToLoacal and kind 5 in
 * relayoutAfterGetWebApps; both reload the shelf if the store changed. Covers for web reading are
 * fetched on a background queue and posted back to the main one.
 */
#include "app/resource/records/SubscriptionBroadcasts.h"
#include "app/resource/MediaShelfViewController.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/store/BoundAppsMerge.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/resource/store/rssSiteCacheSqlite.h"
#include "app/resource/store/rssSqlite.h"
#include "app/resource/MediaShelfItems.h"
#include "app/resource/RssSyncUtils.h"
#include "app/resource/records/RssSiteNotice.h"
#include "app/resource/records/rssCatagoryInfo.h"
#include "app/resource/records/rssSiteInfo.h"
#include "app/webapp/WebAppKinds.h"
#include "app/account/AccountNotifications.h"
#include "app/webapp/records/RssAppInfo.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/webapp/records/WebAppRecordNotice.h"
#include "app/webapp/records/WebappDictInfoParser.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/Rearrange.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/grids/QMMediaShelfView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace media_shelf_detail {

// Works for either alternative of the variant; a null pointer inside it gives an empty id instead
// of a crash.
std::string siteUUIDOf(const MediaShelfViewController::Source& source) {
  return std::visit([](const auto& s) { return s ? s->siteUUID : std::string(); }, source);
}
// A null entry gives -1, which differs from the site types the shelf handles.
int64_t siteTypeOf(const MediaShelfViewController::Source& source) {
  return std::visit([](const auto& s) { return s ? s->siteType : int64_t{-1}; }, source);
}
std::string siteNameOf(const MediaShelfViewController::Source& source) {
  return std::visit([](const auto& s) { return s ? s->siteName : std::string(); }, source);
}
// Null when the entry holds an app instead of a site, so callers can test the kind and fetch the
// record in one step; appOf is the counterpart.
std::shared_ptr<rssSiteInfo> siteOf(const MediaShelfViewController::Source& source) {
  auto* site = std::get_if<std::shared_ptr<rssSiteInfo>>(&source);
  return site ? *site : nullptr;
}
std::shared_ptr<RssAppInfo> appOf(const MediaShelfViewController::Source& source) {
  auto* app = std::get_if<std::shared_ptr<RssAppInfo>>(&source);
  return app ? *app : nullptr;
}

// Walks the whole tree and lets the last "iphcover" string win: {"a": {"iphcover": "x"}, "b":
// {"iphcover": "y"}} leaves "y". A value under that key that is no string is searched like any
// other node, and without a match the caller's string stays as it was.
void collectCovers(const Json& node, std::string& last) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "iphcover" && value.is_string()) last = value.get<std::string>();
      else collectCovers(value, last);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) collectCovers(value, last);
  }
}

// Replaces the file in one step, so a reader sees the old or the new picture.
bool writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Written beside the target, so the rename stays within one file system and can replace the old
  // file in a single step.
  const std::string temporary = path + ".part";
  {
    // The inner block ends the stream's life, so the data is flushed and the file closed before
    // the rename. A failed open or write returns early and leaves the old picture in place.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  // The overload with an error code reports failure through its argument instead of throwing.
  std::filesystem::rename(temporary, path, error);
  return !error;
}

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

MediaShelfViewController::MediaShelfViewController() { setHidesBottomBarWhenPushed(true); }

MediaShelfViewController::~MediaShelfViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  // The flag is shared with the cover worker, which reads it before each download. The worker may
  // outlive this object, hence a shared flag and not a plain member.
  if (coverThreadCancelled_) *coverThreadCancelled_ = true;
  if (shelf_) {
    // The shelf view was given a raw pointer to this object for both roles, and somebody else may
    // still hold the view, so the pointers are cleared here.
    shelf_->setDataSource(nullptr);
    shelf_->setInteractionDelegate(nullptr);
  }
}

std::shared_ptr<MediaShelfViewController> MediaShelfViewController::self() {
  return std::static_pointer_cast<MediaShelfViewController>(sharedController());
}

double MediaShelfViewController::now() const {
  // A clock set from outside replaces the system time; either way the value is in seconds, as the
  // cover intervals are compared with it.
  if (clock_) return clock_();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// --- the kinds ---

std::string MediaShelfViewController::titleOfType(int32_t type) {
  switch (type) {
    case 0: return "图书";
    case 1: return "报纸";
    case 2: return "视频";
    case 3: return "有声读物";
    case 4: return "网络阅读";
    case 5: return "期刊";
    default: return "";
  }
}

std::string MediaShelfViewController::tipOfType(int32_t type) {
  switch (type) {
    case 1: return "想知天下事？快去添加报纸吧！";
    case 2: return "想与名师亲密交流？快去添加视频吧！";
    case 3: return "添加有声读物，享受听觉盛宴！";
    case 4: return "想知天下事？快去看看网络阅读吧！";
    case 5: return "期刊从未如此近，快去添加期刊吧！";
    default: return "";
  }
}

const char* MediaShelfViewController::tableOfType(int32_t type) {
  // Journals are stored as bound apps; the other kinds share the source table and are told apart
  // by site type.
  return type == 5 ? rssSqlite::kBoundAppTable : rssSqlite::kSourceTable;
}

std::string MediaShelfViewController::cataIdOfType(int32_t type) { return type == 5 ? kJournalCategory : "0"; }

// Journals have no value here because startSync sends them through asyncGetWebApp instead of
// RssSync.
std::optional<std::string> MediaShelfViewController::syncKindOfType(int32_t type) {
  switch (type) {
    case 1: return "np";
    case 2: return "video";
    case 3: return "audio";
    case 4: return "rss";
    default: return std::nullopt;
  }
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
  std::weak_ptr<MediaShelfViewController> weak = self();

  shelf_ = std::make_shared<QMMediaShelfView>(CGRectMake(0, top, width, bounds.size.height - top));
  shelf_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  shelf_->setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  shelf_->setDataSource(this);
  shelf_->setInteractionDelegate(this);
  // Newspapers and journals are the two kinds that searchWithWords can search, so the others get
  // no search strip.
  if (mediaViewType_ == 1 || mediaViewType_ == 5) {
    auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, 44));
    header->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
    header->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    const CGRect strip = CGRectMake(8, 7, width - 16, 30);
    auto field = std::make_shared<QMDiscoverySearchBar>(strip, QMDiscoverySearchView::kPlaceholder);
    // The field is just a picture of a search box. The transparent button added after it lies on
    // top, takes the tap and opens the real search view.
    field->setEnabled(false);
    field->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    header->addSubview(field);
    searchButton_ = std::make_shared<UIButton>(strip);
    searchButton_->setBackgroundColor(UIColor::clearColor());
    searchButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    searchButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto screen = weak.lock()) screen->showDiscoverySearchView();
        },
        UIControlEventTouchUpInside, this);
    header->addSubview(searchButton_);
    shelf_->setMediaShelfHeardView(header, 44);
  }
  root.addSubview(shelf_);

  toolbar_ = AccountTitleBar::make(width, titleOfType(mediaViewType_), [weak] {
    if (auto shelf = weak.lock()) {
      auto* nav = shelf->navigationController();
      // With a stack such as [home, shelf] the shelf is popped; as the sole controller, or without
      // a stack, it was presented and is dismissed.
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
  // Delete and done share the corners of the bar with add and back. displayButtons shows one pair
  // or the other, so the overlap is never visible.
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
  displayButtons(false);

  messageView_ = MessageView::create(bounds);
  messageView_->setAlpha(0);
  // The message view covers the whole screen; with interaction off, touches pass through to the
  // shelf beneath it.
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);

  prompt_ = std::make_shared<QMPromptView>(CGRectMake(0, top, width, bounds.size.height - top));
  prompt_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  prompt_->setBackgroundColor(UIColor::clearColor());
  prompt_->setPromptImage("tip_prompt.png");
  prompt_->setPromptMessage(tipOfType(mediaViewType_));
  prompt_->setUserInteractionEnabled(false);
  // Stays hidden until resetTipMaskView has seen whether the shelf is empty.
  prompt_->setHidden(true);
  root.addSubview(prompt_);

  rssSync_ = RssSync::create(std::static_pointer_cast<RssSyncDelegate>(self()));
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self(), AccountNotifications::kUserDidChanged, nullptr,
                     [](MediaShelfViewController& shelf, const NSNotification&) { shelf.userDidChanged(); });
  center.addObserver(self(), kAddedNotification, nullptr, [](MediaShelfViewController& shelf, const NSNotification& note) {
    shelf.didAddRssSite(RssSiteNotice::sourceOf(note));
  });
}

void MediaShelfViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // Reloads at every appearance, so sources added or removed on other screens show up. The server
  // is asked at the first appearance only, since the flag is cleared right after.
  refreshMediaShelf();
  if (!firstStepIn_) return;
  firstStepIn_ = false;
  startSync();
}

void MediaShelfViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // The order is written once on leaving, not after every drag; mediaShelfViewDidMoveItem sets the
  // flag.
  if (!needToUpdateOrder_) return;
  needToUpdateOrder_ = false;
  updateRssSitesOrder();
}

void MediaShelfViewController::userDidChanged() {
  // The store answers for the current user, so the shelf is first filled from that user's stored
  // list and then synchronised.
  refreshMediaShelf();
  startSync();
}

void MediaShelfViewController::startSync() {
  // Without user type 1 and a reachable network no request is made, and the stored list stays as
  // it is.
  if (BaseUserConfigInfo::getCurrUserTypeCode() != 1 || !BaseAppConfigInfo::isNetWorkReachable()) return;
  if (mediaViewType_ == 5) asyncGetWebApp();
  else sync();
}

// Rebuilds the shelf from the store: data first, then one status per entry, then the views.
// Calling it during editing keeps edit mode but drops the selection.
void MediaShelfViewController::refreshMediaShelf() {
  mediaDataArray_.clear();
  rssSqlite store;
  if (mediaViewType_ == 5) {
    for (auto& app : store.allWebAppInforInTableName(rssSqlite::kBoundAppTable))
      if (app->cateIdStr == kJournalCategory) mediaDataArray_.push_back(std::move(app));
  } else if (mediaViewType_ >= 1 && mediaViewType_ <= 4) {
    // The site type equals the shelf's kind for 1 to 3, while kind 4 is stored under kWebReading.
    // Kind 0 matches neither branch and leaves the shelf empty.
    const int64_t kind = mediaViewType_ == 4 ? rssSiteInfo::kWebReading : mediaViewType_;
    for (auto& site : store.allRssInforForCurrentUser())
      if (site->siteType == kind) mediaDataArray_.push_back(std::move(site));
  }
  // Status values: 0 outside edit mode, 3 editable but not chosen, 2 chosen for removal. The
  // positions collected for removal belonged to the old array, so they are dropped as well.
  itemViewStatus_.assign(mediaDataArray_.size(), 0);
  itemIndexsToBeRemoved_.clear();
  if (editModeDisEnable_) std::fill(itemViewStatus_.begin(), itemViewStatus_.end(), 3);
  // Comes after both arrays are complete, because the reload calls back into the data source
  // methods, which index them.
  if (shelf_) shelf_->reloadData();
  resetTipMaskView();
}

std::vector<std::string> MediaShelfViewController::names() const {
  std::vector<std::string> found;
  for (const auto& source : mediaDataArray_) found.push_back(media_shelf_detail::siteNameOf(source));
  return found;
}

void MediaShelfViewController::resetTipMaskView() {
  // There is no prompt before viewDidLoad, and a refresh may come earlier.
  if (!prompt_) return;
  prompt_->setHidden(!mediaDataArray_.empty());
  if (mediaDataArray_.empty()) {
    // Brought to the front because views added later could cover it, and scrolled to the top so
    // that the search strip is in sight.
    view()->bringSubviewToFront(prompt_.get());
    shelf_->scrollToTop();
  }
}

void MediaShelfViewController::displayButtons(bool editing) {
  backButton_->setHidden(editing);
  addButton_->setHidden(editing);
  deleteButton_->setHidden(!editing);
  doneButton_->setHidden(!editing);
}

void MediaShelfViewController::setDeleteTitle() {
  const CGFloat width = view()->bounds().size.width;
  // Wider than at creation to make room for the count, with the same right edge: width - 85 + 65
  // and width - 70 + 50 both end 20 points from the side.
  deleteButton_->setFrame(CGRectMake(width - 85, AccountTitleBar::buttonTop(), 65, 25));
  deleteButton_->setTitle(stringWithFormat("删除(%lu)", static_cast<unsigned long>(itemIndexsToBeRemoved_.size())),
                          UIControlStateNormal);
}

// --- the shelf ---

int64_t MediaShelfViewController::numberOfItemsInMediaShelfView(QMMediaShelfView&) {
  return static_cast<int64_t>(mediaDataArray_.size());
}

// Tiles per row; the horizontal margins and cell heights below are worked out for these counts.
int64_t MediaShelfViewController::numberOFItemsInCellOfMediaShelfView(QMMediaShelfView&) {
  switch (mediaViewType_) {
    case 2:
    case 4: return 2;
    case 3: return 1;
    default: return 3;
  }
}

CGFloat MediaShelfViewController::itemWidthOfMediaShelfView(QMMediaShelfView&) {
  return myMediaShelfItem::itemSizeOfType(mediaViewType_).width;
}

CGFloat MediaShelfViewController::itemTopMarginOfMediaShelfView(QMMediaShelfView&) {
  const auto device = mediaShelfDeviceClass();
  switch (mediaViewType_) {
    case 1:
    case 5: return device == MediaShelfDeviceClass::S ? 10 : 12;
    case 4: return device == MediaShelfDeviceClass::S ? 6 : device == MediaShelfDeviceClass::M ? 7 : 8;
    default: return 10;
  }
}

CGFloat MediaShelfViewController::itemBottomMarginOfMediaShelfView(QMMediaShelfView& shelf) {
  switch (mediaViewType_) {
    case 1:
    case 4:
    // Equal margins above and below for these kinds, so a change to the top margin changes both.
    case 5: return itemTopMarginOfMediaShelfView(shelf);
    case 3: return 5;
    default: return 0;
  }
}

CGFloat MediaShelfViewController::itemHorizontalMarginOfMediaShelfView(QMMediaShelfView& shelf) {
  const CGFloat width = shelf.bounds().size.width;
  const auto device = mediaShelfDeviceClass();
  const CGFloat item = myMediaShelfItem::itemSizeOfType(mediaViewType_).width;
  // Each branch takes the width of the tiles and the gaps between them from the shelf width and
  // halves the rest for the two sides. For kind 3 on a width of 320 that is (320 - 300) / 2 = 10;
  // for kind 2 in class M on 375 it is (375 - 270 - 32) / 2 = 36.5.
  switch (mediaViewType_) {
    case 0: return (width - 204 - 18) / 2;
    case 1:
    case 5: return (width - 3 * item - (device == MediaShelfDeviceClass::S ? 18 : 22)) / 2;
    case 2: {
      const CGFloat gap = device == MediaShelfDeviceClass::M ? 32 : device == MediaShelfDeviceClass::L ? 46 : 14;
      return (width - 270 - gap) / 2;
    }
    case 3: return (width - 300) / 2;
    case 4: {
      const CGFloat gap = device == MediaShelfDeviceClass::S ? 6 : device == MediaShelfDeviceClass::M ? 7 : 8;
      return (width - 2 * item - gap) / 2;
    }
    default: return 0;
  }
}

CGFloat MediaShelfViewController::cellHeightOfMediaShelfView(QMMediaShelfView&) {
  const auto device = mediaShelfDeviceClass();
  // Picks one of three heights by device class, with L as the fallback.
  auto by = [device](CGFloat s, CGFloat m, CGFloat l) {
    return device == MediaShelfDeviceClass::S ? s : device == MediaShelfDeviceClass::M ? m : l;
  };
  switch (mediaViewType_) {
    case 1:
    case 5: return by(169, 194, 211);
    case 2: return 114;
    case 3: return 75;
    case 4: return by(111, 137, 154);
    default: return 124;
  }
}

std::shared_ptr<UIView> MediaShelfViewController::mediaShelfViewItemViewAtIndex(QMMediaShelfView& shelf,
                                                                               int64_t index) {
  namespace d = media_shelf_detail;
  // The kind is part of the identifier, as in "item_type_2", because a tile is built for one kind
  // and cannot serve another.
  const std::string identifier = stringWithFormat("%@_%d", std::string("item_type"), mediaViewType_);
  auto tile = std::dynamic_pointer_cast<myMediaShelfItem>(shelf.dequeueReuseableItemViewWithIdentifier(identifier));
  if (!tile) {
    tile = std::make_shared<myMediaShelfItem>(mediaViewType_);
    tile->setReuseIdentifier(identifier);
    std::weak_ptr<MediaShelfViewController> weak = self();
    // The tile owns the button and the button owns this handler, so a strong pointer to the tile
    // would keep it alive for good.
    std::weak_ptr<myMediaShelfItem> weakTile = tile;
    tile->coverButton().addTarget([weak, weakTile](UIControl&, UIEvent*) {
      auto screen = weak.lock();
      auto item = weakTile.lock();
      // Reads the index at the time of the tap. A tile is renumbered on reuse and after a drag, so
      // an index captured at creation would point to the wrong media.
      if (screen && item) screen->didSelectedItem(item->dataIndex());
    }, UIControlEventTouchUpInside, this);
  }
  const auto& source = mediaDataArray_.at(static_cast<size_t>(index));
  tile->setDataIndex(index);
  tile->setMedia_rss_siteUUID(d::siteUUIDOf(source));
  // Dereferences the entry directly, unlike siteUUIDOf, so entries in mediaDataArray_ must not be
  // null.
  tile->setNetCoverUrl(std::visit([](const auto& s) { return s->siteLogoURL; }, source));
  tile->setItemTitle(d::siteNameOf(source));
  // Twelve parts show as "共12集". The empty text in the other branch is needed as well, since a
  // reused tile still carries the text of its former media.
  if (auto site = d::siteOf(source); site && site->siteChildCount != 0)
    tile->setDetailText(stringWithFormat("共%ld集", static_cast<long>(site->siteChildCount)));
  else
    tile->setDetailText("");
  // Both branches set the mark, because a reused tile may come from before the last mode switch.
  // Tiles that were off screen during swichEditMode get their state here.
  if (editModeDisEnable_) {
    tile->setSelectedViewHidden(false);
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
  // An empty shelf has nothing to edit, and a second call during editing would otherwise toggle
  // the mode off.
  if (mediaDataArray_.empty() || editModeDisEnable_) return;
  swichEditMode();
  setDeleteTitle();
}

void MediaShelfViewController::mediaShelfViewDidMoveItem(QMMediaShelfView& shelf, int64_t from, int64_t to) {
  needToUpdateOrder_ = true;
  moveObjectFromIndex(mediaDataArray_, from, to);
  // The status moves with its media; moving just one of the arrays would pass a selection on to a
  // neighbour.
  moveObjectFromIndex(itemViewStatus_, from, to);
  std::vector<std::shared_ptr<myMediaShelfItem>> tiles;
  std::vector<int64_t> indexes;
  for (const auto& view : shelf.visibleItemViews())
    if (auto tile = std::dynamic_pointer_cast<myMediaShelfItem>(view)) {
      tiles.push_back(tile);
      indexes.push_back(tile->dataIndex());
    }
  // The visible tiles keep the same set of indexes but in another order. Sorting the tiles by row
  // and then column and handing out the sorted indexes renumbers them: with A0 B1 C2 and A dragged
  // to the end, the screen shows B C A, which get 0, 1 and 2.
  std::sort(indexes.begin(), indexes.end());
  std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) {
    // Uses the tiles' current frames, so they have to be at their new places already. Tiles of one
    // row must share exactly the same y.
    const CGRect fa = a->frame(), fb = b->frame();
    return fa.origin.y != fb.origin.y ? fa.origin.y < fb.origin.y : fa.origin.x < fb.origin.x;
  });
  for (size_t k = 0; k < tiles.size(); ++k) tiles[k]->setDataIndex(indexes[k]);
  // Rebuilt from the statuses because the positions have shifted: with {0} chosen and a move from
  // 0 to 2, the set becomes {2}.
  itemIndexsToBeRemoved_.clear();
  for (size_t k = 0; k < itemViewStatus_.size(); ++k)
    if (itemViewStatus_[k] == 2) itemIndexsToBeRemoved_.insert(static_cast<int64_t>(k));
}

std::set<int64_t> MediaShelfViewController::indexSetThatNotEditableInMediaShelfView(QMMediaShelfView&) {
  // The one index returned lies just behind the last media: with five entries it is 5.
  return {static_cast<int64_t>(mediaDataArray_.size())};
}

// --- editing ---

void MediaShelfViewController::swichEditMode() {
  // Touches are blocked while mode, statuses and tiles change, and allowed again at the end.
  shelf_->setUserInteractionEnabled(false);
  editModeDisEnable_ = !editModeDisEnable_;
  // Both directions reset all statuses, so no earlier choice carries over; on leaving, the set of
  // positions is emptied to match.
  std::fill(itemViewStatus_.begin(), itemViewStatus_.end(), editModeDisEnable_ ? 3 : 0);
  if (!editModeDisEnable_) itemIndexsToBeRemoved_.clear();
  // Only tiles on screen exist as views to update; the others pick up the mode when they are next
  // requested.
  for (const auto& view : shelf_->visibleItemViews())
    if (auto tile = std::dynamic_pointer_cast<myMediaShelfItem>(view)) {
      tile->setSelectedViewHidden(!editModeDisEnable_);
      if (editModeDisEnable_) tile->setItemStatus(3);
    }
  displayButtons(editModeDisEnable_);
  shelf_->setUserInteractionEnabled(true);
}

void MediaShelfViewController::didSelectedItem(int64_t index) {
  // The index comes from a tile and may be out of date after the list has shrunk.
  if (index < 0 || static_cast<size_t>(index) >= mediaDataArray_.size()) return;
  if (!editModeDisEnable_) {
    openMediaAtIndex(index);
    return;
  }
  // Toggles between 2 and 3 and keeps the set in step with the status; clickedButtonAtIndex
  // removes by the set, while the tiles are drawn from the status.
  int32_t& status = itemViewStatus_[static_cast<size_t>(index)];
  status = status == 2 ? 3 : 2;
  if (status == 2) itemIndexsToBeRemoved_.insert(index);
  else itemIndexsToBeRemoved_.erase(index);
  // The tile may be off screen, in which case the cast yields null and the stored status is
  // enough.
  if (auto tile = std::dynamic_pointer_cast<myMediaShelfItem>(shelf_->itemViewAtIndex(index))) tile->setItemStatus(status);
  setDeleteTitle();
}

void MediaShelfViewController::deleteItems() {
  if (itemIndexsToBeRemoved_.empty()) return;
  UIAlertView::create("删除", kDeleteMessage, std::static_pointer_cast<UIAlertViewDelegate>(self()), "取消", {"确定"})
      ->show();
}

void MediaShelfViewController::clickedButtonAtIndex(UIAlertView&, long buttonIndex) {
  namespace d = media_shelf_detail;
  // Button 0 is "取消" and the confirming one is 1. The set is tested again because a refresh while
  // the alert was open empties it.
  if (buttonIndex == 0 || itemIndexsToBeRemoved_.empty()) return;
  deleteButton_->setUserInteractionEnabled(false);
  shelf_->setUserInteractionEnabled(false);
  mediaDataToBeRemoved_.clear();
  // Goes from the highest position down so that an erase does not shift those still to come.
  // Inserting at the front restores shelf order: for {1, 3} in A B C D E, first D and then B go,
  // leaving A C E and a removed list of B D.
  for (auto k = itemIndexsToBeRemoved_.rbegin(); k != itemIndexsToBeRemoved_.rend(); ++k) {
    const auto at = static_cast<size_t>(*k);
    mediaDataToBeRemoved_.insert(mediaDataToBeRemoved_.begin(), mediaDataArray_[at]);
    mediaDataArray_.erase(mediaDataArray_.begin() + static_cast<long>(at));
    itemViewStatus_.erase(itemViewStatus_.begin() + static_cast<long>(at));
  }
  // The view gets the positions from before the removal while the data source already reports the
  // smaller list, so this call has to stand after the loop and before the set is cleared.
  shelf_->removeItemViewsAtIndexs(itemIndexsToBeRemoved_, true);
  itemIndexsToBeRemoved_.clear();
  std::vector<std::string> ids;
  for (const auto& source : mediaDataToBeRemoved_) {
    ids.push_back(d::siteUUIDOf(source));
    // The type held by the variant decides how the removal is announced: a plain notice for a
    // source, the app model with its user info for a journal.
    if (const auto* site = std::get_if<std::shared_ptr<rssSiteInfo>>(&source)) {
      RssSiteNotice::post(kRemovedNotification, *site);
    } else {
      const auto& app = std::get<std::shared_ptr<RssAppInfo>>(source);
      SubscriptionBroadcasts::postModel(kRemovedNotification, ResModel(app), WebAppRecordNotice::userInfoOf(app));
    }
  }
  rssSqlite().deleteRssSiteWithArrSiteID(ids, tableOfType(mediaViewType_));
  // Cached news exists for sources, not for journals, so kind 5 skips this.
  if (mediaViewType_ != 5) rssSiteCacheSqlite().clearAllCachedNewsOfSites(ids);
  setDeleteTitle();
  deleteButton_->setUserInteractionEnabled(true);
  shelf_->setUserInteractionEnabled(true);
  // With nothing left to edit, the shelf leaves edit mode and shows the tip; otherwise editing
  // goes on so that more can be removed.
  if (mediaDataArray_.empty()) {
    swichEditMode();
    resetTipMaskView();
  }
}

void MediaShelfViewController::updateRssSitesOrder() {
  namespace d = media_shelf_detail;
  // Rewrites the order of the whole shelf from the positions, so three entries get 0, 1 and 2. A
  // source added later takes a number below the lowest and so comes before them.
  std::vector<rssSqlite::OrderChange> changes;
  for (size_t k = 0; k < mediaDataArray_.size(); ++k)
    changes.push_back({tableOfType(mediaViewType_), d::siteUUIDOf(mediaDataArray_[k]), "", static_cast<int64_t>(k)});
  if (!changes.empty()) rssSqlite().updateOrder(changes);
}

// --- opening and adding ---

void MediaShelfViewController::openMediaAtIndex(int64_t index) {
  namespace d = media_shelf_detail;
  const auto& source = mediaDataArray_.at(static_cast<size_t>(index));
  auto* nav = navigationController();
  if (!nav) return;
  if (mediaViewType_ == 5) {
    auto app = d::appOf(source);
    if (!app || app->siteType != RssAppInfo::kSiteType) return;
    // logOpenAppEventWithSiteInfor: (the facade keeps nothing).
    std::string appid = app->siteAppID;
    if (appid.starts_with("vesk://webapp_")) appid.erase(0, std::string_view("vesk://webapp_").size());
    VAVirOdezEd().logEventWithAppid(appid, "openapp", "打开特定app");
    WebAppPageRequest page;
    page.title = app->siteName;
    page.link = app->siteAppUrl;
    // Toolbar types 1 and 2 pass through, any other value becomes 0.
    page.toolbarType = app->toolbarType == 1 || app->toolbarType == 2 ? app->toolbarType : 0;
    nav->pushViewController(ScreenMakers::make(page), true);
    return;
  }
  auto site = d::siteOf(source);
  if (!site) return;
  const Json arguments{{"siteUUID", site->siteUUID}, {"siteName", site->siteName}, {"siteType", site->siteType}};
  switch (site->siteType) {
    case 0:
    case 1:
      // Offline with no stored article for this source, a message replaces the news list. One
      // cached article is enough to open it offline.
      if (BaseAppConfigInfo::getCurrentReachabilityStatus() == 0 &&
          rssSiteCacheSqlite().allCacheCountInTableWithSiteID(site->siteUUID) < 1) {
        messageView_->displayMessage(kNoNetworkText);
        return;
      }
      nav->pushViewController(ScreenMakers::make("NewsListViewController", arguments), true);
      break;
    case 2:
      // Players are presented over the shelf, whereas news lists are pushed onto the stack.
      presentViewController(ScreenMakers::make("MoviePlayerViewController", arguments), true);
      break;
    case 3:
      presentViewController(ScreenMakers::make("AudioPlayerViewController", arguments), true);
      break;
    default:
      break;
  }
}

void MediaShelfViewController::selectedAddButton() {
  auto* nav = navigationController();
  if (!nav) return;
  const std::string title = titleOfType(mediaViewType_);
  // Kinds without a case, such as 0, have no market to open, and the button does nothing.
  switch (mediaViewType_) {
    case 1:
    case 4:
      nav->pushViewController(ScreenMakers::make("RssMarketViewController", Json{{"toolbarTitle", stringWithFormat("%@市场", title)},
                                                                               {"mediaViewType", mediaViewType_}}),
                              true);
      break;
    case 2:
    case 3:
      nav->pushViewController(
          ScreenMakers::make("VideoCateViewController",
                             Json{{"cataName", title},
                                  {"cateDescription", mediaViewType_ == 2 ? "超过十万集教育视频，您的在线课堂"
                                                                          : "寓教于乐，学习乐趣尽在其中"},
                                  {"cateType", mediaViewType_}}),
          true);
      break;
    case 5: {
      WebAppPageRequest page;
      page.title = stringWithFormat("%@市场", title);
      page.link = ServiceHosts::urlForKey(kGuideHostKey, std::string(kGuidePath) + "?turntype=link");
      page.toolbarType = 2;
      nav->pushViewController(ScreenMakers::make(page), true);
      break;
    }
    default:
      break;
  }
}

void MediaShelfViewController::showDiscoverySearchView() {
  // Created at the first search and kept for later ones; it starts transparent so that the
  // animation below can fade it in.
  if (!searchView_) {
    searchView_ = QMDiscoverySearchView::create(view()->bounds());
    searchView_->setDelegate(std::static_pointer_cast<QMDiscoverySearchViewDelegate>(self()));
    searchView_->setAlpha(0);
  }
  // Set at every opening, because the kept view may have been off screen while the shelf changed
  // its size.
  searchView_->setFrame(view()->bounds());
  searchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(searchView_);
  searchView_->showSearchBar();
  UIView::animateWithDuration(QMDiscoverySearchView::kFieldDuration, [search = searchView_] { search->setAlpha(1); });
}

void MediaShelfViewController::dismissDiscoverySearchViewWithSearchWords(const std::optional<std::string>& words) {
  if (searchView_) {
    searchView_->dismissSearchBar();
    // The view leaves the tree only after the fade has finished. The blocks hold their own
    // reference to it, so it survives even if the shelf is gone by then.
    UIView::animateWithDuration(
        QMDiscoverySearchView::kFieldDuration, [search = searchView_] { search->setAlpha(0); },
        [search = searchView_](bool) { search->removeFromSuperview(); });
  }
  // The search starts at once, without waiting for the fade. Missing or empty words just close the
  // search view.
  if (words && !words->empty()) searchWithWords(*words);
}

void MediaShelfViewController::searchWithWords(const std::string& words) {
  auto* nav = navigationController();
  if (words.empty() || !nav) return;
  if (mediaViewType_ == 1) {
    nav->pushViewController(ScreenMakers::make("RSSSiteListViewController",
                                               Json{{"cateType", 9}, {"cataName", "报纸搜索"}, {"searchWords", words},
                                                    {"backButtontitle", "返回"}}),
                            true);
  } else if (mediaViewType_ == 5) {
    WebAppPageRequest page;
    page.title = "期刊检索";
    // The words are encoded because they become part of a query string, where a "&" or a space
    // would break the address.
    page.link = ServiceHosts::urlForKey(kGuideHostKey, std::string(kGuidePath) + "?turntype=search&sw=" +
                                                           GlobalEncoder::URLEncodedString(words).value_or(""));
    page.toolbarType = 2;
    nav->pushViewController(ScreenMakers::make(page), true);
  }
}

// --- synchronisation ---

void MediaShelfViewController::sync() {
  // Drops requests still under way, so an earlier synchronisation, perhaps for the previous user,
  // does not run beside the new one.
  rssSync_->cancelAllRequests();
  // The indicator is shown just for an empty shelf; with stored entries on screen the update stays
  // quiet.
  if (mediaDataArray_.empty()) UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  rssSync_->getAllRssFromCloud(syncKindOfType(mediaViewType_));
}

void MediaShelfViewController::RssSyncActionDidFailed(int32_t, const HttpResponse&, const ResModel&) {
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
}

void MediaShelfViewController::RssSyncActionDidFinished(int32_t action, const std::optional<Json>& result,
                                                        const ResModel&) {
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
  // Replies to other actions and replies without content end here, after the indicator has been
  // turned off.
  if (action != RssSync::kListAction || !result) return;
  const int64_t code = DictionaryValues::integer(*result, "result");
  // Result codes 0 and 2 leave the stored list untouched, with no merge.
  if (code == 0 || code == 2) return;
  auto sites = RssSyncUtils::parseRssSite(*result);
  saveCloudRssSiteToLoacal(sites ? *sites : std::vector<std::shared_ptr<rssSiteInfo>>{});
}

// Looks in the list of actions not yet finished for this user, keyed by source id. The merge needs
// it because the server still lists a source whose removal has not gone through, and would bring
// it back.
bool MediaShelfViewController::isRssSiteDeletedAtLocal(const std::string& siteUUID) const {
  const auto pending = RssSyncUtils::allUnfinishedActionsForUSer(rssSqlite().currentUserUid());
  if (!pending || !pending->is_object() || !pending->contains(siteUUID)) return false;
  return DictionaryValues::integer((*pending)[siteUUID], RssSyncUtils::kActionTypeKey) == RssSyncUtils::kRemoveAction;
}

// The counterpart for additions: the server does not list such a source yet, and the merge must
// not take that for a removal.
bool MediaShelfViewController::isRssSiteAddedAtLocal(const std::string& siteUUID) const {
  const auto pending = RssSyncUtils::allUnfinishedActionsForUSer(rssSqlite().currentUserUid());
  if (!pending || !pending->is_object() || !pending->contains(siteUUID)) return false;
  return DictionaryValues::integer((*pending)[siteUUID], RssSyncUtils::kActionTypeKey) == RssSyncUtils::kAddAction;
}

void MediaShelfViewController::addToRssSubscription(rssSiteInfo& site) {
  rssSqlite store;
  const int64_t first = store.getMinOrderInAllRssInfoInTable(rssSqlite::kSourceTable);
  // Puts the new source in front by going one below the lowest order: a lowest 0 gives -1, the
  // next addition -2. Either extreme of int64_t is treated as no usable order and gives -1, which
  // also avoids an overflow in first - 1.
  site.siteOrder = first == std::numeric_limits<int64_t>::min() || first == std::numeric_limits<int64_t>::max()
                       ? -1
                       : first - 1;
  store.addToRssSiteSubscription(site);
}

// Makes the store match the server's list except where a local action is still pending. With A, B,
// C stored and B, D listed, B is kept, D is added, and A and C are removed unless their addition
// is unfinished.
void MediaShelfViewController::saveCloudRssSiteToLoacal(const std::vector<std::shared_ptr<rssSiteInfo>>& sitesFromCloud) {
  namespace d = media_shelf_detail;
  // A working copy: each match with a stored source is taken out, so after the loop it holds just
  // what the shelf lacks.
  std::vector<std::shared_ptr<rssSiteInfo>> remaining = sitesFromCloud;
  std::vector<Source> localOnly;
  bool changed = false;
  for (const auto& local : mediaDataArray_) {
    // Bound apps are not part of this list and must not be mistaken for sources the server has
    // dropped.
    if (d::siteTypeOf(local) == RssAppInfo::kSiteType) continue;
    const std::string id = d::siteUUIDOf(local);
    auto found = std::find_if(remaining.begin(), remaining.end(), [&id](const auto& s) { return s->siteUUID == id; });
    if (found == remaining.end()) {
      localOnly.push_back(local);
      continue;
    }
    // A source stored before (by another list, say) takes the name and cover the
    // server lists for it now.
    if (auto site = d::siteOf(local); site && ((*found)->siteName != site->siteName ||
                                               (!(*found)->siteLogoURL.empty() && (*found)->siteLogoURL != site->siteLogoURL))) {
      site->siteName = (*found)->siteName;
      // An empty cover address from the server never wipes the stored one.
      if (!(*found)->siteLogoURL.empty()) site->siteLogoURL = (*found)->siteLogoURL;
      rssSqlite().updateRssSiteInTableCollections(*site);
      changed = true;
    }
    // Comes after the last use of found, because erasing invalidates the iterator.
    remaining.erase(found);
  }
  // Looks at the shelf and at the new sources before any is skipped, so one whose removal is
  // pending counts as well.
  bool sawWebReading = false;
  for (const auto& source : mediaDataArray_) sawWebReading |= d::siteTypeOf(source) == rssSiteInfo::kWebReading;
  for (const auto& cloud : remaining) {
    sawWebReading |= cloud->siteType == rssSiteInfo::kWebReading;
    if (isRssSiteDeletedAtLocal(cloud->siteUUID)) continue;
    // Each newcomer goes before the previous one, so D followed by E ends with E in front of D.
    addToRssSubscription(*cloud);
    changed = true;
  }
  for (const auto& local : localOnly) {
    const std::string id = d::siteUUIDOf(local);
    if (isRssSiteAddedAtLocal(id)) continue;
    if (auto site = d::siteOf(local)) {
      rssSqlite().deleteRssSiteSubscription(*site);
      // The articles cached for a source go with it; without the source no shelf entry leads to
      // them.
      rssSiteCacheSqlite().clearAllCachedNewsOfSite(id);
      changed = true;
    }
  }
  // One reload at the end. Reloading inside the loops would clear mediaDataArray_ while they run
  // over it or over entries taken from it.
  if (changed) refreshMediaShelf();
  if (mediaViewType_ == 4 && sawWebReading) forceDownLoadAllRssLogo();
}

// Fetches the bound apps on a background queue and merges the reply on the main one, where the
// shelf's arrays and views are used.
void MediaShelfViewController::asyncGetWebApp() {
  const std::string address = WebAppKinds::listAddress(WebAppKinds::kBoundAppsPath, 4);
  std::weak_ptr<MediaShelfViewController> weak = self();
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [address]() -> Json { return WebAppKinds::fetchObject(address); },
      [weak](Json reply) {
        // Turned off before the lock, so the indicator also goes out when the shelf has been
        // closed in the meantime.
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        if (auto shelf = weak.lock()) shelf->relayoutAfterGetWebApps(reply);
      });
}

void MediaShelfViewController::relayoutAfterGetWebApps(const Json& reply) {
  namespace d = media_shelf_detail;
  // Only a reply that lists the journals is merged.
  auto listed = BoundAppsMerge::listedApps(reply, kJournalCategory);
  if (!listed) return;
  std::vector<std::shared_ptr<RssAppInfo>> stored;
  // For journals the shelf holds apps, so appOf finds a record for each entry.
  for (const auto& source : mediaDataArray_) stored.push_back(d::appOf(source));
  if (BoundAppsMerge::merge(stored, std::move(*listed), BoundAppsMerge::Place::kFirst)) refreshMediaShelf();
}

// --- covers ---

std::string MediaShelfViewController::getLatestNewsLogoUrl(const rssSiteInfo& site) {
  // Other kinds have no cover of this sort, and an empty result makes downloadCover give up
  // without a picture request.
  if (site.siteUUID.empty() || site.siteType != rssSiteInfo::kWebReading) return "";
  const std::string address =
      ServiceHosts::urlForKey(kContentHostKey, std::string(kCoverPath) + "?uuid=" + GlobalEncoder::URLEncodedString(site.siteUUID).value_or(""));
  std::string last;
  media_shelf_detail::collectCovers(WebAppKinds::fetchObject(address), last);
  return last;
}

// Fetches address and picture one after the other and waits for both, so it belongs on a
// background queue, where both callers run it. True means that a new file is in place.
bool MediaShelfViewController::downloadCover(const rssSiteInfo& site) {
  const std::string address = getLatestNewsLogoUrl(site);
  // An address of five characters or fewer, the empty string included, counts as no cover.
  if (address.size() <= 5) return false;
  HttpRequest request(address);
  request.setTimeout(WebAppKinds::kTimeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200 || response.body.empty()) return false;
  // Only a picture replaces the cached cover.
  if (!UIImage::imageWithData(response.body)) return false;
  // updateLogoOfRssSite builds the same path from the same id, which is how the tile finds the new
  // file.
  return media_shelf_detail::writeAtomically(myMediaShelfItem::localLogoPath(site.siteUUID), response.body);
}

void MediaShelfViewController::updateLogoOfRssSite(const std::string& siteUUID) {
  // During editing the tiles are left alone; the file is already on disk.
  if (editModeDisEnable_ || !shelf_) return;
  const std::string file = "file://" + myMediaShelfItem::localLogoPath(siteUUID);
  // Matches by id and not by position, because the shelf may have been reordered or reloaded while
  // the cover was on its way.
  for (const auto& view : shelf_->visibleItemViews())
    if (auto tile = std::dynamic_pointer_cast<myMediaShelfItem>(view); tile && tile->media_rss_siteUUID() == siteUUID)
      tile->reloadItemCoverImage(file);
}

void MediaShelfViewController::forceDownLoadAllRssLogo() {
  mediaDataArray_.clear();
  for (auto& site : rssSqlite().allRssInforForCurrentUser())
    if (site->siteType == rssSiteInfo::kWebReading) mediaDataArray_.push_back(std::move(site));
  // Limits how often all covers are fetched. A time of 0 means that no run has been started yet,
  // so the first one always goes ahead.
  if (lastUpdateLogoTime_ != 0 && now() - lastUpdateLogoTime_ <= kBulkCoverInterval) return;
  lastUpdateLogoTime_ = now();
  // Stops an earlier run through its own flag and gives the new run a fresh one. Resetting a
  // single shared flag could let the old run carry on.
  if (coverThreadCancelled_) *coverThreadCancelled_ = true;
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  coverThreadCancelled_ = cancelled;
  std::vector<std::shared_ptr<rssSiteInfo>> copy;
  // The worker gets its own copies, since a merge on the main thread may change the name or cover
  // of the shelf's records in place.
  for (const auto& source : mediaDataArray_)
    if (auto site = media_shelf_detail::siteOf(source)) copy.push_back(std::make_shared<rssSiteInfo>(*site));
  std::weak_ptr<MediaShelfViewController> weak = self();
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  // Each cover is shown as it arrives.
  MainQueueReply::runWithSteps(
      DispatchQueue::global(DispatchQueue::Priority::Default), [weak, cancelled, copy = std::move(copy)](auto post) {
        for (const auto& site : copy) {
          // Checked between covers, so a download already under way still finishes after a cancel.
          if (*cancelled || site->siteType != rssSiteInfo::kWebReading) break;
          // One failed cover is skipped and the rest are still fetched.
          if (!downloadCover(*site)) continue;
          post([weak, id = site->siteUUID] {
            if (auto shelf = weak.lock()) shelf->updateLogoOfRssSite(id);
          });
        }
        // Stands after the loop so that the indicator goes out after a cancelled run too.
        post([] { UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false); });
      });
}

void MediaShelfViewController::didAddRssSite(const std::shared_ptr<rssSiteInfo>& added) {
  if (!added || added->siteType != rssSiteInfo::kWebReading) return;
  // A copy for the worker, as the notice's record may still be used and changed elsewhere.
  auto site = std::make_shared<rssSiteInfo>(*added);
  std::weak_ptr<MediaShelfViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), [site] { return downloadCover(*site); },
      [weak, site](bool downloaded) {
        auto shelf = weak.lock();
        if (!downloaded || !shelf) return;
        // A new cover is shown no sooner than kNewCoverDelay after the last bulk run began. If it
        // is ready two seconds before that moment, wait is 2; if no bulk run has taken place,
        // lastUpdateLogoTime_ is 0, the moment is long past and the tile is updated at once.
        const double due = shelf->lastUpdateLogoTime_ + kNewCoverDelay;
        const double wait = due - shelf->now();
        if (wait <= 0) {
          shelf->updateLogoOfRssSite(site->siteUUID);
          return;
        }
        // Captures the weak pointer and the id alone, so a shelf closed during the wait is freed
        // and the call does nothing.
        DispatchQueue::main().asyncAfter(wait, [weak, id = site->siteUUID] {
          if (auto later = weak.lock()) later->updateLogoOfRssSite(id);
        });
      });
}

std::shared_ptr<myMediaAddItem> MediaShelfViewController::createMediaAddView() {
  auto tile = std::make_shared<myMediaAddItem>(mediaViewType_);
  tile->setDelegate(std::static_pointer_cast<myMediaAddItemDelegate>(
      std::static_pointer_cast<MediaShelfViewController>(sharedController())));
  return tile;
}
