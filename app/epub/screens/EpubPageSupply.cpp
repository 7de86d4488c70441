/*
 * Draws book pages through the parser and hands their pictures to the curl or slide controller,
 * keeping drawn pages together with their start and end records. A turn looks in the cache first:
 * a hit only moves the parser's records to that page, while a miss starts from the records of the
 * page shown last and draws from there. Until `isDoneCalculatingPages_` is set, turns steer the
 * parser by those records; afterwards they set its page number as well. Indexes count from 0 and
 * page numbers from 1, so page 5 is cached at index 4.
 */
#include "app/epub/screens/EpubPageSupply.h"

#include "app/epub/data/ePubParser.h"
#include "app/epub/data/records/epubPageCacheInfo.h"
#include "app/epub/data/epubWorker.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/bookmark/epubBookmarkController.h"
#include "platform/core/RunLoop.h"

namespace {

// Runs `work` on a worker with the supply (and the bridge it holds) kept alive.
void epubRunWithSupply(std::shared_ptr<EpubPageSupply> supply, std::function<void(EpubPageSupply&)> work) {
  epubRunOffMain([supply = std::move(supply), work = std::move(work)] { work(*supply); });
}

}  // namespace

EpubPageSupply::EpubPageSupply(std::shared_ptr<book_info> book, Host host)
    : m_host(std::move(host)), m_book_info(std::move(book)) {}

void EpubPageSupply::setBookInfo(const std::shared_ptr<book_info>& book) { m_book_info = book; }

void EpubPageSupply::forgetCurrentPage() {
  std::lock_guard lock(m_parser_locker);
  _currentPageCacheInfo.reset();
}

int EpubPageSupply::currentPageNum() { return m_parser->CurrentPageNum(); }

std::shared_ptr<epubPageCacheInfo> EpubPageSupply::currentPageCacheInfo() {
  std::lock_guard lock(m_parser_locker);
  return _currentPageCacheInfo;
}

// An entry of the page drawn last: where it starts and ends, and its picture.
std::shared_ptr<epubPageCacheInfo> EpubPageSupply::entryOfDrawnPage(const std::vector<uint8_t>& bytes) {
  // The records are read from the parser, not from `bytes`, so this has to run right after the
  // draw, before the parser moves again. A missing start record becomes an empty one.
  return epubPageCacheInfo::epubPageCachePageStartRecord(m_parser->getPageStartRecored().value_or(epubBookmarkInfo{}),
                                                          m_parser->getPageEndRecored(), bytes);
}

void EpubPageSupply::addPageToCache(const std::shared_ptr<epubPageCacheInfo>& entry, int page) {
  _imageCache.add(entry, page - 1);
}

void EpubPageSupply::clearCatche() {
  _imageCache.clear();
  // The curl controller holds loaded pictures of its own, which would outlive the cache if they
  // were not dropped here too.
  if (auto curl = m_host.curl()) curl->clearLoadedImages();
}

void EpubPageSupply::setAlreadyLastPage() {
  if (auto curl = m_host.curl()) curl->alreadyToLastPage();
  if (auto slide = m_host.slide()) slide->alreadyToLastPage(false);
}

void EpubPageSupply::setAlreadyLastPage(bool neighbour) {
  if (auto slide = m_host.slide()) slide->alreadyToLastPage(neighbour);
}

// --- the current position ---

std::optional<epubBookmarkInfo> EpubPageSupply::currentPositionLocked() {
  // The cached entry of the book's current page wins, as preview drawing may have left the
  // parser's own records on a neighbour. The page shown last comes next, and the parser is asked
  // only when neither exists.
  if (auto entry = _imageCache.lookup(m_book_info->m_n_current_page - 1)) return entry->_pageStartRecord;
  if (_currentPageCacheInfo) return _currentPageCacheInfo->_pageStartRecord;
  return m_parser ? m_parser->getBookmarkInfo() : std::nullopt;
}

std::optional<epubBookmarkInfo> EpubPageSupply::getCurrentPosition() {
  std::lock_guard lock(m_parser_locker);
  return currentPositionLocked();
}

