/*
 * Runs the reading screen of an EPUB book: it opens the file, follows the pagination and closes
 * everything down in order. viewDidLoad reads the settings, builds the parts, then opens the book
 * through the parser. Pagination reports arrive in cal_pages_done, possibly off the main thread,
 * and are posted to the main thread, where pagesSetUp refreshes the page count, slider and
 * page-turning controller under two locks. Leaving goes from goBack through leave and
 * finishLeaving to releaseWhenStopped, which tells the owner last. The layout generation and
 * leftScreen_ keep late reports from touching a replaced layout or a closed screen.
 */
#include "app/epub/screens/ePubController.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/shelf/data/bookmark/epubBookmarkController.h"
#include "app/shelf/data/sqlite/epubConfigurate.h"
#include "app/epub/data/records/epubPageCacheInfo.h"
#include "app/epub/data/EpubBookPaths.h"
#include "app/epub/screens/EpubReaderColors.h"
#include "app/epub/screens/UISliderWithPopView.h"
#include "app/epub/screens/clearToolbar.h"
#include "app/foundation/Device.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/pdzParser/pdzParser.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/PopoverController.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/ui/CGFont.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"

namespace {

// The glyph count of a font file ('maxp'); 0 when it is no font.
int epubFontGlyphCount(const std::string& path) {
  // A file that can't be read gives no bytes, hence no font and a count of 0.
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto font = CGFontCreateWithData(std::move(bytes));
  const auto maxp = font ? CGFontCopyTableForTag(font, CGFontTableTag("maxp")) : std::nullopt;
  // The count is the big-endian 16-bit number after the table's four version bytes: 0x03 0xE8
  // gives 3 * 256 + 232 = 1000. A table shorter than six bytes counts as 0.
  return maxp && maxp->size() >= 6 ? (*maxp)[4] << 8 | (*maxp)[5] : 0;
}

// The resource archive ships a one-glyph marker face under the Chinese font's
// name; where start-up has saved the system's Chinese face beside it
// ("heiti.TTF"), the pages are set in that one, so Chinese text is never boxes.
std::string epubChineseFontPath() {
  constexpr int kEpubFewestChineseGlyphs = 1000;
  const std::string shipped = ePubParser::fontFolder() + ePubParser::kChineseFontFile;
  const std::string system = ePubParser::fontFolder() + "heiti.TTF";
  std::error_code error;
  // The existence test comes first, so the shipped font is read and counted only when there is
  // another face to choose. With both present, a shipped face of 999 glyphs loses and one of 1000
  // wins.
  if (!std::filesystem::exists(system, error) || epubFontGlyphCount(shipped) >= kEpubFewestChineseGlyphs) return shipped;
  return system;
}

}  // namespace

std::shared_ptr<ePubController> ePubController::create(std::shared_ptr<book_info> book) {
  std::shared_ptr<ePubController> screen(new ePubController());
  screen->m_book_info = std::move(book);
  // Pagination reports copy this weak pointer; if it were unset, their posted blocks would find no
  // screen and do nothing.
  screen->weakSelf_ = screen;
  return screen;
}

ePubController::~ePubController() {
  if (m_parser) {
    // The parser was given this screen as its delegate, so the link is cut before the screen goes,
    // in case the parser is still held elsewhere.
    m_parser->progress().setDelegate(nullptr);
    m_parser.reset();
  }
}

std::shared_ptr<ePubController> ePubController::self() {
  return std::static_pointer_cast<ePubController>(sharedController());
}

// --- opening ---

