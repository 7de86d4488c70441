#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/pagebook/content/ReaderContentPageView.h"
#include "app/pagebook/content/ReaderPageGeometry.h"
#include "app/pagebook/content/ReaderScaleView.h"
#include "app/pagebook/content/UserModel.h"
#include "app/pagebook/reader/SectionRange.h"
#include "app/pagenotes/note_view.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"

class CacheModel;
class DocumentManager;
class ReaderContentViewController;
class UIImage;
class book_info;
class bookMark;
class note_info;
class note_page;
class note_types;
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
// as the book's default bookmark, and each page gets its note layer.
class ReaderContentViewController : public UIViewController,
                                    public UIScrollViewDelegate,
                                    public ReaderScaleViewDelegate,
                                    public ReaderContentPageViewDataSource,
                                    public note_delegate {
 public:
  enum SlotStatus : int32_t { kLaidOut = 0, kDecoding = 1, kDecoded = 2, kFailed = 3 };
  static constexpr int32_t kNoteEditMode = 1;
  static constexpr double kLandscapeGrowth = 3;  // points a page must outgrow the base by

  static std::shared_ptr<ReaderContentViewController> create();
  ReaderContentViewController();
  ~ReaderContentViewController() override;

  void setDelegate(std::weak_ptr<ReaderContentViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setDocumentManager(std::shared_ptr<DocumentManager> manager) { documentManager_ = std::move(manager); }
  void setBookInfo(std::shared_ptr<book_info> book) { bookInfo_ = std::move(book); }
  void setUser(UserModel user) { user_ = std::move(user); }
  void setSectionRange(std::optional<SectionRange> range) { sectionRange_ = range; }
  void setNoteInfo(std::shared_ptr<note_info> info);
  const std::shared_ptr<book_info>& bookInfo() const { return bookInfo_; }
  // The book's notes: a record of its own with the pages held now (the pages and
  // their shapes are shared; a page record is replaced, never changed, by a save).
  std::shared_ptr<note_info> noteInfo() const;
  // Takes the book's notes as changed elsewhere (the contents panel) and writes the
  // note file after the saves already queued.
  void notesDidChange(std::shared_ptr<note_info> info);
  // Runs `done` on the main thread after the note saves already queued, telling whether
  // the area saved the book's notes since it was made.
  void whenNotesWritten(std::function<void(bool saved)> done) const;
  const std::optional<SectionRange>& sectionRange() const { return sectionRange_; }
  const UserModel& user() const { return user_; }

  // The reader screen's calls.
  void thumbToPage(int64_t page, bool animation);
  void nextPage();
  void prevPage();
  void opennextpage() { nextPage(); }
  void doubleTouch();
  void changeNoteEditMode(int32_t mode);
  void noteTypeDidChange(const note_types& tool);
  void clearNotePage(const note_page& page);
  bool annotationTagShow();
  void setAnnotationViewDisplay();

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
  void removeExcessCache(int64_t current);
  void showPreviewPages(int64_t page);
  void showPages(int64_t page);
  void showPage(int64_t page);
  int64_t caculateCurrentPage(CGPoint offset) const;
  void updateLandscapeImageHeightIfNeeded(CGSize imageSize);
  void setDefaultBookMark();
  pageinfo pageInfo(int64_t index) const;
  std::shared_ptr<note_page> dispatchNote(int64_t page) const;

  UIScrollView& contentScrollView() const { return *contentScrollView_; }
  // The slot's entry, nullptr for the empty marker (or a page outside the book).
  std::shared_ptr<CacheModel> cacheEntry(int64_t page) const;
  size_t slotCount() const;
  CGSize landeScapeModeBaseSize() const;
  bool isRotating() const { return isRotating_.load(); }
  int32_t slotStatus(int64_t page);  // read under the decoding lock; -1 for an empty slot

 private:
  ReaderPageGeometry geometry(CGSize viewSize) const;
  ReaderPageGeometry geometry() const { return geometry(viewSize()); }
  CGSize viewSize() const;
  void setViewSize(CGSize size);
  void createbookMarkManager();
  void createPageCache();
  void parseNoteInfo();
  void showPreviewPage(int64_t page);
  void layoutContentViews(const std::shared_ptr<ReaderScaleView>& view, int64_t index);
  void setCurrentPage(int64_t page);
  void landOn(int64_t page);
  void setScrollContentOffset(int64_t page, CGSize screenSize);
  void updateScrollViewPageMode(CGSize screenSize);
  void updateContentWhenRotate(CGSize screenSize);
  void updateCacheViews(CGSize screenSize, bool resetZoom);
  void relayout(CGSize size, bool resetZoom);
  std::shared_ptr<ReaderScaleView> currentScaleView() const;
  void modify_note_page(int64_t page, const std::shared_ptr<note_page>& info);
  void saveNoteFile();
  bool pagesAreFileNamed() const;
  bool pagesAreNumbered() const;

  std::shared_ptr<UIScrollView> contentScrollView_;
  std::shared_ptr<bookMark> bookMarkManager_;
  std::weak_ptr<ReaderContentViewDelegate> delegate_;
  std::shared_ptr<DocumentManager> documentManager_;
  std::shared_ptr<book_info> bookInfo_;
  mutable std::mutex notesMutex_;  // noteInfo_ is changed and written on the note save queue
  std::shared_ptr<note_info> noteInfo_;
  std::shared_ptr<std::atomic<bool>> notesSaved_ = std::make_shared<std::atomic<bool>>(false);
  UserModel user_;
  std::optional<SectionRange> sectionRange_;
  std::atomic<bool> isRotating_{false};
  // Serialises every decode and every read and change of an entry's status and image;
  // taken before the page source's own lock.
  std::mutex operationQueneLocker_;
  // Guards the slot list, the landscape base and the view size, which decoding reads;
  // never held while waiting for anything.
  mutable std::mutex slotMutex_;
  std::vector<std::shared_ptr<CacheModel>> pageCache_;
  CGSize landeScapeModeBaseSize_{};
  CGSize viewSize_{};
};
