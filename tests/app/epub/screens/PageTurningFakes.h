/*
 * Stands in for the reader screen so that the curl and slide controllers can be tested without a
 * book or a parser. A controller asks the fake for pages and gets flat coloured pictures, from
 * which pageShownBy later tells which page is on view. Calls and requests are recorded under one
 * mutex, because slide pages are asked for on a loader's thread. A test can hold curl fills in a
 * queue or slide loads at a gate, and so decide when and in what order they finish.
 * PageTurningScene puts the controller under test into a window.
 */
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/epub/data/records/epubPageCacheInfo.h"
#include "app/epub/screens/epubPageTurning.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

// The reader screen as the page-turning controllers see it: every page is a small
// picture of a colour of its own, every call is written down, and its answers are
// set by the test. Page fills of the curl mode may be held back and let go later;
// slide pages may be held at a gate.
class PageTurningReader : public epubCurlModeDelegate, public epubSlideModeDelegate {
 public:
  // As the page count this leaves a next page for each page up to 999998, so landscapePagesBMP
  // gives its end marker only from there on.
  static constexpr int kUncounted = 999999;

  explicit PageTurningReader(int pages, int current = 1) : book(std::make_shared<book_info>()) {
    book->m_n_pages = pages;
    book->m_n_current_page = current;
    book->m_book_name = "山居随笔";
    book->m_n_bookType = book_info::kTypeEpub;
  }

