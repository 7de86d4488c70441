/*
 * Shows a book as curling pages: a UIPageViewController displays one page in portrait or a spread
 * of two in landscape, a model hands out the page controllers, and the reader screen supplies
 * their pictures. Loading goes from model to page controller to first fill, each step relying on
 * the one before. Turns and skips request pictures through fill objects that may finish on a
 * worker; a result is shown on the main thread only if its page still waits for it. Finished turns
 * write the current page into the shared book record, which the gesture checks read. Rotation
 * arrives as a question about the spine and reopens the engine in the other layout.
 */
#include "app/epub/screens/epubCurlController.h"

#include <algorithm>

#include "app/epub/screens/EpubReaderColors.h"
#include "app/epub/data/epubWorker.h"
#include "app/epub/screens/epub_dataViewController.h"
#include "app/foundation/Device.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace {

// One fill of a page controller, as the reader screen's page supply sees it: it may
// finish on another thread, and lands on the main thread only while the controller
// still waits for exactly this fill.
class epubCurlPageFill : public epubPageContent {
 public:
  // Taking a new ticket makes every earlier fill of the same page stale, so the latest request
  // wins whatever order the results arrive in. Both pointers are weak: a slow fill keeps neither
  // the controller nor the page alive.
  epubCurlPageFill(std::weak_ptr<epubCurlController> owner, const std::shared_ptr<epub_dataViewController>& page)
      : owner_(std::move(owner)), page_(page), index_(page->m_index()), ticket_(page->nextFillTicket()) {}

  // Returns the number noted at creation, so a worker does not touch the page controller, which
  // may have been given another number since.
  int m_index() const override { return index_; }
  void set_content_image(const std::vector<uint8_t>& bytes, int mode) override {
    // The bytes are copied into the closure because it may run after the caller's vector is gone.
    land([bytes, mode](epub_dataViewController& page) { page.set_content_image(bytes, mode); });
  }
  void setCurrentPage(int page, int style) override {
    land([page, style](epub_dataViewController& target) { target.setCurrentPage(page, style); });
  }

 private:
  void land(std::function<void(epub_dataViewController&)> show) const {
    // The closure copies the members instead of capturing this, since the fill object may be
    // destroyed before a posted closure runs. The weak pointers are locked, and the ticket
    // checked, at the moment of landing, so changes made while it was queued count.
    auto apply = [owner = owner_, page = page_, index = index_, ticket = ticket_, show = std::move(show)] {
      auto curl = owner.lock();
      auto target = page.lock();
      if (curl && target && curl->acceptsFill(*target, index, ticket)) show(*target);
    };
    // On the main thread the picture lands at once, before the caller continues; from another
    // thread it is queued.
    if (RunLoop::isMainThread()) apply();
    else RunLoop::main().post(std::move(apply));
  }

  std::weak_ptr<epubCurlController> owner_;
  std::weak_ptr<epub_dataViewController> page_;
  int index_;
  uint64_t ticket_;
};


}  // namespace

std::shared_ptr<epubCurlController> epubCurlController::self() {
  return std::static_pointer_cast<epubCurlController>(sharedController());
}

// Made on first use because setters such as setModelStartPosition may come before the view loads.
// Book, night mode and start position set until then are handed over here, so none of them is
// lost.
epub_modelController& epubCurlController::modelController() {
  if (!modelController_) {
    modelController_ = std::make_shared<epub_modelController>();
    modelController_->setM_book_info(m_book_info);
    modelController_->setNightMode(nightMode_);
    modelController_->setStartPosition(_startPosition);
  }
  return *modelController_;
}

bool epubCurlController::isLandscapeBar() const {
  return UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation());
}

// Without a reader screen the count is taken as unfinished.
bool epubCurlController::isDone() const {
  auto reader = readerScreen();
  return reader && reader->isDoneCalculatingPages();
}

int epubCurlController::currentPage() const { return m_book_info ? m_book_info->m_n_current_page : 0; }

// --- loading ---

