#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pagenotes/screens/catalogue/ContentsPanel.h"

class book_info;
class ePubParser;
class EpubPageSupply;
class EpubReaderBars;
class UIView;

// The reader's contents panel and the delegate of its lists: the contents entries
// and bookmarks of the book, and the page a chosen one opens.
class EpubReaderContents : public CatalogueViewControllerDelegate,
                           public std::enable_shared_from_this<EpubReaderContents> {
 public:
  struct Host {
    std::function<UIView&()> view;
    std::function<ePubParser*()> parser;
    // The settings popover goes away when an entry is chosen.
    std::function<void()> dismissPopover;
  };

  static constexpr double kContentsAnimation = 0.4;

  EpubReaderContents(std::shared_ptr<book_info> book, std::shared_ptr<EpubPageSupply> pages,
                     std::shared_ptr<EpubReaderBars> bars, Host host);

  // The panel, made on first use; then shown over the page.
  ContentsPanel& catalogueView();
  void showCatalogue();

  // CatalogueViewControllerDelegate.
  void catalogueExit() override;
  std::vector<epubCatelogueInfo> getEpubArrCatalogList() override;
  void epubCatelogueSelected(const epubCatelogueInfo& entry) override;
  void gotoPageOfEpubBookmark(const epubBookmarkInfo& place) override;
  int getPageNumOfEpubBookmark(const epubBookmarkInfo& place) override;
  std::optional<std::string> getChapterTitleOfEpubBookmark(const epubBookmarkInfo& place) override;
  std::optional<std::string> getAbstractOfEpubBookmark(const epubBookmarkInfo& place) override;

 private:
  std::shared_ptr<book_info> m_book_info;
  std::shared_ptr<EpubPageSupply> m_pages;
  std::shared_ptr<EpubReaderBars> m_bars;
  Host m_host;
  std::shared_ptr<ContentsPanel> _catalogueView;
};
