// The reader screen's parts, its page-turning controller, the switches of the
// settings popover that change the whole screen (page curl, night mode) and the
// bookmark button.
#include "app/epub/data/records/epubPageCacheInfo.h"
#include "app/epub/screens/UISliderWithPopView.h"
#include "app/epub/screens/clearToolbar.h"
#include "app/epub/screens/ePubController.h"
#include "app/epub/screens/epubCurlController.h"
#include "app/epub/screens/epubSlideController.h"
#include "app/epub/screens/epub_dataViewController.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/bookmark/epubBookmarkController.h"
#include "app/widgets/PopoverController.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/ui/UIImage.h"

// --- the parts ---

// Each part talks back to the screen through callbacks that do nothing once the
// screen is gone.
void ePubController::createParts() {
  // The screen owns these parts, so a strong pointer in a callback would form a cycle and the
  // screen would never be destroyed. Each call locks the weak pointer, which keeps the screen
  // alive just for that call.
  const std::weak_ptr<ePubController> weak = weakSelf_;
  // The parser is looked up at each call, not captured here, so a part sees null until the book is
  // opened and the current bridge afterwards. The raw pointer is borrowed: a part must not keep it
  // beyond its own call.
  const auto parser = [weak]() -> ePubParser* {
    auto screen = weak.lock();
    return screen ? screen->m_parser.get() : nullptr;
  };
  const auto nightMode = [weak] {
    auto screen = weak.lock();
    return screen && screen->nightMode_;
  };
  const auto facing = [weak] {
    auto screen = weak.lock();
    return screen && screen->facingPages();
  };
  const auto screenView = [weak]() -> UIView& { return *weak.lock()->view(); };

  EpubPageSupply::Host pages;
  pages.toolbarStatus = [weak](int number) {
    if (auto screen = weak.lock()) screen->m_bars->changeToolbarState(number);
  };
  pages.setComponentsEnabled = [weak](bool slider, bool bookmark, bool bookCatalog) {
    if (auto screen = weak.lock()) screen->m_bars->setComponentsEnabled(slider, bookmark, bookCatalog);
  };
  pages.setSliderStyle = [weak](bool landscape) {
    if (auto screen = weak.lock()) screen->m_bars->setSliderStyle(landscape);
  };
  pages.resetSlider = [weak] {
    if (auto screen = weak.lock()) screen->m_bars->resetSlider();
  };
  pages.screenMode = [weak] {
    auto screen = weak.lock();
    return screen ? int(screen->m_screen_mode) : 0;
  };
  pages.setScreenMode = [weak](int mode) {
    if (auto screen = weak.lock()) screen->m_screen_mode = mode;
  };
  pages.facingPages = facing;
  // Does nothing until the parser exists. The orientation comes as an argument, so the supply
  // states which layout it wants.
  pages.applyPageLayout = [weak](bool landscape) {
    auto screen = weak.lock();
    if (!screen || !screen->m_parser) return;
    screen->applyMargins(landscape);
    const CGSize size = screen->pageSizeFor(landscape);
    screen->m_parser->setOutPageSize(size.width, size.height);
    screen->applyColours();
  };
  // Null while the slide mode is in use, just as `slide` is null in curl mode. Both read the
  // members at call time, so a mode switch needs no new registration with the supply.
  pages.curl = [weak] {
    auto screen = weak.lock();
    return screen ? screen->epubCurlModeController : nullptr;
  };
  pages.slide = [weak] {
    auto screen = weak.lock();
    return screen ? screen->epubSlideModeController : nullptr;
  };
  // The supply is made first and the bars second because the contents and the settings take both
  // as constructor arguments. Callbacks of the bars reach m_contents and m_settings, which are
  // still null here, so they must not fire before createParts has returned.
  m_pages = std::make_shared<EpubPageSupply>(m_book_info, std::move(pages));

  EpubReaderBars::Host bars;
  bars.view = screenView;
  bars.parser = parser;
  bars.nightMode = nightMode;
  bars.facingPages = facing;
  bars.goBack = [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  };
  bars.showCatalogue = [weak] {
    if (auto screen = weak.lock()) screen->m_contents->showCatalogue();
  };
  bars.toggleFontPopover = [weak] {
    if (auto screen = weak.lock()) screen->m_settings->toggleFontPopover();
  };
  bars.toggleBookmark = [weak] {
    if (auto screen = weak.lock()) screen->toggleBookmark();
  };
  // Asks the store each time instead of keeping a flag, so the button follows every add or delete
  // once it is refreshed. Without a current position the answer is false.
  bars.isBookmarked = [weak] {
    auto screen = weak.lock();
    if (!screen) return false;
    const auto place = screen->m_pages->getCurrentPosition();
    return place && screen->bookMarkController->isExistBookmark(*place, screen->m_book_info->m_fvid);
  };
  bars.currentPosition = [weak]() -> std::optional<epubBookmarkInfo> {
    auto screen = weak.lock();
    return screen ? screen->m_pages->getCurrentPosition() : std::nullopt;
  };
  bars.popoverVisible = [weak] {
    auto screen = weak.lock();
    return screen && screen->m_settings->popoverVisible();
  };
  // In curl mode the supply carries out the skip; in slide mode the controller does it itself.
  // Between removing and creating the slide controller there is no target and the skip is dropped.
  bars.skipToPage = [weak](int page) {
    auto screen = weak.lock();
    if (!screen) return;
    if (screen->flipMode_) screen->m_pages->skipToPage(page);
    else if (screen->epubSlideModeController) screen->epubSlideModeController->skipToPage(page);
  };
  m_bars = std::make_shared<EpubReaderBars>(m_book_info, std::move(bars));

  EpubReaderContents::Host contents;
  contents.view = screenView;
  contents.parser = parser;
  contents.dismissPopover = [weak] {
    if (auto screen = weak.lock()) screen->m_settings->fontScalePopView().dismissPopoverAnimated(true);
  };
  m_contents = std::make_shared<EpubReaderContents>(m_book_info, m_pages, m_bars, std::move(contents));

  EpubReaderSettings::Host settings;
  settings.parser = parser;
  settings.flipMode = [weak] {
    auto screen = weak.lock();
    return screen && screen->flipMode_;
  };
  settings.nightMode = nightMode;
  settings.shade = [weak]() -> UIView* {
    auto screen = weak.lock();
    return screen ? screen->m_lum_adjust_view.get() : nullptr;
  };
  settings.bumpLayout = [weak] {
    if (auto screen = weak.lock()) screen->bumpLayout();
  };
  settings.flipModeChanged = [weak](int on) {
    if (auto screen = weak.lock()) screen->flipModeChanged(on);
  };
  settings.setNightModeEnable = [weak](bool night) {
    if (auto screen = weak.lock()) screen->setNightModeEnable(night);
  };
  m_settings = std::make_shared<EpubReaderSettings>(m_book_info, m_pages, m_bars, std::move(settings));
}

