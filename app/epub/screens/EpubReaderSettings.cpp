/*
 * Connects the settings popover to the parser, the page supply, the bars and the brightness shade.
 * A font step drops the laid-out pages, changes the zoom under the parser lock, reopens the page
 * and saves the result with the book. createFontPopover() has to run before the methods that
 * style, toggle or resize the popover, as they use it without a check.
 */
#include "app/epub/screens/EpubReaderSettings.h"

#include "app/epub/data/ePubParser.h"
#include "app/epub/screens/EpubPageSupply.h"
#include "app/epub/screens/EpubReaderBars.h"
#include "app/epub/screens/UISliderWithPopView.h"
#include "app/epub/screens/clearToolbar.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/sqlite/epubConfigurate.h"
#include "app/widgets/PopoverController.h"
#include "platform/ui/UIButton.h"

EpubReaderSettings::EpubReaderSettings(std::shared_ptr<book_info> book, std::shared_ptr<EpubPageSupply> pages,
                                       std::shared_ptr<EpubReaderBars> bars, Host host)
    : m_book_info(std::move(book)), m_pages(std::move(pages)), m_bars(std::move(bars)), m_host(std::move(host)) {}

EpubReaderSettings::~EpubReaderSettings() { zoomStateToken_.cancel(); }

void EpubReaderSettings::createFontPopover() {
  ePubParser* parser = m_host.parser();
  UIView* shade = m_host.shade();
  const bool night = m_host.nightMode();
  fontScaleController_ = EpubFontScaleViewController::create();
  // Brightness is the reverse of the shade's alpha: an alpha of 0.3 gives 0.7, and no shade at all
  // gives full brightness, 1.
  fontScaleController_->setM_lum_value(1 - float(shade ? shade->alpha() : 0));
  fontScaleController_->setZoomRatio(parser ? parser->getZoomRatio() : 0);
  fontScaleController_->setFlipMode(m_host.flipMode() ? 1 : 0);
  fontScaleController_->setNightMode(night);
  fontScaleController_->setDelegate(std::static_pointer_cast<EpubFontScaleDelegate>(shared_from_this()));
  fontScaleController_->setNightModeEnable(night);
  fontScalePopView_ = PopoverController::create(fontScaleController_);
  fontScalePopView_->setPopoverContentSize(fontScaleController_->view()->bounds().size);
  fontScalePopView_->view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  fontScalePopView_->contentView()->layer().setShadowOpacity(0);
}

void EpubReaderSettings::applyPopoverStyle() {
  const bool night = m_host.nightMode();
  fontScalePopView_->setTint(night ? PopoverTintNearBlack : PopoverTintWhite);
  m_bars->pageSlider().setPopOverTint(night ? PopoverTintNearBlack : PopoverTintWhite);
  m_bars->pageSlider().setNightModeEnable(night);
}

void EpubReaderSettings::toggleFontPopover() {
  if (fontScalePopView_->isPopoverVisible()) {
    fontScalePopView_->dismissPopoverAnimated(true);
    return;
  }
  // Read again at each opening, because the shade may have changed since the popover was made.
  fontScaleController_->setM_lum_value(1 - float(m_host.shade()->alpha()));
  fontScalePopView_->presentPopoverFromRect(m_bars->fontButton().frame(),
                                            std::static_pointer_cast<UIView>(m_bars->topBarHandle()),
                                            PopoverArrowDirectionUp, true);
}

// Can be asked before createFontPopover() has run, and then answers false.
bool EpubReaderSettings::popoverVisible() const { return fontScalePopView_ && fontScalePopView_->isPopoverVisible(); }

int EpubReaderSettings::getFontSizeNum() {
  ePubParser* parser = m_host.parser();
  return parser ? parser->getFontSizeNum() : ePubParser::kFontSteps;
}

void EpubReaderSettings::updatePopoverSize(CGSize size) { fontScalePopView_->setPopoverContentSize(size); }

void EpubReaderSettings::lightness_value_chanhed(float value) { m_host.shade()->setAlpha(1 - value); }

// Order matters here: the controls that jump by page are disabled and the old layout's results are
// discarded before the parser changes its zoom. The slider and the contents button are not enabled
// again in this method.
void EpubReaderSettings::scaleFont(bool bigger) {
  ePubParser* parser = m_host.parser();
  if (!parser) return;
  m_bars->pageSlider().setEnabled(false);
  m_bars->setContentsButtonEnabled(false);
  // In curl mode the place is located while the old pages are still cached, since the next call
  // clears them.
  if (m_host.flipMode()) m_pages->locatePage();
  m_pages->clearCatche();
  m_pages->setDoneCalculatingPages(false);
  m_pages->setDoneCalculatingMuciRange(false);
  // Comes before the new layout starts, so reports still arriving from the old one can be told
  // apart and dropped.
  m_host.bumpLayout();
  {
    std::lock_guard lock(m_pages->parserLock());
    if (bigger) parser->zoomOutPage();
    else parser->zoomInPage();
    parser->RefreshPage();
  }
  m_pages->reopenCurrentPage();
  saveSettings();
}

void EpubReaderSettings::saveSettings() {
  ePubParser* parser = m_host.parser();
  if (!parser) return;
  epubConfigurationInfo settings;
  settings.zoomRatio = parser->getZoomRatio();
  settings.flip_mode = m_host.flipMode() ? 1 : 0;
  settings.m_book_info = m_book_info;
  // Quick taps leave one pending update: with taps 0.4 s apart, the first timer is cancelled and
  // the buttons change 1 s after the second tap, to the zoom saved then. The weak pointer covers a
  // reader closed within that second.
  zoomStateToken_.cancel();
  std::weak_ptr<EpubReaderSettings> weak = weak_from_this();
  const int step = settings.zoomRatio;
  zoomStateToken_ = RunLoop::main().performAfter(kZoomStateDelay, [weak, step] {
    if (auto part = weak.lock()) part->fontScaleController_->changeZoomButtonState(step);
  });
  // The saving itself does not wait for the timer, so cancelling the button update loses no
  // settings.
  epubConfigurate().saveConfiuration(settings);
}
