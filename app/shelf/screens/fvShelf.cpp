/*
 * Runs the bookshelf screen. The lists read from the database live in one ShelfStructure, which
 * the Documents watch shares; after a change they are handed again to the collection controller
 * that shows them, and that controller's moves and deletions come back here as delegate calls. A
 * shelf made by create also takes downloads and open requests as notifications. Opening a book
 * shows an overlay, lets reading_ prepare it and pushes a reader chosen by source and type. Work
 * that may change the lists while the shelf is covered sets needReloadWhenAppear_, which
 * viewWillAppear acts on.
 */
#include "app/shelf/screens/fvShelf.h"

#include <utility>

#include "app/account/data/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/data/lists/DocumentsWatch.h"
#include "app/shelf/data/lists/ShelfAdmission.h"
#include "app/shelf/data/lists/ShelfStructure.h"
#include "app/shelf/screens/gridsview/ShelfGrid.h"
#include "app/shelf/screens/mycollectionview/MyCollectionViewLayout.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace {

constexpr const char* kFvsBackImage = "Folivant.bundle/book_store_nav_last.png";
constexpr const char* kFvsAddImage = "global_add_cross.png";

// The statistics dictionary of a book: every absent text empty.
Json fvsBookDict(const book_info& book) {
  // A page count below 1 counts as absent: 0 gives an empty text, 320 gives "320".
  return Json{{"title", book.m_book_name},
              {"author", book.m_author},
              {"fvid", book.m_fvid},
              {"totalPage", book.m_n_pages >= 1 ? std::to_string(book.m_n_pages) : std::string()},
              {"publisher", book.m_publisher},
              {"publishdate", book.m_publish_date},
              {"subject", book.m_introduce},
              {"cover", book.m_remote_cover_url},
              {"bookSource", std::to_string(book.m_n_bookSource)}};
}

void fvsLogEvent(const std::string& funName, const std::string& detail, const book_info* book = nullptr) {
  // An event without a book still carries a JSON object, an empty one, instead of null.
  VAVirOdezEd().logEventWithAppid(fvShelf::kStatisticsAppId, funName, detail,
                                  book ? fvsBookDict(*book) : Json::object());
}

// Both ends belong to the range: 21 and 26 are office types, 20 and 27 are not.
bool fvsIsOfficeType(int32_t type) { return type >= 21 && type <= 26; }
// Text and Pdzx books count as EPUB here, so presentReader sends all three types to the same
// reader.
bool fvsIsEpubType(int32_t type) {
  return type == book_info::kTypeEpub || type == book_info::kTypeTxt || type == book_info::kTypePdzx;
}

std::shared_ptr<UIButton> fvsBarButton(CGRect frame, const std::string& image) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
  return button;
}

}  // namespace

std::shared_ptr<fvShelf> fvShelf::create() {
  auto shelf = std::make_shared<fvShelf>();
  // Registered here and not in the constructor, since the observers need a shared pointer to the
  // shelf, which exists only after make_shared returns.
  shelf->observeNotifications();
  return shelf;
}

// Returns the one shelf kept in AppState, making it on first use. The user id and login state are
// set again on each call, so a shelf that outlives a change of user does not keep the old one's.
std::shared_ptr<fvShelf> fvShelf::getGlobalDefaultBookShelf() {
  auto shelf = std::static_pointer_cast<fvShelf>(AppState::shared().globalShelf());
  if (!shelf) {
    shelf = std::make_shared<fvShelf>();
    AppState::shared().setGlobalShelf(shelf);
  }
  shelf->setUserUUID(BaseUserConfigInfo::getUserUID());
  shelf->setUserLoginStatus(BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0));
  shelf->setHidesBottomBarWhenPushed(true);
  return shelf;
}

fvShelf::fvShelf() : structure_(std::make_shared<ShelfStructure>()) {
  auto layout = std::make_shared<MyCollectionViewLayout>();
  layout->setScrollDirection(UICollectionViewScrollDirectionVertical);
  // Cells as wide as the screen make a list of one column. The height given to the layout leaves
  // out the bar, as the list's frame in viewDidLoad does.
  layout->setItemSize(CGSizeMake(UIScreen::mainScreen().bounds().size.width, kRowHeight));
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(8);
  layout->setSectionInset(UIEdgeInsetsMake(0, 0, 0, 0));
  layout->setFlag(true);
  layout->setSuperHeight(UIScreen::mainScreen().bounds().size.height - kBarHeight);
  // Made before any view exists, so setUserUUID can pass the id on to it at any time after
  // construction.
  collection_ = MyCollectionViewController::create(layout);
}