void epubCurlController::viewDidLoad() {
  // Must be set before the page controller exists: it lets the first question about the spine be
  // answered without reopening the engine.
  firstTime_ = true;
  drawBackground(isLandscapeBar());
  auto& model = modelController();
  // Delegate and data source are connected before createPageViewController asks the model for the
  // first pages.
  model.setM_delegate(std::static_pointer_cast<epubModelDelegate>(self()));
  model.setDataSource(std::static_pointer_cast<epubModelDataSource>(self()));
  for (size_t i = 0; i < kFirstPoolPages; ++i) {
    model.m_pages().push_back(
        std::make_shared<epub_dataViewController>(m_book_info, kFirstPoolNumber + int(i), nightMode_));
  }
  createPageViewController();
  firstFill();
}

void epubCurlController::drawBackground(bool landscape) {
  const char* name = nullptr;
  if (landscape) {
    name = nightMode_ ? kLandscapeNightBackground : kLandscapeBackground;
  } else {
    // The numeric comparison reads digits as numbers, so "iPhone10" ranks after "iPhone5";
    // compared letter by letter it would rank before it and get the short picture.
    const bool tall = Strings::compare(Device::getDeviceVersion(), "iPhone5", Strings::kNumeric) >= 0;
    name = nightMode_ ? (tall ? kPortraitNightBackgroundTall : kPortraitNightBackground)
                      : (tall ? kPortraitBackgroundTall : kPortraitBackground);
  }
  auto pattern = UIImage::imageNamed(name);
  // If the picture cannot be loaded, a plain colour for the same mode and orientation takes its
  // place.
  view()->setBackgroundColor(pattern ? UIColor::colorWithPatternImage(pattern)
                                     : EpubReaderColors::pageViewBackground(nightMode_, landscape));
}

void epubCurlController::createPageViewController() {
  UIPageViewControllerOptions options;
  const bool landscape = isLandscapeBar();
  if (landscape) {
    // A spine in the middle means two pages side by side. It is passed as an option at
    // construction, so the orientation has to be known here, and the reader screen is told of the
    // spread at the same time.
    options[UIPageViewControllerOptionSpineLocationKey] = UIPageViewControllerSpineLocationMid;
    m_screen_mode = 1;
    if (auto reader = readerScreen()) reader->screenMode(1);
  }
  pageViewController_ = std::make_shared<UIPageViewController>(
      UIPageViewControllerTransitionStylePageCurl, UIPageViewControllerNavigationOrientationHorizontal, options);
  pageViewController_->setDelegate(std::static_pointer_cast<UIPageViewControllerDelegate>(self()));
  pageViewController_->setDataSource(modelController_);
  pageViewController_->view()->setBackgroundColor(UIColor::clearColor());

  // The model counts from 0 and the book from 1: current page 7 asks for indexes 6 and 7, which
  // are pages 7 and 8. A current page of 0 is raised to 1, which keeps the unsigned index from
  // wrapping.
  const int start = std::max(1, currentPage());
  auto first = modelController_->viewControllerAtIndex(unsigned(start - 1));
  auto second = modelController_->viewControllerAtIndex(unsigned(start));
  // Without a first page the page controller is never attached, and pagesOnScreen stays empty.
  if (!first) return;
  if (landscape && second) {
    showSpread(first, second, UIPageViewControllerNavigationDirectionForward, false);
  } else {
    pageViewController_->setViewControllers({first}, UIPageViewControllerNavigationDirectionForward, false);
  }
  addChildViewController(pageViewController_);
  view()->addSubview(pageViewController_->sharedViewHandle());
  const CGRect bounds = view()->bounds();
  // Landscape leaves a strip of kLandscapeInset free at the right edge, where the background
  // shows.
  pageViewController_->view()->setFrame(
      CGRectMake(0, 0, bounds.size.width - (landscape ? kLandscapeInset : 0), bounds.size.height));
  pageViewController_->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  pageViewController_->didMoveToParentViewController(this);
  // Double taps are swallowed; they turn nothing.
  doubleTap_ = std::make_shared<UITapGestureRecognizer>();
  doubleTap_->setNumberOfTapsRequired(2);
  pageViewController_->view()->addGestureRecognizer(doubleTap_);
  takeRecognizers();
}

// Moves the page controller's own recognizers to the full view, so turns can also start in the
// landscape strip beside the pages. With this controller as their delegate, shouldReceiveTouch and
// gestureRecognizerShouldBegin decide on each turn.
void epubCurlController::takeRecognizers() {
  auto gate = std::static_pointer_cast<UIGestureRecognizerDelegate>(self());
  for (const auto& recognizer : pageViewController_->gestureRecognizers()) {
    view()->addGestureRecognizer(recognizer);
    recognizer->setDelegate(gate);
  }
}

