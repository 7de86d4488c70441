// The reader screen's bars, page slider, settings popover and the changes the
// popover asks for.
#include "app/shelf/bookmark/epubBookmarkController.h"
#include "app/shelf/sqlite/epubConfigurate.h"
#include "app/epub/records/epubPageCacheInfo.h"
#include "app/epub/reader/EpubSliderLook.h"
#include "app/epub/reader/UISliderWithPopView.h"
#include "app/epub/reader/clearToolbar.h"
#include "app/epub/reader/ePubController.h"
#include "app/epub/reader/epubCurlController.h"
#include "app/epub/reader/epubSlideController.h"
#include "app/epub/reader/epub_dataViewController.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/records/book_info.h"
#include "app/widgets/PopoverController.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// Builds the reader's two bars, its page slider and its settings popover, and carries out what
// they ask for. Buttons and slider events arrive through weak handlers, change the engine, the
// book record or the mode flags, and are passed on to the page-turning controller in use. The curl
// and slide controllers are told apart by which handle is set, so code here tests that handle or
// `flipMode_`. Changes of font or mode make page numbers stale: they clear
// `isDoneCalculatingPages_` and switch the slider off. The bars and the popover must exist before
// most of these methods run, as few of them check.
std::atomic<int> gEpubSliderMoveCount{0};

bool epubModernBars() { return DeviceProfile::current().systemMajorVersion() >= 7; }

// A picture by day, or its night twin ("…_night.png").
UIImagePtr epubBarPicture(const std::string& day, bool night) {
  if (!night) return UIImage::imageNamed(day);
  // Drops the last four characters, so the name must end in ".png": "epub_font.png" becomes
  // "epub_font_night.png".
  return UIImage::imageNamed(day.substr(0, day.size() - 4) + "_night.png");
}

}  // namespace

// At zero the very next slider move is handled, because `sliderMoved` acts on counts divisible by
// 3.
void ePubController::resetSliderMoveCount() { gEpubSliderMoveCount = 0; }

// --- the bars ---

void ePubController::createTopBar() {
  const CGFloat width = view()->bounds().size.width;
  const bool landscapeBar = UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation());
  const CGFloat barWidth = landscapeBar ? width - 20 : width;
  // From system 7 the status bar is drawn over the view, so the bar is 64 points high instead of
  // 44 and its buttons start 20 points lower, at 28 instead of 8.
  const CGFloat t = epubModernBars() ? 28 : 8;
  m_top_bar = std::make_shared<clearToolbar>(CGRectMake(0, 0, barWidth, epubModernBars() ? 64 : 44));
  m_top_bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  const CGFloat backgroundY = UIScreen::mainScreen().scale() > 1 && epubModernBars() ? 0 : -20;
  _ivToolbarBg = std::make_shared<UIImageView>(CGRectMake(0, backgroundY, width, 65));
  _ivToolbarBg->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  m_top_bar->addSubview(_ivToolbarBg);

  // The screen owns the bar and the bar owns its buttons, so a strong handle in an action would be
  // a cycle that keeps the reader alive.
  std::weak_ptr<ePubController> weak = self();
  auto button = [&](CGRect frame, void (ePubController::*action)()) {
    auto made = std::make_shared<UIButton>(frame);
    made->addTarget([weak, action](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) (screen.get()->*action)();
    }, UIControlEventTouchUpInside, this);
    m_top_bar->addSubview(made);
    return made;
  };
  m_btn_goback = button(CGRectMake(0, t, 40, 27), &ePubController::goBack);
  m_btn_goback->titleLabel()->setFont(getDefaultFontWithSize(14));
  m_btn_catelogue = button(CGRectMake(47, t, 27, 27), &ePubController::showCatalogue);
  // The title fills the gap between the left and right buttons. With a bar 320 wide it runs from
  // 74 to 236, two points short of the font button at 238.
  _labToolbar_bkName = std::make_shared<UILabel>(CGRectMake(74, t, barWidth - 158, 27));
  _labToolbar_bkName->setText(m_book_info->m_book_name);
  _labToolbar_bkName->setFont(getDefaultFontWithSize(16));
  _labToolbar_bkName->setTextAlignment(NSTextAlignmentCenter);
  _labToolbar_bkName->setNumberOfLines(1);
  _labToolbar_bkName->setBackgroundColor(std::nullopt);
  _labToolbar_bkName->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  m_top_bar->addSubview(_labToolbar_bkName);
  m_btn_font_scale = button(CGRectMake(barWidth - 82, t, 27, 27), &ePubController::toggleFontPopover);
  m_btn_bookmark = button(CGRectMake(barWidth - 42, t, 27, 27), &ePubController::toggleBookmark);
  // The two right-hand buttons keep their distance from the right edge when the bar changes width,
  // while the title stretches.
  for (const auto& right : {m_btn_font_scale, m_btn_bookmark}) right->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  // Must follow the creation of all the buttons and the title, which it uses without checking them
  // one by one.
  applyBarPictures();
  view()->addSubview(m_top_bar);
}