fvShelf::~fvShelf() = default;

std::shared_ptr<fvShelf> fvShelf::self() { return std::static_pointer_cast<fvShelf>(sharedController()); }

void fvShelf::setUserUUID(const std::string& uuid) {
  // Kept here as well as passed on, because viewDidLoad, viewWillAppear and the page reader's
  // request read it later.
  userUUID_ = uuid;
  collection_->setUserUUID(uuid);
}

const fvShelf::BookList& fvShelf::controller_all() const { return structure_->controller_all; }
const fvShelf::BookList& fvShelf::controller_recent() const { return structure_->controller_recent; }

// --- Notifications --------------------------------------------------------------------

void fvShelf::observeNotifications() {
  // Held weakly by the center, so a shelf that outlives it (the shared one, at exit)
  // has nothing to take back.
  const std::shared_ptr<fvShelf> me = self();
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  center.addObserver(me, kDownloadBook, nullptr, [](fvShelf& shelf, const NSNotification& n) {
    const auto* posted = static_cast<const book_info*>(n.object);
    if (!posted) return;
    // The posted pointer belongs to the poster and need not last beyond the post, so the deferred
    // path works on a copy.
    auto book = std::make_shared<book_info>(*posted);
    const auto receive = [weak = std::weak_ptr<fvShelf>(shelf.self()), book] {
      if (auto shelf = weak.lock()) shelf->receiveDownload(book);
    };
    // A post from the main thread is handled before it returns; one from another thread waits for
    // the main queue, since receiving touches lists and views.
    if (RunLoop::isMainThread()) {
      receive();
    } else {
      DispatchQueue::main().async(receive);
    }
  });
  center.addObserver(me, kNeedCheckLoginNotification, nullptr, [](fvShelf& shelf, const NSNotification& n) {
    shelf.checkUserLoginStatus(static_cast<const LoginCallback*>(n.object));
  });
  center.addObserver(me, kAutoLoginThreadOver, nullptr, [](fvShelf& shelf, const NSNotification& n) {
    // A missing or non-boolean value leaves the login state as it was, instead of reading it as
    // logged out.
    if (!n.userInfo.is_object()) return;
    const auto value = n.userInfo.find(AccountNotifications::kValueKey);
    if (value != n.userInfo.end() && value->is_boolean()) shelf.setUserLoginStatus(value->get<bool>());
  });
  center.addObserver(me, kReadLocalBookNotification, nullptr, [](fvShelf& shelf, const NSNotification& n) {
    const auto* fvid = static_cast<const std::string*>(n.object);
    if (!fvid) return;
    // Looks only at the entries of the list itself with type 0 and stops at the first match. An
    // fvid that is not found opens nothing.
    for (const auto& item : shelf.controller_all()) {
      if (item && item->type == 0 && item->m_fvid == *fvid) {
        shelf.openBook(item);
        return;
      }
    }
  });
}

void fvShelf::checkUserLoginStatus(const LoginCallback* callback) {
  // The callback runs only when a check block is set and it yields a domain; otherwise the poster
  // gets no call at all.
  if (!checkLoginBlock_) return;
  const auto domain = checkLoginBlock_();
  if (domain && callback && *callback) (*callback)(*domain);
}

// --- The screen -------------------------------------------------------------------------

void fvShelf::loadView() {
  auto view = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
  view->setBackgroundColor(UIColor::colorWithWhite(0.969));
  setView(view);
}

