/*
 * Loads a book's page list, lays the content area, bars, counter and shade over one another, and
 * routes taps, slider moves and bar buttons between them. Control enters through viewDidLoad,
 * whose first step fills the shared book record that the later steps read. Page positions are
 * zero-based in the record and the content area, one-based in the counter, and shifted again for
 * the slider when a reading range is set. After a page change ReaderContentDidEndThumb brings
 * bookmark, counter and slider back into line. Leaving stores the body page number and waits for
 * queued note saves before announcing an upload.
 */
#include "app/pagebook/screens/ReaderViewController.h"

#include <cstdlib>

#include "app/pagebook/data/CPageList.h"
#include "app/pagebook/data/DocumentManager.h"
#include "app/pagebook/data/records/PageTypes.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/pagebook/screens/reader/BookMarkManager.h"
#include "app/pagebook/screens/reader/Pager.h"
#include "app/pagenotes/screens/ShelfNoteSync.h"
#include "app/pagenotes/data/records/note_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/Guarded.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace {

// The page type whose numbers are shown without a title. It is also the only type that feeds the
// stored reading position and page total.
constexpr int32_t kReaderBodyPageType = 6;

// atof stops at the second dot, so "7.1.2" reads as 7.1 and passes; text that does not start with
// a number reads as 0 and fails.
bool readerSystem7() { return std::atof(DeviceProfile::current().systemVersion.c_str()) >= 7; }

}  // namespace

ReaderViewController::ReaderViewController() = default;
ReaderViewController::~ReaderViewController() = default;

// From iOS 7 the view runs under the status bar, so 64 is the 44-point bar plus 20 points of
// status bar. touchPosition uses the same height to keep taps off the bars.
CGFloat ReaderViewController::topBarHeight() const { return readerSystem7() ? 64 : 44; }

UIStatusBarStyle ReaderViewController::preferredStatusBarStyle() const {
  return readerSystem7() ? UIStatusBarStyleDefault : UIStatusBarStyleLightContent;
}

void ReaderViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  setNeedsStatusBarAppearanceUpdate();
}

// The order matters. parseBookInfo sets the page count that createContentViewController tests, the
// content controller settles the range that the slider methods use, and each view added later lies
// above the earlier ones, so the content has to come before the bars and the shade after them.
void ReaderViewController::viewDidLoad() {
  view()->setBackgroundColor(UIColor::whiteColor());
  setAutomaticallyAdjustsScrollViewInsets(false);
  // The recognizer belongs to the navigation controller, not to this screen, so switching it off
  // would outlast the reader; goBack switches it on again.
  enableBackGesture(false);
  parseBookInfo();
  createContentViewController();
  createTopBar4iPhone();
  createGernalBar4iPhone();
  createCatalogue();
  createPager();
  createBrightnessView();
  createTapGestureRecognizer();
}

// --- Building --------------------------------------------------------------------

void ReaderViewController::parseBookInfo() {
  if (!bookInfo_) return;
  book_info& book = *bookInfo_;
  documentManager_ = std::make_shared<DocumentManager>();
  documentManager_->setBookInfo(bookInfo_);
  const std::string uuid = user_.uuid();
  // The header can replace the type as well as the page count, so this runs before the type is
  // read for the branches below: the book then loads its list under its new type.
  if (book.m_n_bookType == book_info::kTypeListedPdz) {
    if (auto header = documentManager_->webappPDZHeader()) {
      book.m_n_pages = header->m_n_pages;
      book.m_n_bookType = header->m_n_bookType;
    }
  }
  // Type and source together pick the loader. For example, kTypePdzRuleNamed with source 0 reads
  // the local header, while the same type with source 1 goes to the text list. A type that matches
  // no branch keeps the page data it came with.
  const int32_t type = book.m_n_bookType, source = book.m_n_book_source;
  if ((type == book_info::kTypePdzStandard || type == book_info::kTypePdzRuleNamed) && source == 0) {
    if (auto header = documentManager_->localPDZHeader()) {
      book.m_page_list = header->m_page_list;
      book.m_page_type = header->m_page_type;
      book.m_n_pages = header->m_n_pages;
    }
  } else if (type == book_info::kTypePageFolder && source == 0) {
    if (auto list = documentManager_->localPDGPageList(uuid)) {
      book.m_page_list = list->m_pages_array;
      book.m_n_pages = static_cast<int32_t>(list->m_pages_array.size());
      book.m_page_type = list->m_page_type_array;
    }
  } else if ((type == book_info::kTypePageFolder || type == book_info::kTypePdzStandard) && source == 1) {
    const auto list = documentManager_->onlinePDGPageList().value_or(std::vector<std::string>{});
    // An empty answer leaves the page count as it was, while the page list is replaced either way.
    if (!list.empty()) book.m_n_pages = static_cast<int32_t>(list.size());
    book.m_page_list = list;
  } else if (type == book_info::kTypeRuleNamedFolder || (type == book_info::kTypePdzRuleNamed && source == 1)) {
    if (auto text = documentManager_->textPDGPageList(uuid)) {
      book.m_page_list = text->m_page_list;
      book.m_n_pages = text->m_n_pages;
      if (source == 0) book.m_page_type = text->m_page_type;
    }
  } else if (type == book_info::kTypePdf) {
    book.m_n_pages = documentManager_->pdfPages();
  }
}