void EpubPageSupply::setDefaultBookmark() {
  epubRunWithSupply(shared_from_this(), [](EpubPageSupply& supply) {
    std::lock_guard lock(supply.m_parser_locker);
    // The place is read when the worker gets the lock, so a turn that finishes first is already
    // counted. A null place is passed on when none is known.
    const auto place = supply.currentPositionLocked();
    // A store of the worker's own: the screen's store is the main thread's (a store
    // keeps its open connection between its calls).
    epubBookmarkController().saveDefaultBookmark(place ? &*place : nullptr, supply.m_book_info->m_fvid);
  });
}

// --- curl turns ---

void EpubPageSupply::flip_page(const std::shared_ptr<epubPageContent>& page, int index, bool preRead, int currentPage) {
  std::lock_guard lock(m_parser_locker);
  if (!page || !m_parser) return;
  const bool done = isDoneCalculatingPages_;
  // `index` counts from 0 and `currentPage` from 1. With `currentPage` 5, index 5 is page 6 and
  // goes forward, index 3 is page 4 and goes backward, and index 4 is page 5 itself, which is
  // drawn again in place.
  const bool forward = index + 1 > currentPage;
  const bool backward = index + 1 < currentPage;
  const int mode = m_host.screenMode();
  const bool landscape = mode == 1;
  if (!done) page->setCurrentPage(index, 1);
  std::shared_ptr<epubPageCacheInfo> shown = _imageCache.lookup(index);
  if (shown) {
    page->set_content_image(shown->_bmpData, mode);
    if (forward) isNextPage = true;
    if (backward) isPrevPage = true;
    // Nothing is drawn on a hit, so the parser has to be moved by hand: number, start and end
    // records, and the record buffer, popped going back and pushed going forward. Left out, the
    // next miss would step from the wrong place.
    if (done) m_parser->setCurrentPageNum(index + 1);
    m_parser->setPageStartRecored(shown->_pageStartRecord);
    if (backward) m_parser->PopRecordBuffer();
    if (forward) m_parser->PushRecordIntoBuffer(shown->_pageStartRecord);
    m_parser->setPageEndRecored(shown->_pageEndRecord);
    // On its side and before pagination ends, the first backward turn after a forward one pops one
    // record more. Clearing `isNextPage` keeps this to that one turn.
    if (landscape && backward && !done && isNextPage) {
      m_parser->PopRecordBuffer();
      isNextPage = false;
    }
  } else {
    // One step from the number set here lands on the target page.
    if (done) m_parser->setCurrentPageNum(backward ? index + 2 : forward ? index : index + 1);
    // Puts the parser back on the page shown last before it steps, since other drawing may have
    // moved its records. After `locatePage` there is no such page, and the parser's own records
    // are the starting point.
    if (_currentPageCacheInfo) {
      m_parser->setPageStartRecored(_currentPageCacheInfo->_pageStartRecord);
      m_parser->setPageEndRecored(_currentPageCacheInfo->_pageEndRecord);
      if (landscape && backward && isNextPage) m_parser->PopRecordBuffer();
      if (landscape && forward && isPrevPage) m_parser->PushRecordIntoBuffer(_currentPageCacheInfo->_pageStartRecord);
    }
    std::vector<uint8_t> bytes;
    if (forward) {
      isNextPage = true;
      auto next = m_parser->NextPage();
      if (!next || next->empty()) {
        // Error 2 is the one treated as the end of the book; other failures end the turn quietly.
        // Either way the function returns before the current page and `_currentPageCacheInfo`
        // change, so the reader stays on the old page.
        if (m_parser->lastError() == 2) setAlreadyLastPage();
        return;
      }
      bytes = std::move(*next);
    } else if (backward) {
      isPrevPage = true;
      // The same extra step back as on a cache hit, made here by a draw whose picture is dropped.
      if (landscape && !done && isNextPage) {
        m_parser->PrevPage();
        isNextPage = false;
      }
      bytes = m_parser->PrevPage();
    } else {
      bytes = m_parser->drawCurrentPage();
    }
    page->set_content_image(bytes, mode);
    // Must come before the preview below, which moves the parser's records to the neighbour.
    shown = entryOfDrawnPage(bytes);
    _imageCache.add(shown, index);
  }
  // While the book is paginated the fills run on the main thread in the turns' order,
  // and each tells the page turned to. Once it is paginated they run on a worker, and
  // the turn's end tells the curl where the reader stands: a fill that ends after a
  // later turn (the neighbour it also drew took long) would set a page no longer shown.
  if (!done) m_book_info->m_n_current_page = index + 1;
  if (auto curl = m_host.curl()) curl->setBookInfo(m_book_info);
  if (preRead) {
    if (done && (forward || backward)) {
      read_preview_page(forward ? 0 : 1, index + 1);
      m_parser->setCurrentPageNum(index + 1);
    }
    // The preview has left the parser on the neighbour's records; they go back to the page shown
    // so that later steps and bookmarks start there.
    m_parser->setPageStartRecored(shown->_pageStartRecord);
    m_parser->setPageEndRecored(shown->_pageEndRecord);
  }
  _currentPageCacheInfo = shown;
}