void fvShelf::viewDidLoad() {
  UIView* root = view();
  const CGRect bounds = root->bounds();
  // One physical pixel on the bar's lower edge: at scale 2 the line is 0.5 points high and starts
  // 0.5 above kBarHeight.
  auto hairline = std::make_shared<UIView>(CGRectMake(0, kBarHeight - 1 / UIScreen::mainScreen().scale(),
                                                      bounds.size.width, 1 / UIScreen::mainScreen().scale()));
  hairline->setBackgroundColor(UIColor::colorWithWhite(0.851));
  hairline->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  root->addSubview(hairline);

  // The lists have to be read before handListsToCollection passes them on below.
  initSqlite();
  // UIKit's order for a child controller: add the child, add its view, then report the move.
  addChildViewController(collection_);
  UIView* list = collection_->view();
  list->setTag(MyCollectionViewController::kListTag);
  list->setFrame(CGRectMake(0, kBarHeight, bounds.size.width, bounds.size.height - kBarHeight));
  list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root->addSubview(collection_->sharedViewHandle());
  collection_->didMoveToParentViewController(this);
  collection_->setDelegate(self());
  collection_->setUserUUID(userUUID_);
  handListsToCollection();

  // The shelf owns the structure and the watch that store these blocks, so a strong capture would
  // form a cycle and neither would be freed.
  std::weak_ptr<fvShelf> weak = self();
  structure_->deleteTopLevelItemInView = [weak](int item) {
    if (auto shelf = weak.lock()) {
      // The shortened list must be in place before the cell is deleted, because a collection view
      // compares its item count with the data source after a deletion and raises an exception on a
      // mismatch.
      shelf->handListsToCollection();
      shelf->collection_->collectionView()->deleteItemsAtIndexPaths({NSIndexPath::indexPathForItem(item, 0)});
    }
  };
  // The watch works on this shelf's own structure. Its first block answers whether the shelf is on
  // screen, its second reloads the lists.
  watch_ = std::make_shared<DocumentsWatch>(
      *structure_,
      [weak] {
        auto shelf = weak.lock();
        // Asking isViewLoaded first matters: calling view() on an unloaded controller would load
        // the view just to answer the question.
        return shelf && shelf->isViewLoaded() && shelf->view()->window() != nullptr;
      },
      [weak] {
        if (auto shelf = weak.lock()) shelf->reload_collectionView();
      });
  buildToolbar();
  // The grid, built and fed with the lists but never shown.
  setGridsView(ShelfGrid::make(self()));
}

void fvShelf::buildToolbar() {
  const CGFloat width = view()->bounds().size.width;
  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, kBarHeight));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  toolbar_->setHaveBackground(false);
  toolbar_->setBackgroundColor(UIColor::clearColor());
  toolbar_->setFontColor(UIColor::blackColor());
  toolbar_->setTitle(kTitle);
  std::weak_ptr<fvShelf> weak = self();

  bbtn_goback_ = fvsBarButton(CGRectMake(0, 29, 45, 25), kFvsBackImage);
  const CGFloat inset = UIScreen::mainScreen().bounds().size.width > 320 ? 4 : 2;
  // A negative left and an equal positive right inset shift the arrow to the left without changing
  // its size or touch area.
  bbtn_goback_->setImageEdgeInsets(UIEdgeInsetsMake(0, -inset, 0, inset));
  bbtn_goback_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto shelf = weak.lock()) shelf->toggleGoBack();
      },
      UIControlEventTouchUpInside);
  toolbar_->addSubview(bbtn_goback_);

  bbtn_addBook_ = fvsBarButton(CGRectMake(width - 45, 29, 45, 25), kFvsAddImage);
  // The flexible left margin holds the button at the right edge when the width changes.
  bbtn_addBook_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  if (auto image = bbtn_addBook_->imageForState(UIControlStateNormal)) {
    // Pushes the image towards the right edge. One 20 points wide gets a left inset of 45 - 20 -
    // 20 = 5 and, centred in the remaining 40, spans x 15 to 35.
    bbtn_addBook_->setImageEdgeInsets(UIEdgeInsetsMake(0, 45 - image->size().width - 20, 0, 0));
  }
  bbtn_addBook_->setTitleColor(UIColor::colorWithRed(0.055, 0.435, 0.906), UIControlStateNormal);
  bbtn_addBook_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto shelf = weak.lock()) shelf->browserEbookOnLine();
      },
      UIControlEventTouchUpInside);
  toolbar_->addSubview(bbtn_addBook_);
  view()->addSubview(toolbar_);
}