// Shows two pages around a middle spine, which needs exactly two controllers. Their spread marks
// and night mode are set first, so the pages already look right when the curl begins.
void epubCurlController::showSpread(const std::shared_ptr<epub_dataViewController>& left,
                                    const std::shared_ptr<epub_dataViewController>& right,
                                    UIPageViewControllerNavigationDirection direction, bool animated) {
  for (const auto& half : {left, right}) {
    half->setM_mode(true);
    half->setNightMode(nightMode_);
  }
  left->set_left_spliter(true);
  right->set_right_spliter(true);
  pageViewController_->setViewControllers({left, right}, direction, animated);
}

void epubCurlController::firstFill() {
  auto reader = readerScreen();
  if (!reader || !pageViewController_) return;
  // The picture mode below is 0 for a single page and 1 for the halves of a spread. Labels stay
  // hidden until the count is done, as page numbers are not final before that.
  reader->setDefaultBookmark();
  refillShown(pagesOnScreen().size() == 1 ? 0 : 1, !reader->isDoneCalculatingPages());
}

// The pages on screen drawn again: the first as the page the engine stands on, the
// second of a spread as the one after it.
void epubCurlController::refillShown(int mode, bool hideLabels) {
  auto reader = readerScreen();
  const auto shown = pagesOnScreen();
  if (!reader || shown.empty()) return;
  // The order matters: the first picture is the engine's current page and the second the one
  // following it.
  for (size_t i = 0; i < shown.size() && i < 2; ++i) {
    auto& page = *shown[i];
    // The new ticket is not kept; taking it only makes pending fills stale, so a late worker
    // result cannot replace the picture set here.
    page.nextFillTicket();
    page.set_content_image(i == 0 ? reader->currentBMPDataForPage(page.m_index())
                                  : reader->nextPageForPage(page.m_index()),
                           mode);
    page.hidePageLabel(hideLabels);
    page.setNightMode(nightMode_);
  }
}

// Gives the visible pages from left to right, one or two, or none before the page controller
// exists. The cast relies on page controllers of this one type being put on screen.
std::vector<std::shared_ptr<epub_dataViewController>> epubCurlController::pagesOnScreen() const {
  std::vector<std::shared_ptr<epub_dataViewController>> pages;
  if (!pageViewController_) return pages;
  for (const auto& page : pageViewController_->viewControllers()) {
    pages.push_back(std::static_pointer_cast<epub_dataViewController>(page));
  }
  return pages;
}

// --- the reader screen's calls ---

void epubCurlController::setNightMode(bool night) {
  // Stored even without a model, which picks the value up when it is made.
  nightMode_ = night;
  if (modelController_) modelController_->setNightMode(night);
}

void epubCurlController::setBookInfo(const std::shared_ptr<book_info>& book) {
  // The page supply tells of a new current page from its fill threads too.
  epubOnMain<epubCurlController>(self(), [book](epubCurlController& curl) {
    // The model has its own pointer to the book, so both are changed in the same main-thread step
    // and cannot disagree between two turns.
    curl.m_book_info = book;
    curl.modelController().setM_book_info(book);
  });
}

void epubCurlController::setModelStartPosition(const std::optional<epubBookmarkInfo>& start) {
  _startPosition = start;
  modelController().setStartPosition(start);
}

void epubCurlController::setModelPrevActionEnabled(bool enabled) { modelController().setPrevActionEnabled(enabled); }

void epubCurlController::alreadyToLastPage() {
  epubOnMain<epubCurlController>(self(), [](epubCurlController& curl) { curl.modelController().setLastPage(true); });
}

void epubCurlController::clearLoadedImages() {
  epubOnMain<epubCurlController>(self(), [](epubCurlController& curl) {
    if (curl.pageViewController_) curl.modelController().resetImageOfLoadedControllers(curl.pageViewController_->viewControllers());
  });
}

std::optional<epubBookmarkInfo> epubCurlController::getCurrentPosition() {
  auto reader = readerScreen();
  return reader ? reader->getCurrentPosition() : std::nullopt;
}