void ReaderViewController::createContentViewController() {
  // Without a book or pages no content controller is made, yet the screen and its bars still load.
  // rcvController_ then stays null, which is why the handlers below test it before use.
  if (!bookInfo_ || bookInfo_->m_n_pages < 1) {
    showAlertViewWithMessage(kHeaderErrorMessage);
    return;
  }
  // The delegate interfaces need shared ownership of this object, so the handle comes from
  // sharedController() and is cast, never built from a raw this pointer.
  auto self = std::static_pointer_cast<ReaderViewController>(sharedController());
  rcvController_ = ReaderContentViewController::create();
  rcvController_->setDelegate(std::static_pointer_cast<ReaderContentViewDelegate>(self));
  rcvController_->setBookInfo(bookInfo_);
  rcvController_->setDocumentManager(documentManager_);
  rcvController_->setSectionRange(sectionRange_);
  rcvController_->setUser(user_);
  // Containment follows the UIKit order: add the child, insert its view, then call
  // didMoveToParentViewController. Book, documents, range and user are all handed over before the
  // child's view is first asked for.
  addChildViewController(rcvController_);
  rcvController_->view()->setFrame(view()->bounds());
  // The content area centres the reading range on the page it opens (the start page
  // counted over the earlier page types, inside the book): the slider and the range
  // checks here follow that same range.
  sectionRange_ = rcvController_->sectionRange();
  rcvController_->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(rcvController_->sharedViewHandle());
  rcvController_->didMoveToParentViewController(this);
}

void ReaderViewController::createTopBar4iPhone() {
  auto self = std::static_pointer_cast<ReaderViewController>(sharedController());
  topbar4iPhone_ = ReaderTopbar4iPhone::create(CGRectMake(0, 0, view()->bounds().size.width, topBarHeight()));
  topbar4iPhone_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topbar4iPhone_->setDelegate(std::static_pointer_cast<ReaderTopbar4iPhoneDelegate>(self));
  topbar4iPhone_->setDataSource(std::static_pointer_cast<ReaderTopbar4iPhoneDataSource>(self));
  topbar4iPhone_->setTitle(bookInfo_ ? bookInfo_->m_book_name : "");
  view()->addSubview(topbar4iPhone_);
  // Comes after the data source is set, because the bookmark state is answered by this controller
  // through bookMarkStatus.
  topbar4iPhone_->resetBookMarkStatus();
}

void ReaderViewController::createGernalBar4iPhone() {
  const CGSize size = view()->bounds().size;
  auto self = std::static_pointer_cast<ReaderViewController>(sharedController());
  gernalBar4iPhone_ =
      ReaderGernalBar4iPhone::create(CGRectMake(0, size.height - kBottomBarHeight, size.width, kBottomBarHeight));
  // The flexible top margin keeps the bar on the bottom edge when the screen rotates and the
  // height changes.
  gernalBar4iPhone_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  gernalBar4iPhone_->setDelegate(std::static_pointer_cast<ReaderGernalBar4iPhoneDelegate>(self));
  gernalBar4iPhone_->setDataSource(std::static_pointer_cast<ReaderGernalBar4iPhoneDataSource>(self));
  view()->addSubview(gernalBar4iPhone_);
}

