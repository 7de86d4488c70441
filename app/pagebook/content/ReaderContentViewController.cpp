/*
 * Shows a book as one long scroll view in which only the current page and its two neighbours have
 * views. A page change drops the distant slots, lays out preview views on the main thread and then
 * has the images made on a global queue, where the page views call back for them. slotMutex_
 * guards the sizes and the slots, operationQueneLocker_ the decoding and its status, and
 * notesMutex_ the notes. Where the first two are nested, operationQueneLocker_ is taken first.
 * Notes are written on the note save queue. bookInfo_ has to be set before the view loads.
 */
#include "app/pagebook/content/ReaderContentViewController.h"

#include <cstdlib>

#include "app/pagebook/DocumentManager.h"
#include "app/pagebook/records/PageTypes.h"
#include "app/pagebook/records/book_info.h"
#include "app/pagebook/records/category_info.h"
#include "app/pagebook/records/pageinfo.h"
#include "app/pagebook/pdgparser/CacheModel.h"
#include "app/pagebook/content/AnnotationManager.h"
#include "app/pagenotes/records/note_info.h"
#include "app/pagenotes/records/note_page.h"
#include "app/pagenotes/note_types.h"
#include "app/pagenotes/note_xml_controller.h"
#include "app/pagebook/reader/ImageParser.h"
#include "app/shelf/bookmark/bookMark.h"
#include "app/widgets/ImageCategory.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

namespace {
// The stored page name of a book without a position.
constexpr const char* kReaderContentFirstPageName = "1";
constexpr const char* kReaderContentFirstPageFile = "000001.pdg";

// Background work lets go of its controller on the main thread, where views may end.
void readerContentReleaseOnMain(std::shared_ptr<ReaderContentViewController>& controller) {
  // Moving the pointer leaves the worker without a reference, so if this was the last one, the
  // controller and its views are destroyed on the main queue.
  DispatchQueue::main().async([kept = std::move(controller)] {});
}

// The reply of work that held its controller: the controller is let go here, on the main thread.
void readerContentLetGo(std::shared_ptr<ReaderContentViewController>) {}

std::shared_ptr<UIImage> readerContentImageOf(const CacheModel& entry) {
  // The cast is unchecked: it relies on imageForReaderScaler storing nothing but a UIImage, or
  // null, in the entry.
  return std::static_pointer_cast<UIImage>(entry.data());
}
}  // namespace

std::shared_ptr<ReaderContentViewController> ReaderContentViewController::create() {
  return std::make_shared<ReaderContentViewController>();
}

ReaderContentViewController::ReaderContentViewController() = default;

ReaderContentViewController::~ReaderContentViewController() = default;

// Such books keep their position as a file name, those of pagesAreNumbered as a page index. A type
// in neither group has no stored position. Both methods need bookInfo_.
bool ReaderContentViewController::pagesAreFileNamed() const {
  const int32_t type = bookInfo_->m_n_bookType;
  return type == book_info::kTypePageFolder || type == book_info::kTypePdzStandard;
}

bool ReaderContentViewController::pagesAreNumbered() const {
  const int32_t type = bookInfo_->m_n_bookType;
  return type == book_info::kTypeRuleNamedFolder || type == book_info::kTypePdzRuleNamed || type == book_info::kTypePdf;
}

// ---------------------------------------------------------------- geometry

CGSize ReaderContentViewController::viewSize() const {
  std::lock_guard lock(slotMutex_);
  return viewSize_;
}

void ReaderContentViewController::setViewSize(CGSize size) {
  std::lock_guard lock(slotMutex_);
  viewSize_ = size;
}

CGSize ReaderContentViewController::landeScapeModeBaseSize() const {
  std::lock_guard lock(slotMutex_);
  return landeScapeModeBaseSize_;
}

