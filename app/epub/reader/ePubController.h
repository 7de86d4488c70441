#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/epub/ePubParser.h"
#include "app/epub/reader/EpubFontScaleViewController.h"
#include "app/epub/reader/epubPageImageCache.h"
#include "app/epub/reader/epubPageTurning.h"
#include "app/pagenotes/catalogue/ContentsPanel.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

class book_info;
class clearToolbar;
class epubBookmarkController;
struct epubCatelogueInfo;
class epubPageCacheInfo;
class PopoverController;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UISliderWithPopView;

// The owner of a reader screen: told once, after the pagination thread has ended,
// that the screen may go.
class epubControllerDelegate {
 public:
  virtual ~epubControllerDelegate() = default;
  virtual void viewCanRelease(UIViewController& screen) = 0;
};

// The full-screen reader of EPUB (book type 4), TXT (5) and container books with
// an embedded EPUB (6). It owns the engine bridge, the page cache and page supply,
// one page-turning controller, the two clear bars with the page slider, the
// settings popover, the brightness shade and the bookmark store. The first page
// shows as soon as the engine has laid out its chapter; the rest of the book is
// paginated in the background.
//
// Threads: the pagination thread reports progress; the pages set-up it asks for is
// posted to the main thread, which takes `_globalLocker` and then `m_parser_locker`
// itself, so the pagination thread never waits for the main thread while the main
// thread waits for the engine. Page turns and skips hold `m_parser_locker` for their
// whole length; the cache has its own lock, taken last.
class ePubController : public UIViewController,
                       public epubParserDelegate,
                       public EpubFontScaleDelegate,
                       public epubCurlModeDelegate,
                       public epubSlideModeDelegate,
                       public CatalogueViewControllerDelegate,
                       public UIAlertViewDelegate {
 public:
  static constexpr int32_t kUncountedPages = 999999;
  static constexpr const char* kNightModeKey = "epub_nightmode";
  static constexpr const char* kOpenErrorText = "解析EPUB内容出错";
  static constexpr const char* kOpenErrorButton = "确定";
  static constexpr double kBarsAnimation = 0.2;
  static constexpr double kTapToggleDelay = 0.3;
  static constexpr double kZoomStateDelay = 1.0;
  static constexpr double kContentsAnimation = 0.4;
  static constexpr double kExitPoll = 0.1;
  // Top-bar pictures by day; the night ones end in "_night".
  static constexpr const char* kTopBackgroundImage = "Folivant.bundle/epub_top_background.png";
  static constexpr const char* kGoBackImage = "Folivant.bundle/epub_goback.png";
  static constexpr const char* kCategoryImage = "Folivant.bundle/epub_category.png";
  static constexpr const char* kFontImage = "Folivant.bundle/epub_font.png";
  static constexpr const char* kBookmarkImage = "Folivant.bundle/epub_bookmark.png";
  static constexpr const char* kNoBookmarkImage = "Folivant.bundle/epub_NO_bookmark.png";

  static std::shared_ptr<ePubController> create(std::shared_ptr<book_info> book);
  ~ePubController() override;

  void setM_book_info(std::shared_ptr<book_info> book) { m_book_info = std::move(book); }
  const std::shared_ptr<book_info>& bookInfo() const { return m_book_info; }
  void setDelegate(std::weak_ptr<epubControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }
  bool shouldAutomaticallyForwardRotationMethods() const override { return false; }
  void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) override;
  void didRotateFromInterfaceOrientation(UIInterfaceOrientation from) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  bool prefersStatusBarHidden() const override;
  UIStatusBarStyle preferredStatusBarStyle() const override;

  // epubParserDelegate (the pagination thread).
  void cal_pages_done(int code, const std::string& message) override;

  // The bars: 1 while hidden does nothing; anything else toggles them.
  void changeToolbarState(int number);
  // A single tap at a point of the view that the page-turning controller left to
  // the screen: the middle toggles the bars 0.3 s later, the outer sixths are the
  // controller's own.
  void handleSingleTap(CGPoint point);
  void toolBarStateChange(int number) { changeToolbarState(number); }
  // The buttons of the top bar.
  void goBack();
  void showCatalogue();
  void toggleFontPopover();
  void toggleBookmark();

  // EpubFontScaleDelegate.
  int getFontSizeNum() override { return m_parser ? m_parser->getFontSizeNum() : ePubParser::kFontSteps; }
  void scaleFontBig() override { scaleFont(true); }
  void scaleFontSmall() override { scaleFont(false); }
  void lightness_value_chanhed(float value) override;
  void flipModeChanged(int on) override;
  void setNightModeEnable(bool night) override;
  void updatePopoverSize(CGSize size) override;

  // The contents panel and its lists (CatalogueViewControllerDelegate).
  void catalogueExit() override;
  std::vector<epubCatelogueInfo> getEpubArrCatalogList() override;
  void epubCatelogueSelected(const epubCatelogueInfo& entry) override;
  void gotoPageOfEpubBookmark(const epubBookmarkInfo& place) override;
  int getPageNumOfEpubBookmark(const epubBookmarkInfo& place) override {
    return m_parser ? m_parser->getPageNumOfEpubBookmark(place) : 0;
  }
  std::optional<std::string> getChapterTitleOfEpubBookmark(const epubBookmarkInfo& place) override {
    return m_parser ? m_parser->getChapterTitleOfEpubBookmark(place) : std::nullopt;
  }
  std::optional<std::string> getAbstractOfEpubBookmark(const epubBookmarkInfo& place) override {
    if (!m_parser) return std::nullopt;
    return m_parser->getAbstractOfEpubBookmark(place);
  }
  ContentsPanel& catalogueView() const { return *_catalogueView; }

  // Both page-turning modes.
  void toolbarStatus(int number) override { changeToolbarState(number); }
  void setComponentsEnabled(bool slider, bool bookmark, bool bookCatalog) override;
  void setSliderStyle(bool landscape) override;
  void resetSlider() override;
  void screenMode(int mode) override { m_screen_mode = mode; }
  void setBookInfo(const std::shared_ptr<book_info>& book) override { m_book_info = book; }
  bool isDoneCalculatingPages() const override { return isDoneCalculatingPages_; }
  void locatePage() override;
  void reopen_epub(bool landscape) override;
  std::optional<epubBookmarkInfo> getBookmarkInfo() override { return getCurrentPosition(); }
  std::optional<epubBookmarkInfo> getCurrentPosition() override;
  void clearCatche() override;
  void setDefaultBookmark() override;
  void setAlreadyLastPage();
  void setAlreadyLastPage(bool neighbour);
  void skipToPage(int page);

  // The curl mode.
  int currentPageNum() override { return m_parser->CurrentPageNum(); }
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

  // UIAlertViewDelegate: the open error's button leaves.
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  // What tests and the page-turning controllers read.
  bool flipMode() const { return flipMode_; }
  bool nightMode() const { return nightMode_; }
  bool openEpubError() const { return _openEpubError; }
  bool isDoneCalculatingMuciRange() const { return isDoneCalculatingMuciRange_; }
  bool toolbarsVisible() const;
  ePubParser* parser() const { return m_parser.get(); }
  epubPageImageCache& imageCache() { return _imageCache; }
  std::shared_ptr<epubPageCacheInfo> currentPageCacheInfo();
  clearToolbar& topBar() const { return *m_top_bar; }
  clearToolbar& bottomBar() const { return *m_bottom_bar; }
  UISliderWithPopView& pageSlider() const { return *m_page_slider; }
  UIView& lumAdjustView() const { return *m_lum_adjust_view; }
  PopoverController& fontScalePopView() const { return *fontScalePopView_; }
  EpubFontScaleViewController& fontScaleController() const { return *fontScaleController_; }
  UIButton& fontButton() const { return *m_btn_font_scale; }
  UIButton& catalogueButton() const { return *m_btn_catelogue; }
  UIButton& bookmarkButton() const { return *m_btn_bookmark; }
  UIButton& backButton() const { return *m_btn_goback; }
  const std::shared_ptr<UIViewController>& pageTurningController() const { return pageTurningController_; }
  // The picture of the page the reader stands on, as the page-turning controller
  // shows it (nullptr while it is being made).
  std::shared_ptr<UIImage> shownPageImage() const;
  // Whether the owner was told viewCanRelease.
  bool released() const { return releasedToOwner_; }
  // The process-wide state of the bars (1 visible), toggled by every new screen.
  static int toolbarState();
  static void setToolbarState(int state);
  // The slider's move events, counted for the whole process.
  static void resetSliderMoveCount();

 private:
  friend class ePubControllerTestAccess;
  ePubController() = default;
  std::shared_ptr<ePubController> self();

  // Opening (ePubController.cpp).
  std::string bookPath() const;
  std::string pageFileFolder() const;
  void ensureEmbeddedEpub() const;
  void createParserAndOpen();
  void showOpenError();
  CGSize pageSizeFor(bool landscape) const;
  void applyMargins(bool landscape);
  void applyColours();
  bool facingPages() const { return m_screen_mode == 1 && flipMode_; }
  void runPagesSetUp(int code, uint64_t generation);
  void pagesSetUp(int code);
  void leave();
  void finishLeaving();
  void releaseWhenStopped();
  void tellOwnerOnce();

  // The bars, the slider, the popover and the settings (ePubControllerBars.cpp).
  void createTopBar();
  void createBottomBar();
  void createFontPopover();
  void applyPopoverStyle();
  void applyBarPictures();
  void refreshBookmarkButton();
  void sliderMoved();
  void sliderReleased();
  void scaleFont(bool bigger);
  void saveSettings();
  void createPageTurningController();
  void removePageTurningController();
  void setContentsButtonEnabled(bool enabled);

  // The page supply (ePubControllerPages.cpp); each holds m_parser_locker.
  std::shared_ptr<epubPageCacheInfo> entryOfDrawnPage(const std::vector<uint8_t>& bytes);
  void applyEntryToEngine(const epubPageCacheInfo& entry);
  void read_preview_page(int direction, int page);
  std::shared_ptr<epubPageCacheInfo> publicSkipToPage(int page);
  std::optional<epubBookmarkInfo> currentPositionLocked();
  void bumpLayout() { layoutGeneration_.fetch_add(1); }

  std::shared_ptr<epubCurlPages> epubCurlModeController;
  std::shared_ptr<epubSlidePages> epubSlideModeController;
  std::shared_ptr<UIViewController> pageTurningController_;
  std::shared_ptr<clearToolbar> m_top_bar;
  std::shared_ptr<clearToolbar> m_bottom_bar;
  std::shared_ptr<UISliderWithPopView> m_page_slider;
  int32_t m_screen_mode = 0;
  std::shared_ptr<ContentsPanel> _catalogueView;
  epubPageImageCache _imageCache;
  std::shared_ptr<epubPageCacheInfo> _currentPageCacheInfo;  // under m_parser_locker
  bool isNextPage = false;
  bool isPrevPage = false;
  bool isReadingPreviewPage = false;
  std::recursive_mutex m_parser_locker;
  std::mutex _globalLocker;
  std::shared_ptr<PopoverController> fontScalePopView_;
  std::shared_ptr<EpubFontScaleViewController> fontScaleController_;
  std::unique_ptr<epubBookmarkController> bookMarkController;
  std::shared_ptr<UIButton> m_btn_font_scale;
  std::shared_ptr<UIButton> m_btn_catelogue;
  std::shared_ptr<UIButton> m_btn_bookmark;
  std::shared_ptr<UIButton> m_btn_goback;
  std::shared_ptr<UIImageView> _ivToolbarBg;
  std::shared_ptr<UILabel> _labToolbar_bkName;
  std::atomic<bool> isDoneCalculatingPages_{false};
  bool isDoneCalculatingMuciRange_ = false;
  bool flipMode_ = true;
  bool nightMode_ = false;
  std::unique_ptr<ePubParser> m_parser;
  std::shared_ptr<UIView> m_lum_adjust_view;
  std::shared_ptr<book_info> m_book_info;
  std::atomic<int> g_goback{0};
  std::atomic<bool> alreadyReceivedStopStatusCode{false};
  bool _openEpubError = false;
  std::weak_ptr<epubControllerDelegate> delegate_;
  std::shared_ptr<UIAlertView> openErrorAlert_;
  std::atomic<uint64_t> layoutGeneration_{0};
  bool leftScreen_ = false;     // the page-turning controller is gone and the pagination stopped
  bool releasedToOwner_ = false;
  PerformToken zoomStateToken_;
  // Set once at creation; read by the pagination thread.
  std::weak_ptr<ePubController> weakSelf_;
};