// Draws the neighbour of page `page` in `direction` (0 forward, 1 backward) into
// the cache, so that the next turn finds it there.
void EpubPageSupply::read_preview_page(int direction, int page) {
  isReadingPreviewPage = true;
  const bool done = isDoneCalculatingPages_;
  const int pages = m_book_info->m_n_pages;
  const bool facing = m_host.facingPages();
  auto finish = [&] {
    if (done) m_parser->setCurrentPageNum(page);
    isReadingPreviewPage = false;
  };
  // On the last page nothing is drawn ahead, in either direction.
  if (done && page >= pages) {
    isReadingPreviewPage = false;
    return;
  }
  if (direction == 1) {
    // For page 6 this draws index 4 (page 5), and with facing pages index 3 (page 4) as well. For
    // page 1 the loop starts at -1 and does not run.
    for (int index = page - 2; index >= std::max(0, facing ? page - 3 : page - 2); --index) {
      if (index < 0 || _imageCache.contains(index)) continue;
      // `PrevPage` steps back from the number set: for index 4 the parser is put on page 6 and
      // draws page 5.
      if (done) m_parser->setCurrentPageNum(index + 2);
      const std::vector<uint8_t> bytes = m_parser->PrevPage();
      if (bytes.empty()) break;
      _imageCache.add(entryOfDrawnPage(bytes), index);
    }
  } else {
    // For page 6 the range is index 6 (page 7), plus index 7 when pages face each other. The first
    // step relies on the parser standing on `page`, where `flip_page` has just put it. Indexes at
    // or past the page count are skipped.
    for (int index = page; index <= (facing ? page + 1 : page); ++index) {
      if (_imageCache.contains(index) || index >= pages) continue;
      auto next = m_parser->NextPage();
      if (!next || next->empty()) {
        if (m_parser->lastError() == 2) setAlreadyLastPage();
        break;
      }
      _imageCache.add(entryOfDrawnPage(*next), index);
    }
  }
  // Reached after a failed draw too, so the parser's number returns to `page` and the reading flag
  // is cleared.
  finish();
}

void EpubPageSupply::skipToPage(int page) {
  const auto curl = m_host.curl();
  if (page < 1 || !curl) return;
  const int current = curl->getCurrentPageIndex(0);
  if (page == current) return;
  // On its side the curl mode shows two pages, and a target that is already the second one needs
  // no turn.
  if (m_host.screenMode() == 1 && curl->getCurrentPageIndex(1) == page) return;
  // The second argument is true when the target lies before the page shown, as for page 3 asked
  // from page 8.
  curl->openPageWithPageNo(page, page < current);
}

void EpubPageSupply::showPage(int page) {
  if (auto curl = m_host.curl()) {
    // The controller gets the book record before the skip, so it works from the current page
    // number and count.
    curl->setBookInfo(m_book_info);
    skipToPage(page);
  } else if (auto slide = m_host.slide()) {
    slide->setBookInfo(m_book_info);
    slide->skipToPage(page);
  }
}

void EpubPageSupply::reopenCurrentPage() {
  if (auto curl = m_host.curl()) {
    curl->setModelPrevActionEnabled(false);
    curl->openCurrentPage();
    curl->setModelStartPosition(getCurrentPosition());
  } else if (auto slide = m_host.slide()) {
    slide->scalePages();
  }
}

