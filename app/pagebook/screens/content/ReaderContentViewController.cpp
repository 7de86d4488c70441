/*
 * Runs the scroll area that shows a book page by page. A page near the current one gets a slot
 * entry and a view with a spinner on the main thread, then a task on the global queue asks that
 * view to show itself, and the view's calls for an image, a page view and a note layer are
 * answered here. An entry's status goes from laid out through decoding to decoded or failed under
 * operationQueneLocker_. Scrolling and jumps meet in setCurrentPage, size changes in relayout. The
 * book must be set before the view loads, because viewDidLoad dereferences it.
 */
#include "app/pagebook/screens/content/ReaderContentViewController.h"

#include <cstdlib>

#include "app/pagebook/data/DocumentManager.h"
#include "app/pagebook/data/records/PageTypes.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/pageinfo.h"
#include "app/pagebook/data/pdgparser/CacheModel.h"
#include "app/pagebook/screens/content/AnnotationManager.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagebook/screens/reader/ImageParser.h"
#include "app/widgets/ImageCategory.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

namespace {
// The reply of work that held its controller: the controller is let go here, on the main thread.
void readerContentLetGo(std::shared_ptr<ReaderContentViewController>) {}

// The cast is unchecked and relies on the entry holding what imageForReaderScaler put there: a
// UIImage or null.
std::shared_ptr<UIImage> readerContentImageOf(const CacheModel& entry) {
  return std::static_pointer_cast<UIImage>(entry.data());
}
}  // namespace

std::shared_ptr<ReaderContentViewController> ReaderContentViewController::create() {
  return std::make_shared<ReaderContentViewController>();
}

// The controls live and die with the area (no one else holds them), so their host may
// ask the area itself.
ReaderContentViewController::ReaderContentViewController()
    : pageControls_({[this](int64_t page) {
                       // The callbacks look up the page view, page number and scroll view when
                       // asked, so the controls hold nothing that goes stale as slots are
                       // refilled. notes_ can be passed because it is declared, and so built,
                       // before pageControls_.
                       auto entry = slots_.cacheEntry(page);
                       return entry ? entry->rsView() : nullptr;
                     },
                     [this]() -> int64_t { return bookInfo_ ? bookInfo_->m_n_current_page : -1; },
                     [this] { return contentScrollView_.get(); }, notes_}) {}

ReaderContentViewController::~ReaderContentViewController() = default;

// ---------------------------------------------------------------- geometry

ReaderPageGeometry ReaderContentViewController::geometry(CGSize size) const {
  // Built afresh on each call, so the result follows the current landscape base, page count and
  // section range. Without a book the page count is 0.
  return ReaderPageGeometry(size, slots_.landeScapeModeBaseSize(), bookInfo_ ? bookInfo_->m_n_pages : 0, sectionRange_);
}

int64_t ReaderContentViewController::caculateCurrentPage(CGPoint offset) const { return geometry().currentPage(offset); }

int32_t ReaderContentViewController::screenModeForPageContent() { return geometry().screenMode(); }

CGSize ReaderContentViewController::baseSizeForAnnotationContent() {
  // Gives the portrait form of the view size whichever way it is turned: 1024 by 768 becomes 768
  // by 1024.
  const CGSize size = slots_.viewSize();
  return size.width > size.height ? CGSizeMake(size.height, size.width) : size;
}

void ReaderContentViewController::setScrollContentOffset(int64_t page, CGSize screenSize) {
  contentScrollView_->setContentOffset(geometry(screenSize).frameOfPage(page).origin, false);
}

void ReaderContentViewController::updateScrollViewPageMode(CGSize screenSize) {
  // Landscape scrolls freely, so paging, which would snap the content to whole view heights or
  // widths, is switched off there.
  if (geometry(screenSize).isLandscape()) {
    contentScrollView_->setPagingEnabled(false);
    contentScrollView_->setBackgroundColor(UIColor::colorWithRGB255(197, 197, 197));
  } else {
    contentScrollView_->setPagingEnabled(true);
    contentScrollView_->setBackgroundColor(UIColor::clearColor());
  }
}

// ---------------------------------------------------------------- screen life

void ReaderContentViewController::loadView() {
  auto view = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
  setView(view);
}

