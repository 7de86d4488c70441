/*
 * Answers the page view controller's questions about what lies before and after a page. Each
 * answer is a page taken from the pool or newly made, given its number, strip and label, and then
 * handed to the delegate to be filled. In a double-sided spread the page view controller's current
 * pages tell which half a neighbour becomes. Blank fillers complete a spread at either end of the
 * book, and since they have no index, no neighbour is found beyond them.
 */
#include "app/epub/screens/epub_modelController.h"

#include <algorithm>
#include <cstdlib>

#include "app/epub/screens/epub_dataViewController.h"
#include "app/pagebook/data/records/book_info.h"

// Without a data source the mode is 0, so an index past the end gives no page instead of a filler.
int epub_modelController::screenMode() const {
  auto source = dataSource_.lock();
  return source ? source->screenMode() : 0;
}

std::shared_ptr<epub_dataViewController> epub_modelController::blankFiller() {
  auto filler = std::make_shared<epub_dataViewController>(m_book_info_, 0, nightMode_);
  filler->setM_mode(true);
  return filler;
}

std::shared_ptr<epub_dataViewController> epub_modelController::viewControllerAtIndex(unsigned index) {
  if (!m_book_info_ || m_book_info_->m_n_pages <= 0) return nullptr;
  // With 10 pages, index 9 is page number 10, and index 10 is already past the end.
  if (index >= unsigned(m_book_info_->m_n_pages)) return screenMode() == 1 ? blankFiller() : nullptr;
  const int number = int(index) + 1;
  auto pooled = std::find_if(m_pages_.begin(), m_pages_.end(), [&](const auto& page) { return page->m_index() == number; });
  // A reused page loses its picture and any fill under way, so whoever asked for it must have it
  // filled again.
  if (pooled != m_pages_.end()) {
    (*pooled)->resetImage();
    (*pooled)->setNightMode(nightMode_);
    return *pooled;
  }
  auto page = std::make_shared<epub_dataViewController>(m_book_info_, number, nightMode_);
  addToPagesList(page);
  return page;
}

std::optional<int> epub_modelController::indexOfViewController(const epub_dataViewController& page) const {
  if (page.m_index() <= 0) return std::nullopt;
  return page.m_index() - 1;
}

void epub_modelController::addToPagesList(const std::shared_ptr<epub_dataViewController>& page) {
  if (m_pages_.size() >= kPoolSize) {
    // The first of the farthest pages goes.
    auto farthest = m_pages_.begin();
    for (auto it = m_pages_.begin(); it != m_pages_.end(); ++it) {
      // If the pool holds 3, 4, 5, 6, 7 and page 8 comes, the distances are 5, 4, 3, 2, 1 and page
      // 3 goes. The strict comparison keeps the earliest entry on a tie.
      if (std::abs((*it)->m_index() - page->m_index()) > std::abs((*farthest)->m_index() - page->m_index())) {
        farthest = it;
      }
    }
    // Only the pool's reference is dropped; a page still held elsewhere lives on.
    m_pages_.erase(farthest);
  }
  m_pages_.push_back(page);
}

void epub_modelController::resetImageOfLoadedControllers(const std::vector<std::shared_ptr<UIViewController>>& onScreen) {
  for (const auto& page : m_pages_) {
    // Pages are compared by identity, not by number, so another controller with the same number
    // does not protect a pooled one.
    const bool shown = std::any_of(onScreen.begin(), onScreen.end(), [&](const auto& c) { return c == page; });
    if (!shown) page->resetImage();
  }
}

// While the book is paginated, the pages before the place where this layout run
// began have no numbers yet: the reader cannot turn back past it.
bool epub_modelController::shouldCurlPrevPage() {
  if (prevActionEnable_) return true;
  if (!startPosition_) return false;
  auto delegate = m_delegate_.lock();
  const auto current = delegate ? delegate->getCurrentPosition() : std::nullopt;
  // Only a result of -1 allows the turn; a missing delegate or position refuses it.
  return current && startPosition_->compareTo(*current) == -1;
}

