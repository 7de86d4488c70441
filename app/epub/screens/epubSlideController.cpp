/*
 * Shows the book as a row of page views in a paging scroll view and fills them with pictures from
 * the reader screen. Taps, drags and skips move the current page in the shared book record, put
 * blank page views around it and queue requests on a serial loader. There load fetches a picture
 * and show puts it into its page view on the main thread. Each request carries the layout number
 * of its time, so a picture made before a recount, rotation, rescale or night mode change is
 * dropped. bufferLock_ guards the list of page views, and _lock lets one load run at a time.
 */
#include "app/epub/screens/epubSlideController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/epub/data/records/epubPageCacheInfo.h"
#include "app/epub/screens/EpubReaderColors.h"
#include "app/epub/data/epubWorker.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

// One page view in the buffer with the page number it stands for. It is shared, so a load can go
// on holding a slot that the buffer has already dropped. The flag is atomic because the loader
// reads it while the main thread sets it.
struct epubSlideController::PageSlot {
  std::shared_ptr<pdgView> view;
  int page = 0;                    // changed on the main thread under bufferLock_
  std::atomic<bool> shown{false};  // the page view shows a picture
};

namespace {

// The page under the middle of the visible area: a page counts once more than half
// of it is in view.
int epubSlidePageAt(CGFloat offset, int width, int start) {
  if (width <= 0) return start;
  // With width 320 and start 1, offset 320 gives page 2, 479 still gives 2 and 480 gives 3. Floor
  // also rounds negative values down: a pull to -200 gives 0, which lies before the start page, so
  // scrollViewDidScroll ignores it.
  return int(std::floor((offset - width / 2) / width)) + 1 + start;
}

}  // namespace

epubSlideController::epubSlideController() : loader_(DispatchQueue::serial("epub.slide.pages")) {}

epubSlideController::~epubSlideController() { scrollUnlock_.cancel(); }

std::shared_ptr<epubSlideController> epubSlideController::self() {
  return std::static_pointer_cast<epubSlideController>(sharedController());
}

// Without a book the reader stands on page 1 of 0, so the callers need no check of their own.
int epubSlideController::currentPage() const { return m_book_info ? m_book_info->m_n_current_page : 1; }
int epubSlideController::totalPages() const { return m_book_info ? m_book_info->m_n_pages : 0; }

bool epubSlideController::isLandscapeBar() const {
  return UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation());
}

// --- loading ---

void epubSlideController::viewDidLoad() {
  view()->setBackgroundColor(EpubReaderColors::pageViewBackground(nightMode_, false));
  _readyForExit = 0;
  // startPageNum_ is the page at scroll offset 0. While the pages are uncounted the row begins at
  // the current page: opened at 40, page 40 lies at offset 0 and 41 one width further.
  startPageNum_ = totalPages() != kUncountedPages ? 1 : std::max(1, currentPage());
  m_screen_mode = isLandscapeBar() ? 1 : 0;
  lastOrientation_ = UIApplication::sharedApplication().statusBarOrientation();
  m_content_scrollView = std::make_shared<UIScrollView>(view()->bounds());
  UIScrollView& scroll = *m_content_scrollView;
  scroll.setPagingEnabled(true);
  scroll.setMinimumZoomScale(1);
  scroll.setMaximumZoomScale(1);
  scroll.setShowsHorizontalScrollIndicator(false);
  scroll.setShowsVerticalScrollIndicator(false);
  scroll.setScrollsToTop(false);
  scroll.setExclusiveTouch(false);
  scroll.setBackgroundColor(UIColor::clearColor());
  scroll.setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  scroll.setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(self()));
  view()->addSubview(m_content_scrollView);
  // This has to come before the first page views are made, because pageFrame places them by the
  // scroll view's frame and pageWidth_.
  setScrollRange(m_screen_mode == 1);
  // The first pages open here, on the main thread: nothing waits for a thread that
  // itself waits for the main thread.
  const int page = std::max(1, currentPage());
  makeBlankPagesAround(page);
  trimBuffer();
  request({.pageNum = page});
  scrollToCurrentPage(false);
}