void ReaderViewController::createCatalogue() {
  using Reader = ReaderViewController;
  // The reader owns contentsAnswers_, which stores these closures. A strong pointer in them would
  // form a cycle and the reader would never be freed, so each one works from the weak pointer; the
  // three written out here answer null or false once the reader is gone.
  const std::weak_ptr<Reader> weak = std::static_pointer_cast<Reader>(sharedController());
  contentsAnswers_ = std::make_shared<ReaderContentsAnswers>(ReaderContentsAnswers::Host{
      [weak]() -> ReaderContentViewController* {
        auto reader = weak.lock();
        return reader ? reader->rcvController_.get() : nullptr;
      },
      [weak]() -> std::shared_ptr<ContentsPanel> {
        auto reader = weak.lock();
        return reader ? reader->catalogViewController_ : nullptr;
      },
      [weak](int64_t page) {
        auto reader = weak.lock();
        return reader && reader->inSectionRange(page);
      },
      guardedBy(weak, [](Reader& reader) { reader.topbar4iPhone_->resetBookMarkStatus(); }),
      guardedBy(weak, [](Reader& reader) { reader.addTouchRecognizer(); })});
  catalogViewController_ =
      ContentsPanel::make(bookInfo_, std::static_pointer_cast<CatalogueViewControllerDelegate>(contentsAnswers_));
}

void ReaderViewController::createPager() {
  const CGSize size = view()->bounds().size;
  // Centred, with its top edge 88 points above the bottom. On a 320 by 480 view that gives x = 110
  // and y = 392, so the counter ends at 422, 14 points above the bottom bar, which starts at 436.
  pager_ = std::make_shared<Pager>(
      CGRectMake((size.width - kPagerWidth) / 2, size.height - kPagerBottomDistance, kPagerWidth, kPagerHeight));
  pager_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                              UIViewAutoresizingFlexibleTopMargin);
  view()->addSubview(pager_);
  // The stored page is zero-based and the counter one-based, hence the added 1. pager_ has to
  // exist by now, since setPagesDisp returns early without it.
  setPagesDisp(bookInfo_ ? bookInfo_->m_n_current_page + 1 : 1);
}

void ReaderViewController::createBrightnessView() {
  brightnessView_ = std::make_shared<UIView>(view()->bounds());
  brightnessView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  brightnessView_->setBackgroundColor(UIColor::blackColor());
  brightnessView_->setAlpha(0);
  // The shade covers the whole view, so it must let touches through; otherwise the bars and pages
  // beneath it could not be used.
  brightnessView_->setUserInteractionEnabled(false);
  view()->addSubview(brightnessView_);
}

void ReaderViewController::createTapGestureRecognizer() {
  auto self = std::static_pointer_cast<ReaderViewController>(sharedController());
  auto delegate = std::static_pointer_cast<UIGestureRecognizerDelegate>(self);
  singleTapOne_ = std::make_shared<UITapGestureRecognizer>();
  singleTapOne_->setNumberOfTouchesRequired(1);
  singleTapOne_->setNumberOfTapsRequired(1);
  singleTapOne_->addTarget(self, &ReaderViewController::tapAction);
  // These three settings let the views below receive their touches at once and uncancelled,
  // although the recognizer is watching the same finger.
  singleTapOne_->setDelaysTouchesBegan(false);
  singleTapOne_->setDelaysTouchesEnded(false);
  singleTapOne_->setCancelsTouchesInView(false);
  singleTapOne_->setDelegate(delegate);
  doubleTap_ = std::make_shared<UITapGestureRecognizer>();
  doubleTap_->setNumberOfTouchesRequired(1);
  doubleTap_->setNumberOfTapsRequired(2);
  doubleTap_->addTarget(self, &ReaderViewController::handleDoubleTap);
  doubleTap_->setDelegate(delegate);
  // A single tap is held back until a double tap is ruled out. Without this, the first half of a
  // double tap would also turn a page or toggle the bars.
  singleTapOne_->requireGestureRecognizerToFail(doubleTap_);
  addTouchRecognizer();
}

// Puts back the same two recognizers that removeTouchRecognizer takes off. Notes mode and the
// contents panel each remove them on entry, and notebarDidExit or the panel's last closure
// restores them; a path that skips the second half leaves the reader without page taps.
void ReaderViewController::addTouchRecognizer() {
  view()->addGestureRecognizer(singleTapOne_);
  view()->addGestureRecognizer(doubleTap_);
}

void ReaderViewController::removeTouchRecognizer() {
  view()->removeGestureRecognizer(singleTapOne_.get());
  view()->removeGestureRecognizer(doubleTap_.get());
}