void ReaderContentViewController::viewDidLoad() {
  view()->setBackgroundColor(UIColor::clearColor());
  setAutomaticallyAdjustsScrollViewInsets(false);
  // The size goes into the slots first, because geometry() without an argument reads it from there
  // further down.
  slots_.setViewSize(view()->bounds().size);
  bookmark_.emplace();
  notes_->parseNoteInfo(bookInfo_, user_);
  bookmark_->createbookMarkManager(*bookInfo_, documentManager_.get(), sectionRange_);
  // The slot count set here is the bound that page indexes are checked against before a page is
  // laid out, decoded or jumped to.
  slots_.createPageCache(bookInfo_->m_n_pages);
  contentScrollView_ = std::make_shared<UIScrollView>(view()->bounds());
  contentScrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  contentScrollView_->setPagingEnabled(true);
  contentScrollView_->setBackgroundColor(UIColor::clearColor());
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setShowsVerticalScrollIndicator(false);
  contentScrollView_->setDecelerationRate(UIScrollViewDecelerationRateFast);
  contentScrollView_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(
      std::static_pointer_cast<ReaderContentViewController>(sharedController())));
  view()->addSubview(contentScrollView_);
  updateScrollViewPageMode(slots_.viewSize());
  contentScrollView_->setContentSize(geometry().contentSize());
}

void ReaderContentViewController::viewWillAppear(bool) {
  if (!bookInfo_) return;
  const int64_t current = bookInfo_->m_n_current_page;
  setScrollContentOffset(current, slots_.viewSize());
  // Previews come before showPages, since showPage skips a page whose slot has no entry yet.
  showPreviewPages(current);
  showPages(current);
}

void ReaderContentViewController::viewDidLayoutSubviews() {
  // A view that its reader screen resizes is laid out like a turned one.
  const CGSize size = view()->bounds().size;
  const CGSize old = slots_.viewSize();
  // relayout records the size it was given, so the layout pass that follows a turn to that same
  // size ends here. A plain resize keeps the zoom.
  if (bookInfo_ && (size.width != old.width || size.height != old.height)) relayout(size, false);
}

unsigned ReaderContentViewController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscapeLeft |
         UIInterfaceOrientationMaskLandscapeRight;
}

// ---------------------------------------------------------------- cache

void ReaderContentViewController::showPreviewPages(int64_t page) {
  const int64_t pages = bookInfo_->m_n_pages;
  // The neighbours are bounded by the book: on page 0 of 10 only pages 0 and 1 are laid out.
  showPreviewPage(page);
  if (page < pages - 1) showPreviewPage(page + 1);
  if (page > 0) showPreviewPage(page - 1);
}

void ReaderContentViewController::showPreviewPage(int64_t page) {
  // A slot that already has an entry is left alone, so repeated calls don't stack a second view
  // for the page.
  if (page < 0 || page >= static_cast<int64_t>(slots_.slotCount()) || slots_.cacheEntry(page)) return;
  auto scaler = ReaderScaleView::create(geometry().frameOfPage(page));
  scaler->setRsvdelegate(std::static_pointer_cast<ReaderScaleViewDelegate>(
      std::static_pointer_cast<ReaderContentViewController>(sharedController())));
  scaler->setIndex(page);
  layoutContentViews(scaler, page);
}

void ReaderContentViewController::layoutContentViews(const std::shared_ptr<ReaderScaleView>& view, int64_t index) {
  contentScrollView_->addSubview(view);
  view->showPreviewPage();
  // The entry is filled in before it goes into the slot, so a decoding thread that finds it sees
  // its view, index and status together.
  auto entry = std::make_shared<CacheModel>();
  entry->setStatus(kLaidOut);
  entry->setRsView(view);
  entry->setIndex(index);
  slots_.setCacheEntry(index, std::move(entry));
}

void ReaderContentViewController::showPages(int64_t page) {
  const int64_t pages = bookInfo_->m_n_pages;
  std::weak_ptr<ReaderContentViewController> weak =
      std::static_pointer_cast<ReaderContentViewController>(sharedController());
  // The current page is shown before its neighbours. The block holds the controller weakly until
  // it runs, so queued work ends at once if the controller is gone. The strong reference it then
  // takes is returned to the reply, so that a last release happens on the main thread and not on
  // the worker, where views would be torn down.
  MainQueueReply::run(
      DispatchQueue::global(),
      [weak, page, pages] {
        auto self = weak.lock();
        if (!self) return self;
        self->showPage(page);
        if (page < pages - 1) self->showPage(page + 1);
        if (page > 0) self->showPage(page - 1);
        return self;
      },
      readerContentLetGo);
}

int32_t ReaderContentViewController::slotStatus(int64_t page) {
  auto entry = slots_.cacheEntry(page);
  if (!entry) return -1;
  std::lock_guard lock(operationQueneLocker_);
  return entry->status();
}

