/*
 * Builds the view tree of one page and keeps its picture, labels, spinner and spine strip in step
 * with a few stored fields. Setters that may run before the view exists store their value first
 * and touch the views only once loaded; viewDidLoad then applies what was stored. The picture and
 * the current page number arrive through epubOnMain, and those closures load the view themselves
 * before using it. The half of the spread decides the content's frame, the strip's image and the
 * background, so it has to be set before any of these is worked out.
 */
#include "app/epub/screens/epub_dataViewController.h"

#include "app/epub/screens/EpubReaderColors.h"
#include "app/epub/data/epubWorker.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Format.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {
// A page count of this value means the total is not known yet; the page label stays hidden for as
// long as the book reports it.
constexpr int kEpubPageUncounted = 999999;
constexpr CGFloat kEpubPageSpinnerSide = 20;
}  // namespace

epub_dataViewController::epub_dataViewController(std::shared_ptr<book_info> book, int index, bool night)
    : m_book_info_(std::move(book)), m_index_(index), nightMode_(night) {}

void epub_dataViewController::loadView() { setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds())); }

void epub_dataViewController::viewDidLoad() {
  UIView& root = *view();
  const CGRect bounds = root.bounds();
  // The strip is created here but not added to the view: hasSpineStrip tells by its superview
  // whether it shows, and setSpine inserts it when needed.
  m_landscape_page_spliter_ = std::make_shared<UIImageView>(CGRectZero);
  m_epub_content_ = std::make_shared<UIImageView>(bounds);
  root.addSubview(m_epub_content_);

  // The title sits 20 points lower from system 7 on. On a 320-point-wide view it starts at x =
  // (320 - 260) / 2 = 30, and the flexible side margins keep it centred when the width changes.
  const bool modern = DeviceProfile::current().systemMajorVersion() >= 7;
  m_title_label_ = std::make_shared<UILabel>(CGRectMake((bounds.size.width - 260) / 2, modern ? 34 : 14, 260, 15));
  m_title_label_->setText(m_book_info_ ? m_book_info_->m_book_name : "");
  m_title_label_->setFont(getDefaultFontWithSize(14));
  m_title_label_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  m_page_label_ = std::make_shared<UILabel>(CGRectMake((bounds.size.width - 150) / 2, bounds.size.height - 20, 150, 15));
  m_page_label_->setFont(getDefaultFontWithSize(13));
  m_page_label_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                     UIViewAutoresizingFlexibleTopMargin);
  for (const auto& label : {m_title_label_, m_page_label_}) {
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(UIColor::grayColor());
    label->setBackgroundColor(UIColor::clearColor());
    root.addSubview(label);
  }
  refreshPageLabel();

  m_active_view_ = std::make_shared<DOVezuruZevoduvIred>(CGRectMake(
      (bounds.size.width - kEpubPageSpinnerSide) / 2, bounds.size.height / 2, kEpubPageSpinnerSide, kEpubPageSpinnerSide));
  m_active_view_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                      UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  root.addSubview(m_active_view_);
  if (!m_content_image_) m_active_view_->startAnimating();
  else m_active_view_->setHidden(true);
  // The constructor's night flag could not reach any view, so it is applied now that the
  // background and spinner exist.
  setNightMode(nightMode_);
  layoutContent();
}

void epub_dataViewController::viewWillAppear(bool) {
  if (m_title_label_) view()->bringSubviewToFront(m_title_label_.get());
}

void epub_dataViewController::viewDidLayoutSubviews() { layoutContent(); }

// A single page fills the view; a half of a spread keeps its content beside the spine.
void epub_dataViewController::layoutContent() {
  // Layout may be asked for before viewDidLoad has made the content view; there is nothing to
  // place until then.
  if (!m_epub_content_) return;
  switch (half_) {
    case Half::None:
      m_epub_content_->setFrame(view()->bounds());
      break;
    case Half::Left:
      m_epub_content_->setFrame(CGRectMake(0, 0, kHalfWidth, kHalfHeight));
      break;
    case Half::Right:
      // The content starts 20 points before the strip's right edge: with a strip 50 wide, x = 50 -
      // 20 = 30. The strip's frame must therefore be set before this runs, as setSpine does.
      m_epub_content_->setFrame(
          CGRectMake(m_landscape_page_spliter_->frame().size.width - kSpineOverlap, 0, kHalfWidth, kHalfHeight));
      break;
  }
}

// --- the picture ---

std::shared_ptr<epub_dataViewController> epub_dataViewController::self() {
  return std::static_pointer_cast<epub_dataViewController>(sharedController());
}

// The bytes are captured by value, because the closure may run after the caller's buffer is gone.
// The view is loaded first, since contentImage uses the image view and the spinner without
// checking them.
void epub_dataViewController::set_content_image(const std::vector<uint8_t>& bytes, int mode) {
  epubOnMain<epub_dataViewController>(self(), [bytes, mode](epub_dataViewController& page) {
    page.loadViewIfNeeded();
    page.contentImage(bytes);
    page.contentImageMode(mode);
  });
}

