#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/epub/screens/epubPageImageCache.h"
#include "app/epub/screens/epubPageTurning.h"

class ePubParser;

// The reader's page supply, the delegate of both page-turning controllers: the
// page cache, the curl turns, the slide pages, skips, page locating and the last
// reading position, drawn by the engine bridge. What the controllers ask of the
// screen itself (its bars and slider, a new page size) goes to the screen through
// the `Host`.
//
// Threads: page turns and skips hold `parserLock()` for their whole length (they
// move the engine's records); the cache has its own lock, taken last. The slide
// mode's page preparation takes `globalLock()` around its work, as does the screen's
// pages set-up, which takes it first and then `parserLock()`. Work on a worker keeps
// the supply (and with it the bridge) alive.
class EpubPageSupply : public epubCurlModeDelegate,
                       public epubSlideModeDelegate,
                       public std::enable_shared_from_this<EpubPageSupply> {
 public:
  struct Host {
    // The bars and the slider.
    std::function<void(int number)> toolbarStatus;
    std::function<void(bool slider, bool bookmark, bool bookCatalog)> setComponentsEnabled;
    std::function<void(bool landscape)> setSliderStyle;
    std::function<void()> resetSlider;
    // 0 upright, 1 on its side.
    std::function<int()> screenMode;
    std::function<void(int mode)> setScreenMode;
    // Whether two pages face each other (curl mode on its side).
    std::function<bool()> facingPages;
    // The margins, page size and colours of `landscape` handed to the bridge (under
    // the parser lock).
    std::function<void(bool landscape)> applyPageLayout;
    // The page-turning controller of the mode shown (one of them, or none).
    std::function<std::shared_ptr<epubCurlPages>()> curl;
    std::function<std::shared_ptr<epubSlidePages>()> slide;
  };

  EpubPageSupply(std::shared_ptr<book_info> book, Host host);

  // The engine bridge the pages are drawn with (none before it is made).
  void setParser(std::shared_ptr<ePubParser> parser) { m_parser = std::move(parser); }
  std::recursive_mutex& parserLock() { return m_parser_locker; }
  std::mutex& globalLock() { return _globalLocker; }
  epubPageImageCache& imageCache() { return _imageCache; }
  void setDoneCalculatingPages(bool done) { isDoneCalculatingPages_ = done; }
  // The entry of the page shown last (under the parser lock).
  std::shared_ptr<epubPageCacheInfo> currentPageCacheInfo();
  void forgetCurrentPage();
  // The place the reader stands on: from the cache, the page shown last or the
  // bridge. The caller holds the parser lock.
  std::optional<epubBookmarkInfo> currentPositionLocked();

  // Both page-turning modes.
  void toolbarStatus(int number) override { m_host.toolbarStatus(number); }
  void setComponentsEnabled(bool slider, bool bookmark, bool bookCatalog) override {
    m_host.setComponentsEnabled(slider, bookmark, bookCatalog);
  }
  void setSliderStyle(bool landscape) override { m_host.setSliderStyle(landscape); }
  void resetSlider() override { m_host.resetSlider(); }
  void screenMode(int mode) override { m_host.setScreenMode(mode); }
  void setBookInfo(const std::shared_ptr<book_info>& book) override;
  bool isDoneCalculatingPages() const override { return isDoneCalculatingPages_; }
  void locatePage() override;
  void reopen_epub(bool landscape) override;
  std::optional<epubBookmarkInfo> getBookmarkInfo() override { return getCurrentPosition(); }
  std::optional<epubBookmarkInfo> getCurrentPosition() override;
  void clearCatche() override;
  void setDefaultBookmark() override;
  // Tells the controller shown that no page follows; in slide mode, of the
  // neighbour when `neighbour`.
  void setAlreadyLastPage();
  void setAlreadyLastPage(bool neighbour);
  // The curl mode opens page `page` unless it is on screen already.
  void skipToPage(int page);
  // The controller shown goes to page `page` (the book's current page already).
  void showPage(int page);
  // The controller shown draws its pages again from the bridge's current place
  // (while the book is laid out again).
  void reopenCurrentPage();
  // Whether the contents entries' page ranges are known.
  bool isDoneCalculatingMuciRange() const { return isDoneCalculatingMuciRange_; }
  void setDoneCalculatingMuciRange(bool done) { isDoneCalculatingMuciRange_ = done; }

  // The curl mode.
  int currentPageNum() override;
  void flip_page(const std::shared_ptr<epubPageContent>& page, int index, bool preRead, int currentPage) override;
  void open_skip_page(const std::shared_ptr<epubPageContent>& page, int index) override;
  std::vector<std::vector<uint8_t>> landscapePagesBMP() override;
  std::vector<uint8_t> currentBMPDataForPage(int page) override;
  std::vector<uint8_t> nextPageForPage(int page) override;
  std::vector<uint8_t> prevPageForPage(int page) override;

  // The slide mode.
  std::shared_ptr<epubPageCacheInfo> slideFilpPage(int index, int direction, bool isScale) override;
  std::shared_ptr<epubPageCacheInfo> getDataOfPageNum(int index, int direction, bool isScale) {
    return slideFilpPage(index, direction, isScale);
  }
  std::shared_ptr<epubPageCacheInfo> epubSlideSkipToPage(int page) override;
  void addPageToCache(const std::shared_ptr<epubPageCacheInfo>& entry, int page) override;
  void lockGlobalLocker() override { _globalLocker.lock(); }
  void unlockGlobalLocker() override { _globalLocker.unlock(); }

 private:
  std::shared_ptr<epubPageCacheInfo> entryOfDrawnPage(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> keepAsCurrent(std::vector<uint8_t> bytes, int page);
  void read_preview_page(int direction, int page);
  std::shared_ptr<epubPageCacheInfo> publicSkipToPage(int page);

  Host m_host;
  std::shared_ptr<book_info> m_book_info;
  std::shared_ptr<ePubParser> m_parser;
  epubPageImageCache _imageCache;
  std::shared_ptr<epubPageCacheInfo> _currentPageCacheInfo;  // under m_parser_locker
  bool isNextPage = false;
  bool isPrevPage = false;
  bool isReadingPreviewPage = false;
  std::recursive_mutex m_parser_locker;
  std::mutex _globalLocker;
  std::atomic<bool> isDoneCalculatingPages_{false};
  bool isDoneCalculatingMuciRange_ = false;
};
