/*
 * Builds the reader's top and bottom bars, shows and hides them together, and turns slider
 * movement into page skips. Buttons, taps and slider events reach the screen through `m_host`,
 * which also answers questions such as night mode, bookmark state and current position. Whether
 * the bars are shown is kept in a process-wide number, not in the object, so all instances share
 * it. Both bars have to be created before their state is changed, since the fade touches both.
 */
#include "app/epub/screens/EpubReaderBars.h"

#include <algorithm>
#include <atomic>

#include "app/epub/data/ePubParser.h"
#include "app/epub/screens/EpubSliderLook.h"
#include "app/epub/screens/UISliderWithPopView.h"
#include "app/epub/screens/clearToolbar.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// 1 while the bars are shown, 0 while they are hidden. Setting it directly changes only the
// number; the fade is started by `changeToolbarState`.
std::atomic<int> gEpubToolbarState{1};
std::atomic<int> gEpubSliderMoveCount{0};

bool epubModernBars() { return DeviceProfile::current().systemMajorVersion() >= 7; }

// A picture by day, or its night twin ("…_night.png").
UIImagePtr epubBarPicture(const std::string& day, bool night) {
  if (!night) return UIImage::imageNamed(day);
  // Drops the last four characters, so "a.png" becomes "a_night.png". Names passed in have to end
  // in a dot and three letters.
  return UIImage::imageNamed(day.substr(0, day.size() - 4) + "_night.png");
}

}  // namespace

EpubReaderBars::EpubReaderBars(std::shared_ptr<book_info> book, Host host)
    : m_book_info(std::move(book)), m_host(std::move(host)) {}

int EpubReaderBars::toolbarState() { return gEpubToolbarState.load(); }
void EpubReaderBars::setToolbarState(int state) { gEpubToolbarState = state; }
// From 0 the very next slider move is handled, not skipped.
void EpubReaderBars::resetSliderMoveCount() { gEpubSliderMoveCount = 0; }

void EpubReaderBars::createTopBar() {
  UIView& view = m_host.view();
  const CGFloat width = view.bounds().size.width;
  const bool landscapeBar = UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation());
  const CGFloat barWidth = landscapeBar ? width - 20 : width;
  // The taller bar leaves 20 points for the status bar. The buttons move down by the same amount,
  // so both forms keep 9 points below them: 64 - 28 - 27 and 44 - 8 - 27.
  const CGFloat t = epubModernBars() ? 28 : 8;
  m_top_bar = std::make_shared<clearToolbar>(CGRectMake(0, 0, barWidth, epubModernBars() ? 64 : 44));
  m_top_bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  const CGFloat backgroundY = UIScreen::mainScreen().scale() > 1 && epubModernBars() ? 0 : -20;
  _ivToolbarBg = std::make_shared<UIImageView>(CGRectMake(0, backgroundY, width, 65));
  _ivToolbarBg->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  m_top_bar->addSubview(_ivToolbarBg);

  // The bars own the buttons, so a strong capture would keep the object alive through its own
  // buttons. This also means the object must already be held by a `shared_ptr`; otherwise the
  // pointer is empty and taps do nothing.
  std::weak_ptr<EpubReaderBars> weak = weak_from_this();
  // Takes a pointer to a `Host` member, so the callback is looked up in `m_host` at the tap and
  // not copied when the button is made.
  auto button = [&](CGRect frame, std::function<void()> Host::*action) {
    auto made = std::make_shared<UIButton>(frame);
    made->addTarget([weak, action](UIControl&, UIEvent*) {
      if (auto bars = weak.lock()) (bars->m_host.*action)();
    }, UIControlEventTouchUpInside, this);
    m_top_bar->addSubview(made);
    return made;
  };
  m_btn_goback = button(CGRectMake(0, t, 40, 27), &Host::goBack);
  m_btn_goback->titleLabel()->setFont(getDefaultFontWithSize(14));
  m_btn_catelogue = button(CGRectMake(47, t, 27, 27), &Host::showCatalogue);
  // The title fills the space between the buttons. In a bar 320 wide it runs from 74 to 236, just
  // short of the font button at 238.
  _labToolbar_bkName = std::make_shared<UILabel>(CGRectMake(74, t, barWidth - 158, 27));
  _labToolbar_bkName->setText(m_book_info->m_book_name);
  _labToolbar_bkName->setFont(getDefaultFontWithSize(16));
  _labToolbar_bkName->setTextAlignment(NSTextAlignmentCenter);
  _labToolbar_bkName->setNumberOfLines(1);
  _labToolbar_bkName->setBackgroundColor(std::nullopt);
  _labToolbar_bkName->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  m_top_bar->addSubview(_labToolbar_bkName);
  m_btn_font_scale = button(CGRectMake(barWidth - 82, t, 27, 27), &Host::toggleFontPopover);
  m_btn_bookmark = button(CGRectMake(barWidth - 42, t, 27, 27), &Host::toggleBookmark);
  // A flexible left margin keeps these two at the right edge when the bar's width changes.
  for (const auto& right : {m_btn_font_scale, m_btn_bookmark}) right->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  applyBarPictures();
  view.addSubview(m_top_bar);
}