void epubSlideController::setScrollRange(bool landscape) {
  // The row holds the pages from the start page to the last, both included: start 40 of 100 gives
  // 61 widths.
  const int pages = totalPages() < 1 ? kUnknownRange : totalPages() - startPageNum_ + 1;
  UIScrollView& scroll = *m_content_scrollView;
  if (landscape) {
    scroll.setFrame(CGRectMake(0, 0, kLandscapeWidth, kLandscapeHeight));
    scroll.setContentSize(CGSizeMake(pages * kLandscapeWidth, kLandscapeHeight));
    pageWidth_ = int(kLandscapeWidth);
  } else {
    const CGRect bounds = view()->bounds();
    scroll.setFrame(bounds);
    scroll.setContentSize(CGSizeMake(pages * bounds.size.width, bounds.size.height));
    pageWidth_ = int(bounds.size.width);
  }
  // The page views divide this width into their tap fields.
  pdgView::g_screen_width = pageWidth_;
}

CGRect epubSlideController::pageFrame(int page) const {
  const CGSize size = m_content_scrollView->frame().size;
  return CGRectMake(CGFloat(page - startPageNum_) * pageWidth_, 0, size.width, size.height);
}

void epubSlideController::scrollToCurrentPage(bool animated) {
  m_content_scrollView->setContentOffset(CGPointMake(CGFloat(currentPage() - startPageNum_) * pageWidth_, 0), animated);
}

// --- the page buffer ---

std::vector<std::pair<int, std::shared_ptr<pdgView>>> epubSlideController::pageViews() const {
  // The list is copied under the lock, so the caller can walk it while the buffer changes.
  std::lock_guard lock(bufferLock_);
  std::vector<std::pair<int, std::shared_ptr<pdgView>>> views;
  for (const auto& slot : m_page_view_buffer) views.emplace_back(slot->page, slot->view);
  return views;
}

std::shared_ptr<pdgView> epubSlideController::pageViewFor(int page) const {
  auto slot = slotFor(page);
  return slot ? slot->view : nullptr;
}

std::shared_ptr<epubSlideController::PageSlot> epubSlideController::slotFor(int page) const {
  std::lock_guard lock(bufferLock_);
  for (const auto& slot : m_page_view_buffer) {
    if (slot->page == page) return slot;
  }
  return nullptr;
}

bool epubSlideController::holds(const std::shared_ptr<PageSlot>& slot) const {
  std::lock_guard lock(bufferLock_);
  // Compares the slot itself, not its page number: a new slot for the same page does not count as
  // the old one.
  return std::find(m_page_view_buffer.begin(), m_page_view_buffer.end(), slot) != m_page_view_buffer.end();
}

void epubSlideController::makeBlankPagesAround(int page) {
  makeBlankPage(page);
  if (page < totalPages()) makeBlankPage(page + 1);
  // A page before startPageNum_ would get a negative place in the row, so none is made.
  if (page > 1 && startPageNum_ < page) makeBlankPage(page - 1);
}

void epubSlideController::makeBlankPage(int page) {
  // A page that already has its view keeps it, along with the picture it shows.
  if (slotFor(page)) return;
  const CGSize size = view()->frame().size;
  auto slot = std::make_shared<PageSlot>();
  slot->page = page;
  slot->view = pdgView::create(nullptr, size);
  pdgView& pageView = *slot->view;
  pageView.setDelegate(std::static_pointer_cast<pdgViewDelegate>(self()));
  pageView.setM_book_info(m_book_info);
  pageView.setM_index(page);
  pageView.setIsNightMode(nightMode_);
  pageView.loadViewIfNeeded();
  pageView.view()->setBackgroundColor(EpubReaderColors::pageViewBackground(nightMode_, false));
  pageView.view()->setFrame(pageFrame(page));
  m_content_scrollView->addSubview(pageView.sharedViewHandle());
  // The slot joins the buffer once its view is fully set up, so the loader cannot find a half-made
  // one.
  std::lock_guard lock(bufferLock_);
  m_page_view_buffer.push_back(std::move(slot));
}

epubSlideController::Slots epubSlideController::buffered() const {
  std::lock_guard lock(bufferLock_);
  return m_page_view_buffer;
}

// After a new layout: every page view is blank, unlabelled and at its page's place.
epubSlideController::Slots epubSlideController::blankAndPlaceAll() {
  // Call this after setScrollRange and after any change of startPageNum_, since the new frames are
  // computed from both.
  const Slots slots = buffered();
  for (const auto& slot : slots) {
    blank(*slot, true);
    slot->view->view()->setFrame(pageFrame(slot->page));
  }
  return slots;
}