// --- the bookmark button and the settings that change the whole screen ---

void ePubController::toggleBookmark() {
  // Deletes the bookmark when the store already has this place for the book, otherwise adds it.
  // Without a parser, a page or a position nothing changes.
  if (!m_parser) return;
  std::optional<epubBookmarkInfo> place;
  {
    // The look-up may draw the page again; it holds the parser lock, so it never
    // moves the engine under a turn or skip of another thread.
    std::lock_guard lock(m_pages->parserLock());
    // In curl mode the argument 2 selects the last page on screen: with pages 6 and 7 open the
    // bookmark belongs to 7. The slide mode uses the shared current page. Zero means there is no
    // page to mark.
    const int page = epubCurlModeController ? epubCurlModeController->getCurrentPageIndex(2)
                                            : m_book_info->m_n_current_page;
    if (page == 0) return;
    // The engine is moved only when it stands elsewhere and the page count is finished. The
    // position is read in the same lock scope, so no other thread can move the engine between the
    // two steps.
    if (page != m_parser->CurrentPageNum() && m_pages->isDoneCalculatingPages()) m_parser->gotoPage(page);
    place = m_pages->currentPositionLocked();
  }
  if (!place) return;
  const std::string& fvid = m_book_info->m_fvid;
  if (bookMarkController->isExistBookmark(*place, fvid)) {
    bookMarkController->deleteBookmark(*place, fvid);
  } else {
    // Date and title are filled in only for a new bookmark, since a delete does not need them. A
    // title the position already carries is kept; if the engine has none either, it stays empty.
    place->date = DateFormatter::format(Clock::nowSeconds(), "yyyy-MM-dd");
    if (place->chapterTitle.empty()) place->chapterTitle = m_parser->getChapterTitleOfEpubBookmark(*place).value_or("");
    bookMarkController->addBookmark(&*place, fvid);
  }
  // Must follow the change to the store, because the button's state is read back from it through
  // isBookmarked.
  m_bars->refreshBookmarkButton();
}

// Switches the whole screen between day and night: the engine is recoloured and redrawn first,
// then the views that show its pictures follow. Without a parser nothing changes, not even the
// saved preference.
void ePubController::setNightModeEnable(bool night) {
  if (!m_parser) return;
  // Set before any part is told, because the parts read it back through their nightMode callback.
  nightMode_ = night;
  m_settings->applyPopoverStyle();
  m_settings->fontScaleController().setNightModeEnable(night);
  m_pages->clearCatche();
  applyColours();
  std::vector<uint8_t> page;
  {
    // The lock covers the engine's redraw only and is released before the controllers below ask
    // the supply for pictures.
    std::lock_guard lock(m_pages->parserLock());
    page = m_parser->RefreshPage();
  }
  m_bars->applyBarPictures();
  m_bars->setSliderStyle(m_screen_mode == 1);
  // At most one of the two controllers exists. The curl controller fetches its visible pages again
  // here, so the engine must already have the new colours.
  if (epubCurlModeController) epubCurlModeController->setNightModeEnable(night);
  if (epubSlideModeController) epubSlideModeController->setNightModeEnable(night);
  m_contents->catalogueView().setNightModeEnable(night);
  NSUserDefaults::standardUserDefaults().setBool(night, kNightModeKey);
}