// With 1 or 2 the last visible page is meant, with other values the first: for a spread of 6 and
// 7, argument 2 gives 7 and argument 0 gives 6. A single page answers both alike, and 0 means
// nothing is shown.
int epubCurlController::getCurrentPageIndex(int which) {
  const auto shown = pagesOnScreen();
  if (shown.empty()) return 0;
  return which == 1 || which == 2 ? shown.back()->m_index() : shown.front()->m_index();
}

int epubCurlController::getPagesCount() const { return int(pagesOnScreen().size()); }

// m_screen_mode serves directly as the picture mode, 0 for a single page and 1 for half a spread.
void epubCurlController::openCurrentPage() { refillShown(m_screen_mode, true); }

void epubCurlController::setPageControllerInfo() {
  const auto shown = pagesOnScreen();
  for (const auto& page : shown) page->setM_book_info(m_book_info);
  const int current = currentPage();
  if (m_screen_mode == 1 && shown.size() == 2) {
    // The current page is the right half of a spread: 7 gives the numbers 6 and 7. Below 2 there
    // is no page to its left, so the spread is numbered 1 and 2.
    shown[0]->setCurrentPage(current >= 2 ? current - 1 : 1, 0);
    shown[1]->setCurrentPage(current >= 2 ? current : 2, 0);
  } else if (shown.size() == 1) {
    shown[0]->setCurrentPage(current, 0);
  }
  // The pages in the model's pool get the book and their own number as well, so a neighbour is
  // already labelled when it is turned in.
  for (const auto& page : modelController().m_pages()) {
    page->setM_book_info(m_book_info);
    page->setCurrentPage(page->m_index(), 0);
  }
}

// Fetches the visible pages again from the engine, so the engine's colours must be changed before
// this call. The isViewLoaded check avoids loading the view just to paint its background.
void epubCurlController::setNightModeEnable(bool night) {
  setNightMode(night);
  if (isViewLoaded()) drawBackground(m_screen_mode == 1);
  openCurrentPage();
}

// Turns to a page counted from 1, while the model and open_skip_page take indexes from 0. In
// landscape the page becomes the left half: 6 requests indexes 5 and 6 and shows pages 6 and 7.
void epubCurlController::openPageWithPageNo(int page, bool backward) {
  auto reader = readerScreen();
  if (!reader || !pageViewController_ || page < 1) return;
  auto& model = modelController();
  const auto direction =
      backward ? UIPageViewControllerNavigationDirectionReverse : UIPageViewControllerNavigationDirectionForward;
  auto first = model.viewControllerAtIndex(unsigned(page - 1));
  if (!first) return;
  if (isLandscapeBar()) {
    auto second = model.viewControllerAtIndex(unsigned(page));
    // The turn is given up before a fill is requested, so nothing on screen or in the engine has
    // changed.
    if (!second) return;
    reader->open_skip_page(std::make_shared<epubCurlPageFill>(self(), first), page - 1);
    // A right half without a page number is blank and gets no picture.
    if (second->m_index() > 0) reader->open_skip_page(std::make_shared<epubCurlPageFill>(self(), second), page);
    showSpread(first, second, direction, true);
  } else {
    // The same page object may have served in a spread before, so its spread marks are cleared for
    // single display.
    first->setM_mode(false);
    first->set_left_spliter(false);
    first->set_right_spliter(false);
    reader->open_skip_page(std::make_shared<epubCurlPageFill>(self(), first), page - 1);
    pageViewController_->setViewControllers({first}, direction, true);
  }
  reader->setDefaultBookmark();
}

// --- fills ---

void epubCurlController::open_epub_page(const std::shared_ptr<epub_dataViewController>& page, int index,
                                        bool needPreRead) {
  auto reader = readerScreen();
  // Pages numbered 0 or below are blank fillers, which have no text to draw.
  if (!reader || !page || page->m_index() <= 0) return;
  reader->toolbarStatus(1);
  // Made here and not in the worker, so tickets follow the order of the requests, not the order in
  // which workers start.
  auto fill = std::make_shared<epubCurlPageFill>(self(), page);
  // Read now because another turn may change the shared value before the worker runs.
  const int current = currentPage();
  // While the book is paginated the engine makes its pages in order, one turn after
  // the other, on this thread.
  if (!reader->isDoneCalculatingPages()) {
    reader->flip_page(fill, index, needPreRead, current);
    return;
  }
  // The closure holds this controller and the reader screen strongly, so both outlive the work.
  epubRunOffMain([curl = self(), reader, fill, index, needPreRead, current] {
    // The other mode may have the engine by now.
    if (!curl->closed_) reader->flip_page(fill, index, needPreRead, current);
  });
}