void ReaderViewController::enableBackGesture(bool enabled) {
  UINavigationController* navigation = navigationController();
  if (!navigation) return;
  if (UIPanGestureRecognizer* swipe = navigation->interactivePopGestureRecognizer()) swipe->setEnabled(enabled);
}

void ReaderViewController::showAlertViewWithMessage(const std::string& message) {
  // Queued on the main queue, so the alert appears after the current call has returned, which
  // matters when viewDidLoad is still running. The message is captured by value because the block
  // outlives the caller's string.
  DispatchQueue::main().async([message] { UIAlertView::create("", message, {}, std::string("确定"))->show(); });
}

// --- Reading range and page counter -----------------------------------------------

bool ReaderViewController::rangeCounts() const {
  // The range limits pages only while the current page type is not 0. The answer is worked out on
  // each call, so it follows the book record.
  return sectionRange_ && bookInfo_ && bookInfo_->m_n_current_page_type != 0;
}

// Not a silent test: a refused page also raises the alert. With start page 50 and range 5, pages
// 45 to 55 pass, while 44 is 6 away and is refused. Without an active range every page passes.
bool ReaderViewController::inSectionRange(int64_t page) {
  if (!rangeCounts() || std::llabs(sectionRange_->startPage() - page) <= sectionRange_->pageRange()) return true;
  showAlertViewWithMessage(kRangeLimitedMessage);
  return false;
}

int64_t ReaderViewController::pageForSectionRange(int64_t page) const {
  // Repeats the distance test instead of calling inSectionRange, which would show the alert. With
  // start 50 and range 5, page 45 maps to 0 and page 55 to 10; a page outside comes back
  // unchanged.
  if (rangeCounts() && std::llabs(sectionRange_->startPage() - page) <= sectionRange_->pageRange()) {
    return page - sectionRange_->startPage() + sectionRange_->pageRange();
  }
  return page;
}

int64_t ReaderViewController::pageForBookRange(int64_t value) const {
  // The inverse shift, which keeps the base of its input. With start 50 and range 5, slider value
  // 1 gives 46, the one-based number of page 45.
  return sectionRange_ ? value + sectionRange_->startPage() - sectionRange_->pageRange() : value;
}

int64_t ReaderViewController::maxSliderValue() {
  // Counts the pages on both sides plus the start page itself: range 5 gives 11, matching slider
  // values 1 to 11.
  if (sectionRange_) return 2 * sectionRange_->pageRange() + 1;
  return bookInfo_ ? bookInfo_->m_n_pages : 0;
}

int64_t ReaderViewController::currentSliderValue() {
  return pageForSectionRange(bookInfo_ ? bookInfo_->m_n_current_page : 0) + 1;
}

// Takes a one-based page of the whole book and shows its number inside its own page type. With an
// existing type of 2 pages followed by 100 body pages, page 5 fails 5 <= 2, so before becomes 2;
// it then fits the body and shows "3/100". Without page types the whole book counts as body.
void ReaderViewController::setPagesDisp(int64_t n) {
  if (!bookInfo_ || !pager_) return;
  const book_info& book = *bookInfo_;
  int64_t before = 0, missing = 0, total = book.m_n_pages;
  int32_t type = kReaderBodyPageType;
  for (const auto& category : book.m_page_type) {
    if (!category || category->m_n_page_type_pages == 0) continue;
    const int64_t count = category->m_n_page_type_pages;
    // Pages of a type the book does not contain are kept apart from before, so they are not
    // subtracted from the shown number.
    if (!PageTypes::pageTypeExist(*category, book)) {
      missing += count;
      continue;
    }
    if (n <= before + missing + count) {
      if (book.m_n_pages >= missing + count) {
        total = missing + count;
        type = category->m_n_page_type;
      }
      break;
    }
    before += count;
  }
  const int64_t number = n - before;
  char text[128];
  if (type == kReaderBodyPageType) {
    std::snprintf(text, sizeof text, "%lld/%lld", static_cast<long long>(number), static_cast<long long>(total));
    currentBodyPageNumber_ = number;
    // Zero means no total has been stored yet, so the database is written when a body page is
    // first shown and not on each page turn.
    if (bodyTotalPageNumbser_ == 0) {
      bodyTotalPageNumbser_ = total;
      fvBookSQLite().updateBookTotalPages(book.m_fvid, total);
    }
  } else {
    std::snprintf(text, sizeof text, "%s:%lld/%lld", PageTypes::pageTypeTitle(type).c_str(),
                  static_cast<long long>(number), static_cast<long long>(total));
    // Pages outside the body have no body number, so leaving from one of them stores 0 as the
    // current page.
    currentBodyPageNumber_ = 0;
  }
  pager_->displayPage(text);
}