void ReaderContentViewController::showPage(int64_t page) {
  auto entry = slots_.cacheEntry(page);
  if (!entry) return;
  {
    // Pages being decoded or already decoded are passed over; a failed page gets another try. The
    // lock is released before the view is called, because imageForReaderScaler takes it too and a
    // std::mutex can't be locked twice by one thread.
    std::lock_guard lock(operationQueneLocker_);
    if (entry->status() != kLaidOut && entry->status() != kFailed) return;
  }
  if (entry->rsView()) entry->rsView()->showPage();
}

// ---------------------------------------------------------------- page images

pageinfo ReaderContentViewController::pageInfo(int64_t index) const {
  pageinfo info;
  info.setCurrentNo(index);
  const int32_t type = bookInfo_->m_n_bookType;
  // An online page is identified by its number alone, so no file name or page type is worked out.
  if (type == book_info::kTypeOnlinePages) return info;
  if (type == book_info::kTypePdf) {
    info.setCurrentPageType(6);
    return info;
  }
  // Without a document manager the file name stays as pageinfo made it, and the type is chosen
  // from that and the book type.
  if (documentManager_) {
    if (ReaderDefaultBookmark::pagesAreFileNamed(*bookInfo_)) info.setCurrentFile(documentManager_->localPageName(index));
    else if (type == book_info::kTypeRuleNamedFolder || type == book_info::kTypePdzRuleNamed)
      info.setCurrentFile(documentManager_->textPdgFileName(index));
  }
  info.setCurrentPageType(PageTypes::getPageType(info.currentFile, type));
  return info;
}

// The scale view asking is its slot's: a page turned past (its slot emptied, or laid out
// again with a new view) is neither drawn nor drawn again for the view it left.
ReaderPageImage ReaderContentViewController::imageForReaderScaler(ReaderScaleView& scaler, int64_t index) {
  // Held through the whole decode: a second request for the same page waits here, then finds the
  // status decoded and gets the finished image without decoding again.
  std::lock_guard lock(operationQueneLocker_);
  // The two empty answers differ: a null image means there is no picture for this page, while
  // nullopt means the asking view no longer owns the slot.
  if (index < 0 || index >= static_cast<int64_t>(slots_.slotCount())) return std::shared_ptr<UIImage>();
  auto entry = slots_.cacheEntry(index);
  if (!entry || entry->rsView().get() != &scaler) return std::nullopt;
  if (entry->status() == kDecoded) return readerContentImageOf(*entry);
  entry->setStatus(kDecoding);
  const pageinfo info = pageInfo(index);
  const CGSize base = slots_.viewSize();
  auto image = ImageParser::sharedParser().imageForPage(bookInfo_, info, user_.uuid(), base, 1);
  entry->setStatus(image ? kDecoded : kFailed);
  entry->setData(image);
  // Numbered pages are drawn to the base width (in pixels) at scale 1.
  const bool drawn = image && ReaderDefaultBookmark::pagesAreNumbered(*bookInfo_);
  // Kept so that imageForBestSizeReaderScaler can tell when a redraw is pointless. A base width of
  // 768 at screen scale 2 is stored as 1536; a request for 768 points matches it, one for 1024
  // points asks for 2048 and is drawn anew.
  entry->setDrawnWidth(drawn ? base.width * UIScreen::mainScreen().scale() : 0);
  if (image) updateLandscapeImageHeightIfNeeded(image->size());
  return image;
}

std::shared_ptr<UIImage> ReaderContentViewController::imageForBestSizeReaderScaler(
    ReaderScaleView& scaler, int64_t index, CGSize size, float scale, const std::shared_ptr<UIImage>&) {
  if (index < 0 || index >= static_cast<int64_t>(slots_.slotCount())) return nullptr;
  std::lock_guard lock(operationQueneLocker_);
  auto entry = slots_.cacheEntry(index);
  if (!entry || entry->rsView().get() != &scaler) return nullptr;
  const CGFloat screenScale = UIScreen::mainScreen().scale();
  // From points to pixels: 320 by 480 at screen scale 2 becomes 640 by 960.
  const CGSize target = CGSizeMake(size.width * screenScale, size.height * screenScale);
  const bool numbered = ReaderDefaultBookmark::pagesAreNumbered(*bookInfo_);
  const auto decoded = readerContentImageOf(*entry);
  // A page drawn at the width it is shown, unzoomed, is already at its best: drawing it
  // again would give the same picture.
  if (numbered && scale == 1 && decoded && entry->drawnWidth() == target.width) {
    entry->setStatus(kDecoded);
    return decoded;
  }
  entry->setStatus(kDecoding);
  const pageinfo info = pageInfo(index);
  std::shared_ptr<UIImage> image;
  // Numbered pages are drawn again by the parser at the wanted size and zoom. Others can only be
  // rescaled from the image already decoded; with none at hand the result is null and the status
  // failed.
  if (numbered) {
    image = ImageParser::sharedParser().imageForPDF(bookInfo_, info, target, scale);
  } else if (decoded) {
    image = scaleToSize(*decoded, target);
  }
  // The new picture goes to the caller and not into the entry, so later rescales start from the
  // first decode and not from a scaled copy.
  entry->setStatus(image ? kDecoded : kFailed);
  return image;
}