// Built anew for each call, so it follows a changed size, section or base height at once. It takes
// slotMutex_ through landeScapeModeBaseSize, so a caller must not hold that lock.
ReaderPageGeometry ReaderContentViewController::geometry(CGSize size) const {
  return ReaderPageGeometry(size, landeScapeModeBaseSize(), bookInfo_ ? bookInfo_->m_n_pages : 0, sectionRange_);
}

int64_t ReaderContentViewController::caculateCurrentPage(CGPoint offset) const { return geometry().currentPage(offset); }

int32_t ReaderContentViewController::screenModeForPageContent() { return geometry().screenMode(); }

// Gives the upright size in either orientation: 1024 by 768 becomes 768 by 1024, so annotations
// have one base size when the screen turns.
CGSize ReaderContentViewController::baseSizeForAnnotationContent() {
  const CGSize size = viewSize();
  return size.width > size.height ? CGSizeMake(size.height, size.width) : size;
}

void ReaderContentViewController::setScrollContentOffset(int64_t page, CGSize screenSize) {
  contentScrollView_->setContentOffset(geometry(screenSize).frameOfPage(page).origin, false);
}

// Upright, the scroll view snaps from page to page; in landscape it scrolls freely over a grey
// ground.
void ReaderContentViewController::updateScrollViewPageMode(CGSize screenSize) {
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

// The order counts: the view size and the section range, which createbookMarkManager may move, go
// into the content size computed at the end, and bookMarkManager_ has to exist before the stored
// position is read.
void ReaderContentViewController::viewDidLoad() {
  view()->setBackgroundColor(UIColor::clearColor());
  setAutomaticallyAdjustsScrollViewInsets(false);
  setViewSize(view()->bounds().size);
  bookMarkManager_ = std::make_shared<bookMark>();
  parseNoteInfo();
  createbookMarkManager();
  createPageCache();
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
  updateScrollViewPageMode(viewSize());
  contentScrollView_->setContentSize(geometry().contentSize());
}

void ReaderContentViewController::viewWillAppear(bool) {
  if (!bookInfo_) return;
  const int64_t current = bookInfo_->m_n_current_page;
  setScrollContentOffset(current, viewSize());
  // The previews come first because they fill the slots; showPage does nothing for a page whose
  // slot is empty.
  showPreviewPages(current);
  showPages(current);
}

void ReaderContentViewController::viewDidLayoutSubviews() {
  // A view that its reader screen resizes is laid out like a turned one.
  const CGSize size = view()->bounds().size;
  const CGSize old = viewSize();
  // relayout stores the size it is given, so a layout pass that follows a rotation to the same
  // size finds no difference and does not repeat the work.
  if (bookInfo_ && (size.width != old.width || size.height != old.height)) relayout(size, false);
}

unsigned ReaderContentViewController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscapeLeft |
         UIInterfaceOrientationMaskLandscapeRight;
}

void ReaderContentViewController::parseNoteInfo() {
  note_xml_controller notes;
  notes.setM_book_info(bookInfo_);
  notes.setUserUUID(user_.uuid());
  notes.setUserLoginStatus(user_.status());
  // Parsing runs outside the lock, which is held only to swap in the result.
  auto parsed = notes.ParseXML();
  std::lock_guard lock(notesMutex_);
  noteInfo_ = std::move(parsed);
}