void epubSlideController::blank(PageSlot& slot, bool hideLabel) {
  // Clearing the flag lets the next picture in: show refuses one for a page view that is already
  // filled unless it is a refresh, and load skips a read-ahead.
  slot.shown = false;
  slot.view->setBlankImage();
  slot.view->startActive();
  if (hideLabel) slot.view->setPageLabelHidden(true);
}

// Only the current page and its neighbours keep their page views.
void epubSlideController::trimBuffer() {
  const int current = currentPage();
  Slots gone;
  {
    std::lock_guard lock(bufferLock_);
    // Up to three page views are left alone, whatever pages they stand for. With 4, 5, 6 and 7
    // held and the current page 6, page 4 goes.
    if (m_page_view_buffer.size() <= 3) return;
    auto far = [&](const std::shared_ptr<PageSlot>& slot) {
      return slot->view->view()->superview() && (slot->page < current - 1 || slot->page > current + 1);
    };
    // The far slots are collected before they are erased, so their views can be blanked and
    // detached after the lock is released.
    std::copy_if(m_page_view_buffer.begin(), m_page_view_buffer.end(), std::back_inserter(gone), far);
    std::erase_if(m_page_view_buffer, far);
  }
  for (const auto& slot : gone) {
    blank(*slot, false);
    slot->view->view()->removeFromSuperview();
  }
}

// --- page requests ---

void epubSlideController::request(PageRequest request) {
  {
    std::lock_guard lock(bufferLock_);
    if (m_page_view_buffer.empty()) return;
  }
  auto reader = readerScreen();
  if (!reader) return;
  // Counted before it is queued, so the reader never closes between the two.
  _readyForExit.fetch_add(1);
  // Taken when the request is made, not when it runs: a layout change while it waits in the queue
  // makes its result stale.
  const uint64_t layout = layout_.load();
  epubRunOffMain(
      [slide = self(), reader, request, layout] {
        // The closure holds the controller and the reader screen until the load is over. The early
        // returns in load come back here too, so the count falls again even when nothing was
        // loaded.
        slide->load(request, layout);
        slide->_readyForExit.fetch_sub(1);
      },
      loader_.get());
}

void epubSlideController::readAhead(int page, bool refresh) {
  // Both requests are previews, so a neighbour that already shows its picture costs no new
  // rendering. Direction 0 goes with the page ahead and 1 with the page behind.
  if (page < totalPages()) request({.pageNum = page + 1, .direction = 0, .refresh = refresh, .preview = true});
  if (startPageNum_ < page - 1) request({.pageNum = page - 1, .direction = 1, .refresh = refresh, .preview = true});
}

void epubSlideController::didMoveToParentViewController(UIViewController* parent) {
  closed_ = parent == nullptr;
}

void epubSlideController::load(const PageRequest& request, uint64_t layout) {
  auto reader = readerScreen();
  if (!reader) return;
  // Night mode and rotation call load straight from the main thread, while the loader may be in
  // the middle of another one; here they take turns.
  std::lock_guard lock(_lock);
  // The other mode may have the engine by now.
  if (closed_) return;
  // The slot is looked up by number only now, because the buffer may have been trimmed or
  // renumbered since the request. A page without a slot is not rendered.
  std::shared_ptr<PageSlot> slot = slotFor(request.pageNum);
  if (!slot) return;
  // The buffer may drop the slot while its page loads here: its page view is then
  // released on the main thread, never on the loader's.
  struct ReleaseOnMain {
    std::shared_ptr<PageSlot>& slot;
    // Declared after slot, this guard is destroyed first and moves the pointer out, so slot's own
    // destructor has nothing left to release on this thread.
    ~ReleaseOnMain() { DispatchQueue::main().async([held = std::move(slot)] {}); }
  } releaseOnMain{slot};
  // A neighbour read ahead already shows its picture.
  if (slot->shown && !request.refresh && request.preview) return;
  // The reader screen counts from 0 here: page 12 is asked for as index 11.
  auto record = reader->slideFilpPage(request.pageNum - 1, request.direction, request.scale);
  // Rendering takes time, so the layout is compared again afterwards; a stale record is neither
  // shown nor cached.
  if (!record || layout != layout_.load()) return;
  show(slot, request.pageNum, record->_bmpData, request.refresh, layout);
  // show has copied the bytes by now, so the picture does not depend on what happens to the record
  // later.
  reader->addPageToCache(record, request.pageNum);
}