void ReaderContentViewController::updateLandscapeImageHeightIfNeeded(CGSize imageSize) {
  if (!slots_.growLandscapeBase(imageSize)) return;
  std::weak_ptr<ReaderContentViewController> weak =
      std::static_pointer_cast<ReaderContentViewController>(sharedController());
  // Decoding threads hold the decoding lock here: the views follow on the main
  // thread without waiting for it.
  DispatchQueue::main().async(
      [weak] {
        auto self = weak.lock();
        if (!self || !self->contentScrollView_) return;
        const CGSize size = self->slots_.viewSize();
        const auto layout = self->geometry(size);
        // Size and layout are read when the block runs, not when it was queued, so a turn to
        // portrait in between ends the work here.
        if (!layout.isLandscape()) return;
        self->contentScrollView_->setContentSize(layout.contentSize());
        // Only the frames move; the reader's zoom is left as it is.
        self->updateCacheViews(size, false);
      });
}

// ---------------------------------------------------------------- scrolling and jumps

void ReaderContentViewController::setCurrentPage(int64_t page) {
  if (ReaderDefaultBookmark::pagesAreFileNamed(*bookInfo_) && documentManager_) bookInfo_->m_current_file_name = documentManager_->localPageName(page);
  bookInfo_->m_n_current_page = static_cast<int32_t>(page);
  // Distant slots are emptied before new previews are made. Going from page 5 to 6, pages 5 and 6
  // keep their views and only 7 is built. The previews in turn must exist before showPages looks
  // for their entries.
  slots_.removeExcessCache(page);
  showPreviewPages(page);
  showPages(page);
}

void ReaderContentViewController::landOn(int64_t page) {
  if (bookInfo_ && bookmark_) bookmark_->setDefaultBookMark(*bookInfo_);
  if (auto delegate = delegate_.lock()) delegate->ReaderContentDidEndThumb(*this, page);
}

void ReaderContentViewController::scrollViewDidScroll(UIScrollView&) {
  // relayout changes the content size and offset, and both can call back here while the layout is
  // half changed. Without the flag such an offset could be taken for a page turn.
  if (isRotating_.load() || !bookInfo_) return;
  const int64_t page = caculateCurrentPage(contentScrollView_->contentOffset());
  // This runs on each scroll step, so an offset on no page, or still on the current page, leaves
  // before any slot work.
  if (page == -1 || page >= bookInfo_->m_n_pages || page == bookInfo_->m_n_current_page) return;
  setCurrentPage(page);
}

void ReaderContentViewController::scrollViewDidEndDecelerating(UIScrollView&) {
  const int64_t page = caculateCurrentPage(contentScrollView_->contentOffset());
  // The page was made current while scrolling; what remains is to store the bookmark and tell the
  // delegate, once per landing and not on each step.
  if (page != -1) landOn(page);
}

void ReaderContentViewController::thumbToPage(int64_t page, bool) {
  if (!bookInfo_ || page < 0 || page >= static_cast<int64_t>(slots_.slotCount())) return;
  // The limit reaches both ways from the start page: with start 100 and range 20, pages 80 to 120
  // are accepted and 121 is refused.
  if (sectionRange_ && std::llabs(sectionRange_->startPage() - page) > sectionRange_->pageRange()) return;
  // The page becomes current before the offset moves, so the scroll callback the move causes finds
  // nothing to change and returns.
  setCurrentPage(page);
  setScrollContentOffset(page, slots_.viewSize());
  landOn(page);
}

void ReaderContentViewController::nextPage() {
  // Does nothing on the last page; otherwise thumbToPage applies the section limit, stores the
  // bookmark and tells the delegate.
  if (bookInfo_->m_n_current_page < bookInfo_->m_n_pages - 1) thumbToPage(bookInfo_->m_n_current_page + 1, true);
}