void epub_modelController::prepareNeighbour(UIPageViewController& pages, epub_dataViewController& page, int index,
                                            bool leftStrip, bool preRead) {
  page.setM_index(index + 1);
  if (pages.isDoubleSided()) {
    page.setM_mode(true);
    if (leftStrip) page.set_left_spliter(true);
    else page.set_right_spliter(true);
  } else {
    // Both strips are switched off because each call resets only its own half, and a pooled page
    // may have been either one.
    page.setM_mode(false);
    page.set_left_spliter(false);
    page.set_right_spliter(false);
  }
  page.hidePageLabel(!prevActionEnable_);
  // Comes after the strip calls, since the background is chosen by whether the page is a half.
  page.setNightMode(nightMode_);
  // The fill is requested last, when number, half and colours are settled.
  if (auto delegate = m_delegate_.lock()) {
    delegate->open_epub_page(std::static_pointer_cast<epub_dataViewController>(page.sharedController()), index, preRead);
  }
}

std::shared_ptr<UIViewController> epub_modelController::viewControllerBeforeViewController(UIPageViewController& pages,
                                                                                          UIViewController& current) {
  if (!shouldCurlPrevPage()) return nullptr;
  auto& q = static_cast<epub_dataViewController&>(current);
  const auto a = indexOfViewController(q);
  if (!a) return nullptr;
  // Before the first page a spread gets a blank left half, while a single page ends the turning
  // here.
  if (*a == 0) {
    if (!pages.isDoubleSided()) return nullptr;
    auto filler = blankFiller();
    filler->set_left_spliter(true);
    return filler;
  }
  auto r = viewControllerAtIndex(unsigned(*a - 1));
  if (!r) return nullptr;
  // Turning back in a spread: the page behind the left one is the new right half.
  const bool behindFirst = !pages.viewControllers().empty() && pages.viewControllers().front().get() == &q;
  // With 4 and 5 on screen, the page before 4 is 3: a right half, without read-ahead. The page
  // before 3 is then 2: a left half, with read-ahead. So one turn of a spread asks for read-ahead
  // once, at its far page.
  if (pages.isDoubleSided()) prepareNeighbour(pages, *r, *a - 1, !behindFirst, !behindFirst);
  else prepareNeighbour(pages, *r, *a - 1, false, true);
  return r;
}

std::shared_ptr<UIViewController> epub_modelController::viewControllerAfterViewController(UIPageViewController& pages,
                                                                                         UIViewController& current) {
  auto& q = static_cast<epub_dataViewController&>(current);
  const auto a = indexOfViewController(q);
  if (!a || !m_book_info_) return nullptr;
  // For a book of 10 pages this is index 9; a spread is completed by a blank right half.
  if (*a + 1 == m_book_info_->m_n_pages) {
    if (!pages.isDoubleSided()) return nullptr;
    auto filler = blankFiller();
    filler->set_right_spliter(true);
    return filler;
  }
  auto r = viewControllerAtIndex(unsigned(*a + 1));
  if (!r) return nullptr;
  const auto& shown = pages.viewControllers();
  const bool twoShown = shown.size() == 2;
  const bool afterSecond = twoShown && shown[1].get() == &q;
  // The mirror of turning back: with 4 and 5 on screen, 6 becomes a left half without read-ahead,
  // and 7 a right half with it.
  if (pages.isDoubleSided()) prepareNeighbour(pages, *r, *a + 1, afterSecond, !afterSecond);
  else prepareNeighbour(pages, *r, *a + 1, false, true);
  // Read after the fill request, so a flag set during that call already counts. It is used up here
  // even when no filler is returned.
  if (lastPage_) {
    lastPage_ = false;
    // The engine has no page after this one: the back of the turning page is blank.
    if (twoShown && !afterSecond) {
      auto filler = blankFiller();
      filler->set_right_spliter(true);
      return filler;
    }
  }
  return r;
}