void ePubController::applyBarPictures() {
  // The top bar stands for everything in it: once it is set, the pictures, buttons and title are
  // taken to exist. A call before the bars are made does nothing.
  if (!m_top_bar) return;
  if (auto background = epubBarPicture(kTopBackgroundImage, nightMode_)) {
    _ivToolbarBg->setImage(background->resizableImageWithCapInsets(UIEdgeInsetsZero, UIImageResizingModeStretch));
  }
  m_btn_goback->setImage(epubBarPicture(kGoBackImage, nightMode_), UIControlStateNormal);
  m_btn_catelogue->setImage(epubBarPicture(kCategoryImage, nightMode_), UIControlStateNormal);
  m_btn_font_scale->setImage(epubBarPicture(kFontImage, nightMode_), UIControlStateNormal);
  _labToolbar_bkName->setTextColor(nightMode_ ? UIColor::colorWithWhite(0.4) : UIColor::blackColor());
  refreshBookmarkButton();
  UIApplication::sharedApplication().setStatusBarStyle(nightMode_ ? UIStatusBarStyleLightContent
                                                                  : UIStatusBarStyleDefault);
}

void ePubController::createBottomBar() {
  const CGRect bounds = view()->bounds();
  const bool landscapeBar = UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation());
  // The landscape bar has a fixed frame, 748 wide, with the slider centred in it: for a view 768
  // wide the slider is 707 wide and starts at 20.5.
  if (landscapeBar) {
    m_bottom_bar = std::make_shared<clearToolbar>(CGRectMake(0, 980, 748, 44));
    m_page_slider = UISliderWithPopView::create(CGRectMake((748 - (bounds.size.width - 61)) / 2, 5,
                                                           bounds.size.width - 61, 23));
  } else {
    m_bottom_bar = std::make_shared<clearToolbar>(
        CGRectMake(0, bounds.size.height - 44, UIScreen::mainScreen().applicationFrame().size.width, 44));
    m_page_slider = UISliderWithPopView::create(CGRectMake(20, 5, bounds.size.width - 40, 23));
  }
  m_bottom_bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  m_page_slider->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  m_page_slider->setMinimumValue(1);
  m_page_slider->setMaximumValue(float(m_book_info->m_n_pages));
  // A record with no current page yet (0) is shown as page 1, the slider's minimum.
  m_page_slider->setValue(float(std::max(1, m_book_info->m_n_current_page)));
  // The slider stays off until `setComponentsEnabled` or other code turns it on, since a page
  // number means little before the pages are counted.
  m_page_slider->setEnabled(false);
  std::weak_ptr<ePubController> weak = self();
  m_page_slider->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->sliderMoved();
  }, UIControlEventValueChanged, this);
  // A drag may end off the slider, so lifting the finger outside counts as a release too;
  // otherwise the knob would move without the page following.
  m_page_slider->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->sliderReleased();
  }, UIControlEventTouchUpInside | UIControlEventTouchUpOutside, this);
  setSliderStyle(false);
  m_bottom_bar->addSubview(m_page_slider);
}