// Changes between curling (1) and sliding (any other value). The book is laid out again, so the
// page count starts over and the old controller is replaced by a new one.
void ePubController::flipModeChanged(int on) {
  if (!m_parser) return;
  flipMode_ = on == 1;
  // The old controller goes before the engine is reopened, so it is no longer on screen or
  // reachable through the supply's callbacks while the layout changes.
  removePageTurningController();
  m_bars->setContentsButtonEnabled(true);
  // Page numbers are unknown until the new count ends, so the slider is locked. The total becomes
  // 999999 meanwhile, which keeps the curl controller's test for the last page from stopping
  // forward turns.
  m_bars->pageSlider().setEnabled(false);
  m_book_info->m_n_pages = kUncountedPages;
  // Called while the engine still has the old layout; reopen_epub below replaces it.
  m_pages->locatePage();
  m_pages->setDoneCalculatingPages(false);
  // Raises the layout generation before the reopening, so a pages set-up belonging to the earlier
  // layout can be told from one of the new.
  bumpLayout();
  m_pages->reopen_epub(m_screen_mode == 1);
  m_pages->clearCatche();
  m_settings->fontScaleController().setFlipMode(flipMode_ ? 1 : 0);
  // Comes after the reopening because a new curl controller takes its start position from the
  // supply and draws its first pages as soon as its view loads.
  createPageTurningController();
  view()->bringSubviewToFront(&m_bars->topBar());
  view()->bringSubviewToFront(&m_bars->bottomBar());
  // The shade is raised last so that it lies over the page and both bars and dims them alike.
  view()->bringSubviewToFront(m_lum_adjust_view.get());
  m_bars->setSliderStyle(m_screen_mode == 1);
  m_settings->fontScalePopView().dismissPopoverAnimated(true);
  m_settings->saveSettings();
}

// --- the page-turning controller ---

// The controller of the current mode, over the whole screen below the bars.
void ePubController::createPageTurningController() {
  // Delegate, book and night mode must be set before the first call of view() below: that loads
  // the view, and the curl controller builds and fills its pages from them in viewDidLoad.
  std::shared_ptr<UIViewController> controller;
  if (flipMode_) {
    auto curl = std::make_shared<epubCurlController>();
    curl->setNightMode(nightMode_);
    curl->setDelegate(std::static_pointer_cast<epubCurlModeDelegate>(m_pages));
    curl->setM_book_info(m_book_info);
    curl->setModelStartPosition(m_pages->getCurrentPosition());
    epubCurlModeController = curl;
    controller = curl;
  } else {
    auto slide = std::make_shared<epubSlideController>();
    slide->setNightMode(nightMode_);
    slide->setDelegate(std::static_pointer_cast<epubSlideModeDelegate>(m_pages));
    slide->setM_book_info(m_book_info);
    epubSlideModeController = slide;
    controller = slide;
  }
  pageTurningController_ = controller;
  addChildViewController(controller);
  controller->view()->setFrame(view()->bounds());
  controller->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  const auto& top = m_bars->topBarHandle();
  const auto& bottom = m_bars->bottomBarHandle();
  // The page goes under the bottom bar when that bar is in a view, otherwise under the top bar.
  // With no bars at all it goes to the back, index 0.
  if (top) view()->insertSubviewBelow(controller->sharedViewHandle(), bottom->superview() ? bottom.get() : top.get());
  else view()->insertSubview(controller->sharedViewHandle(), 0);
  if (top) view()->bringSubviewToFront(top.get());
  controller->didMoveToParentViewController(this);
}

// For a spread this is the left page's picture; in slide mode it is that of the shared current
// page. With no controller both casts give null, and so does the result.
std::shared_ptr<UIImage> ePubController::shownPageImage() const {
  if (auto* curl = dynamic_cast<epubCurlController*>(pageTurningController_.get())) {
    const auto pages = curl->pagesOnScreen();
    return pages.empty() ? nullptr : pages.front()->m_content_image();
  }
  auto* slide = dynamic_cast<epubSlideController*>(pageTurningController_.get());
  auto page = slide ? slide->pageViewFor(m_book_info->m_n_current_page) : nullptr;
  return page ? page->m_content_view().image() : nullptr;
}

// Does nothing when there is no controller, so it can be called twice. The typed pointers refer to
// the same object as pageTurningController_ and must be reset too: one left over would keep the
// controller alive and make toggleBookmark read pages that are gone.
void ePubController::removePageTurningController() {
  if (!pageTurningController_) return;
  pageTurningController_->view()->removeFromSuperview();
  pageTurningController_->removeFromParentViewController();
  pageTurningController_.reset();
  epubCurlModeController.reset();
  epubSlideModeController.reset();
}
