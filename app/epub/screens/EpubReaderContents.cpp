/*
 * Fades the contents panel in and out over the page and turns a chosen entry or bookmark into the
 * page to show. The parser is asked from the host on each call, and without one the lists come
 * back empty, the texts absent and the page number 0. A jump updates the current page in the
 * shared book record before the page supply shows it.
 */
#include "app/epub/screens/EpubReaderContents.h"

#include "app/epub/data/ePubParser.h"
#include "app/epub/screens/EpubPageSupply.h"
#include "app/epub/screens/EpubReaderBars.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/ui/UIView.h"

EpubReaderContents::EpubReaderContents(std::shared_ptr<book_info> book, std::shared_ptr<EpubPageSupply> pages,
                                       std::shared_ptr<EpubReaderBars> bars, Host host)
    : m_book_info(std::move(book)), m_pages(std::move(pages)), m_bars(std::move(bars)), m_host(std::move(host)) {}

// The panel takes this object as its delegate through shared_from_this(), so a shared_ptr must
// already own the object; that rules out making the panel in the constructor.
ContentsPanel& EpubReaderContents::catalogueView() {
  if (!_catalogueView) {
    _catalogueView = ContentsPanel::make(m_book_info, std::static_pointer_cast<CatalogueViewControllerDelegate>(shared_from_this()));
  }
  return *_catalogueView;
}

void EpubReaderContents::showCatalogue() {
  // By the bars' rule any number but 1 toggles them, so 0 hides bars that are showing.
  m_bars->changeToolbarState(0);
  UIView& view = m_host.view();
  const auto panel = catalogueView().panelView();
  if (panel->superview() != &view) view.addSubview(panel);
  panel->setFrame(view.bounds());
  panel->setAlpha(0);
  std::weak_ptr<ContentsPanel> weak = _catalogueView;
  UIView::animateWithDuration(kContentsAnimation, [weak] {
    auto contents = weak.lock();
    if (!contents) return;
    contents->panelView()->setAlpha(1);
    contents->showContentView();
  });
}

// The panel leaves its superview only in the completion block, as removing it at once would cut
// the closing animation short. The weak pointers let the panel be destroyed while the animation
// runs.
void EpubReaderContents::catalogueExit() {
  std::weak_ptr<ContentsPanel> weak = _catalogueView;
  UIView::animateWithDuration(
      kContentsAnimation,
      [weak] {
        if (auto contents = weak.lock()) contents->dismissContentView();
      },
      [weak](bool) {
        if (auto contents = weak.lock()) contents->panelView()->removeFromSuperview();
      });
}

std::vector<epubCatelogueInfo> EpubReaderContents::getEpubArrCatalogList() {
  ePubParser* parser = m_host.parser();
  if (!parser) return {};
  parser->getCatelogue();
  return parser->m_catelogue();
}

void EpubReaderContents::epubCatelogueSelected(const epubCatelogueInfo& entry) {
  ePubParser* parser = m_host.parser();
  if (!parser) return;
  m_host.dismissPopover();
  m_pages->clearCatche();
  {
    // The lock covers both steps, so other holders of parserLock() never find the parser moved
    // while the old current page is still remembered.
    std::lock_guard lock(m_pages->parserLock());
    m_pages->forgetCurrentPage();
    parser->gotoPageByChapterID(entry.chapterID);
  }
  // A page number is used only once the pages are counted. With the record at 12 and a chapter
  // starting on 40, the record becomes 40, then the slider and the page follow. Before that, the
  // current page is reopened from where the parser now stands.
  if (m_pages->isDoneCalculatingPages()) {
    const int page = parser->CurrentPageNum();
    if (page == m_book_info->m_n_current_page) return;
    m_book_info->m_n_current_page = page;
    m_bars->resetSlider();
    m_pages->showPage(page);
  } else {
    m_pages->reopenCurrentPage();
  }
}

void EpubReaderContents::gotoPageOfEpubBookmark(const epubBookmarkInfo& place) {
  ePubParser* parser = m_host.parser();
  if (!parser) return;
  const int page = parser->getPageNumOfEpubBookmark(place);
  if (page == m_book_info->m_n_current_page) return;
  m_book_info->m_n_current_page = page;
  m_pages->showPage(page);
}

int EpubReaderContents::getPageNumOfEpubBookmark(const epubBookmarkInfo& place) {
  ePubParser* parser = m_host.parser();
  return parser ? parser->getPageNumOfEpubBookmark(place) : 0;
}

std::optional<std::string> EpubReaderContents::getChapterTitleOfEpubBookmark(const epubBookmarkInfo& place) {
  ePubParser* parser = m_host.parser();
  return parser ? parser->getChapterTitleOfEpubBookmark(place) : std::nullopt;
}

std::optional<std::string> EpubReaderContents::getAbstractOfEpubBookmark(const epubBookmarkInfo& place) {
  ePubParser* parser = m_host.parser();
  if (!parser) return std::nullopt;
  return parser->getAbstractOfEpubBookmark(place);
}