// Works out the page to open at and leaves it in the book record. Without a section this is the
// stored position; with one, the section decides.
void ReaderContentViewController::createbookMarkManager() {
  book_info& book = *bookInfo_;
  int64_t page = 0;
  std::string name;
  if (pagesAreFileNamed()) {
    name = bookMarkManager_->getDefaultBookMark(book.m_fvid);
    // File-named books are looked up by file, so the stored "1" has to become the name of the
    // first file before it is turned into an index.
    if (name == kReaderContentFirstPageName) name = kReaderContentFirstPageFile;
    page = documentManager_ ? documentManager_->localPageNum(name) : 0;
  } else if (pagesAreNumbered()) {
    page = bookMarkManager_->getDefaultBookMark_text(book.m_fvid);
  }
  if (!sectionRange_) {
    // A negative index, whether looked up or stored, opens the book at page 0.
    book.m_n_current_page = static_cast<int32_t>(page < 0 ? 0 : page);
  } else {
    // The page counts of the types before the current one are added to the section's start, and
    // one is taken off for the zero-based index. With start 5 and earlier types of 6 and 10 pages,
    // the centre is 5 + 6 + 10 - 1 = 20. Type 0 adds nothing.
    int64_t centre = sectionRange_->startPage();
    if (book.m_n_current_page_type != 0) {
      for (const auto& category : book.m_page_type) {
        if (!category || category->m_n_page_type == book.m_n_current_page_type) break;
        centre += category->m_n_page_type_pages;
      }
    }
    centre -= 1;
    sectionRange_ = ReaderPageGeometry::clampedWindow(centre, sectionRange_->pageRange(), book.m_n_pages);
    book.m_n_current_page = static_cast<int32_t>(sectionRange_->startPage());
  }
  book.m_current_file_name = name;
}

// Stores the position in the same form in which createbookMarkManager reads it back: the file name
// for file-named books, the index for numbered ones.
void ReaderContentViewController::setDefaultBookMark() {
  if (!bookInfo_ || !bookMarkManager_) return;
  if (pagesAreFileNamed()) {
    bookMarkManager_->setDefaultBookMark(bookInfo_->m_fvid, bookInfo_->m_current_file_name);
  } else if (pagesAreNumbered()) {
    bookMarkManager_->setDefaultBookMark_text(bookInfo_->m_fvid, bookInfo_->m_n_current_page);
  }
}

// ---------------------------------------------------------------- cache

void ReaderContentViewController::createPageCache() {
  std::lock_guard lock(slotMutex_);
  // There is one slot per page; null means that the page has no view yet. A negative page count
  // gives an empty cache.
  pageCache_.assign(static_cast<size_t>(std::max<int32_t>(bookInfo_->m_n_pages, 0)), nullptr);
}

size_t ReaderContentViewController::slotCount() const {
  std::lock_guard lock(slotMutex_);
  return pageCache_.size();
}

// Null stands both for a page outside the book and for an empty slot; callers that need to tell
// them apart check slotCount as well.
std::shared_ptr<CacheModel> ReaderContentViewController::cacheEntry(int64_t page) const {
  std::lock_guard lock(slotMutex_);
  if (page < 0 || page >= static_cast<int64_t>(pageCache_.size())) return nullptr;
  return pageCache_[static_cast<size_t>(page)];
}

// Returns -1 for a page without an entry. The status is read under the decoding lock, so the call
// can wait until a running decode ends.
int32_t ReaderContentViewController::slotStatus(int64_t page) {
  auto entry = cacheEntry(page);
  if (!entry) return -1;
  std::lock_guard lock(operationQueneLocker_);
  return entry->status();
}

// Keeps the slots next to the current page: for page 7 these are 6, 7 and 8. Call it on the main
// thread, as it takes views off the screen.
void ReaderContentViewController::removeExcessCache(int64_t current) {
  std::vector<std::shared_ptr<CacheModel>> dropped;
  {
    std::lock_guard lock(slotMutex_);
    for (size_t i = 0; i < pageCache_.size(); ++i) {
      const auto page = static_cast<int64_t>(i);
      if (pageCache_[i] && (page < current - 1 || page > current + 1)) {
        dropped.push_back(std::move(pageCache_[i]));
        pageCache_[i] = nullptr;
      }
    }
  }
  // The views are removed after slotMutex_ is released, so whatever their removal sets off can use
  // the cache again.
  for (const auto& entry : dropped) {
    if (entry->rsView()) entry->rsView()->removeFromSuperview();
  }
}

void ReaderContentViewController::showPreviewPages(int64_t page) {
  const int64_t pages = bookInfo_->m_n_pages;
  showPreviewPage(page);
  if (page < pages - 1) showPreviewPage(page + 1);
  if (page > 0) showPreviewPage(page - 1);
}