bool ePubController::toolbarsVisible() const { return toolbarState() == 1; }

void ePubController::changeToolbarState(int number) {
  // With 1 the call can only hide: visible bars go, hidden ones stay hidden. With 0 it always
  // flips the state.
  if (number == 1 && toolbarState() == 0) return;
  const bool show = toolbarState() == 0;
  // The state changes before the animation starts, so `toolbarsVisible` gives the new answer at
  // once and a second call during the 0.2 seconds turns the bars back.
  setToolbarState(show ? 1 : 0);
  std::weak_ptr<ePubController> weak = self();
  UIView::animateWithDuration(kBarsAnimation, 0, UIViewAnimationOptionCurveEaseInOut, [weak, show] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->m_top_bar->setAlpha(show ? 1 : 0);
    screen->m_bottom_bar->setAlpha(show ? 1 : 0);
  }, nullptr);
  if (epubModernBars()) UIApplication::sharedApplication().setStatusBarHidden(!show);
  // The reader may have moved to another page while the bars were hidden, so the bookmark picture
  // is worked out again as they appear.
  if (show) refreshBookmarkButton();
}

void ePubController::handleSingleTap(CGPoint point) {
  if (fontScalePopView_ && fontScalePopView_->isPopoverVisible()) return;
  // Taps on a visible bar belong to its controls. Hidden bars only have alpha 0 and keep their
  // frames, hence the test of visibility first.
  if (toolbarsVisible() && (CGRectContainsPoint(m_top_bar->frame(), point) ||
                            CGRectContainsPoint(m_bottom_bar->frame(), point))) {
    return;
  }
  const int width = int(view()->bounds().size.width);
  // Guards the remainder below against division by zero when the view has no width yet.
  if (width <= 0) return;
  const int x = int(point.x) % width;
  // Whole-number arithmetic: for a width of 320 the limits are 53 and 266, so only x from 54 to
  // 265 toggles the bars.
  if (x <= width / 6 || x >= 5 * width / 6) return;  // the page-turning controller's
  std::weak_ptr<ePubController> weak = self();
  // The toggle acts on the state of the bars when the delay ends, not at the tap, and does nothing
  // if the screen is gone by then.
  RunLoop::main().performAfter(kTapToggleDelay, [weak] {
    if (auto screen = weak.lock()) screen->toolBarStateChange(0);
  });
}

// --- the bookmark button ---

void ePubController::refreshBookmarkButton() {
  // Without a known position the button shows the unmarked picture. The bookmark store is asked
  // only when there is a position, and by the book's `m_fvid`.
  if (!m_btn_bookmark) return;
  const auto place = getCurrentPosition();
  const bool marked = place && bookMarkController->isExistBookmark(*place, m_book_info->m_fvid);
  m_btn_bookmark->setImage(epubBarPicture(marked ? kBookmarkImage : kNoBookmarkImage, nightMode_), UIControlStateNormal);
}

void ePubController::toggleBookmark() {
  if (!m_parser) return;
  std::optional<epubBookmarkInfo> place;
  {
    // The look-up may draw the page again; it holds the parser lock, so it never
    // moves the engine under a turn or skip of another thread.
    std::lock_guard lock(m_parser_locker);
    // The curl controller knows which page it shows; in slide mode the book record's current page
    // is used.
    const int page = epubCurlModeController ? epubCurlModeController->getCurrentPageIndex(2)
                                            : m_book_info->m_n_current_page;
    if (page == 0) return;
    // The engine may stand on another page than the one shown, so it is moved first. This goes by
    // page number and therefore waits for the count; until then the position is read where the
    // engine stands.
    if (page != m_parser->CurrentPageNum() && isDoneCalculatingPages_) m_parser->gotoPage(page);
    place = currentPositionLocked();
  }
  if (!place) return;
  const std::string& fvid = m_book_info->m_fvid;
  if (bookMarkController->isExistBookmark(*place, fvid)) {
    bookMarkController->deleteBookmark(*place, fvid);
  } else {
    // The date and a missing chapter title are filled in only for a new bookmark; the existence
    // test and the deletion use the place as it was read.
    place->date = DateFormatter::format(Clock::nowSeconds(), "yyyy-MM-dd");
    if (place->chapterTitle.empty()) place->chapterTitle = m_parser->getChapterTitleOfEpubBookmark(*place).value_or("");
    bookMarkController->addBookmark(&*place, fvid);
  }
  refreshBookmarkButton();
}