void EpubPageSupply::open_skip_page(const std::shared_ptr<epubPageContent>& page, int index) {
  if (!page || page->m_index() <= 0) return;
  // The worker holds the supply strongly while it draws, but the task posted to the main thread
  // holds it weakly, so a supply released meanwhile is not kept alive just to refresh the slider.
  std::weak_ptr<EpubPageSupply> weak = weak_from_this();
  const int mode = m_host.screenMode();
  epubRunWithSupply(shared_from_this(), [page, index, weak, mode](EpubPageSupply& supply) {
    std::shared_ptr<epubPageCacheInfo> entry;
    {
      std::lock_guard lock(supply.m_parser_locker);
      entry = supply.publicSkipToPage(index + 1);
      // `publicSkipToPage` reads the cache but does not fill it, so a page drawn by number is
      // stored here.
      supply._imageCache.add(entry, index);
      supply._currentPageCacheInfo = entry;
      // Read under the same lock as the skip, so the place saved is that of the page just opened
      // and not of a turn that comes between.
      const auto place = supply.currentPositionLocked();
      epubBookmarkController().saveDefaultBookmark(place ? &*place : nullptr, supply.m_book_info->m_fvid);
    }
    page->set_content_image(entry->_bmpData, mode);
    RunLoop::main().post([weak] {
      auto s = weak.lock();
      if (!s) return;
      if (auto curl = s->m_host.curl()) curl->setBookInfo(s->m_book_info);
      s->resetSlider();
    });
  });
}

// --- slide pages ---

std::shared_ptr<epubPageCacheInfo> EpubPageSupply::slideFilpPage(int index, int direction, bool isScale) {
  std::lock_guard lock(m_parser_locker);
  if (!m_parser) return nullptr;
  // A request for the book's current page is a real turn; one for another index only prepares a
  // neighbour. Only the former may change `_currentPageCacheInfo`.
  const bool current = index + 1 == m_book_info->m_n_current_page;
  const bool done = isDoneCalculatingPages_;
  if (auto entry = _imageCache.lookup(index)) {
    // For a neighbour the cached entry is returned without touching the parser. For the current
    // page the records follow the turn, with direction 1 popping the buffer and 0 pushing to it;
    // other directions leave them alone.
    if (current) {
      if (direction == 0 || direction == 1) {
        if (done) m_parser->setCurrentPageNum(m_book_info->m_n_current_page);
        m_parser->setPageStartRecored(entry->_pageStartRecord);
        if (direction == 1) m_parser->PopRecordBuffer();
        else m_parser->PushRecordIntoBuffer(entry->_pageStartRecord);
        m_parser->setPageEndRecored(entry->_pageEndRecord);
      }
      _currentPageCacheInfo = entry;
    }
    return entry;
  }
  if (done) {
    // With pagination done the page is fetched by number, whatever the direction. `isScale` draws
    // the current place again instead, and an empty result falls back to that draw too. The entry
    // is not cached here; `addPageToCache` does that.
    std::vector<uint8_t> bytes = isScale ? m_parser->drawCurrentPage() : m_parser->gotoPage(index + 1);
    if (bytes.empty()) bytes = m_parser->drawCurrentPage();
    auto entry = entryOfDrawnPage(bytes);
    if (current) _currentPageCacheInfo = entry;
    return entry;
  }
  // Without page numbers to go by, every step is taken from the page shown last, so a neighbour
  // prepared earlier does not shift the starting point.
  if (_currentPageCacheInfo) {
    m_parser->setPageStartRecored(_currentPageCacheInfo->_pageStartRecord);
    m_parser->setPageEndRecored(_currentPageCacheInfo->_pageEndRecord);
  }
  std::vector<uint8_t> bytes;
  if (direction == 1) {
    bytes = m_parser->PrevPage(!current);
  } else if (direction == 0) {
    auto next = m_parser->NextPage(!current);
    if (!next || next->empty()) {
      if (m_parser->lastError() == 2) setAlreadyLastPage(!current);
      return nullptr;
    }
    bytes = std::move(*next);
  } else if (current) {
    bytes = m_parser->drawCurrentPage();
  } else {
    // A neighbour asked for without a direction cannot be reached before pagination ends.
    return nullptr;
  }
  auto entry = entryOfDrawnPage(bytes);
  if (current) _currentPageCacheInfo = entry;
  return entry;
}

std::shared_ptr<epubPageCacheInfo> EpubPageSupply::epubSlideSkipToPage(int page) {
  std::lock_guard lock(m_parser_locker);
  if (!m_parser) return nullptr;
  // Set before the draw so that the slide controller already has the new page number when its book
  // record arrives.
  m_book_info->m_n_current_page = page;
  if (auto slide = m_host.slide()) slide->setBookInfo(m_book_info);
  return publicSkipToPage(page);
}