void EpubReaderBars::applyBarPictures() {
  // A change to or from night mode may come before the top bar exists; `createTopBar` calls this
  // again once its views are made.
  if (!m_top_bar) return;
  const bool night = m_host.nightMode();
  if (auto background = epubBarPicture(kTopBackgroundImage, night)) {
    _ivToolbarBg->setImage(background->resizableImageWithCapInsets(UIEdgeInsetsZero, UIImageResizingModeStretch));
  }
  m_btn_goback->setImage(epubBarPicture(kGoBackImage, night), UIControlStateNormal);
  m_btn_catelogue->setImage(epubBarPicture(kCategoryImage, night), UIControlStateNormal);
  m_btn_font_scale->setImage(epubBarPicture(kFontImage, night), UIControlStateNormal);
  _labToolbar_bkName->setTextColor(night ? UIColor::colorWithWhite(0.4) : UIColor::blackColor());
  // The bookmark picture depends on the page as well as on night mode, so it is chosen there.
  refreshBookmarkButton();
  UIApplication::sharedApplication().setStatusBarStyle(night ? UIStatusBarStyleLightContent : UIStatusBarStyleDefault);
}

void EpubReaderBars::createBottomBar() {
  const CGRect bounds = m_host.view().bounds();
  const bool landscapeBar = UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation());
  if (landscapeBar) {
    m_bottom_bar = std::make_shared<clearToolbar>(CGRectMake(0, 980, 748, 44));
    // Centred within the bar's 748 points: with bounds 768 wide the slider is 707 wide and starts
    // at 20.5.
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
  // The current page can still be 0, which lies below the slider's minimum of 1.
  m_page_slider->setValue(float(std::max(1, m_book_info->m_n_current_page)));
  // Stays off until `setComponentsEnabled` turns it on.
  m_page_slider->setEnabled(false);
  std::weak_ptr<EpubReaderBars> weak = weak_from_this();
  m_page_slider->addTarget([weak](UIControl&, UIEvent*) {
    if (auto bars = weak.lock()) bars->sliderMoved();
  }, UIControlEventValueChanged, this);
  m_page_slider->addTarget([weak](UIControl&, UIEvent*) {
    // A finger often leaves the thin slider before it lifts, so a release outside counts as well.
    if (auto bars = weak.lock()) bars->sliderReleased();
  }, UIControlEventTouchUpInside | UIControlEventTouchUpOutside, this);
  setSliderStyle(false);
  m_bottom_bar->addSubview(m_page_slider);
}

bool EpubReaderBars::toolbarsVisible() const { return toolbarState() == 1; }

void EpubReaderBars::changeToolbarState(int number) {
  // Number 1 can only hide: with the bars already hidden it does nothing. Other numbers toggle, so
  // 0 shows hidden bars and hides shown ones.
  if (number == 1 && toolbarState() == 0) return;
  const bool show = toolbarState() == 0;
  // The state changes before the fade starts, so a call made during the animation already sees the
  // new one.
  setToolbarState(show ? 1 : 0);
  std::weak_ptr<EpubReaderBars> weak = weak_from_this();
  UIView::animateWithDuration(kBarsAnimation, 0, UIViewAnimationOptionCurveEaseInOut, [weak, show] {
    auto bars = weak.lock();
    if (!bars) return;
    bars->m_top_bar->setAlpha(show ? 1 : 0);
    bars->m_bottom_bar->setAlpha(show ? 1 : 0);
  }, nullptr);
  if (epubModernBars()) UIApplication::sharedApplication().setStatusBarHidden(!show);
  // The page may have changed while the bars were hidden, so its bookmark is checked again.
  if (show) refreshBookmarkButton();
}