// --- the slider ---

void ePubController::setSliderStyle(bool) {
  const bool landscapeCurl = m_screen_mode == 1 && flipMode_;
  EpubSliderLook::apply(*m_page_slider, nightMode_, landscapeCurl);
}

void ePubController::resetSlider() {
  if (!m_page_slider) return;
  if (auto place = getCurrentPosition()) m_page_slider->setEpubBookmarkInfo(*place);
  // The range is set before the value, so that the new page is not measured against the old
  // maximum.
  m_page_slider->setMinimumValue(1);
  m_page_slider->setMaximumValue(float(m_book_info->m_n_pages));
  m_page_slider->setValue(float(m_book_info->m_n_current_page));
  setSliderStyle(m_screen_mode == 1);
}

void ePubController::sliderMoved() {
  if (!m_parser) return;
  // Handles one move in three, as the look-up of a chapter on every event would be costly.
  // `fetch_add` returns the count before the step, so 0, 3 and 6 pass. The count runs on between
  // drags: after four moves, the next drag is first handled at its third.
  if (gEpubSliderMoveCount.fetch_add(1) % 3 != 0) return;
  const int page = int(m_page_slider->value());
  if (auto chapter = m_parser->getChapterInfoWithPage(page, 1)) m_page_slider->setEpubBookmarkInfo(*chapter);
  // Puts the knob back on the whole page: a value of 12.9 is cut to 12.
  m_page_slider->setValue(float(page), false);
}

void ePubController::sliderReleased() {
  if (!m_parser) return;
  const int page = int(m_page_slider->value());
  // Looked up again because the last moves of the drag may have been among those skipped. A page
  // without chapter information gives an empty record, whose title is then asked for separately.
  epubBookmarkInfo chapter = m_parser->getChapterInfoWithPage(page, 1).value_or(epubBookmarkInfo{});
  if (chapter.chapterTitle.empty()) chapter.chapterTitle = m_parser->getChapterTitleOfEpubBookmark(chapter).value_or("");
  m_page_slider->setEpubBookmarkInfo(chapter);
  m_page_slider->setValue(float(page), true);
  // In curl mode the screen does the skip itself; in slide mode the slide controller does it and
  // calls back for the pages.
  if (flipMode_) skipToPage(page);
  else if (epubSlideModeController) epubSlideModeController->skipToPage(page);
  if (toolbarsVisible()) changeToolbarState(0);
}

// The bookmark argument has no name and no effect: that button keeps its state.
void ePubController::setComponentsEnabled(bool slider, bool, bool bookCatalog) {
  m_page_slider->setEnabled(slider);
  setContentsButtonEnabled(bookCatalog);
}

void ePubController::setContentsButtonEnabled(bool enabled) {
  if (m_btn_catelogue) m_btn_catelogue->setEnabled(enabled);
}

// --- the popover ---

void ePubController::createFontPopover() {
  fontScaleController_ = EpubFontScaleViewController::create();
  // Brightness is the reverse of the shade's opacity: alpha 0.3 shows as 0.7, and with no shade
  // yet the value is 1.
  fontScaleController_->setM_lum_value(1 - float(m_lum_adjust_view ? m_lum_adjust_view->alpha() : 0));
  fontScaleController_->setZoomRatio(m_parser ? m_parser->getZoomRatio() : 0);
  fontScaleController_->setFlipMode(flipMode_ ? 1 : 0);
  fontScaleController_->setNightMode(nightMode_);
  fontScaleController_->setDelegate(std::static_pointer_cast<EpubFontScaleDelegate>(self()));
  fontScaleController_->setNightModeEnable(nightMode_);
  fontScalePopView_ = PopoverController::create(fontScaleController_);
  fontScalePopView_->setPopoverContentSize(fontScaleController_->view()->bounds().size);
  fontScalePopView_->view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  fontScalePopView_->contentView()->layer().setShadowOpacity(0);
}

