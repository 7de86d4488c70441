#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/epub/data/records/epubBookmarkInfo.h"

class book_info;
class epubPageCacheInfo;

// The reader's two ways of turning pages talk to the reader screen through these
// interfaces: the curl mode with page controllers that the screen fills
// (epubCurlModeDelegate, epubCurlPages), the slide mode with page entries that the
// screen hands out (epubSlideModeDelegate, epubSlidePages). Page numbers count from
// 1; indexes of pages from 0.

// One page on screen that the curl page supply fills.
class epubPageContent {
 public:
  virtual ~epubPageContent() = default;
  // The page number it stands for (0: a blank filler).
  virtual int m_index() const = 0;
  // Any thread; the picture shows on the main thread.
  virtual void set_content_image(const std::vector<uint8_t>& bytes, int mode) = 0;
  virtual void setCurrentPage(int page, int style) = 0;
};

// What the page-turning controllers of both modes ask of the reader screen.
class epubPageTurningDelegate {
 public:
  virtual ~epubPageTurningDelegate() = default;
  virtual void toolbarStatus(int number) = 0;
  virtual void setComponentsEnabled(bool slider, bool bookmark, bool bookCatalog) = 0;
  virtual void setSliderStyle(bool landscape) = 0;
  virtual void resetSlider() = 0;
  virtual void screenMode(int mode) = 0;
  virtual void setBookInfo(const std::shared_ptr<book_info>& book) = 0;
  virtual bool isDoneCalculatingPages() const = 0;
  virtual void locatePage() = 0;
  virtual void reopen_epub(bool landscape) = 0;
  virtual std::optional<epubBookmarkInfo> getBookmarkInfo() = 0;
  virtual std::optional<epubBookmarkInfo> getCurrentPosition() = 0;
  virtual void clearCatche() = 0;
  virtual void setDefaultBookmark() = 0;
};

class epubCurlModeDelegate : public virtual epubPageTurningDelegate {
 public:
  virtual int currentPageNum() = 0;
  // The turn to the zero-based `index` for `page`, from page number `currentPage`.
  virtual void flip_page(const std::shared_ptr<epubPageContent>& page, int index, bool preRead, int currentPage) = 0;
  virtual void open_skip_page(const std::shared_ptr<epubPageContent>& page, int index) = 0;
  // Two pages of a spread: the current one drawn again and the next, or "nil".
  virtual std::vector<std::vector<uint8_t>> landscapePagesBMP() = 0;
  virtual std::vector<uint8_t> currentBMPDataForPage(int page) = 0;
  virtual std::vector<uint8_t> nextPageForPage(int page) = 0;
  virtual std::vector<uint8_t> prevPageForPage(int page) = 0;
};

class epubSlideModeDelegate : public virtual epubPageTurningDelegate {
 public:
  // Direction 0 forward, 1 backward, anything else the page itself.
  virtual std::shared_ptr<epubPageCacheInfo> slideFilpPage(int index, int direction, bool isScale) = 0;
  virtual std::shared_ptr<epubPageCacheInfo> epubSlideSkipToPage(int page) = 0;
  virtual void addPageToCache(const std::shared_ptr<epubPageCacheInfo>& entry, int page) = 0;
  virtual void lockGlobalLocker() = 0;
  virtual void unlockGlobalLocker() = 0;
};

// What the reader screen tells a curl-mode controller.
class epubCurlPages {
 public:
  virtual ~epubCurlPages() = default;
  virtual void setNightMode(bool night) = 0;
  virtual void setBookInfo(const std::shared_ptr<book_info>& book) = 0;
  virtual void setModelStartPosition(const std::optional<epubBookmarkInfo>& start) = 0;
  virtual void setModelPrevActionEnabled(bool enabled) = 0;
  virtual void setPageControllerInfo() = 0;
  virtual void openCurrentPage() = 0;
  virtual void clearLoadedImages() = 0;
  virtual void alreadyToLastPage() = 0;
  // 0 or 3: the first page on screen; 1 or 2: the last one (the right-hand page
  // of a spread, the page the reader stands on); 0 when none is shown.
  virtual int getCurrentPageIndex(int which) = 0;
  virtual void openPageWithPageNo(int page, bool backward) = 0;
  // Night mode changed while reading: the pages shown are drawn again.
  virtual void setNightModeEnable(bool night) = 0;
};

// What the reader screen tells a slide-mode controller.
class epubSlidePages {
 public:
  virtual ~epubSlidePages() = default;
  virtual void setNightMode(bool night) = 0;
  virtual void setBookInfo(const std::shared_ptr<book_info>& book) = 0;
  virtual void willChangeBookinfo() = 0;
  virtual void setPageController() = 0;
  virtual void scalePages() = 0;
  // Pages being prepared; the reader is torn down only at 0.
  virtual int64_t readyForExit() const = 0;
  virtual void alreadyToLastPage(bool neighbour) = 0;
  virtual void skipToPage(int page) = 0;
  virtual void setNightModeEnable(bool night) = 0;
};