// Accepts a result only if it is the page's latest fill, the page still has the same number, and
// the model or the screen still holds it. If a page waiting for 7 is filled again as 12, the late
// picture of 7 fails the ticket test and is dropped.
bool epubCurlController::acceptsFill(const epub_dataViewController& page, int index, uint64_t ticket) const {
  if (page.fillTicket() != ticket || page.m_index() != index || !modelController_) return false;
  auto held = [&page](const auto& pages) {
    return std::any_of(pages.begin(), pages.end(), [&page](const auto& p) { return p.get() == &page; });
  };
  return held(modelController_->m_pages()) || (pageViewController_ && held(pageViewController_->viewControllers()));
}

// --- turns and the spine ---

void epubCurlController::didFinishAnimating(UIPageViewController&, bool,
                                            const std::vector<std::shared_ptr<UIViewController>>&, bool) {
  // The reader stands on the right-hand page of a spread, or on the left one when
  // the right is the blank after an odd book's last page.
  const auto shown = pagesOnScreen();
  // Walks from right to left to the first real page: 6 and 7 give 7, while 7 and a blank also give
  // 7. The position comes from what is visible, not from the completion flags, so a turn that was
  // let go leaves the page as it was.
  for (auto it = shown.rbegin(); it != shown.rend() && m_book_info; ++it) {
    if ((*it)->m_index() <= 0) continue;
    m_book_info->m_n_current_page = (*it)->m_index();
    break;
  }
  // Comes after the update above, so the slider and the default bookmark are refreshed for the new
  // page.
  if (auto reader = readerScreen()) {
    reader->setBookInfo(m_book_info);
    reader->resetSlider();
    reader->toolbarStatus(1);
    reader->setDefaultBookmark();
  }
  // Starts the pause in which shouldReceiveTouch turns down further gestures.
  _timeInterval = Clock::nowSeconds();
}

std::optional<UIPageViewControllerSpineLocation> epubCurlController::spineLocationForInterfaceOrientation(
    UIPageViewController&, UIInterfaceOrientation orientation) {
  // The first question belongs to the set-up. The pages were just built for this orientation, so
  // an answer is enough and the engine is left alone.
  if (firstTime_) {
    firstTime_ = false;
    return UIInterfaceOrientationIsLandscape(orientation) ? UIPageViewControllerSpineLocationMid : UIPageViewControllerSpineLocationMin;
  }
  auto reader = readerScreen();
  if (!reader || pagesOnScreen().empty()) return std::nullopt;
  // Slider and bookmark are disabled while the layout changes; the catalogue stays usable.
  reader->setComponentsEnabled(false, false, true);
  // Must run before the turn to either orientation, since both reopen the engine and replace the
  // layout the reader's place belongs to.
  reader->locatePage();
  reader->clearCatche();
  return UIInterfaceOrientationIsLandscape(orientation) ? turnToLandscape() : turnToPortrait();
}

UIPageViewControllerSpineLocation epubCurlController::turnToPortrait() {
  auto reader = readerScreen();
  drawBackground(false);
  // The mode is passed on before reopen_epub because the reader screen derives from it whether two
  // pages face each other.
  m_screen_mode = 0;
  reader->screenMode(0);
  reader->reopen_epub(false);
  reader->setSliderStyle(false);
  const auto shown = pagesOnScreen();
  // Keeps the right half of the spread, which is the page the shared record normally names as
  // current.
  auto page = shown.size() > 1 ? shown[1] : shown.front();
  page->setM_mode(false);
  page->set_left_spliter(false);
  page->set_right_spliter(false);
  pageViewController_->setViewControllers({page}, UIPageViewControllerNavigationDirectionForward, true);
  pageViewController_->setDoubleSided(false);
  page->hidePageLabel(true);
  // Fills requested for the old layout become stale before the new picture is set.
  page->nextFillTicket();
  page->set_content_image(reader->currentBMPDataForPage(page->m_index()), 0);
  // The number is taken from the engine because the new layout may put the same text on another
  // page. Until the count is finished the label stays hidden.
  if (reader->isDoneCalculatingPages()) page->setCurrentPage(reader->currentPageNum(), 0);
  page->setNightMode(nightMode_);
  return UIPageViewControllerSpineLocationMin;
}