// --- Taps ------------------------------------------------------------------------

bool ReaderViewController::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  // Buttons, sliders, note icons and table rows keep their own taps: without this a press on a bar
  // button could also count as a page tap. While an annotation tag is showing, both recognizers
  // are refused everywhere.
  UIView* touched = touch.view();
  if (touched) {
    if (touched->className() == "note_paper_icon_view" || dynamic_cast<UIControl*>(touched)) return false;
    if (touched->className() == "UITableViewCellContentView") return false;
  }
  return !(rcvController_ && rcvController_->pageControls().annotationTagShow());
}

// Splits the area between the bars into three zones. On a 320 by 568 view with a 64-point bar, the
// band runs from y = 64 to 504; x below 70 is left, x from 250 is right, the rest is middle.
// Anything outside the band, or a tap that has not ended, gives kTouchNone.
int ReaderViewController::touchPosition(UIGestureRecognizer& tap) {
  if (tap.state() != UIGestureRecognizerStateEnded) return kTouchNone;
  const CGRect bounds = view()->bounds();
  const CGFloat bar = topBarHeight();
  const CGRect band = CGRectMake(bounds.origin.x, bounds.origin.y + bar, bounds.size.width, bounds.size.height - 2 * bar);
  const CGPoint p = tap.locationInView(view());
  if (!CGRectContainsPoint(band, p)) return kTouchNone;
  if (p.x < band.origin.x + kPageStripWidth) return kTouchLeft;
  if (p.x >= CGRectGetMaxX(band) - kPageStripWidth) return kTouchRight;
  return kTouchMiddle;
}

void ReaderViewController::tapAction(UIGestureRecognizer& tap) {
  switch (touchPosition(tap)) {
    case kTouchLeft:
      if (rcvController_) rcvController_->prevPage();
      break;
    case kTouchRight:
      if (rcvController_) rcvController_->nextPage();
      break;
    case kTouchMiddle:
      // The top bar's state stands for both bars and the counter, so the three must be shown and
      // hidden together, as the two methods below do.
      if (topbar4iPhone_->isHidden()) {
        showFunctionBar();
      } else {
        hideFunctionBar();
      }
      break;
    default:
      break;
  }
}

void ReaderViewController::handleDoubleTap(UIGestureRecognizer& tap) {
  if (tap.state() == UIGestureRecognizerStateEnded && rcvController_) rcvController_->pageControls().doubleTouch();
}

void ReaderViewController::showFunctionBar() {
  topbar4iPhone_->show();
  gernalBar4iPhone_->show();
  pager_->show();
}

void ReaderViewController::hideFunctionBar() {
  topbar4iPhone_->hide();
  gernalBar4iPhone_->hide();
  pager_->hide();
}

// --- Bars ------------------------------------------------------------------------

void ReaderViewController::readerTopBarAction(int32_t action) {
  if (action == ReaderTopbar4iPhone::kActionBack) {
    goBack();
    return;
  }
  if (action != ReaderTopbar4iPhone::kActionBookmark || !bookInfo_) return;
  const int64_t page = bookInfo_->m_n_current_page;
  // Works as a toggle on the current page. The icon is refreshed only when the store reports
  // success, so a failed change leaves the old state on display.
  const bool done = BookMarkManager::bookMarkExist(bookInfo_->m_fvid, page)
                        ? BookMarkManager::deleteBookMark(bookInfo_->m_fvid, page)
                        : BookMarkManager::addBookMark(*bookInfo_);
  if (done) topbar4iPhone_->resetBookMarkStatus();
}

int32_t ReaderViewController::bookMarkStatus() {
  return bookInfo_ && BookMarkManager::bookMarkExist(bookInfo_->m_fvid, bookInfo_->m_n_current_page)
             ? ReaderTopbar4iPhone::kBookmarked
             : ReaderTopbar4iPhone::kNotBookmarked;
}