// The entry of page `page`, from the cache or drawn by number; it becomes current.
std::shared_ptr<epubPageCacheInfo> EpubPageSupply::publicSkipToPage(int page) {
  // Both callers hold the parser lock. A hit moves the parser by hand, while `gotoPage` on a miss
  // does the move and the draw together.
  std::shared_ptr<epubPageCacheInfo> entry = _imageCache.lookup(page - 1);
  if (entry) {
    m_parser->setCurrentPageNum(page);
    m_parser->setPageStartRecored(entry->_pageStartRecord);
    m_parser->PushRecordIntoBuffer(entry->_pageStartRecord);
    m_parser->setPageEndRecored(entry->_pageEndRecord);
  } else {
    entry = entryOfDrawnPage(m_parser->gotoPage(page));
  }
  m_book_info->m_n_current_page = page;
  _currentPageCacheInfo = entry;
  return entry;
}

// --- pages drawn for the curl controller ---

// The page just drawn kept as page `page` and as the page shown.
std::vector<uint8_t> EpubPageSupply::keepAsCurrent(std::vector<uint8_t> bytes, int page) {
  // The callers draw while passing the argument, so the parser's records still belong to `bytes`
  // at this point.
  auto entry = entryOfDrawnPage(bytes);
  _imageCache.add(entry, page - 1);
  _currentPageCacheInfo = entry;
  return bytes;
}

std::vector<std::vector<uint8_t>> EpubPageSupply::landscapePagesBMP() {
  std::lock_guard lock(m_parser_locker);
  if (!m_parser) return {};
  std::vector<uint8_t> current = m_parser->drawCurrentPage();
  auto next = m_parser->NextPage();
  // When no page follows, the second picture is the three bytes "nil", so with a parser the caller
  // gets two items. Nothing is cached here.
  if (!next || next->empty()) return {std::move(current), std::vector<uint8_t>{'n', 'i', 'l'}};
  return {std::move(current), std::move(*next)};
}

std::vector<uint8_t> EpubPageSupply::currentBMPDataForPage(int page) {
  std::lock_guard lock(m_parser_locker);
  if (!m_parser) return {};
  return keepAsCurrent(m_parser->currentImageData(), page);
}

std::vector<uint8_t> EpubPageSupply::nextPageForPage(int page) {
  std::lock_guard lock(m_parser_locker);
  if (!m_parser) return {};
  return keepAsCurrent(m_parser->NextPage().value_or(std::vector<uint8_t>{}), page);
}

std::vector<uint8_t> EpubPageSupply::prevPageForPage(int page) {
  std::lock_guard lock(m_parser_locker);
  if (!m_parser) return {};
  return keepAsCurrent(m_parser->PrevPage(), page);
}

// --- locating and new layouts ---

void EpubPageSupply::locatePage() {
  std::lock_guard lock(m_parser_locker);
  if (!m_parser) return;
  const auto curl = m_host.curl();
  // The curl controller's answer is used when it is above 0, otherwise the book's current page. A
  // page of 0 means none is known yet, and the parser is left where it is.
  const int page = curl && curl->getCurrentPageIndex(2) > 0 ? curl->getCurrentPageIndex(2) : m_book_info->m_n_current_page;
  if (page != 0) {
    if (auto entry = _imageCache.lookup(page - 1)) {
      if (isDoneCalculatingPages_) m_parser->setCurrentPageNum(page);
      m_parser->setPageStartRecored(entry->_pageStartRecord);
    }
  }
  // With the last page forgotten, a following miss steps from the record set above instead of
  // going back to the old page. `isNextPage` makes the next backward turn on its side take its
  // extra step.
  _currentPageCacheInfo.reset();
  isNextPage = true;
}

void EpubPageSupply::reopen_epub(bool landscape) {
  if (!m_parser) return;
  // The finished flags fall before the layout changes, because page numbers and contents ranges
  // counted for the old layout no longer hold. Turns from here on go by records.
  isDoneCalculatingPages_ = false;
  isDoneCalculatingMuciRange_ = false;
  {
    std::lock_guard lock(m_parser_locker);
    m_host.applyPageLayout(landscape);
    m_parser->drawCurrentPage();
  }
  // Comes after the layout change so that pictures cached in the old layout go. The lock is
  // already released here, as the cache has its own.
  clearCatche();
  if (auto curl = m_host.curl()) curl->setModelPrevActionEnabled(false);
}