void ReaderContentViewController::showPreviewPage(int64_t page) {
  // A filled slot is left alone, so a page never gets a second view over the first.
  if (page < 0 || page >= static_cast<int64_t>(slotCount()) || cacheEntry(page)) return;
  auto scaler = ReaderScaleView::create(geometry().frameOfPage(page));
  scaler->setRsvdelegate(std::static_pointer_cast<ReaderScaleViewDelegate>(
      std::static_pointer_cast<ReaderContentViewController>(sharedController())));
  scaler->setIndex(page);
  layoutContentViews(scaler, page);
}

void ReaderContentViewController::layoutContentViews(const std::shared_ptr<ReaderScaleView>& view, int64_t index) {
  contentScrollView_->addSubview(view);
  view->showPreviewPage();
  // The entry is complete before it goes into its slot, so a worker that finds it there sees its
  // status, view and index together.
  auto entry = std::make_shared<CacheModel>();
  entry->setStatus(kLaidOut);
  entry->setRsView(view);
  entry->setIndex(index);
  std::lock_guard lock(slotMutex_);
  if (index >= 0 && index < static_cast<int64_t>(pageCache_.size())) pageCache_[static_cast<size_t>(index)] = entry;
}

void ReaderContentViewController::showPages(int64_t page) {
  const int64_t pages = bookInfo_->m_n_pages;
  std::weak_ptr<ReaderContentViewController> weak =
      std::static_pointer_cast<ReaderContentViewController>(sharedController());
  // The current page is worked on before its neighbours. The work holds the controller weakly
  // while queued and strongly while running, then returns it as the result, so that the reference
  // is let go on the main thread.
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

// Starts the image of a page that is laid out or has failed before, so a failed page gets another
// try and a decoded one is not decoded again.
void ReaderContentViewController::showPage(int64_t page) {
  auto entry = cacheEntry(page);
  if (!entry) return;
  {
    std::lock_guard lock(operationQueneLocker_);
    if (entry->status() != kLaidOut && entry->status() != kFailed) return;
  }
  // The decoding lock is released by now; imageForReaderScaler takes it as well when a view asks
  // for its image.
  if (entry->rsView()) entry->rsView()->showPage();
}

// ---------------------------------------------------------------- page images

pageinfo ReaderContentViewController::pageInfo(int64_t index) const {
  // Online pages carry just their number, and PDF pages a fixed type. For the others the type is
  // derived from the file name, so the name has to be set first.
  pageinfo info;
  info.setCurrentNo(index);
  const int32_t type = bookInfo_->m_n_bookType;
  if (type == book_info::kTypeOnlinePages) return info;
  if (type == book_info::kTypePdf) {
    info.setCurrentPageType(6);
    return info;
  }
  if (documentManager_) {
    if (pagesAreFileNamed()) info.setCurrentFile(documentManager_->localPageName(index));
    else if (type == book_info::kTypeRuleNamedFolder || type == book_info::kTypePdzRuleNamed)
      info.setCurrentFile(documentManager_->textPdgFileName(index));
  }
  info.setCurrentPageType(PageTypes::getPageType(info.currentFile, type));
  return info;
}

// The lock is held for the whole decode, so pages are decoded one at a time and a second request
// for the same page finds the finished image.
ReaderPageImage ReaderContentViewController::imageForReaderScaler(ReaderScaleView&, int64_t index) {
  std::lock_guard lock(operationQueneLocker_);
  // An index outside the book gives a null image, while a page whose slot is empty gives no value
  // at all.
  if (index < 0 || index >= static_cast<int64_t>(slotCount())) return std::shared_ptr<UIImage>();
  // The local pointer keeps the entry alive if the main thread clears the slot during the decode.
  auto entry = cacheEntry(index);
  if (!entry) return std::nullopt;
  if (entry->status() == kDecoded) return readerContentImageOf(*entry);
  entry->setStatus(kDecoding);
  const pageinfo info = pageInfo(index);
  auto image = ImageParser::sharedParser().imageForPage(bookInfo_, info, user_.uuid(), viewSize(), 1);
  // A failed decode stores a null image and kFailed, which lets showPage try the page again.
  entry->setStatus(image ? kDecoded : kFailed);
  entry->setData(image);
  if (image) updateLandscapeImageHeightIfNeeded(image->size());
  return image;
}

// Makes a sharper image for a zoomed page. The result goes to the caller only; the entry keeps the
// image that imageForReaderScaler stored.
std::shared_ptr<UIImage> ReaderContentViewController::imageForBestSizeReaderScaler(
    ReaderScaleView&, int64_t index, CGSize size, float scale, const std::shared_ptr<UIImage>&) {
  if (index < 0 || index >= static_cast<int64_t>(slotCount())) return nullptr;
  std::lock_guard lock(operationQueneLocker_);
  auto entry = cacheEntry(index);
  if (!entry) return nullptr;
  entry->setStatus(kDecoding);
  const pageinfo info = pageInfo(index);
  const CGFloat screenScale = UIScreen::mainScreen().scale();
  // Points become pixels: 320 by 480 at a screen scale of 2 asks for 640 by 960.
  const CGSize target = CGSizeMake(size.width * screenScale, size.height * screenScale);
  std::shared_ptr<UIImage> image;
  // Numbered books are rendered again by the parser at the new size. Others are scaled from the
  // kept image, and without one the result is null and the page is marked failed.
  if (pagesAreNumbered()) {
    image = ImageParser::sharedParser().imageForPDF(bookInfo_, info, target, scale);
  } else if (auto decoded = readerContentImageOf(*entry)) {
    image = scaleToSize(*decoded, target);
  }
  entry->setStatus(image ? kDecoded : kFailed);
  return image;
}

void ReaderContentViewController::updateLandscapeImageHeightIfNeeded(CGSize imageSize) {
  {
    std::lock_guard lock(slotMutex_);
    // A page that is not taller than the base by more than kLandscapeGrowth changes nothing, which
    // spares a new layout for small differences.
    if (imageSize.height - landeScapeModeBaseSize_.height <= kLandscapeGrowth) return;
    landeScapeModeBaseSize_ = imageSize;
  }
  std::weak_ptr<ReaderContentViewController> weak =
      std::static_pointer_cast<ReaderContentViewController>(sharedController());
  // Decoding threads hold the decoding lock here: the views follow on the main
  // thread without waiting for it.
  DispatchQueue::main().async(
      [weak] {
        auto self = weak.lock();
        if (!self || !self->contentScrollView_) return;
        const CGSize size = self->viewSize();
        const auto layout = self->geometry(size);
        // Upright pages need no new layout now; the stored base size is used when the screen next
        // turns to landscape.
        if (!layout.isLandscape()) return;
        self->contentScrollView_->setContentSize(layout.contentSize());
        self->updateCacheViews(size, false);
      });
}

// ---------------------------------------------------------------- scrolling and jumps

void ReaderContentViewController::setCurrentPage(int64_t page) {
  // The file name follows the page because setDefaultBookMark stores that name for these books.
  if (pagesAreFileNamed() && documentManager_) bookInfo_->m_current_file_name = documentManager_->localPageName(page);
  bookInfo_->m_n_current_page = static_cast<int32_t>(page);
  // Going from page 7 to 8 drops 6, keeps the views of 7 and 8, and lays out 9. Clearing first
  // releases old images before new ones are made.
  removeExcessCache(page);
  showPreviewPages(page);
  showPages(page);
}

// Runs when scrolling comes to rest or after a jump, so pages that merely pass by are neither
// stored nor reported.
void ReaderContentViewController::landOn(int64_t page) {
  setDefaultBookMark();
  if (auto delegate = delegate_.lock()) delegate->ReaderContentDidEndThumb(*this, page);
}

void ReaderContentViewController::scrollViewDidScroll(UIScrollView&) {
  // Changing the content size and offset in relayout can call this method with positions that do
  // not fit the new layout; the flag keeps them from changing the current page.
  if (isRotating_.load() || !bookInfo_) return;
  const int64_t page = caculateCurrentPage(contentScrollView_->contentOffset());
  // -1 means that no page lies at the offset. Stopping at the current page matters too, as this
  // runs for every small movement.
  if (page == -1 || page >= bookInfo_->m_n_pages || page == bookInfo_->m_n_current_page) return;
  setCurrentPage(page);
}

void ReaderContentViewController::scrollViewDidEndDecelerating(UIScrollView&) {
  const int64_t page = caculateCurrentPage(contentScrollView_->contentOffset());
  if (page != -1) landOn(page);
}

void ReaderContentViewController::thumbToPage(int64_t page, bool) {
  if (!bookInfo_ || page < 0 || page >= static_cast<int64_t>(slotCount())) return;
  // The section reaches pageRange pages to either side of its start page: with start 20 and range
  // 5, pages 15 to 25 can be reached and a jump to 26 is ignored.
  if (sectionRange_ && std::llabs(sectionRange_->startPage() - page) > sectionRange_->pageRange()) return;
  // The page becomes current before the offset moves, so the scroll callback finds it unchanged
  // and does not do the work twice.
  setCurrentPage(page);
  setScrollContentOffset(page, viewSize());
  landOn(page);
}

void ReaderContentViewController::nextPage() {
  // With 10 pages the last index is 9, where this does nothing.
  if (bookInfo_->m_n_current_page < bookInfo_->m_n_pages - 1) thumbToPage(bookInfo_->m_n_current_page + 1, true);
}

void ReaderContentViewController::prevPage() {
  if (bookInfo_->m_n_current_page > 0) thumbToPage(bookInfo_->m_n_current_page - 1, true);
}

// Null without a book or while the current page has no view, so callers have to check.
std::shared_ptr<ReaderScaleView> ReaderContentViewController::currentScaleView() const {
  auto entry = bookInfo_ ? cacheEntry(bookInfo_->m_n_current_page) : nullptr;
  return entry ? entry->rsView() : nullptr;
}

void ReaderContentViewController::doubleTouch() {
  auto scaler = currentScaleView();
  if (!scaler) return;
  // Any zoom below the maximum goes up to the maximum; only a page already there goes back to the
  // minimum.
  scaler->zoomToScale(scaler->zoomScale() < ReaderScaleView::kMaximumZoom ? ReaderScaleView::kMaximumZoom
                                                                          : ReaderScaleView::kMinimumZoom);
}

// ---------------------------------------------------------------- rotation

void ReaderContentViewController::willRotateToInterfaceOrientation(UIInterfaceOrientation o, double) {
  const CGSize screen = UIScreen::mainScreen().bounds().size;
  // The sides are sorted first because the screen may report its bounds for either orientation.
  // From 768 by 1024, a turn to landscape gives 1024 by 768.
  const CGFloat shorter = std::min(screen.width, screen.height), longer = std::max(screen.width, screen.height);
  const bool portrait = o == UIInterfaceOrientationPortrait || o == UIInterfaceOrientationPortraitUpsideDown;
  relayout(portrait ? CGSizeMake(shorter, longer) : CGSizeMake(longer, shorter), true);
}

void ReaderContentViewController::viewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator&) {
  relayout(size, true);
}