void ReaderContentViewController::prevPage() {
  if (bookInfo_->m_n_current_page > 0) thumbToPage(bookInfo_->m_n_current_page - 1, true);
}

// ---------------------------------------------------------------- rotation

void ReaderContentViewController::willRotateToInterfaceOrientation(UIInterfaceOrientation o, double) {
  const CGSize screen = UIScreen::mainScreen().bounds().size;
  // Sorting the two sides makes the result independent of whether the screen bounds have turned
  // yet: 768 by 1024 gives 1024 by 768 for landscape either way.
  const CGFloat shorter = std::min(screen.width, screen.height), longer = std::max(screen.width, screen.height);
  const bool portrait = o == UIInterfaceOrientationPortrait || o == UIInterfaceOrientationPortraitUpsideDown;
  relayout(portrait ? CGSizeMake(shorter, longer) : CGSizeMake(longer, shorter), true);
}

void ReaderContentViewController::viewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator&) {
  relayout(size, true);
}

void ReaderContentViewController::relayout(CGSize size, bool resetZoom) {
  if (!contentScrollView_ || !bookInfo_) return;
  // The flag covers the whole change and is cleared only when the page views have their new
  // frames, so scrollViewDidScroll ignores offsets set in between.
  isRotating_.store(true);
  slots_.setViewSize(size);
  updateContentWhenRotate(size);
  updateCacheViews(size, resetZoom);
  isRotating_.store(false);
}

void ReaderContentViewController::updateContentWhenRotate(CGSize screenSize) {
  updateScrollViewPageMode(screenSize);
  contentScrollView_->setContentSize(geometry(screenSize).contentSize());
  // The offset is worked out from the page number, because the old offset would point to another
  // page in the new layout. The content size is set first, so that the target lies inside it.
  setScrollContentOffset(bookInfo_->m_n_current_page, screenSize);
}

void ReaderContentViewController::updateCacheViews(CGSize screenSize, bool resetZoom) {
  const auto entries = slots_.entries();
  const auto layout = geometry(screenSize);
  for (const auto& entry : entries) {
    const auto& scaler = entry->rsView();
    if (!scaler) continue;
    // A turn refits image and strokes to the new page size and drops the zoom. When only the
    // landscape height grew or the view was resized, just the frames change.
    if (resetZoom) {
      scaler->updateImageForSize(layout.pageSize());
      scaler->drawAnnotation();
    }
    scaler->setFrame(layout.frameOfPage(entry->index()));
    if (resetZoom) scaler->setZoomScale(1);
  }
}

// ---------------------------------------------------------------- notes

std::shared_ptr<ReaderContentPageView> ReaderContentViewController::viewForReaderScaler(ReaderScaleView& scaler,
                                                                                         int64_t) {
  auto page = std::make_shared<ReaderContentPageView>(scaler.bounds());
  // The page view holds its data source weakly, so page and controller don't keep each other
  // alive.
  page->setDataSource(std::static_pointer_cast<ReaderContentPageViewDataSource>(
      std::static_pointer_cast<ReaderContentViewController>(sharedController())));
  return page;
}

void ReaderContentViewController::ContentPageDidRefreshPage(ReaderContentPageView&, int64_t index) {
  std::weak_ptr<ReaderContentViewController> weak =
      std::static_pointer_cast<ReaderContentViewController>(sharedController());
  // Leaves the calling thread free while the page decodes. Because showPage takes only laid out
  // and failed pages, a refresh retries a failed page and does nothing to a decoded one.
  MainQueueReply::run(
      DispatchQueue::global(),
      [weak, index] {
        auto self = weak.lock();
        if (self) self->showPage(index);
        return self;
      },
      readerContentLetGo);
}

std::shared_ptr<note_view> ReaderContentViewController::noteViewForPageContent(ReaderScaleView& scaler, int64_t index,
                                                                               bool needDisplay) {
  auto notes = notes_->dispatchNote(index);
  // A page without notes gets no layer unless the caller insists; then the layer is created with
  // null notes.
  if (!notes && !needDisplay) return nullptr;
  return note_view::create(
      scaler.bounds(),
      std::static_pointer_cast<note_delegate>(std::static_pointer_cast<ReaderContentViewController>(sharedController())),
      bookInfo_, notes, AnnotationManager::sharedAnnotationType().AnnotationType(), index);
}

// On the note save queue.
void ReaderContentViewController::note_page_change(int64_t page, const std::shared_ptr<note_page>& info) {
  // Needs no decoding lock, since ReaderBookNotes guards the notes with a mutex of its own.
  notes_->note_page_change(page, info);
}