void fvShelf::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  MobClick::event("openShelf");
  // With the shelf coming back to the front, the EPUB reader kept by presentReader is no longer
  // needed.
  epubReader_.reset();
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  // The full reload reads both lists, so it runs only if something may have changed them.
  // Otherwise the recent list alone is refreshed below, as reading alters it.
  if (needReloadWhenAppear_) reload_collectionView();
  needReloadWhenAppear_ = false;
  // A query without a result keeps the list already held instead of emptying it.
  if (auto recent = fvBookSQLite().EnumRecentBook()) structure_->controller_recent = *recent;
  collection_->setHeadDS(structure_->controller_recent);
  collection_->setUserUUID(userUUID_);
  collection_->viewReload();
  // The watch is made in viewDidLoad, so it is missing if that has not run.
  if (watch_) watch_->start();
}

void fvShelf::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  // The grid follows the lists, its cells on the download controllers the list now has.
  if (auto* grid = dynamic_cast<ShelfGrid*>(gridsView_.get())) grid->reload(false);
}

void fvShelf::initSqlite() {
  // Reading while the new order is still being written could bring back the old one, so the read
  // is tried again after kRetryDelay. Until then callers go on with the lists they have.
  if (structure_->isUpdatingOrders()) {
    std::weak_ptr<fvShelf> weak = self();
    RunLoop::current().performAfter(kRetryDelay, [weak] {
      if (auto shelf = weak.lock()) shelf->initSqlite();
    });
    return;
  }
  // Each list is replaced only when its query succeeds; a failed one leaves the earlier books in
  // place.
  if (auto all = fvBookSQLite().EnumLocalBookEx()) structure_->controller_all = *all;
  if (auto recent = fvBookSQLite().EnumRecentBook()) structure_->controller_recent = *recent;
  // Taken from the list after the queries, so the count fits it whichever way they ended.
  structure_->m_nRecentReadCount = static_cast<int64_t>(structure_->controller_recent.size());
}

void fvShelf::handListsToCollection() {
  // Called after changes to the structure, so that both lists of the collection controller are
  // renewed together.
  collection_->setDataSource(structure_->controller_all);
  collection_->setHeadDS(structure_->controller_recent);
}

void fvShelf::reload_collectionView() {
  initSqlite();
  handListsToCollection();
  // Before the view is loaded, handing over the lists is enough; there are no cells to refresh
  // yet.
  if (collection_->isViewLoaded()) collection_->viewReload();
}

void fvShelf::toggleGoBack() {
  UINavigationController* nav = navigationController();
  // With no navigation stack, or as its only screen, the shelf has nothing to pop to and is
  // dismissed instead.
  if (!nav || nav->viewControllers().size() < 2) {
    dismissViewControllerAnimated(true);
    return;
  }
  // Cells with their delete control open are closed first, so a shelf that is kept does not come
  // back with them open.
  collection_->closeAllCellDelete();
  nav->popViewControllerAnimated(true);
}

// The Wi-Fi transfer screen, made by its request (registered by
// WiFiTransferScreens).
void fvShelf::browserEbookOnLine() {
  // Uploads may add books while the shelf is covered, so its next appearance reads everything
  // again.
  needReloadWhenAppear_ = true;
  pushViewController(ScreenMakers::make(WiFiTransferRequest{}));
}

void fvShelf::GetEbookOnLine(UICollectionView&) { browserEbookOnLine(); }

void fvShelf::pushViewController(const std::shared_ptr<UIViewController>& screen) {
  UINavigationController* nav = navigationController();
  // A request for which no screen was made, or a shelf outside a navigation controller, ends here
  // without a push.
  if (!screen || !nav) return;
  screen->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(screen, true);
}

// --- Putting a book on the shelf --------------------------------------------------------

bool fvShelf::receiveDownload(const std::shared_ptr<book_info>& book) {
  // A book without an fvid is turned away before it is counted in the statistics.
  if (!book || book->m_fvid.empty()) return false;
  fvsLogEvent("downloadbook", "下载图书", book.get());
  // Admission decides on the shelf's current lists and is given initSqlite as its means to read
  // them afresh.
  const auto outcome = ShelfAdmission::admit(*book, *structure_, [this] { initSqlite(); });
  if (outcome == ShelfAdmission::Outcome::AlreadyOnShelf) {
    alert_ = UIAlertView::create("", stringWithFormat(kAlreadyOnShelfText, book->m_book_name),
                                 std::weak_ptr<UIAlertViewDelegate>(), std::string("确定"));
    alert_->show();
    return false;
  }
  // Every outcome but the duplicate and the success ends without a message.
  if (outcome != ShelfAdmission::Outcome::Added) return false;
  // Read again first, so that the lists handed on and the downloader below both know the new book.
  initSqlite();
  needReloadWhenAppear_ = true;
  handListsToCollection();
  // The download starts at once (the list owns the book's download controller),
  // so books put on the shelf arrive also while the shelf is not shown.
  collection_->downloads().InitDownloader(structure_->controller_all);
  return true;
}