void epub_dataViewController::contentImage(const std::vector<uint8_t>& bytes) {
  // The screen's scale turns pixels into points: a bitmap 640 pixels wide at scale 2 is 320 points
  // wide.
  m_content_image_ = bytes.empty() ? nullptr : UIImage::imageWithData(bytes, UIScreen::mainScreen().scale());
  m_epub_content_->setContentMode(UIViewContentModeRedraw);
  m_epub_content_->setImage(m_content_image_);
  // Without a picture the old one is cleared, but the spinner is left as it was; it stops only for
  // an image that can be shown.
  if (!m_content_image_) return;
  m_active_view_->stopAnimating();
  m_active_view_->setHidden(true);
}

void epub_dataViewController::contentImageMode(int mode) {
  // Mode 0 spreads the content over the whole view at once; other modes keep the frame that
  // layoutContent gave it.
  if (mode == 0) m_epub_content_->setFrame(view()->bounds());
}

void epub_dataViewController::resetImage() {
  // The ticket advances before the check for a loaded view, so a fill under way counts as
  // overtaken even if this page has no views yet.
  ++fillTicket_;
  m_content_image_ = nullptr;
  if (!isViewLoaded()) return;
  m_epub_content_->setImage(nullptr);
  m_active_view_->setHidden(false);
  m_active_view_->startAnimating();
}

// --- labels ---

void epub_dataViewController::setM_index(int index) {
  m_index_ = index;
  if (isViewLoaded()) refreshPageLabel();
}

void epub_dataViewController::setM_book_info(std::shared_ptr<book_info> book) {
  m_book_info_ = std::move(book);
  if (isViewLoaded()) refreshPageLabel();
}

// A non-zero style only hides the label and keeps the old number. Style 0 takes the new number and
// lifts an earlier hidePageLabel, though refreshPageLabel still hides the label for page 0 or an
// uncounted book.
void epub_dataViewController::setCurrentPage(int page, int style) {
  epubOnMain<epub_dataViewController>(self(), [page, style](epub_dataViewController& target) {
    target.loadViewIfNeeded();
    if (style != 0) {
      target.m_page_label_->setHidden(true);
      return;
    }
    target.m_index_ = page;
    target.shouldHidePageLabel_ = false;
    target.refreshPageLabel();
    target.view()->bringSubviewToFront(target.m_page_label_.get());
  });
}

void epub_dataViewController::hidePageLabel(bool hide) {
  shouldHidePageLabel_ = hide;
  if (isViewLoaded()) refreshPageLabel();
}

// The number is one-based: page 7 of 120 reads "7/120". This is the one place that weighs all
// three reasons to hide the label, so changes of number, book or hide flag end here.
void epub_dataViewController::refreshPageLabel() {
  const int pages = m_book_info_ ? m_book_info_->m_n_pages : 0;
  m_page_label_->setText(pages == kEpubPageUncounted ? stringWithFormat("%d", m_index_)
                                                     : stringWithFormat("%d/%d", m_index_, pages));
  m_page_label_->setHidden(m_index_ == 0 || pages == kEpubPageUncounted || shouldHidePageLabel_);
}

// --- the spine strip ---

void epub_dataViewController::set_left_spliter(bool show) { setSpine(Half::Left, show); }
void epub_dataViewController::set_right_spliter(bool show) { setSpine(Half::Right, show); }

bool epub_dataViewController::hasSpineStrip() const {
  return m_landscape_page_spliter_ && m_landscape_page_spliter_->superview() != nullptr;
}

// Hiding takes the strip away whichever half is named, but clears the half only if it is the one
// named. A page that must become single therefore needs both the left and the right call with
// false.
void epub_dataViewController::setSpine(Half half, bool show) {
  loadViewIfNeeded();
  if (!show) {
    m_landscape_page_spliter_->removeFromSuperview();
    if (half_ == half) half_ = Half::None;
    layoutContent();
    return;
  }
  half_ = half;
  // The image is chosen by the half, so the half is stored first; the strip's frame then follows
  // from the image's size.
  refreshStripImage();
  const CGSize size = m_landscape_page_spliter_->image() ? m_landscape_page_spliter_->image()->size() : CGSizeZero;
  // A left strip ends at 478 whatever its width: one 40 wide starts at 438 and reaches 20 points
  // past the 458-wide content.
  const CGFloat x = half == Half::Left ? kLeftStripEnd - size.width : 0;
  m_landscape_page_spliter_->setFrame(CGRectMake(x, 0, size.width, size.height));
  // Index 0 puts the strip beneath the content and the labels. A strip already in the view is not
  // inserted again.
  if (!m_landscape_page_spliter_->superview()) view()->insertSubview(m_landscape_page_spliter_, 0);
  layoutContent();
}

void epub_dataViewController::refreshStripImage() {
  const char* name = half_ == Half::Right ? (nightMode_ ? kRightStripNightImage : kRightStripImage)
                                          : (nightMode_ ? kLeftStripNightImage : kLeftStripImage);
  m_landscape_page_spliter_->setImage(UIImage::imageNamed(name));
}

// --- night mode ---

void epub_dataViewController::setNightMode(bool night) {
  nightMode_ = night;
  if (!isViewLoaded()) return;
  // The background depends on the half as well as on night mode, so a page whose half changed
  // needs this call again even if the mode is the same.
  view()->setBackgroundColor(EpubReaderColors::pageViewBackground(night, half_ != Half::None));
  m_active_view_->setLineColor(EpubReaderColors::spinnerLine(night));
  if (hasSpineStrip()) refreshStripImage();
}