void ePubController::viewDidLoad() {
  setAutomaticallyAdjustsScrollViewInsets(false);
  if (auto* stack = navigationController()) {
    // The swipe would leave without passing through goBack, which saves the page and stops the
    // pagination. finishLeaving turns it on again.
    if (auto* swipe = stack->interactivePopGestureRecognizer()) swipe->setEnabled(false);
  }
  view()->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  // Stands in for the page count until pagesSetUp has the real one.
  m_book_info->m_n_pages = kUncountedPages;
  const auto settings = epubConfigurate().getConfiuration(m_book_info.get());
  const bool hasCurl = DeviceProfile::current().systemMajorVersion() >= 5;
  // Curling needs system 5 or later and is the default for a book without stored settings; a
  // stored flip_mode of 0 selects sliding. Set before the parser is created, since pageSizeFor
  // depends on it.
  flipMode_ = hasCurl && (!settings || settings->flip_mode != 0);
  nightMode_ = NSUserDefaults::standardUserDefaults().boolForKey(kNightModeKey);
  if (auto* stack = navigationController()) stack->setNavigationBarHidden(true);
  m_screen_mode = UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation()) ? 1 : 0;
  createParts();
  m_pages->imageCache().setCapacity(facingPages() ? epubPageImageCache::kFacingPagesCapacity
                                                  : epubPageImageCache::kCapacity);
  // Must come before createParserAndOpen, which opens the file this may have to write.
  ensureEmbeddedEpub();
  bookMarkController = std::make_unique<epubBookmarkController>();
  m_contents->catalogueView().setNightModeEnable(nightMode_);
  // The bottom bar has to exist before the book is opened, because opening at a bookmark resets
  // the slider.
  m_bars->createBottomBar();
  createParserAndOpen();
  createPageTurningController();
  if (m_book_info->m_n_pages == 0) m_book_info->m_n_pages = kUncountedPages;
  view()->addSubview(m_bars->bottomBarHandle());
  m_bars->createTopBar();
  m_settings->createFontPopover();
  // A black sheet, transparent at first, that can dim the page. It takes no touches, so they reach
  // the views below, and its 1024-point square covers a 1024 by 768 screen either way up.
  m_lum_adjust_view = std::make_shared<UIView>(CGRectMake(0, 0, 1024, 1024));
  m_lum_adjust_view->setBackgroundColor(UIColor::blackColor());
  m_lum_adjust_view->setAlpha(0);
  m_lum_adjust_view->setUserInteractionEnabled(false);
  view()->addSubview(m_lum_adjust_view);

  m_settings->applyPopoverStyle();
  m_bars->changeToolbarState(0);
}

std::string ePubController::bookPath() const {
  // An empty string means that no path could be formed; callers test for it.
  return EpubBookPaths::bookFile(*m_book_info, BookFileManager::baseFolder(*m_book_info)).value_or("");
}

std::string ePubController::pageFileFolder() const {
  return EpubBookPaths::pageFileFolder(*m_book_info, BookFileManager::baseFolder(*m_book_info)).value_or("");
}

// A container book reads the EPUB it holds, written beside it on first opening.
void ePubController::ensureEmbeddedEpub() const {
  if (m_book_info->m_n_bookType != book_info::kTypePdzx) return;
  const std::string epub = bookPath();
  std::error_code error;
  if (epub.empty() || std::filesystem::exists(epub, error)) return;
  pdzParser container;
  // The container lies beside the EPUB and differs only in its last four characters: "book.epub"
  // is read from "book.pdzx".
  container.setM_pdz_file_path(epub.substr(0, epub.size() - 4) + "pdzx");
  container.setM_epub_file_path(epub);
  container.setM_book_type(m_book_info->m_n_bookType);
  container.saveEpub();
}

// The page in points: the whole screen upright, one of two facing pages or the
// wide slide page on its side.
CGSize ePubController::pageSizeFor(bool landscape) const {
  // The landscape sizes are fixed; only the upright page follows the screen's bounds.
  if (landscape) return flipMode_ ? CGSizeMake(458, 734) : CGSizeMake(960, 748);
  return UIScreen::mainScreen().bounds().size;
}

void ePubController::applyMargins(bool landscape) {
  if (landscape) {
    m_parser->setMargin(44, 44, 78, 78);
    return;
  }
  const bool modern = DeviceProfile::current().systemMajorVersion() >= 7;
  // From system 7 on, the third margin is 20 points larger, 59 instead of 39.
  m_parser->setMargin(20, 20, modern ? 59 : 39, 39);
}

