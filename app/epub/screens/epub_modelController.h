#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/epub/data/records/epubBookmarkInfo.h"
#include "platform/ui/UIPageViewController.h"

class book_info;
class epub_dataViewController;

// What the curl mode's data source asks of the curl controller: to fill a page it
// hands out, and where the reader stands.
class epubModelDelegate {
 public:
  virtual ~epubModelDelegate() = default;
  // Fills the page with the page at the zero-based index.
  virtual void open_epub_page(const std::shared_ptr<epub_dataViewController>& page, int index, bool needPreRead) = 0;
  virtual std::optional<epubBookmarkInfo> getCurrentPosition() = 0;
  virtual void action_error() {}
};

class epubModelDataSource {
 public:
  virtual ~epubModelDataSource() = default;
  // 0 portrait (one page), 1 landscape (a spread of two).
  virtual int screenMode() const = 0;
};

// The curl mode's data source: page controllers by page number, a pool of at most
// five of them (the one farthest from a new page goes first), blank fillers beyond
// the last page of a spread, and whether turning back is allowed while the book is
// still being paginated. Main thread.
class epub_modelController : public UIPageViewControllerDataSource {
 public:
  static constexpr size_t kPoolSize = 5;

  using Pages = std::vector<std::shared_ptr<epub_dataViewController>>;

  // The zero-based index's page controller: pooled or new; a blank filler at or
  // beyond the last page in landscape; nullptr otherwise or while the book has no pages.
  std::shared_ptr<epub_dataViewController> viewControllerAtIndex(unsigned index);
  // The page's zero-based index; none for a filler.
  std::optional<int> indexOfViewController(const epub_dataViewController& page) const;
  std::shared_ptr<UIViewController> viewControllerBeforeViewController(UIPageViewController& pages,
                                                                       UIViewController& page) override;
  std::shared_ptr<UIViewController> viewControllerAfterViewController(UIPageViewController& pages,
                                                                      UIViewController& page) override;
  bool shouldCurlPrevPage();
  void addToPagesList(const std::shared_ptr<epub_dataViewController>& page);
  // Every pooled page not among `onScreen` drops its picture.
  void resetImageOfLoadedControllers(const std::vector<std::shared_ptr<UIViewController>>& onScreen);
  // A blank page of a spread (index 0), not pooled.
  std::shared_ptr<epub_dataViewController> blankFiller();

  const Pages& m_pages() const { return m_pages_; }
  Pages& m_pages() { return m_pages_; }
  void setM_delegate(std::weak_ptr<epubModelDelegate> delegate) { m_delegate_ = std::move(delegate); }
  void setDataSource(std::weak_ptr<epubModelDataSource> source) { dataSource_ = std::move(source); }
  const std::shared_ptr<book_info>& m_book_info() const { return m_book_info_; }
  void setM_book_info(std::shared_ptr<book_info> book) { m_book_info_ = std::move(book); }
  bool prevActionEnable() const { return prevActionEnable_; }
  void setPrevActionEnabled(bool enabled) { prevActionEnable_ = enabled; }
  bool nightMode() const { return nightMode_; }
  void setNightMode(bool night) { nightMode_ = night; }
  bool lastPage() const { return lastPage_; }
  void setLastPage(bool last) { lastPage_ = last; }
  const std::optional<epubBookmarkInfo>& startPosition() const { return startPosition_; }
  void setStartPosition(std::optional<epubBookmarkInfo> start) { startPosition_ = std::move(start); }

 private:
  int screenMode() const;
  // The neighbour of a page turned to: its number, its strip, its label and its fill.
  void prepareNeighbour(UIPageViewController& pages, epub_dataViewController& page, int index, bool leftStrip,
                        bool preRead);

  Pages m_pages_;
  std::weak_ptr<epubModelDelegate> m_delegate_;
  std::weak_ptr<epubModelDataSource> dataSource_;
  std::shared_ptr<book_info> m_book_info_;
  bool prevActionEnable_ = false;
  bool nightMode_ = false;
  bool lastPage_ = false;
  std::optional<epubBookmarkInfo> startPosition_;
};