// Needs both the popover and the page slider, so it can run only after both have been created.
void ePubController::applyPopoverStyle() {
  fontScalePopView_->setTint(nightMode_ ? PopoverTintNearBlack : PopoverTintWhite);
  m_page_slider->setPopOverTint(nightMode_ ? PopoverTintNearBlack : PopoverTintWhite);
  m_page_slider->setNightModeEnable(nightMode_);
}

void ePubController::toggleFontPopover() {
  if (fontScalePopView_->isPopoverVisible()) {
    fontScalePopView_->dismissPopoverAnimated(true);
    return;
  }
  // Read again at each opening, so that the control agrees with the shade as it is now.
  fontScaleController_->setM_lum_value(1 - float(m_lum_adjust_view->alpha()));
  // The button's frame is in the top bar's coordinates, so the bar is the view passed with it.
  fontScalePopView_->presentPopoverFromRect(m_btn_font_scale->frame(), std::static_pointer_cast<UIView>(m_top_bar), PopoverArrowDirectionUp, true);
}

void ePubController::updatePopoverSize(CGSize size) { fontScalePopView_->setPopoverContentSize(size); }

void ePubController::lightness_value_chanhed(float value) { m_lum_adjust_view->setAlpha(1 - value); }

void ePubController::setNightModeEnable(bool night) {
  if (!m_parser) return;
  // Set first, because the popover style, the bar pictures and the slider look all read
  // `nightMode_`.
  nightMode_ = night;
  applyPopoverStyle();
  fontScaleController_->setNightModeEnable(night);
  // Pages already drawn have the old colours. The cache is emptied and the colours are set before
  // the engine draws the page again, and only then is the page-turning controller told.
  clearCatche();
  applyColours();
  std::vector<uint8_t> page;
  {
    std::lock_guard lock(m_parser_locker);
    page = m_parser->RefreshPage();
  }
  applyBarPictures();
  setSliderStyle(m_screen_mode == 1);
  if (epubCurlModeController) epubCurlModeController->setNightModeEnable(night);
  if (epubSlideModeController) epubSlideModeController->setNightModeEnable(night);
  _catalogueView->setNightModeEnable(night);
  NSUserDefaults::standardUserDefaults().setBool(night, kNightModeKey);
}

void ePubController::scaleFont(bool bigger) {
  if (!m_parser) return;
  // The new size changes the page count, so the slider and the contents button are off until the
  // pages are set up again.
  m_page_slider->setEnabled(false);
  setContentsButtonEnabled(false);
  if (flipMode_) locatePage();
  clearCatche();
  // While this is false, `toggleBookmark` does not move the engine by page number and
  // `epubCatelogueSelected` opens the chapter without using one.
  isDoneCalculatingPages_ = false;
  isDoneCalculatingMuciRange_ = false;
  bumpLayout();
  {
    std::lock_guard lock(m_parser_locker);
    // Bigger text goes through `zoomOutPage` and smaller through `zoomInPage`. The redraw shares
    // the lock with the change of size, so no page turn can come between them.
    if (bigger) m_parser->zoomOutPage();
    else m_parser->zoomInPage();
    m_parser->RefreshPage();
  }
  if (epubCurlModeController) {
    epubCurlModeController->setModelPrevActionEnabled(false);
    epubCurlModeController->openCurrentPage();
    // Taken after the page has been opened in the new size, so the controller starts from the
    // position in the new layout.
    epubCurlModeController->setModelStartPosition(getCurrentPosition());
  } else if (epubSlideModeController) {
    epubSlideModeController->scalePages();
  }
  saveSettings();
}