void ePubController::applyColours() {
  // Has no effect before the parser exists, so createParserAndOpen calls it once the parser is
  // made.
  if (!m_parser) return;
  const auto text = EpubReaderColors::pageText(nightMode_);
  const auto background = EpubReaderColors::pageBackground(nightMode_, facingPages());
  m_parser->setForegroundColor(text.red, text.green, text.blue);
  m_parser->setBackgroundColor(background.red, background.green, background.blue);
  if (isViewLoaded()) view()->setBackgroundColor(UIColor::colorWithRGB255(background.red, background.green, background.blue));
}

void ePubController::createParserAndOpen() {
  const std::string path = bookPath();
  const std::string folder = pageFileFolder();
  // Every failure in this method ends in the alert and returns to viewDidLoad, which goes on
  // building the screen; m_parser may then be null.
  if (path.empty() || folder.empty()) {
    showOpenError();
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  m_parser = ePubParser::initWithSize(pageSizeFor(m_screen_mode == 1), UIScreen::mainScreen().scale() > 1 ? 1 : 0);
  if (!m_parser) {
    showOpenError();
    return;
  }
  m_pages->setParser(m_parser);
  // The delegate, font, page folder, margins, zoom and colours are all set before the book is
  // opened, so the first pages are already laid out with them.
  m_parser->progress().setDelegate(this);
  m_parser->setChineseFont(ePubParser::kChineseFace, epubChineseFontPath());
  m_parser->setPageFilePath(folder);
  applyMargins(m_screen_mode == 1);
  const auto settings = epubConfigurate().getConfiuration(m_book_info.get());
  const bool largePhone = Device::isIphone6() || Device::isIphone6plus();
  // Without stored settings, the large phones start at zoom 1 and other devices at 0.
  m_parser->setZoomRatio(settings ? settings->zoomRatio : (largePhone ? 1 : 0));
  applyColours();

  bumpLayout();
  // The last place is kept as a record in the text, not as a page number, so the page number is
  // asked of the parser after it has gone there. A book without such a record opens at page 1.
  if (const auto last = bookMarkController->getDefaultBookmark(m_book_info->m_fvid)) {
    if (m_parser->openEpub(path) == ePubParser::kNotOpen) {
      showOpenError();
      return;
    }
    m_parser->getPageByRecord(*last);
    m_book_info->m_n_current_page = m_parser->CurrentPageNum();
    m_bars->resetSlider();
  } else {
    if (m_parser->openEpubWithPage(path, 1) == ePubParser::kNotOpen) {
      showOpenError();
      return;
    }
    m_parser->drawCurrentPage();
  }
  // Page numbers start at 1, so an answer of 0 becomes 1.
  if (m_book_info->m_n_current_page < 1) m_book_info->m_n_current_page = 1;
}

void ePubController::showOpenError() {
  _openEpubError = true;
  openErrorAlert_ = UIAlertView::create("", kOpenErrorText, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                                        kOpenErrorButton, {});
  openErrorAlert_->show();
}

void ePubController::clickedButtonAtIndex(UIAlertView& alert, long) {
  // Other alerts are ignored; dismissing the open error leaves the screen as the back button
  // would.
  if (&alert != openErrorAlert_.get()) return;
  UIApplication::sharedApplication().setStatusBarHidden(false);
  goBack();
}

// --- pagination progress ---

void ePubController::cal_pages_done(int code, const std::string& message) {
  // Code 1 fills the bar and then still goes on to the set-up below. Code 5 with a message only
  // moves the bar, and code 4 while leaving only records that the stop was reported.
  const std::weak_ptr<ePubController> weak = weakSelf_;
  if (code == 1) {
    RunLoop::main().post([weak] {
      if (auto screen = weak.lock()) screen->m_bars->pageSlider().setSecondaryProgress(1);
    });
  } else if (code == 5 && !message.empty()) {
    // The message is a percentage: "37" becomes 0.37, and text that is no number becomes 0.
    const double progress = std::atof(message.c_str()) / 100;
    RunLoop::main().post([weak, progress] {
      if (auto screen = weak.lock()) screen->m_bars->pageSlider().setSecondaryProgress(progress);
    });
    return;
  } else if (code == 4 && g_goback.load() == 1) {
    alreadyReceivedStopStatusCode = true;
    return;
  }
  // The set-up runs on the main thread and takes the locks there; the pagination
  // thread goes on at once, so it never waits for a main thread that may itself be
  // waiting for the engine (a font change, a new page size).
  const uint64_t generation = layoutGeneration_.load();
  // The generation is noted when the report arrives and compared when the block runs: a report
  // noted under generation 3 is dropped if the layout has reached 4 by then.
  RunLoop::main().post([weak, code, generation] {
    if (auto screen = weak.lock()) screen->runPagesSetUp(code, generation);
  });
}

void ePubController::runPagesSetUp(int code, uint64_t generation) {
  // A report of a layout that has since been replaced is dropped.
  if (generation != layoutGeneration_.load() || leftScreen_ || !m_parser) return;
  // Both locks are held for the whole of pagesSetUp. Take them in this order wherever both are
  // needed, or two threads could each wait for the other.
  std::lock_guard global(m_pages->globalLock());
  std::lock_guard parser(m_pages->parserLock());
  pagesSetUp(code);
}

void ePubController::pagesSetUp(int code) {
  // The contents button needs both the chapter ranges and the page count. They may finish in
  // either order, so whichever comes second enables it.
  if (code == 3) {
    m_pages->setDoneCalculatingMuciRange(true);
    if (m_pages->isDoneCalculatingPages()) m_bars->setContentsButtonEnabled(true);
    return;
  }
  // Other codes go on only when the engine's page records are complete; a stopped pass with
  // partial records changes nothing here.
  if (!m_parser->engine()->Pages().IsRecordsComplete()) return;
  if (epubSlideModeController) epubSlideModeController->willChangeBookinfo();
  m_pages->clearCatche();
  const int count = m_parser->getPagesNum();
  // The stored total is written only for a positive count that differs from the known one.
  if (count > 0 && count != m_book_info->m_n_pages) fvBookSQLite().updateBookTotalPages(m_book_info->m_fvid, count);
  m_book_info->m_n_pages = count;
  const auto shown = m_pages->currentPageCacheInfo();
  // The page on show is found again by its start record, so the reader keeps the same text when
  // the numbering changes: what was page 40 may now be page 52. With no page on show, the parser's
  // current page is used.
  m_book_info->m_n_current_page =
      shown ? m_parser->getPageNumOfEpubBookmark(shown->_pageStartRecord) : m_parser->CurrentPageNum();
  m_pages->setDoneCalculatingPages(true);
  // The slider is reset after the new count and page are stored, then enabled, which brings back
  // its track and thumb.
  m_bars->resetSlider();
  m_bars->pageSlider().setEnabled(true);
  if (epubCurlModeController) {
    epubCurlModeController->setBookInfo(m_book_info);
    epubCurlModeController->setModelPrevActionEnabled(true);
    epubCurlModeController->setPageControllerInfo();
  } else if (epubSlideModeController) {
    epubSlideModeController->setBookInfo(m_book_info);
    epubSlideModeController->setPageController();
  }
  if (m_pages->isDoneCalculatingMuciRange()) m_bars->setContentsButtonEnabled(true);
}

// --- leaving ---

void ePubController::goBack() {
  // A second call while leaving does nothing. The flag also tells cal_pages_done that a stop
  // report belongs to the leaving.
  if (g_goback.load() == 1) return;
  m_bars->backButton().setEnabled(false);
  g_goback = 1;
  // The page is saved before any waiting starts.
  fvBookSQLite().updateBookCurrentPages(m_book_info->m_fvid, m_book_info->m_n_current_page);
  leave();
}

// In slide mode the screen waits, polling, until no page is being prepared.
void ePubController::leave() {
  if (epubSlideModeController && epubSlideModeController->readyForExit() > 0) {
    std::weak_ptr<ePubController> weak = self();
    // Polling from the run loop leaves the main thread free meanwhile, and the weak hold lets the
    // wait end if the screen goes.
    RunLoop::main().performAfter(kExitPoll, [weak] {
      if (auto screen = weak.lock()) screen->leave();
    });
    return;
  }
  m_bars->backButton().setEnabled(true);
  finishLeaving();
}

void ePubController::finishLeaving() {
  // Open popovers are closed without animation before the view they belong to is taken away.
  if (m_settings->popoverVisible()) m_settings->fontScalePopView().dismissPopoverAnimated(false);
  if (m_bars->hasSlider() && m_bars->pageSlider().popView().isPopoverVisible()) {
    m_bars->pageSlider().popView().dismissPopoverAnimated(false);
  }
  removePageTurningController();
  // Set before the parser is stopped, so reports already queued on the main thread are dropped by
  // runPagesSetUp.
  leftScreen_ = true;
  if (m_parser) m_parser->Stop();
  // The root of a stack can't be popped, so a screen that is alone there is dismissed instead, if
  // it was presented.
  if (auto* stack = navigationController(); stack && stack->viewControllers().size() > 1) {
    stack->popViewControllerAnimated(true);
  } else if (presentingViewController()) {
    dismissViewControllerAnimated(true);
  }
  if (auto* stack = navigationController()) {
    if (auto* swipe = stack->interactivePopGestureRecognizer()) swipe->setEnabled(true);
  }
  releaseWhenStopped();
}

// The owner hears of the release only once the pagination thread has ended: a
// worker waits for the stopped pass (after its stop report, when one was running)
// and the release follows on the main thread.
void ePubController::releaseWhenStopped() {
  // This strong hold keeps the screen and its parser alive while the worker waits, even once the
  // navigation stack has let go of them.
  auto screen = self();
  // The work hands its hold on the screen over to the reply, so it is let go on the main thread.
  MainQueueReply::run(
      DispatchQueue::global(),
      [screen]() mutable {
        if (screen->m_parser) screen->m_parser->engine()->EndRunningPass();
        return std::move(screen);
      },
      [](std::shared_ptr<ePubController> stopped) { stopped->tellOwnerOnce(); });
}

void ePubController::tellOwnerOnce() {
  if (releasedToOwner_) return;
  // Set before the call, so the owner hears at most once even if the call leads back here.
  releasedToOwner_ = true;
  if (auto owner = delegate_.lock()) owner->viewCanRelease(*this);
}

// --- appearing and rotation ---

void ePubController::viewWillDisappear(bool) {
  if (auto* stack = navigationController()) stack->setNavigationBarHidden(true);
}

void ePubController::viewDidAppear(bool) {
  // Appearing before the page count is done leaves the slider disabled, which is the state that
  // shows the progress bar.
  if (m_bars && m_bars->hasSlider()) m_bars->pageSlider().setEnabled(m_pages->isDoneCalculatingPages());
}

void ePubController::willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) {
  m_screen_mode = UIInterfaceOrientationIsPortrait(orientation) ? 0 : 1;
  // Only slide mode is told of the rotation here.
  if (epubSlideModeController) pageTurningController_->willRotateToInterfaceOrientation(orientation, duration);
}

