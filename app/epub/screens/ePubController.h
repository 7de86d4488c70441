#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/epub/data/ePubParser.h"
#include "app/epub/screens/EpubPageSupply.h"
#include "app/epub/screens/EpubReaderBars.h"
#include "app/epub/screens/EpubReaderContents.h"
#include "app/epub/screens/EpubReaderSettings.h"
#include "app/epub/screens/epubPageTurning.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

class book_info;
class epubBookmarkController;
class UIImage;

// The owner of a reader screen: told once, after the pagination thread has ended,
// that the screen may go.
class epubControllerDelegate {
 public:
  virtual ~epubControllerDelegate() = default;
  virtual void viewCanRelease(UIViewController& screen) = 0;
};

// The full-screen reader of EPUB (book type 4), TXT (5) and container books with
// an embedded EPUB (6). It owns the engine bridge and four parts: the page supply
// (`pages()`, the page-turning controllers' delegate), the bars with the page
// slider (`bars()`), the contents panel (`contents()`) and the settings popover
// (`settings()`); besides them one page-turning controller, the brightness shade
// and the bookmark store. The first page shows as soon as the engine has laid out
// its chapter; the rest of the book is paginated in the background.
//
// Threads: the pagination thread reports progress; the pages set-up it asks for is
// posted to the main thread, which takes the supply's global lock and then its
// parser lock itself, so the pagination thread never waits for the main thread
// while the main thread waits for the engine.
class ePubController : public UIViewController, public epubParserDelegate, public UIAlertViewDelegate {
 public:
  static constexpr int32_t kUncountedPages = 999999;
  static constexpr const char* kNightModeKey = "epub_nightmode";
  static constexpr const char* kOpenErrorText = "解析EPUB内容出错";
  static constexpr const char* kOpenErrorButton = "确定";
  static constexpr double kExitPoll = 0.1;

  static std::shared_ptr<ePubController> create(std::shared_ptr<book_info> book);
  ~ePubController() override;

  // The book; set before the screen loads (its parts share it).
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

  // The top bar's back and bookmark buttons.
  void goBack();
  void toggleBookmark();
  // The settings popover's page-curl switch and night mode.
  void flipModeChanged(int on);
  void setNightModeEnable(bool night);

  // UIAlertViewDelegate: the open error's button leaves.
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  // The parts (made when the screen loads).
  EpubPageSupply& pages() const { return *m_pages; }
  EpubReaderBars& bars() const { return *m_bars; }
  EpubReaderContents& contents() const { return *m_contents; }
  EpubReaderSettings& settings() const { return *m_settings; }

  // What tests and the page-turning controllers read.
  bool flipMode() const { return flipMode_; }
  bool nightMode() const { return nightMode_; }
  bool openEpubError() const { return _openEpubError; }
  ePubParser* parser() const { return m_parser.get(); }
  UIView& lumAdjustView() const { return *m_lum_adjust_view; }
  const std::shared_ptr<UIViewController>& pageTurningController() const { return pageTurningController_; }
  // The picture of the page the reader stands on, as the page-turning controller
  // shows it (nullptr while it is being made).
  std::shared_ptr<UIImage> shownPageImage() const;
  // Whether the owner was told viewCanRelease.
  bool released() const { return releasedToOwner_; }

 private:
  friend class ePubControllerTestAccess;
  ePubController() = default;
  std::shared_ptr<ePubController> self();

  // The parts and their callbacks (ePubControllerModes.cpp).
  void createParts();
  // Opening (ePubController.cpp).
  // Below the book files' folder (EpubBookPaths); empty when the book's folder or
  // name would lead outside it.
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

  // The page-turning controller (ePubControllerModes.cpp).
  void createPageTurningController();
  void removePageTurningController();
  void bumpLayout() { layoutGeneration_.fetch_add(1); }

  std::shared_ptr<EpubPageSupply> m_pages;
  std::shared_ptr<EpubReaderBars> m_bars;
  std::shared_ptr<EpubReaderContents> m_contents;
  std::shared_ptr<EpubReaderSettings> m_settings;
  std::shared_ptr<epubCurlPages> epubCurlModeController;
  std::shared_ptr<epubSlidePages> epubSlideModeController;
  std::shared_ptr<UIViewController> pageTurningController_;
  int32_t m_screen_mode = 0;
  std::unique_ptr<epubBookmarkController> bookMarkController;
  bool flipMode_ = true;
  bool nightMode_ = false;
  // Shared with the page supply: work it runs on a worker keeps the bridge alive.
  std::shared_ptr<ePubParser> m_parser;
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
  // Set once at creation; read by the pagination thread.
  std::weak_ptr<ePubController> weakSelf_;
};