  // The colour of page n (from 1), and a picture of it.
  static UIImage::RGBA colourOf(int page) {
    // The remainder is taken before the sum: page 1 is (67, 177, 101), page 6 is (52, 62, 156).
    // Each channel stays within 0 to 255. 37 and 200 share no factor, so red alone differs between
    // any two of 200 successive pages.
    return {uint8_t(30 + 37 * page % 200), uint8_t(200 - 23 * page % 150), uint8_t(90 + 11 * page % 160), 255};
  }
  static std::vector<uint8_t> pictureOf(int page) {
    const auto c = colourOf(page);
    // Opaque and at scale 1, so the fill covers each pixel exactly. PNG loses nothing, which lets
    // pageShownBy compare colours for equality.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(16, 16), true, 1);
    UIGraphicsGetCurrentContext()->setFillColor(UIColor::colorWithRGB255(c.r, c.g, c.b));
    UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, 16, 16));
    auto image = UIGraphicsTakeImageAndEndImageContext();
    return UIImagePNGRepresentation(*image);
  }
  // Which page a picture shows (0: none of them).
  static int pageShownBy(const std::shared_ptr<UIImage>& image, int upTo = 60) {
    // Only the middle pixel is read. No picture, a foreign colour or a page above upTo gives 0.
    if (!image) return 0;
    const auto pixel = image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 2);
    for (int page = 1; page <= upTo; ++page) {
      if (pixel == colourOf(page)) return page;
    }
    return 0;
  }

  // Both modes.
  void toolbarStatus(int number) override { note("toolbarStatus " + std::to_string(number)); }
  void setComponentsEnabled(bool, bool, bool) override { note("setComponentsEnabled"); }
  void setSliderStyle(bool landscape) override { note(landscape ? "setSliderStyle 1" : "setSliderStyle 0"); }
  void resetSlider() override { note("resetSlider"); }
  void screenMode(int mode) override { note("screenMode " + std::to_string(mode)); }
  void setBookInfo(const std::shared_ptr<book_info>&) override { note("setBookInfo"); }
  bool isDoneCalculatingPages() const override { return done; }
  void locatePage() override { note("locatePage"); }
  void reopen_epub(bool landscape) override { note(std::string("reopen_epub ") + (landscape ? "1" : "0")); }
  std::optional<epubBookmarkInfo> getBookmarkInfo() override { return getCurrentPosition(); }
  std::optional<epubBookmarkInfo> getCurrentPosition() override {
    epubBookmarkInfo place;
    place.fileID = 1;
    // The place grows with the page number, 300 for page 3, so places compare in page order.
    place.offset = 100 * book->m_n_current_page;
    return place;
  }
  void clearCatche() override { note("clearCatche"); }
  void setDefaultBookmark() override { note("setDefaultBookmark"); }

  // The curl mode.
  int currentPageNum() override { return book->m_n_current_page; }
  void flip_page(const std::shared_ptr<epubPageContent>& page, int index, bool, int) override {
    // note takes mutex_ itself and the mutex is not recursive, so it has to run before the lock
    // below.
    note("flip_page " + std::to_string(index));
    std::unique_lock lock(mutex_);
    if (holdFills) {
      heldFills_.emplace_back(page, index);
      return;
    }
    // Let go before the page is filled: setting the picture may lead back into this class, which
    // would then wait for its own lock.
    lock.unlock();
    page->set_content_image(pictureOf(index + 1), 0);
  }
  void open_skip_page(const std::shared_ptr<epubPageContent>& page, int index) override {
    note("open_skip_page " + std::to_string(index));
    // The book moves to the page before the picture is set. The index counts from 0 and the page
    // from 1, and holdFills does not hold this fill.
    book->m_n_current_page = index + 1;
    page->set_content_image(pictureOf(index + 1), 0);
  }
  std::vector<std::vector<uint8_t>> landscapePagesBMP() override {
    const int page = book->m_n_current_page;
    // Two entries are given in either case. On the last page the second holds the three letters n,
    // i, l in place of a picture.
    if (page >= book->m_n_pages) return {pictureOf(page), {'n', 'i', 'l'}};
    return {pictureOf(page), pictureOf(page + 1)};
  }
  std::vector<uint8_t> currentBMPDataForPage(int page) override {
    note("currentBMPDataForPage " + std::to_string(page));
    return pictureOf(page);
  }
  std::vector<uint8_t> nextPageForPage(int page) override {
    note("nextPageForPage " + std::to_string(page));
    // The number is taken as the page wanted, with nothing added: 5 gives the picture of page 5.
    return pictureOf(page);
  }
  std::vector<uint8_t> prevPageForPage(int page) override { return pictureOf(page); }
  // Lets the held curl fills go, each with the picture of `page` (its own when 0).
  void releaseFills(int page = 0) {
    // The queue is swapped out under the lock and filled outside it, so a fill may call the reader
    // again. One page number for all the fills imitates pictures that do not belong to their
    // pages.
    std::vector<std::pair<std::shared_ptr<epubPageContent>, int>> fills;
    {
      std::lock_guard lock(mutex_);
      fills.swap(heldFills_);
    }
    for (auto& [fill, index] : fills) fill->set_content_image(pictureOf(page ? page : index + 1), 0);
  }
  // Lets the oldest held fill go with the picture of `page`.
  void releaseOldest(int page) {
    std::shared_ptr<epubPageContent> fill;
    {
      std::lock_guard lock(mutex_);
      if (heldFills_.empty()) return;
      // Fills are appended as they are asked for, so the front is the oldest. With nothing held
      // the call does nothing.
      fill = heldFills_.front().first;
      heldFills_.erase(heldFills_.begin());
    }
    fill->set_content_image(pictureOf(page), 0);
  }
  size_t heldFills() {
    std::lock_guard lock(mutex_);
    return heldFills_.size();
  }

  // The slide mode (on the loader's thread).
  std::shared_ptr<epubPageCacheInfo> slideFilpPage(int index, int direction, bool isScale) override {
    std::unique_lock lock(mutex_);
    // Recorded before the wait, so a test can see that a load has begun while the gate is still
    // closed. The wait gives up mutex_, which keeps the other methods usable meanwhile.
    slideRequests_.push_back({index, direction, isScale});
    gateOpened_.wait(lock, [&] { return !gateClosed_; });
    return epubPageCacheInfo::epubPageCachePageStartRecord({}, {}, pictureOf(index + 1));
  }
  std::shared_ptr<epubPageCacheInfo> epubSlideSkipToPage(int page) override {
    note("epubSlideSkipToPage " + std::to_string(page));
    // Pages count from 1 here, while slideFilpPage takes an index from 0.
    book->m_n_current_page = page;
    return epubPageCacheInfo::epubPageCachePageStartRecord({}, {}, pictureOf(page));
  }
  void addPageToCache(const std::shared_ptr<epubPageCacheInfo>&, int page) override {
    std::lock_guard lock(mutex_);
    // Only the number is kept; the entry itself is dropped.
    cached_.push_back(page);
  }
  // A mutex of its own, so calls can still be recorded while a controller holds this one. It is
  // not recursive: a thread must unlock it before it locks it again.
  void lockGlobalLocker() override { globalLocker_.lock(); }
  void unlockGlobalLocker() override { globalLocker_.unlock(); }
  struct SlideRequest {
    int index, direction;
    bool scale;
  };
  std::vector<SlideRequest> slideRequests() {
    std::lock_guard lock(mutex_);
    // A copy is handed out, so the test can read it while the loader's thread adds more.
    return slideRequests_;
  }
  std::vector<int> cachedPages() {
    std::lock_guard lock(mutex_);
    return cached_;
  }
  void clearRequests() {
    std::lock_guard lock(mutex_);
    slideRequests_.clear();
    cached_.clear();
  }
  // While closed, slide loads wait in slideFilpPage.
  void closeGate() {
    std::lock_guard lock(mutex_);
    gateClosed_ = true;
  }
  void openGate() {
    {
      std::lock_guard lock(mutex_);
      gateClosed_ = false;
    }
    // Wakes all waiting loads, not just one, since several may stand at the gate.
    gateOpened_.notify_all();
  }

  std::vector<std::string> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  bool called(const std::string& call) {
    std::lock_guard lock(mutex_);
    return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
  }
  void clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

  std::shared_ptr<book_info> book;
  bool done = false;
  bool holdFills = false;

 private:
  void note(const std::string& call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
  }

  // Guards the recorded lists, the held fills and the gate flag.
  std::mutex mutex_;
  std::condition_variable gateOpened_;
  bool gateClosed_ = false;
  std::mutex globalLocker_;
  std::vector<std::string> calls_;
  std::vector<std::pair<std::shared_ptr<epubPageContent>, int>> heldFills_;
  std::vector<SlideRequest> slideRequests_;
  std::vector<int> cached_;
};

// A phone's window with a screen that holds one page-turning controller over its
// whole view.
struct PageTurningScene {
  explicit PageTurningScene(const DeviceProfile& profile = DeviceProfile::iPhone5S()) : driver(profile) {}
  // The window (and the status bar) turned to `bar` before the controller loads.
  template <class Controller>
  void host(const std::shared_ptr<Controller>& controller, UIInterfaceOrientation bar = UIInterfaceOrientationPortrait) {
    root = std::make_shared<UIViewController>();
    driver.window().setRootViewController(root);
    // The window is turned before the controller's view is touched, so its frame below comes from
    // the bounds already turned. The child is then added in UIKit's containment order: child,
    // view, didMove.
    driver.window().setInterfaceOrientation(bar, 0);
    driver.advance(0.01);
    root->addChildViewController(controller);
    controller->view()->setFrame(root->view()->bounds());
    root->view()->addSubview(controller->sharedViewHandle());
    controller->didMoveToParentViewController(root.get());
    driver.advance(0.01);
  }
  // Takes the screen out of the window while the driver that owns the window still exists.
  ~PageTurningScene() { driver.window().setRootViewController(nullptr); }

  UIDriver driver;
  std::shared_ptr<UIViewController> root;
};