void fvShelf::didStartDownloadBook(const book_info& book) {
  // Observers get the address of the caller's book, so one that needs it after the post has to
  // copy it, as the kDownloadBook observer does.
  NSNotificationCenter::defaultCenter().postNotificationName(kBookDidDownloadNotification, &book);
}

void fvShelf::didDownloaded(const book_info&) {
  // Posted without the book: observers learn that a download ended but not which one.
  NSNotificationCenter::defaultCenter().postNotificationName(kBookDidDownLoadedNotification);
}

void fvShelf::showNeedLoginMessageWithBookTitle(const std::string& title) {
  // The text is made before the hop, so the block owns all it needs when the main queue runs it.
  const std::string text = stringWithFormat(kNeedLoginText, title);
  std::weak_ptr<fvShelf> weak = self();
  DispatchQueue::main().async([weak, text] {
    if (auto shelf = weak.lock()) showHint(*shelf, text);
  });
}

void fvShelf::showNoSpaceAlert(const std::string& message) {
  std::weak_ptr<fvShelf> weak = self();
  DispatchQueue::main().async([weak, message] {
    auto shelf = weak.lock();
    if (!shelf) return;
    // Kept in alert_, the member the duplicate alert also uses, so a later alert takes its place.
    shelf->alert_ = UIAlertView::create("", message, std::weak_ptr<UIAlertViewDelegate>(), std::string("确定"));
    shelf->alert_->show();
  });
}

// --- Opening a book ---------------------------------------------------------------------

void fvShelf::openBook(UICollectionView&, const std::shared_ptr<book_info>& book) {
  // The overlay goes over the front window, and so over the whole screen; the shelf's own view
  // serves when there is no window.
  UIView* host = nullptr;
  const auto& windows = UIApplication::sharedApplication().windows();
  if (!windows.empty()) host = windows.front().get();
  openBookWithOverlay(book, host ? host : view());
}

void fvShelf::openBook(const std::shared_ptr<book_info>& book) {
  // This way in, used by the local-book notification, is logged as opening from recent reading,
  // and its overlay covers just the shelf's view.
  if (book) fvsLogEvent("bookrecent", "最近阅读打开图书", book.get());
  openBookWithOverlay(book, view());
}

void fvShelf::openBookWithOverlay(const std::shared_ptr<book_info>& book, UIView* host) {
  if (!book || !host) return;
  // Set before the outcome is known, since even an attempt that fails may have changed the book's
  // record.
  needReloadWhenAppear_ = true;
  auto hud = ProgressHUD::showHUDAddedTo(*host, true);
  hud->setLabelText(kLoadingBookText);
  hud->setRemoveFromSuperViewOnHide(true);
  m_ProgressHUD_ = hud;
  const double shownAt = Clock::nowSeconds();
  std::weak_ptr<fvShelf> weak = self();
  // The overlay and the book are held strongly and the shelf weakly: the overlay is hidden even
  // when the shelf has gone, but then no reader is pushed.
  reading_.open(book, [weak, book, hud, shownAt](bool opening) {
    auto shelf = weak.lock();
    if (shelf && opening) {
      fvsLogEvent("bsreadbook", "本地阅读图书", book.get());
      MobClick::event("openBookInShelf");
      shelf->presentReader(book);
    }
    // Keeps the overlay from merely flashing by. With a minimum of 1 second and 0.3 passed it
    // stays 0.7 longer; once the minimum is over it goes at once.
    const double remaining = kMinimumOverlayTime - (Clock::nowSeconds() - shownAt);
    hud->hide(true, remaining > 0 ? remaining : 0);
    // Another book may have been opened meanwhile, so the member is cleared only while it still
    // holds this overlay.
    if (shelf && shelf->m_ProgressHUD_ == hud) shelf->m_ProgressHUD_.reset();
  });
}