void ePubController::saveSettings() {
  if (!m_parser) return;
  epubConfigurationInfo settings;
  settings.zoomRatio = m_parser->getZoomRatio();
  settings.flip_mode = flipMode_ ? 1 : 0;
  settings.m_book_info = m_book_info;
  // Cancelling the waiting update means that several quick changes end in a single update of the
  // zoom buttons, one second after the last. The settings themselves are saved at once each time.
  zoomStateToken_.cancel();
  std::weak_ptr<ePubController> weak = self();
  const int step = settings.zoomRatio;
  zoomStateToken_ = RunLoop::main().performAfter(kZoomStateDelay, [weak, step] {
    if (auto screen = weak.lock()) screen->fontScaleController_->changeZoomButtonState(step);
  });
  epubConfigurate().saveConfiuration(settings);
}

void ePubController::flipModeChanged(int on) {
  if (!m_parser) return;
  // Only 1 means curl; any other value selects the slide mode.
  flipMode_ = on == 1;
  // The old controller must go first, as `createPageTurningController` adds the new one without
  // removing anything.
  removePageTurningController();
  setContentsButtonEnabled(true);
  m_page_slider->setEnabled(false);
  // Stands in for the page count, which is unknown until the book has been counted in the new
  // mode.
  m_book_info->m_n_pages = kUncountedPages;
  locatePage();
  isDoneCalculatingPages_ = false;
  bumpLayout();
  reopen_epub(m_screen_mode == 1);
  clearCatche();
  fontScaleController_->setFlipMode(flipMode_ ? 1 : 0);
  // Comes after the reopening, because the curl controller takes its start position from the
  // engine as it is made.
  createPageTurningController();
  view()->bringSubviewToFront(m_top_bar.get());
  view()->bringSubviewToFront(m_bottom_bar.get());
  // The brightness shade goes to the front last, so that it lies over the bars as well as the
  // page; making the controller has just put the top bar above it.
  view()->bringSubviewToFront(m_lum_adjust_view.get());
  setSliderStyle(m_screen_mode == 1);
  fontScalePopView_->dismissPopoverAnimated(true);
  saveSettings();
}

// --- the page-turning controller ---

// The controller of the current mode, over the whole screen below the bars.
void ePubController::createPageTurningController() {
  std::shared_ptr<UIViewController> controller;
  // Sets exactly one of the two mode handles. The other is empty only if
  // `removePageTurningController` ran before.
  if (flipMode_) {
    auto curl = std::make_shared<epubCurlController>();
    curl->setNightMode(nightMode_);
    curl->setDelegate(std::static_pointer_cast<epubCurlModeDelegate>(self()));
    curl->setM_book_info(m_book_info);
    curl->setModelStartPosition(getCurrentPosition());
    epubCurlModeController = curl;
    controller = curl;
  } else {
    auto slide = std::make_shared<epubSlideController>();
    slide->setNightMode(nightMode_);
    slide->setDelegate(std::static_pointer_cast<epubSlideModeDelegate>(self()));
    slide->setM_book_info(m_book_info);
    epubSlideModeController = slide;
    controller = slide;
  }
  pageTurningController_ = controller;
  // The order UIKit asks for: add the child, place its view, then tell it that it has moved to its
  // parent.
  addChildViewController(controller);
  controller->view()->setFrame(view()->bounds());
  controller->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // The page goes under the bottom bar if that is already in a view, else under the top bar.
  // Before there are bars it becomes the lowest view.
  if (m_top_bar) view()->insertSubviewBelow(controller->sharedViewHandle(), m_bottom_bar->superview() ? m_bottom_bar.get()
                                                                                                     : m_top_bar.get());
  else view()->insertSubview(controller->sharedViewHandle(), 0);
  if (m_top_bar) view()->bringSubviewToFront(m_top_bar.get());
  controller->didMoveToParentViewController(this);
}

std::shared_ptr<UIImage> ePubController::shownPageImage() const {
  if (auto* curl = dynamic_cast<epubCurlController*>(pageTurningController_.get())) {
    // With several pages on screen the picture is that of the first; with none there is no
    // picture.
    const auto pages = curl->pagesOnScreen();
    return pages.empty() ? nullptr : pages.front()->m_content_image();
  }
  auto* slide = dynamic_cast<epubSlideController*>(pageTurningController_.get());
  auto page = slide ? slide->pageViewFor(m_book_info->m_n_current_page) : nullptr;
  return page ? page->m_content_view().image() : nullptr;
}

