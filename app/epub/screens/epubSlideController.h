#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/epub/screens/epubPageTurning.h"
#include "app/epub/screens/pdgView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"

class DispatchQueue;
class book_info;

// The slide mode of the EPUB/TXT reader: the pages side by side in a horizontally
// paging scroll view, each a page view of the page-image reader (pdgView). Only the
// current page and its neighbours keep page views; a page is filled as soon as more
// than half of it is in view, and the neighbours are read ahead. While the book is
// being paginated the scroll range begins at the page the reader opened on.
//
// Threads: page views are made, filled and dropped on the main thread. Each page
// request is loaded on the controller's serial queue under `_lock` (after the
// reader's lock when the reader holds it, before the reader's engine lock); the
// loader never waits for the main thread: its picture is posted there and shown only
// if the page view is still in the buffer for that page and no new layout came
// meanwhile. `readyForExit` counts the requests not yet finished.
class epubSlideController : public UIViewController,
                            public UIScrollViewDelegate,
                            public pdgViewDelegate,
                            public epubSlidePages {
 public:
  static constexpr int kUncountedPages = 999999;
  static constexpr int kUnknownRange = 100;
  static constexpr double kTapInterval = 0.05;
  static constexpr double kScrollLock = 0.05;
  static constexpr CGFloat kLandscapeWidth = 1024;
  static constexpr CGFloat kLandscapeHeight = 748;

  // A request for a page: "pageNum" and what the loader does with it.
  struct PageRequest {
    int pageNum = 0;
    int direction = -1;  // 0 reached forward, 1 backward, -1 the page itself
    bool refresh = false;
    bool scale = false;
    bool preview = false;
  };

  epubSlideController();
  ~epubSlideController() override;

  void setDelegate(std::weak_ptr<epubSlideModeDelegate> delegate) { delegate_ = std::move(delegate); }
  void setM_book_info(std::shared_ptr<book_info> book) { m_book_info = std::move(book); }

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }
  bool shouldAutorotate() const override { return true; }
  void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) override;
  // Taken off the reader: requests still queued load nothing more.
  void didMoveToParentViewController(UIViewController* parent) override;

  // epubSlidePages (the reader screen).
  void setNightMode(bool night) override { nightMode_ = night; }
  void setBookInfo(const std::shared_ptr<book_info>& book) override;
  void willChangeBookinfo() override;
  void setPageController() override;
  void scalePages() override;
  void skipToPage(int page) override;
  void alreadyToLastPage(bool neighbour) override;
  void setNightModeEnable(bool night) override;
  int64_t readyForExit() const override { return _readyForExit.load(); }

  // pdgViewDelegate: the page views' tap fields.
  void touch_left_field() override;
  void touch_middle_field() override;
  void touch_right_field() override;
  void refreshPage(int64_t page) override { (void)page; }
  void note_page_change(int64_t page, const std::shared_ptr<note_page>& info) override {
    (void)page;
    (void)info;
  }
  void note_undobutton_state_changed(bool enabled) override { (void)enabled; }

  // UIScrollViewDelegate.
  void scrollViewWillBeginDragging(UIScrollView& scroll) override;
  void scrollViewDidScroll(UIScrollView& scroll) override;
  void scrollViewWillBeginDecelerating(UIScrollView& scroll) override;
  void scrollViewDidEndDecelerating(UIScrollView& scroll) override;
  void scrollViewDidEndDragging(UIScrollView& scroll, bool willDecelerate) override;

  // What tests read.
  UIScrollView& scrollView() const { return *m_content_scrollView; }
  int startPageNum() const { return startPageNum_; }
  bool nightMode() const { return nightMode_; }
  // The page views in the buffer, with their page numbers, in the order made.
  std::vector<std::pair<int, std::shared_ptr<pdgView>>> pageViews() const;
  std::shared_ptr<pdgView> pageViewFor(int page) const;
  // The width of one page in the scroll view (points).
  int pageWidth() const { return pageWidth_; }

 private:
  struct PageSlot;
  using Slots = std::vector<std::shared_ptr<PageSlot>>;

  std::shared_ptr<epubSlideController> self();
  std::shared_ptr<epubSlideModeDelegate> readerScreen() const { return delegate_.lock(); }
  int currentPage() const;
  int totalPages() const;
  bool isLandscapeBar() const;
  void setScrollRange(bool landscape);
  CGRect pageFrame(int page) const;
  void scrollToCurrentPage(bool animated);
  void makeBlankPagesAround(int page);
  void makeBlankPage(int page);
  void trimBuffer();
  void request(PageRequest request);
  void readAhead(int page, bool refresh);
  // Looks up and fills one page; on the loader queue, or on the main thread for the
  // current page after a rotation or a change of night mode.
  void load(const PageRequest& request, uint64_t layout);
  void show(const std::shared_ptr<PageSlot>& slot, int page, const std::vector<uint8_t>& bitmap, bool refresh,
            uint64_t layout);
  std::shared_ptr<PageSlot> slotFor(int page) const;
  bool holds(const std::shared_ptr<PageSlot>& slot) const;
  void blank(PageSlot& slot, bool hideLabel);
  Slots buffered() const;
  Slots blankAndPlaceAll();
  void turn(bool forward);
  void nextLayout() { layout_.fetch_add(1); }

  std::shared_ptr<UIScrollView> m_content_scrollView;
  std::shared_ptr<book_info> m_book_info;
  // The page views that exist; changed on the main thread, read by the loader.
  mutable std::mutex bufferLock_;
  Slots m_page_view_buffer;
  int m_screen_mode = 0;
  int startPageNum_ = 1;
  int oldCurPageNum = 0;
  bool nightMode_ = false;
  std::mutex _lock;
  double _lastFlipTime = 0;
  std::weak_ptr<epubSlideModeDelegate> delegate_;
  std::atomic<int64_t> _readyForExit{0};
  std::atomic<bool> closed_{false};
  int pageWidth_ = 320;
  bool dragging_ = false;  // from the start of a drag to the end of its deceleration
  UIInterfaceOrientation lastOrientation_ = UIInterfaceOrientationPortrait;
  // Every new layout (font step, pagination result, rotation, night mode) makes the
  // pictures of earlier requests stale.
  std::atomic<uint64_t> layout_{0};
  std::shared_ptr<DispatchQueue> loader_;
  PerformToken scrollUnlock_;
};