UIPageViewControllerSpineLocation epubCurlController::turnToLandscape() {
  auto reader = readerScreen();
  // As in turnToPortrait, the mode is set and passed on before the engine is reopened.
  m_screen_mode = 1;
  drawBackground(true);
  reader->screenMode(1);
  reader->setSliderStyle(true);
  reader->reopen_epub(true);
  auto left = pagesOnScreen().front();
  // The visible page becomes the left half. Its number, counted from 1, is also the index from 0
  // of the next page: page 7 asks for index 7, which is page 8. After the last page a blank filler
  // completes the pair, as a middle spine needs two pages.
  auto right = modelController().viewControllerAtIndex(unsigned(left->m_index()));
  if (!right) right = modelController().blankFiller();
  left->hidePageLabel(true);
  right->hidePageLabel(true);
  // Both pictures come from one call after the reopening, so they belong to the same layout. With
  // fewer than two, the pages keep what they show.
  const auto bitmaps = reader->landscapePagesBMP();
  if (bitmaps.size() >= 2) {
    left->nextFillTicket();
    left->set_content_image(bitmaps[0], 1);
    if (reader->isDoneCalculatingPages()) left->setCurrentPage(left->m_index(), 0);
    // A second picture shorter than kShortestBitmap counts as no page, and the right half is left
    // as it is.
    if (bitmaps[1].size() >= kShortestBitmap) {
      right->nextFillTicket();
      right->set_content_image(bitmaps[1], 1);
    }
  }
  showSpread(left, right, UIPageViewControllerNavigationDirectionForward, true);
  // The model's start position is replaced by one taken from the reopened engine.
  modelController().setStartPosition(reader->getBookmarkInfo());
  right->hidePageLabel(true);
  return UIPageViewControllerSpineLocationMid;
}

// --- gestures ---

bool epubCurlController::shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) {
  // Touches on buttons and sliders belong to those controls and must not turn a page.
  if (dynamic_cast<UIControl*>(touch.view())) return false;
  if (dynamic_cast<UITapGestureRecognizer*>(&recognizer)) {
    const CGPoint at = touch.locationInView(view());
    const CGSize size = view()->bounds().size;
    // Only taps are limited by position; a pan may start anywhere. With a width of 320, taps above
    // 64 and below 256 are refused, which leaves a fifth at each side for turning.
    if (at.y < kTapMargin || at.y > size.height - kTapMargin) return false;
    // The middle belongs to the reader screen, which shows and hides its bars there.
    if (at.x > size.width / 5 && at.x < size.width * 4 / 5) return false;
  }
  // Counts from the last accepted gesture or finished turn, so a quick second touch cannot start
  // another curl too early.
  return Clock::nowSeconds() - _timeInterval >= kGestureInterval;
}

// Refuses a turn that would leave the book at either end, before the curl becomes visible.
bool epubCurlController::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
  const int page = currentPage();
  // While the book is being counted the total is set to 999999, so the test for the last page does
  // not hold back forward turns.
  const int pages = m_book_info ? m_book_info->m_n_pages : 0;
  if (auto* pan = dynamic_cast<UIPanGestureRecognizer*>(&recognizer)) {
    // A positive speed means the finger moves right, towards the previous page. The model can
    // refuse that direction as well, for instance through setModelPrevActionEnabled.
    const CGFloat v = pan->velocityInView(view()).x;
    if (v > 0 && (page == 1 || !modelController().shouldCurlPrevPage())) return false;
    if (v < 0 && page == pages) return false;
  } else if (dynamic_cast<UITapGestureRecognizer*>(&recognizer)) {
    // The two halves are enough here, because shouldReceiveTouch has already kept taps in the
    // middle away: left means back, right means forward.
    const bool leftHalf = recognizer.locationInView(view()).x < view()->bounds().size.width / 2;
    if (page == 1 && leftHalf) return false;
    if (page == pages && !leftHalf) return false;
  }
  // Set only for an accepted gesture, so a refused one does not delay the next.
  _timeInterval = Clock::nowSeconds();
  return true;
}