void ePubController::removePageTurningController() {
  if (!pageTurningController_) return;
  pageTurningController_->view()->removeFromSuperview();
  pageTurningController_->removeFromParentViewController();
  pageTurningController_.reset();
  // All three handles are dropped together, since the mode handles would otherwise keep the
  // controller alive and make later tests take it for the current one.
  epubCurlModeController.reset();
  epubSlideModeController.reset();
}

// --- the contents panel ---

void ePubController::showCatalogue() {
  changeToolbarState(0);
  const auto panel = _catalogueView->panelView();
  // The panel may still be in the view while an earlier closing animation runs, so it is added
  // only when it is not there.
  if (panel->superview() != view()) view()->addSubview(panel);
  panel->setFrame(view()->bounds());
  panel->setAlpha(0);
  std::weak_ptr<ContentsPanel> weak = _catalogueView;
  UIView::animateWithDuration(kContentsAnimation, [weak] {
    auto contents = weak.lock();
    if (!contents) return;
    contents->panelView()->setAlpha(1);
    contents->showContentView();
  });
}

void ePubController::catalogueExit() {
  std::weak_ptr<ContentsPanel> weak = _catalogueView;
  UIView::animateWithDuration(
      kContentsAnimation,
      [weak] {
        if (auto contents = weak.lock()) contents->dismissContentView();
      },
      [weak](bool) {
        // Removed only when the animation has ended, so that the contents can be seen leaving.
        if (auto contents = weak.lock()) contents->panelView()->removeFromSuperview();
      });
}

std::vector<epubCatelogueInfo> ePubController::getEpubArrCatalogList() {
  if (!m_parser) return {};
  // The call comes first so that the engine has its contents list ready; the list is then returned
  // as a copy.
  m_parser->getCatelogue();
  return m_parser->m_catelogue();
}

void ePubController::epubCatelogueSelected(const epubCatelogueInfo& entry) {
  if (!m_parser) return;
  fontScalePopView_->dismissPopoverAnimated(true);
  clearCatche();
  {
    std::lock_guard lock(m_parser_locker);
    _currentPageCacheInfo.reset();
    // Goes by chapter ID, which works before the pages are counted. The engine is moved here in
    // both cases below.
    m_parser->gotoPageByChapterID(entry.chapterID);
  }
  if (isDoneCalculatingPages_) {
    const int page = m_parser->CurrentPageNum();
    // The chapter begins on the page already shown, so there is nothing to turn to.
    if (page == m_book_info->m_n_current_page) return;
    m_book_info->m_n_current_page = page;
    resetSlider();
    if (flipMode_) {
      epubCurlModeController->setBookInfo(m_book_info);
      skipToPage(page);
    } else {
      epubSlideModeController->setBookInfo(m_book_info);
      epubSlideModeController->skipToPage(page);
    }
  } else if (epubCurlModeController) {
    // Without a count there is no page number to skip to, so the controller opens the page where
    // the engine now stands.
    epubCurlModeController->setModelPrevActionEnabled(false);
    epubCurlModeController->openCurrentPage();
    epubCurlModeController->setModelStartPosition(getCurrentPosition());
  } else if (epubSlideModeController) {
    epubSlideModeController->scalePages();
  }
}

void ePubController::gotoPageOfEpubBookmark(const epubBookmarkInfo& place) {
  if (!m_parser) return;
  const int page = m_parser->getPageNumOfEpubBookmark(place);
  if (page == m_book_info->m_n_current_page) return;
  // The record is updated before the controller receives it, so both agree on the target page.
  // Unlike a choice from the contents list, the engine is not moved here; that is left to the
  // skip.
  m_book_info->m_n_current_page = page;
  if (flipMode_) {
    epubCurlModeController->setBookInfo(m_book_info);
    skipToPage(page);
  } else {
    epubSlideModeController->setBookInfo(m_book_info);
    epubSlideModeController->skipToPage(page);
  }
}