void fvShelf::presentReader(const std::shared_ptr<book_info>& book) {
  std::shared_ptr<UIViewController> reader;
  // Type counts only for source 0. A book of type 23 goes to the office preview with source 0, but
  // to the page reader with any other source, which also takes the types neither test knows.
  if (book->m_n_book_source == 0 && fvsIsOfficeType(book->m_n_bookType)) {
    reader = ScreenMakers::make(OfficePreviewRequest{book});
  } else if (book->m_n_book_source == 0 && fvsIsEpubType(book->m_n_bookType)) {
    reader = ScreenMakers::make(EpubReaderRequest{book, "fvShelf"});
    // Held beyond the push so that viewCanRelease can choose when the reader is let go.
    epubReader_ = reader;
  } else {
    reader = ScreenMakers::make(PageReaderRequest{book, false, userUUID_, userLoginStatus_});
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  }
  pushViewController(reader);
  reading_.readerShown();
}

void fvShelf::viewCanRelease(UIViewController& reader) {
  // Any reader but the EPUB one held here is ignored.
  if (epubReader_.get() != &reader) return;
  std::weak_ptr<fvShelf> weak = self();
  // Put off so that the reader is not destroyed inside its own call. The raw pointer is only
  // compared and never followed, so it may dangle, and a reader opened during the delay stays.
  RunLoop::main().performAfter(kReleaseDelay, [weak, released = &reader] {
    auto shelf = weak.lock();
    if (shelf && shelf->epubReader_.get() == released) shelf->epubReader_.reset();
  });
}

void fvShelf::insertToRecentSql(const book_info& book, const std::string& pathUrl) {
  ShelfReading::putOnRecentList(book, pathUrl);
}

void fvShelf::insertToRecentSql(const book_info& book) { ShelfReading::putOnRecentList(book); }

// --- The list's delegate ----------------------------------------------------------------

std::optional<bool> fvShelf::canMoveItemAtIndexPath(UICollectionView& view, const NSIndexPath& path, int groupItem) {
  // The tag tells the structure which collection view is asking; the main list got kListTag in
  // viewDidLoad. The delegate calls below pass it on in the same way.
  return structure_->canMoveItem(static_cast<int>(view.tag()), static_cast<int>(path.item()), groupItem);
}

std::optional<bool> fvShelf::canMoveItemFromIndexPath(UICollectionView& view, const NSIndexPath& from,
                                                      const NSIndexPath& to, int groupItem) {
  return structure_->canMoveItemFromTo(static_cast<int>(view.tag()), static_cast<int>(from.item()),
                                       static_cast<int>(to.item()), groupItem);
}

void fvShelf::didMovewItemFormIndexPath(UICollectionView& view, const NSIndexPath& from, const NSIndexPath& to,
                                        int groupItem) {
  structure_->didMoveItem(static_cast<int>(view.tag()), static_cast<int>(from.item()), static_cast<int>(to.item()),
                          groupItem);
  // The structure has changed its lists by now, so the collection controller gets them anew before
  // it next draws from them.
  handListsToCollection();
}

std::shared_ptr<book_info> fvShelf::GetDatasourceAtmyCollectionView(UICollectionView& view, const NSIndexPath& path,
                                                                    int groupItem) {
  return structure_->datasource(static_cast<int>(view.tag()), static_cast<int>(path.item()), groupItem);
}

void fvShelf::deleteItemFormIndexPath(UICollectionView& view, const NSIndexPath& path, int groupItem,
                                      int deleteType) {
  // Deleting may also fire deleteTopLevelItemInView, which hands the lists over itself before the
  // cell goes; the call below covers the deletions that do not.
  structure_->deleteItem(static_cast<int>(view.tag()), static_cast<int>(path.item()), groupItem, deleteType);
  handListsToCollection();
}

void fvShelf::longPressCancell() { structure_->longPressCancell(); }

bool fvShelf::moveOutItemFormIndexPath(UICollectionView& view, const NSIndexPath& path, int groupItem) {
  // The result is kept until the lists are handed on, since the caller must find them up to date
  // when it acts on the answer.
  const bool removed = structure_->moveOutItem(static_cast<int>(view.tag()), static_cast<int>(path.item()), groupItem);
  handListsToCollection();
  return removed;
}

void fvShelf::setGroupTitle(UICollectionView& view, const std::string& title, int groupItem) {
  structure_->setGroupTitle(static_cast<int>(view.tag()), title, groupItem);
}