void EpubReaderBars::handleSingleTap(CGPoint point) {
  if (m_host.popoverVisible()) return;
  // Touches on shown bars belong to their own buttons and slider. Hidden bars keep their frames,
  // hence the check of the state first.
  if (toolbarsVisible() && (CGRectContainsPoint(m_top_bar->frame(), point) ||
                            CGRectContainsPoint(m_bottom_bar->frame(), point))) {
    return;
  }
  const int width = int(m_host.view().bounds().size.width);
  if (width <= 0) return;
  // Folds a point beyond the first screen width back into it: 800 in a view 320 wide becomes 160.
  const int x = int(point.x) % width;
  // With a width of 320, x up to 53 and from 266 on is left alone, and 54 to 265 toggles the bars.
  if (x <= width / 6 || x >= 5 * width / 6) return;  // the page-turning controller's
  std::weak_ptr<EpubReaderBars> weak = weak_from_this();
  RunLoop::main().performAfter(kTapToggleDelay, [weak] {
    if (auto bars = weak.lock()) bars->toolBarStateChange(0);
  });
}

void EpubReaderBars::refreshBookmarkButton() {
  if (!m_btn_bookmark) return;
  const bool marked = m_host.isBookmarked();
  m_btn_bookmark->setImage(epubBarPicture(marked ? kBookmarkImage : kNoBookmarkImage, m_host.nightMode()),
                           UIControlStateNormal);
}

// The argument is ignored; the look follows the host's own answer about facing pages.
void EpubReaderBars::setSliderStyle(bool) {
  EpubSliderLook::apply(*m_page_slider, m_host.nightMode(), m_host.facingPages());
}

void EpubReaderBars::resetSlider() {
  if (!m_page_slider) return;
  if (auto place = m_host.currentPosition()) m_page_slider->setEpubBookmarkInfo(*place);
  // The range is set before the value because the page count may have grown: page 250 would not
  // fit a slider still ending at 200.
  m_page_slider->setMinimumValue(1);
  m_page_slider->setMaximumValue(float(m_book_info->m_n_pages));
  m_page_slider->setValue(float(m_book_info->m_n_current_page));
  setSliderStyle(m_host.facingPages());
}

void EpubReaderBars::sliderMoved() {
  ePubParser* parser = m_host.parser();
  if (!parser) return;
  // `fetch_add` returns the count before the increase, so moves 0, 3 and 6 look up a chapter and
  // those between are skipped, which spares the parser during a drag.
  if (gEpubSliderMoveCount.fetch_add(1) % 3 != 0) return;
  // The cast drops the fraction, and the value is set back below, so 12.9 snaps to page 12.
  const int page = int(m_page_slider->value());
  if (auto chapter = parser->getChapterInfoWithPage(page, 1)) m_page_slider->setEpubBookmarkInfo(*chapter);
  m_page_slider->setValue(float(page), false);
}

void EpubReaderBars::sliderReleased() {
  ePubParser* parser = m_host.parser();
  if (!parser) return;
  // Releases are not thinned out like moves, so the page skipped to is the one the slider ends on,
  // even if the last move was passed over.
  const int page = int(m_page_slider->value());
  epubBookmarkInfo chapter = parser->getChapterInfoWithPage(page, 1).value_or(epubBookmarkInfo{});
  // The chapter found for a page may lack a title, so the parser is asked for it separately;
  // without one the text stays empty.
  if (chapter.chapterTitle.empty()) chapter.chapterTitle = parser->getChapterTitleOfEpubBookmark(chapter).value_or("");
  m_page_slider->setEpubBookmarkInfo(chapter);
  m_page_slider->setValue(float(page), true);
  m_host.skipToPage(page);
  // The state is checked first because 0 toggles, and hidden bars would otherwise appear.
  if (toolbarsVisible()) changeToolbarState(0);
}

void EpubReaderBars::setComponentsEnabled(bool slider, bool, bool bookCatalog) {
  // The bookmark flag is not used. The slider has to exist by now, whereas the contents button may
  // still be missing.
  m_page_slider->setEnabled(slider);
  setContentsButtonEnabled(bookCatalog);
}

void EpubReaderBars::setContentsButtonEnabled(bool enabled) {
  if (m_btn_catelogue) m_btn_catelogue->setEnabled(enabled);
}