// Fits everything to a new size while scroll callbacks are held off. The size is stored first, so
// code that asks for viewSize during the layout gets the new one. Without resetZoom the pages keep
// their zoom and images.
void ReaderContentViewController::relayout(CGSize size, bool resetZoom) {
  if (!contentScrollView_ || !bookInfo_) return;
  isRotating_.store(true);
  setViewSize(size);
  updateContentWhenRotate(size);
  updateCacheViews(size, resetZoom);
  isRotating_.store(false);
}

void ReaderContentViewController::updateContentWhenRotate(CGSize screenSize) {
  updateScrollViewPageMode(screenSize);
  // The content size is set before the offset, so that the offset of the current page falls within
  // the new content.
  contentScrollView_->setContentSize(geometry(screenSize).contentSize());
  setScrollContentOffset(bookInfo_->m_n_current_page, screenSize);
}

void ReaderContentViewController::updateCacheViews(CGSize screenSize, bool resetZoom) {
  // The entries are copied out under the lock and used after it, since geometry takes slotMutex_
  // itself.
  std::vector<std::shared_ptr<CacheModel>> entries;
  {
    std::lock_guard lock(slotMutex_);
    for (const auto& entry : pageCache_)
      if (entry) entries.push_back(entry);
  }
  const auto layout = geometry(screenSize);
  for (const auto& entry : entries) {
    const auto& scaler = entry->rsView();
    if (!scaler) continue;
    if (resetZoom) {
      // The image and the annotations are renewed for the new page size before the frame changes,
      // and the zoom goes back to 1 last.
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
  page->setDataSource(std::static_pointer_cast<ReaderContentPageViewDataSource>(
      std::static_pointer_cast<ReaderContentViewController>(sharedController())));
  return page;
}

// Asking for a refresh goes through showPage, so it has an effect on a failed or merely laid-out
// page and none on a decoded one.
void ReaderContentViewController::ContentPageDidRefreshPage(ReaderContentPageView&, int64_t index) {
  std::weak_ptr<ReaderContentViewController> weak =
      std::static_pointer_cast<ReaderContentViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(),
      [weak, index] {
        auto self = weak.lock();
        if (self) self->showPage(index);
        return self;
      },
      readerContentLetGo);
}

void ReaderContentViewController::setNoteInfo(std::shared_ptr<note_info> info) {
  std::lock_guard lock(notesMutex_);
  noteInfo_ = std::move(info);
}

std::shared_ptr<note_info> ReaderContentViewController::noteInfo() const {
  std::lock_guard lock(notesMutex_);
  // The copy is made under the lock, so a caller can walk its list of pages while the save queue
  // changes the stored one.
  return noteInfo_ ? std::make_shared<note_info>(*noteInfo_) : nullptr;
}

void ReaderContentViewController::notesDidChange(std::shared_ptr<note_info> info) {
  setNoteInfo(std::move(info));
  std::weak_ptr<ReaderContentViewController> weak =
      std::static_pointer_cast<ReaderContentViewController>(sharedController());
  // The task writes the notes as they are when it runs: after two quick changes, the first task
  // may already write the second.
  note_view::saveQueue().async([weak] {
    auto self = weak.lock();
    if (!self) return;
    {
      std::lock_guard lock(self->notesMutex_);
      self->saveNoteFile();
    }
    readerContentReleaseOnMain(self);
  });
}

void ReaderContentViewController::whenNotesWritten(std::function<void(bool saved)> done) const {
  // The callback is queued behind the saves requested so far and then called on the main queue. It
  // holds the shared flag instead of the controller, so it still works after the controller has
  // gone.
  note_view::saveQueue().async([saved = notesSaved_, done = std::move(done)] {
    DispatchQueue::main().async([wasSaved = saved->load(), done] { done(wasSaved); });
  });
}

// Returns the stored page itself, not a copy, or null if the page has no notes.
std::shared_ptr<note_page> ReaderContentViewController::dispatchNote(int64_t page) const {
  std::lock_guard lock(notesMutex_);
  if (!noteInfo_) return nullptr;
  for (const auto& notes : noteInfo_->m_note_page_array)
    if (notes && notes->m_page_num == page) return notes;
  return nullptr;
}

std::shared_ptr<note_view> ReaderContentViewController::noteViewForPageContent(ReaderScaleView& scaler, int64_t index,
                                                                               bool needDisplay) {
  auto notes = dispatchNote(index);
  // A page without notes gets a note view only when the caller insists, for example to start
  // drawing on it.
  if (!notes && !needDisplay) return nullptr;
  return note_view::create(
      scaler.bounds(),
      std::static_pointer_cast<note_delegate>(std::static_pointer_cast<ReaderContentViewController>(sharedController())),
      bookInfo_, notes, AnnotationManager::sharedAnnotationType().AnnotationType(), index);
}

// On the note save queue.
void ReaderContentViewController::note_page_change(int64_t page, const std::shared_ptr<note_page>& info) {
  // One lock covers the change and the write, so no other change comes between them. The two
  // methods called here take no lock themselves.
  std::lock_guard lock(notesMutex_);
  modify_note_page(page, info);
  saveNoteFile();
}

// The caller holds notesMutex_. The page is matched by the number inside `info`, and the first
// match is replaced, or removed when `info` has no notes left.
void ReaderContentViewController::modify_note_page(int64_t page, const std::shared_ptr<note_page>& info) {
  if (!info) return;
  if (!noteInfo_) noteInfo_ = std::make_shared<note_info>();
  auto& pages = noteInfo_->m_note_page_array;
  for (auto it = pages.begin(); it != pages.end(); ++it) {
    if (!*it || (*it)->m_page_num != info->m_page_num) continue;
    if (info->m_notes_array.empty()) pages.erase(it);
    else *it = info;
    // Leaving at once is required: erase has made the iterator invalid.
    return;
  }
  (void)page;
  pages.push_back(info);
}

// Reads noteInfo_ without locking, so the caller has to hold notesMutex_. The flag set at the end
// is what whenNotesWritten reports.
void ReaderContentViewController::saveNoteFile() {
  note_xml_controller notes;
  notes.setM_book_info(bookInfo_);
  notes.setUserUUID(user_.uuid());
  notes.setUserLoginStatus(user_.status());
  notes.save_note_file(noteInfo_);
  notesSaved_->store(true);
}

void ReaderContentViewController::changeNoteEditMode(int32_t mode) {
  const bool drawing = mode == kNoteEditMode;
  // Both the outer scroll view and the page's own one stop scrolling, so that a finger draws
  // instead of moving the page.
  contentScrollView_->setScrollEnabled(!drawing);
  if (auto scaler = currentScaleView()) {
    scaler->setScrollEnabled(!drawing);
    scaler->changeAnnotationMode(drawing);
  }
}

void ReaderContentViewController::noteTypeDidChange(const note_types& tool) {
  auto scaler = currentScaleView();
  if (!scaler) return;
  // The tool goes through the shared manager, from which noteViewForPageContent also takes it, so
  // note views made later start with the same tool.
  AnnotationManager::sharedAnnotationType().changeAnnotationType(tool);
  scaler->changeAnnotationType(AnnotationManager::sharedAnnotationType().AnnotationType());
}

void ReaderContentViewController::clearNotePage(const note_page& page) {
  const int64_t current = bookInfo_->m_n_current_page;
  // Only the current page and its neighbours keep views, the same range as in removeExcessCache,
  // so other pages have nothing to clear.
  if (page.m_page_num < current - 1 || page.m_page_num > current + 1) return;
  if (auto entry = cacheEntry(page.m_page_num); entry && entry->rsView()) entry->rsView()->clearAnnotationPage();
}

bool ReaderContentViewController::annotationTagShow() {
  auto scaler = currentScaleView();
  return scaler && scaler->annotationTagShow();
}

void ReaderContentViewController::setAnnotationViewDisplay() {
  // A page with stored notes gets its note view through noteViewForPageContent, so only a page
  // without notes is asked to show one here.
  if (dispatchNote(bookInfo_->m_n_current_page)) return;
  if (auto scaler = currentScaleView()) scaler->setAnnotationViewDisplay();
}