void ReaderViewController::readerGernalBarAction(int32_t action) {
  if (action == ReaderGernalBar4iPhone::kActionNotes) {
    // Page taps go off before editing starts, so that strokes on the page are not taken for page
    // turns. notebarDidExit undoes both steps.
    removeTouchRecognizer();
    if (rcvController_) {
      rcvController_->pageControls().setAnnotationViewDisplay();
      rcvController_->pageControls().changeNoteEditMode(1);
    }
  } else if (action == ReaderGernalBar4iPhone::kActionCatalogue) {
    removeTouchRecognizer();
    showCatalogue();
  }
}

void ReaderViewController::sliderdidMoveAction(UISlider& slider) {
  // Dragging changes only the counter; the page itself is opened on release. The cast drops the
  // fraction, so 7.9 counts as 7.
  setPagesDisp(pageForBookRange(static_cast<int64_t>(slider.value())));
}

void ReaderViewController::sliderTouchEndAction(UISlider& slider) {
  // The slider is one-based and thumbToPage takes a zero-based page, hence the minus 1: with start
  // 50 and range 5, value 1 opens page 45.
  if (rcvController_) rcvController_->thumbToPage(pageForBookRange(static_cast<int64_t>(slider.value())) - 1, false);
}

void ReaderViewController::brightnessSliderValueChanged(UISlider& slider) {
  // Brightness is the inverse of the shade's opacity: slider 0.75 gives alpha 0.25, and 1 leaves
  // the page undimmed.
  brightnessView_->setAlpha(1 - slider.value());
}

float ReaderViewController::currentBrightnessValue() {
  // The bottom bar is built before the shade, so a question asked that early is answered with full
  // brightness.
  return brightnessView_ ? static_cast<float>(1 - brightnessView_->alpha()) : 1.0f;
}

void ReaderViewController::notebarDidExit() {
  addTouchRecognizer();
  if (rcvController_) rcvController_->pageControls().changeNoteEditMode(0);
}

void ReaderViewController::noteTypeDidChange(const std::shared_ptr<note_types>& type) {
  if (rcvController_ && type) rcvController_->pageControls().noteTypeDidChange(*type);
}

// The page arrives zero-based. The counter takes it as a number in the whole book, the slider as a
// position in the range, so each needs its own conversion before the 1 is added.
void ReaderViewController::ReaderContentDidEndThumb(ReaderContentViewController&, int64_t page) {
  topbar4iPhone_->resetBookMarkStatus();
  setPagesDisp(page + 1);
  gernalBar4iPhone_->updatePageSlider(pageForSectionRange(page) + 1);
}

// --- Contents panel ----------------------------------------------------------------

void ReaderViewController::showCatalogue() {
  hideFunctionBar();
  const auto panel = catalogViewController_->panelView();
  // The panel is attached on first use and reused while it stays attached; adding it at this point
  // places it above the bars and the shade.
  if (!panel->superview()) {
    panel->setFrame(view()->bounds());
    view()->addSubview(panel);
  }
  // The animation block holds its own shared pointer, so the panel stays alive even if the reader
  // is released meanwhile.
  auto catalogue = catalogViewController_;
  UIView::animateWithDuration(ContentsPanel::kAnimationDuration, [catalogue] { catalogue->showContentView(); });
}

// --- Leaving ---------------------------------------------------------------------

void ReaderViewController::goBack() {
  if (bookInfo_) fvBookSQLite().updateBookCurrentPages(bookInfo_->m_fvid, currentBodyPageNumber_);
  if (bookInfo_ && rcvController_) {
    // Once the queued saves are written, the shelf uploads the note file (its observer
    // reads the book during the delivery).
    rcvController_->notes().whenNotesWritten([book = bookInfo_](bool saved) {
      // False means no note save has run, so there is nothing new to upload. The block owns the
      // book because the notification carries only a raw pointer and this screen may already be
      // gone.
      if (!saved) return;
      NSNotificationCenter::defaultCenter().postNotificationName(ShelfNoteSync::kUploadNoteAndBookMarkNotification,
                                                                 book.get());
    });
  }
  enableBackGesture(true);
  UINavigationController* navigation = navigationController();
  // Popping needs a screen underneath, so at least two controllers on the stack. A reader that is
  // the root of a presented stack is dismissed instead.
  if (navigation && navigation->viewControllers().size() >= 2) {
    navigation->popViewControllerAnimated(true);
  } else if (presentingViewController()) {
    dismissViewControllerAnimated(true);
  }
}