// On the main thread: a picture for a page view that has since left the buffer,
// now stands for another page, or belongs to an earlier layout is dropped.
void epubSlideController::show(const std::shared_ptr<PageSlot>& slot, int page, const std::vector<uint8_t>& bitmap,
                               bool refresh, uint64_t layout) {
  // The controller is held weakly, so a picture waiting for the main thread does not keep a closed
  // reader alive. The slot is held strongly and stays valid until the checks have run.
  auto apply = [weak = std::weak_ptr<epubSlideController>(self()), slot, page, bitmap, refresh, layout] {
    auto slide = weak.lock();
    // setPageController may renumber a slot while its picture is on the way: one loaded as page 3
    // that now stands for page 39 must not take it.
    if (!slide || layout != slide->layout_.load() || !slide->holds(slot) || slot->page != page) return;
    if (slot->view->view()->superview() != slide->m_content_scrollView.get()) return;
    // The first picture stays. A later load of the same page replaces it only when it was asked
    // for as a refresh.
    if (slot->shown && !refresh) return;
    auto image = UIImage::imageWithData(bitmap, UIScreen::mainScreen().scale());
    if (!image) return;
    slot->shown = true;
    slot->view->resetImage(image, false);
  };
  // A load made on the main thread shows its picture before it returns; from the loader it is
  // posted.
  if (RunLoop::isMainThread()) apply();
  else RunLoop::main().post(std::move(apply));
}

// --- the reader screen's calls ---

// The page supply tells of a new current page from the loader's thread too.
void epubSlideController::setBookInfo(const std::shared_ptr<book_info>& book) {
  epubOnMain<epubSlideController>(self(), [book](epubSlideController& slide) { slide.m_book_info = book; });
}

// Must be called before the book record gets its new numbers: setPageController measures the shift
// from this value.
void epubSlideController::willChangeBookinfo() { oldCurPageNum = currentPage(); }

void epubSlideController::setPageController() {
  // With the count finished, the row begins at page 1 again, so the range and the frames below are
  // all computed from there.
  startPageNum_ = 1;
  nextLayout();
  setScrollRange(isLandscapeBar());
  // The reader has moved the current page to its number in the finished count.
  const int shift = oldCurPageNum > 0 ? currentPage() - oldCurPageNum : 0;
  Slots slots;
  {
    std::lock_guard lock(bufferLock_);
    // Changed under the lock because the loader compares these numbers in slotFor.
    for (const auto& slot : m_page_view_buffer) slot->page += shift;
    slots = m_page_view_buffer;
  }
  for (const auto& slot : slots) {
    // The page views keep their pictures through the recount; what changes is the number, the
    // label and the place in the row.
    slot->view->setM_index(slot->page);
    slot->view->setPageNum(slot->page);
    slot->view->setPageLabelHidden(false);
    slot->view->view()->setFrame(pageFrame(slot->page));
  }
  scrollToCurrentPage(false);
  m_content_scrollView->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(self()));
  if (auto current = slotFor(currentPage())) {
    UIView& page = *current->view->view();
    // Taking the view out and adding it again also puts it in front of its neighbours.
    page.removeFromSuperview();
    if (m_screen_mode == 1) page.setFrame(CGRectMake(0, 0, kLandscapeWidth, kLandscapeHeight));
    page.setFrame(pageFrame(current->page));
    m_content_scrollView->addSubview(current->view->sharedViewHandle());
    current->view->setM_book_info(m_book_info);
    // A fill of the earlier count that was still on its way is dropped: ask again.
    if (!current->shown) request({.pageNum = current->page});
  }
  readAhead(currentPage(), false);
  oldCurPageNum = currentPage();
  m_content_scrollView->setScrollEnabled(true);
}

void epubSlideController::scalePages() {
  {
    std::lock_guard lock(bufferLock_);
    if (m_page_view_buffer.empty()) return;
  }
  nextLayout();
  auto reader = readerScreen();
  if (reader && !reader->isDoneCalculatingPages()) {
    // While the count is still running, the row starts over at the current page, which then lies
    // at offset 0.
    startPageNum_ = std::max(1, currentPage());
    setScrollRange(m_screen_mode == 1);
  }
  blankAndPlaceAll();
  request({.pageNum = currentPage(), .refresh = true, .scale = true});
  scrollToCurrentPage(false);
}

