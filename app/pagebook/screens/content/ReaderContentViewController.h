#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/pagebook/screens/content/ReaderBookNotes.h"
#include "app/pagebook/screens/content/ReaderContentPageView.h"
#include "app/pagebook/screens/content/ReaderDefaultBookmark.h"
#include "app/pagebook/screens/content/ReaderPageControls.h"
#include "app/pagebook/screens/content/ReaderPageSlots.h"
#include "app/pagebook/screens/content/ReaderPageGeometry.h"
#include "app/pagebook/screens/content/ReaderScaleView.h"
#include "app/pagebook/screens/content/UserModel.h"
#include "app/pagebook/data/SectionRange.h"
#include "app/pagenotes/screens/note_view.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"

class CacheModel;
class DocumentManager;
class ReaderContentViewController;
class UIImage;
class book_info;
class note_page;
class pageinfo;

class ReaderContentViewDelegate {
 public:
  virtual ~ReaderContentViewDelegate() = default;
  // The user has landed on a page.
  virtual void ReaderContentDidEndThumb(ReaderContentViewController& controller, int64_t page) = 0;
};

// The page area of the page reader: every page of the book (or of its reading window)
// laid out in one scroll view, paging in portrait and scrolling freely in landscape.
// Of one cache slot per page only the current page and its neighbours hold a page
// view; pages decode on the global queue under one lock, the last position is kept
// as the book's default bookmark, and each page gets its note layer. The slots are
// `ReaderPageSlots`, the book's notes `ReaderBookNotes`, the bookmark
// `ReaderDefaultBookmark`, what the bars do to the page on show `ReaderPageControls`.
class ReaderContentViewController : public UIViewController,
                                    public UIScrollViewDelegate,
                                    public ReaderScaleViewDelegate,
                                    public ReaderContentPageViewDataSource,
                                    public note_delegate {
 public:
  enum SlotStatus : int32_t { kLaidOut = 0, kDecoding = 1, kDecoded = 2, kFailed = 3 };

  static std::shared_ptr<ReaderContentViewController> create();
  ReaderContentViewController();
  ~ReaderContentViewController() override;

  void setDelegate(std::weak_ptr<ReaderContentViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setDocumentManager(std::shared_ptr<DocumentManager> manager) { documentManager_ = std::move(manager); }
  void setBookInfo(std::shared_ptr<book_info> book) { bookInfo_ = std::move(book); }
  void setUser(UserModel user) { user_ = std::move(user); }
  void setSectionRange(std::optional<SectionRange> range) { sectionRange_ = range; }
  const std::shared_ptr<book_info>& bookInfo() const { return bookInfo_; }
  // The book's notes, read when the area loads.
  ReaderBookNotes& notes() const { return *notes_; }
  const std::optional<SectionRange>& sectionRange() const { return sectionRange_; }
  const UserModel& user() const { return user_; }

  // The reader screen's calls.
  void thumbToPage(int64_t page, bool animation);
  void nextPage();
  void prevPage();
  void opennextpage() { nextPage(); }
  // Zoom, drawing mode and tool, and the note layer of the page on show.
  ReaderPageControls& pageControls() { return pageControls_; }

  // Screen life and rotation.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void willRotateToInterfaceOrientation(UIInterfaceOrientation o, double duration) override;
  void viewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator& coordinator) override;
  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override;
  bool shouldAutomaticallyForwardRotationMethods() const override { return false; }

  // Scrolling.
  void scrollViewDidScroll(UIScrollView&) override;
  void scrollViewDidEndDecelerating(UIScrollView&) override;

  // The scale views' calls.
  std::shared_ptr<ReaderContentPageView> viewForReaderScaler(ReaderScaleView& scaler, int64_t index) override;
  ReaderPageImage imageForReaderScaler(ReaderScaleView& scaler, int64_t index) override;
  std::shared_ptr<UIImage> imageForBestSizeReaderScaler(ReaderScaleView& scaler, int64_t index, CGSize size,
                                                        float scale, const std::shared_ptr<UIImage>& source) override;
  std::shared_ptr<note_view> noteViewForPageContent(ReaderScaleView& scaler, int64_t index, bool needDisplay) override;
  void ContentPageDidRefreshPage(ReaderContentPageView& page, int64_t index) override;
  int32_t screenModeForPageContent() override;

  // The note layers' calls.
  void note_page_change(int64_t page, const std::shared_ptr<note_page>& info) override;
  int32_t screenModeForAnnotationContent() override { return screenModeForPageContent(); }
  CGSize baseSizeForAnnotationContent() override;

  // The cache and the layout, as the controller runs them.
  void showPreviewPages(int64_t page);
  void showPages(int64_t page);
  void showPage(int64_t page);
  int64_t caculateCurrentPage(CGPoint offset) const;
  void updateLandscapeImageHeightIfNeeded(CGSize imageSize);
  pageinfo pageInfo(int64_t index) const;

  UIScrollView& contentScrollView() const { return *contentScrollView_; }
  const ReaderPageSlots& slots() const { return slots_; }
  ReaderPageSlots& slots() { return slots_; }
  bool isRotating() const { return isRotating_.load(); }
  int32_t slotStatus(int64_t page);  // read under the decoding lock; -1 for an empty slot

 private:
  ReaderPageGeometry geometry(CGSize viewSize) const;
  ReaderPageGeometry geometry() const { return geometry(slots_.viewSize()); }
  void showPreviewPage(int64_t page);
  void layoutContentViews(const std::shared_ptr<ReaderScaleView>& view, int64_t index);
  void setCurrentPage(int64_t page);
  void landOn(int64_t page);
  void setScrollContentOffset(int64_t page, CGSize screenSize);
  void updateScrollViewPageMode(CGSize screenSize);
  void updateContentWhenRotate(CGSize screenSize);
  void updateCacheViews(CGSize screenSize, bool resetZoom);
  void relayout(CGSize size, bool resetZoom);

  std::shared_ptr<UIScrollView> contentScrollView_;
  // Made when the area loads.
  std::optional<ReaderDefaultBookmark> bookmark_;
  std::weak_ptr<ReaderContentViewDelegate> delegate_;
  std::shared_ptr<DocumentManager> documentManager_;
  std::shared_ptr<book_info> bookInfo_;
  std::shared_ptr<ReaderBookNotes> notes_ = std::make_shared<ReaderBookNotes>();
  UserModel user_;
  std::optional<SectionRange> sectionRange_;
  std::atomic<bool> isRotating_{false};
  // Serialises every decode and every read and change of an entry's status and image;
  // taken before the page source's own lock.
  std::mutex operationQueneLocker_;
  ReaderPageSlots slots_;
  ReaderPageControls pageControls_;
};
