#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "app/epub/screens/epubPageTurning.h"
#include "app/epub/screens/epub_modelController.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIPageViewController.h"
#include "platform/ui/UIViewController.h"

class book_info;
class epub_dataViewController;

// The curl mode of the EPUB/TXT reader: the platform's page view controller with the
// page curl over the whole reader, fed by epub_modelController. It takes the page
// view's recognizers onto its own view and gates them (no turn before page 1 or
// past the last page, none while a turn has just ended, taps only near the sides),
// turns a portrait page alone or a landscape spread with the spine in the middle,
// and asks the reader screen for every page bitmap. Main thread; the pictures of
// fills that run elsewhere come back to it, and a fill for a page controller that
// has since left the pool or turned to another page is dropped.
class epubCurlController : public UIViewController,
                           public UIPageViewControllerDelegate,
                           public epubModelDelegate,
                           public epubModelDataSource,
                           public UIGestureRecognizerDelegate,
                           public epubCurlPages {
 public:
  static constexpr size_t kFirstPoolPages = 5;
  static constexpr int kFirstPoolNumber = 6;
  static constexpr double kGestureInterval = 0.5;
  static constexpr CGFloat kTapMargin = 60;
  static constexpr CGFloat kLandscapeInset = 20;
  static constexpr size_t kShortestBitmap = 11;
  static constexpr const char* kPortraitBackground = "Folivant.bundle/epub_portrait_background.png";
  static constexpr const char* kPortraitBackgroundTall = "Folivant.bundle/epub_portrait_background_iphone5.png";
  static constexpr const char* kPortraitNightBackground = "Folivant.bundle/epub_portrait_background_nightmode.png";
  static constexpr const char* kPortraitNightBackgroundTall =
      "Folivant.bundle/epub_portrait_background_nightmode_iphone5.png";
  static constexpr const char* kLandscapeBackground = "Folivant.bundle/epub_landscape_background.png";
  static constexpr const char* kLandscapeNightBackground = "Folivant.bundle/epub_landscape_background_nightmode.png";

  epubCurlController() = default;

  void setDelegate(std::weak_ptr<epubCurlModeDelegate> delegate) { delegate_ = std::move(delegate); }
  void setM_book_info(std::shared_ptr<book_info> book) { m_book_info = std::move(book); }

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }
  bool shouldAutorotate() const override { return true; }
  bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation o) const override {
    return UIInterfaceOrientationIsPortrait(o);
  }
  // Taken off the reader: fills not yet begun ask for nothing more.
  void didMoveToParentViewController(UIViewController* parent) override { closed_ = parent == nullptr; }

  // epubCurlPages (the reader screen).
  void setNightMode(bool night) override;
  void setBookInfo(const std::shared_ptr<book_info>& book) override;
  void setModelStartPosition(const std::optional<epubBookmarkInfo>& start) override;
  void setModelPrevActionEnabled(bool enabled) override;
  void setPageControllerInfo() override;
  void openCurrentPage() override;
  void clearLoadedImages() override;
  void alreadyToLastPage() override;
  int getCurrentPageIndex(int which) override;
  void openPageWithPageNo(int page, bool backward) override;
  void setNightModeEnable(bool night) override;
  int getPagesCount() const;
  std::optional<epubBookmarkInfo> getCurrentPosition() override;

  // epubModelDataSource.
  int screenMode() const override { return m_screen_mode; }
  // epubModelDelegate.
  void open_epub_page(const std::shared_ptr<epub_dataViewController>& page, int index, bool needPreRead) override;

  // UIPageViewControllerDelegate.
  void didFinishAnimating(UIPageViewController& pages, bool finished,
                          const std::vector<std::shared_ptr<UIViewController>>& previous, bool completed) override;
  std::optional<UIPageViewControllerSpineLocation> spineLocationForInterfaceOrientation(
      UIPageViewController& pages, UIInterfaceOrientation orientation) override;

  // UIGestureRecognizerDelegate: the page view's pan and tap, and the double tap.
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;
  bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

  // A fill that another thread finishes is shown only while it is still the page's
  // latest, the page is still pooled or on screen, and it stands for the same page.
  bool acceptsFill(const epub_dataViewController& page, int index, uint64_t ticket) const;

  // What tests read.
  UIPageViewController& pageViewController() const { return *pageViewController_; }
  epub_modelController& modelController();
  const std::vector<std::shared_ptr<epub_dataViewController>>& m_pages() { return modelController().m_pages(); }
  std::vector<std::shared_ptr<epub_dataViewController>> pagesOnScreen() const;
  bool nightMode() const { return nightMode_; }
  double timeInterval() const { return _timeInterval; }

 private:
  std::shared_ptr<epubCurlController> self();
  std::shared_ptr<epubCurlModeDelegate> readerScreen() const { return delegate_.lock(); }
  bool isLandscapeBar() const;
  bool isDone() const;
  void drawBackground(bool landscape);
  void createPageViewController();
  void firstFill();
  void refillShown(int mode, bool hideLabels);
  void showSpread(const std::shared_ptr<epub_dataViewController>& left,
                  const std::shared_ptr<epub_dataViewController>& right, UIPageViewControllerNavigationDirection direction,
                  bool animated);
  UIPageViewControllerSpineLocation turnToPortrait();
  UIPageViewControllerSpineLocation turnToLandscape();
  void takeRecognizers();
  int currentPage() const;

  std::shared_ptr<UIPageViewController> pageViewController_;
  std::shared_ptr<epub_modelController> modelController_;
  std::shared_ptr<book_info> m_book_info;
  int m_screen_mode = 0;
  std::optional<epubBookmarkInfo> _startPosition;
  double _timeInterval = 0;
  bool nightMode_ = false;
  bool firstTime_ = false;
  std::weak_ptr<epubCurlModeDelegate> delegate_;
  std::shared_ptr<UITapGestureRecognizer> doubleTap_;
  std::atomic<bool> closed_{false};
};