void epubSlideController::skipToPage(int page) {
  auto reader = readerScreen();
  if (!reader || page < 1) return;
  Slots gone;
  {
    std::lock_guard lock(bufferLock_);
    // Emptying the buffer also cuts off loads in progress: their slots are no longer held, so show
    // drops the pictures.
    gone.swap(m_page_view_buffer);
  }
  for (const auto& slot : gone) slot->view->view()->removeFromSuperview();
  // The picture is fetched on the calling thread, so the new page view can start out filled.
  auto record = reader->epubSlideSkipToPage(page);
  auto image = record ? UIImage::imageWithData(record->_bmpData, UIScreen::mainScreen().scale()) : nullptr;
  auto slot = std::make_shared<PageSlot>();
  slot->page = page;
  slot->view = pdgView::create(image, image ? image->size() : view()->frame().size);
  pdgView& pageView = *slot->view;
  pageView.setDelegate(std::static_pointer_cast<pdgViewDelegate>(self()));
  pageView.setM_index(page);
  pageView.setM_book_info(m_book_info);
  pageView.setIsNightMode(nightMode_);
  pageView.loadViewIfNeeded();
  pageView.view()->setBackgroundColor(EpubReaderColors::pageViewBackground(nightMode_, false));
  if (m_screen_mode == 1) pageView.view()->setFrame(CGRectMake(0, 0, kLandscapeWidth, kLandscapeHeight));
  pageView.view()->setFrame(pageFrame(page));
  m_content_scrollView->addSubview(pageView.sharedViewHandle());
  if (image) {
    pageView.resetImage(image, false);
    slot->shown = true;
  }
  {
    std::lock_guard lock(bufferLock_);
    m_page_view_buffer.push_back(slot);
  }
  if (record) reader->addPageToCache(record, page);
  scrollToCurrentPage(false);
  // The page itself is already in the buffer, so this adds just its neighbours.
  makeBlankPagesAround(page);
  // If the skip brought no picture, this request fills the page view; if it did, show keeps the
  // one already there.
  request({.pageNum = page});
  reader->setDefaultBookmark();
  readAhead(page, false);
}

// Told by the page supply, on the loader's thread when a load found the end.
void epubSlideController::alreadyToLastPage(bool neighbour) {
  epubOnMain<epubSlideController>(self(), [neighbour](epubSlideController& slide) {
    if (!slide.m_book_info) return;
    book_info& book = *slide.m_book_info;
    // If loading page 58 itself found no page, the reader steps back to 57 and the book has 57
    // pages. If 58 was merely the neighbour of 57, the current page stays and the total is again
    // 57.
    if (!neighbour) book.m_n_current_page = std::max(1, book.m_n_current_page - 1);
    book.m_n_pages = book.m_n_current_page;
    // The total has just changed, so the row is cut to end at the last page before scrolling to
    // it.
    slide.setScrollRange(slide.isLandscapeBar());
    slide.scrollToCurrentPage(false);
  });
}

void epubSlideController::setNightModeEnable(bool night) {
  nightMode_ = night;
  // Pictures in the old colours that are still being rendered must not land in the views blanked
  // below.
  nextLayout();
  const Slots slots = buffered();
  for (const auto& slot : slots) {
    blank(*slot, false);
    slot->view->view()->setBackgroundColor(EpubReaderColors::pageViewBackground(night, false));
  }
  view()->setBackgroundColor(EpubReaderColors::pageViewBackground(night, false));
  // Loaded directly instead of queued, so the current page is redrawn within this call. The layout
  // number is read after nextLayout, otherwise the result would count as stale.
  load({.pageNum = currentPage(), .refresh = true}, layout_.load());
}

void epubSlideController::willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double) {
  // A repeated report of the same orientation would blank and reopen everything for nothing.
  if (orientation == lastOrientation_) return;
  lastOrientation_ = orientation;
  auto reader = readerScreen();
  if (!reader) return;
  const bool landscape = UIInterfaceOrientationIsLandscape(orientation);
  // The returns above come before the lock is taken, and nothing below returns early, so it is
  // released at the end.
  reader->lockGlobalLocker();
  nextLayout();
  // The new width breaks the text into other pages, so the row starts at the current page until a
  // new count is done.
  startPageNum_ = std::max(1, currentPage());
  setScrollRange(landscape);
  const Slots slots = blankAndPlaceAll();
  scrollToCurrentPage(false);
  reader->setComponentsEnabled(false, false, true);
  reader->locatePage();
  reader->clearCatche();
  for (const auto& slot : slots) slot->view->shouldAutorotateToInterfaceOrientation(orientation);
  m_screen_mode = landscape ? 1 : 0;
  reader->screenMode(m_screen_mode);
  reader->reopen_epub(landscape);
  // By now the book has been reopened for the new orientation, so this picture has the new size.
  load({.pageNum = currentPage()}, layout_.load());
  reader->unlockGlobalLocker();
}