// A single tap that no page took: the middle of the page shows or hides the bars.
void ePubController::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  // The event counts fingers still on the screen as well, so lifting one of two gives one touch
  // but two fingers and is ignored. Without an event, the lifted touches alone are counted.
  const size_t fingers = event ? event->allTouches().size() : touches.size();
  if (touches.size() != 1 || fingers != 1 || touches.front()->tapCount() != 1) return;
  m_bars->handleSingleTap(touches.front()->locationInView(view()));
}

void ePubController::didRotateFromInterfaceOrientation(UIInterfaceOrientation) {
  if (m_settings && m_settings->popoverVisible()) {
    // Shown again from the font button's frame, which may have changed with the rotation.
    m_settings->fontScalePopView().presentPopoverFromRect(m_bars->fontButton().frame(),
                                                          std::static_pointer_cast<UIView>(m_bars->topBarHandle()),
                                                          PopoverArrowDirectionUp, true);
  }
}

bool ePubController::prefersStatusBarHidden() const {
  // Before system 7 this answers false whatever the bars' state; from then on the status bar is
  // hidden while the toolbar state is 0.
  return DeviceProfile::current().systemMajorVersion() >= 7 && EpubReaderBars::toolbarState() == 0;
}

UIStatusBarStyle ePubController::preferredStatusBarStyle() const {
  return nightMode_ ? UIStatusBarStyleLightContent : UIStatusBarStyleDefault;
}