// --- taps ---

void epubSlideController::touch_middle_field() {
  if (auto reader = readerScreen()) reader->toolbarStatus(0);
}

void epubSlideController::touch_right_field() { turn(true); }
void epubSlideController::touch_left_field() { turn(false); }

void epubSlideController::turn(bool forward) {
  auto reader = readerScreen();
  const double now = Clock::nowSeconds();
  // The end of a drag sets _lastFlipTime as well, so a tap just after letting go is ignored like a
  // second quick tap.
  if (!reader || !m_book_info || now - _lastFlipTime <= kTapInterval) return;
  _lastFlipTime = now;
  const int page = currentPage();
  // Going back stops at startPageNum_, not at page 1: in a row that starts at 40, page 39 has no
  // place.
  if (forward ? page >= totalPages() : page <= 0 || page <= startPageNum_) return;
  // The record changes first, because trimBuffer and scrollToCurrentPage read the current page
  // from it.
  m_book_info->m_n_current_page = forward ? page + 1 : page - 1;
  reader->setBookInfo(m_book_info);
  reader->toolbarStatus(1);
  const int current = currentPage();
  makeBlankPagesAround(current);
  trimBuffer();
  request({.pageNum = current, .direction = forward ? 0 : 1});
  reader->setDefaultBookmark();
  readAhead(current, false);
  scrollToCurrentPage(true);
}

// --- dragging ---

void epubSlideController::scrollViewWillBeginDragging(UIScrollView&) {
  dragging_ = true;
  if (auto reader = readerScreen()) reader->toolbarStatus(1);
}

void epubSlideController::scrollViewDidScroll(UIScrollView& scroll) {
  // The animated scroll after a tap arrives here too; its page is already set, so only a drag by
  // the finger may change it.
  if (!dragging_ || !m_book_info) return;
  const int page = epubSlidePageAt(scroll.contentOffset().x, pageWidth_, startPageNum_);
  // This is called many times during a drag, and the work below is done just when another page
  // reaches the middle.
  if (page < startPageNum_ || page > totalPages() || page == currentPage()) return;
  auto reader = readerScreen();
  if (!reader) return;
  // Must be worked out before the record takes the new page, or the two numbers would be equal.
  const int direction = page < currentPage() ? 1 : 0;
  m_book_info->m_n_current_page = page;
  reader->setBookInfo(m_book_info);
  makeBlankPagesAround(page);
  trimBuffer();
  request({.pageNum = page, .direction = direction});
  reader->setDefaultBookmark();
}

void epubSlideController::scrollViewWillBeginDecelerating(UIScrollView& scroll) {
  scroll.setScrollEnabled(false);
  _lastFlipTime = Clock::nowSeconds();
  // An unlock left from an earlier drag would otherwise end the new pause too soon.
  scrollUnlock_.cancel();
  std::weak_ptr<epubSlideController> weak = self();
  scrollUnlock_ = RunLoop::main().performAfter(kScrollLock, [weak] {
    if (auto slide = weak.lock()) slide->m_content_scrollView->setScrollEnabled(true);
  });
}

void epubSlideController::scrollViewDidEndDecelerating(UIScrollView& scroll) {
  dragging_ = false;
  const int page = epubSlidePageAt(scroll.contentOffset().x, int(scroll.frame().size.width), startPageNum_);
  auto reader = readerScreen();
  if (!reader || !m_book_info || page < 0 || page > totalPages()) return;
  m_book_info->m_n_current_page = page;
  reader->setBookInfo(m_book_info);
  reader->resetSlider();
  // Neighbours are read ahead once the row has come to rest; during the drag just the page in the
  // middle is requested.
  readAhead(page, false);
}

// Let go exactly on a page: no deceleration follows, so the drag settles here.
void epubSlideController::scrollViewDidEndDragging(UIScrollView& scroll, bool willDecelerate) {
  if (!willDecelerate) scrollViewDidEndDecelerating(scroll);
}
