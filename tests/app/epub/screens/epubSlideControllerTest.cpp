// The slide mode over a reader that draws every page in a colour of its own: the
// scroll range while the book is paginated and after, the tap fields and their
// pause, dragging from page to page, night mode, jumps, and pictures that arrive
// for page views that have gone.
#include "app/epub/screens/epubSlideController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/pagebook/data/records/book_info.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITouchInjector.h"
#include "tests/app/epub/screens/PageTurningFakes.h"

namespace {

class SlideScene : public PageTurningScene {
 public:
  explicit SlideScene(int pages, int current = 1, bool done = true)
      : reader(std::make_shared<PageTurningReader>(pages, current)) {
    reader->done = done;
    slide = std::make_shared<epubSlideController>();
    slide->setDelegate(reader);
    slide->setM_book_info(reader->book);
  }
  void open() {
    host(slide);
    settle();
  }
  // Lets the loads run, their pictures land and the scroll view come to rest.
  void settle() {
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return slide->readyForExit() == 0; }, 10));
    driver.advance(0.5);
    RunLoop::main().runUntil([&] { return shown(current()) == current(); }, 1);
  }
  int current() const { return reader->book->m_n_current_page; }
  // The page whose picture the page view of `page` shows (0: none, or no view).
  int shown(int page) const {
    auto view = slide->pageViewFor(page);
    return view ? PageTurningReader::pageShownBy(view->m_content_view().image()) : 0;
  }
  std::vector<int> buffered() const {
    std::vector<int> pages;
    for (const auto& [page, view] : slide->pageViews()) pages.push_back(page);
    std::sort(pages.begin(), pages.end());
    return pages;
  }
  // A finger dragged by `dx` points over `frames` frames, held or lifted.
  void drag(CGFloat dx, bool lift = true) {
    auto& in = UITouchInjector::shared();
    finger = in.touchDown({160, 300});
    for (int i = 1; i <= 12; ++i) {
      driver.advance(1.0 / 60);
      in.touchMove(finger, {160 + dx * i / 12, 300});
    }
    at = {160 + dx, 300};
    if (lift) this->lift();
  }
  void lift() {
    driver.advance(0.2);
    UITouchInjector::shared().touchMove(finger, at);
    UITouchInjector::shared().touchUp(finger, at);
    driver.advance(0.6);
    settle();
  }
  int loadsOf(int page) {
    int count = 0;
    for (const auto& request : reader->slideRequests()) count += request.index + 1 == page;
    return count;
  }

  std::shared_ptr<PageTurningReader> reader;
  std::shared_ptr<epubSlideController> slide;
  int finger = -1;
  CGPoint at;
};

TEST(SlidePageTurning, WhilePaginatingTheRangeBeginsAtTheOpeningPage) {
  SlideScene scene(PageTurningReader::kUncounted, 40, false);
  scene.open();
  EXPECT_EQ(scene.slide->startPageNum(), 40);
  EXPECT_EQ(scene.slide->scrollView().contentOffset().x, 0);
  EXPECT_EQ(scene.buffered(), (std::vector<int>{40, 41}));
  EXPECT_EQ(scene.shown(40), 40);
  EXPECT_TRUE(scene.slide->pageViewFor(40)->m_page_label()->isHidden());
  // A tap on the left field and a drag to the left find nothing before page 40.
  scene.driver.tap({20, 300});
  scene.driver.advance(0.3);
  EXPECT_EQ(scene.current(), 40);
  scene.drag(200);
  EXPECT_EQ(scene.current(), 40);
  EXPECT_EQ(scene.slide->scrollView().contentOffset().x, 0);
  EXPECT_EQ(scene.slide->pageViewFor(39), nullptr);

  // The engine finds the end of the book two pages on: the range ends there.
  scene.driver.tap({300, 300});
  scene.settle();
  scene.driver.advance(0.1);
  scene.driver.tap({300, 300});
  scene.settle();
  ASSERT_EQ(scene.current(), 42);
  scene.slide->alreadyToLastPage(true);
  EXPECT_EQ(scene.reader->book->m_n_pages, 42);
  EXPECT_EQ(scene.slide->scrollView().contentSize().width, 3 * 320);
  scene.driver.advance(0.1);
  scene.driver.tap({300, 300});
  scene.settle();
  EXPECT_EQ(scene.current(), 42);

  // Paginated: the range starts at 1, the page views keep their pictures and carry
  // the numbers of the finished count.
  scene.slide->willChangeBookinfo();
  scene.reader->book->m_n_pages = 90;
  scene.reader->book->m_n_current_page = 45;
  scene.reader->done = true;
  scene.slide->setPageController();
  scene.settle();
  EXPECT_EQ(scene.slide->startPageNum(), 1);
  EXPECT_EQ(scene.slide->scrollView().contentOffset().x, 44 * 320);
  EXPECT_EQ(scene.slide->scrollView().contentSize().width, 90 * 320);
  ASSERT_TRUE(scene.slide->pageViewFor(45));
  EXPECT_EQ(scene.shown(45), 42);  // the picture it had under its old number
  UILabel* label = scene.slide->pageViewFor(45)->m_page_label();
  EXPECT_EQ(label->text(), "45/90");
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(scene.slide->pageViewFor(45)->view()->frame().origin.x, 44 * 320);
}

TEST(SlidePageTurning, TwoTapsWithinAFiftiethOfASecondTurnOnePage) {
  SlideScene scene(30, 10);
  scene.open();
  scene.slide->touch_right_field();
  scene.driver.advance(0.04);
  scene.slide->touch_right_field();
  scene.settle();
  EXPECT_EQ(scene.current(), 11);
  EXPECT_EQ(scene.shown(11), 11);
  EXPECT_EQ(scene.slide->scrollView().contentOffset().x, 10 * 320);
  scene.driver.advance(0.06);
  scene.slide->touch_left_field();
  scene.settle();
  EXPECT_EQ(scene.current(), 10);
  EXPECT_TRUE(scene.reader->called("toolbarStatus 1"));
  EXPECT_TRUE(scene.reader->called("setDefaultBookmark"));
  // The middle field is the reader's: it shows or hides its bars.
  scene.reader->clearCalls();
  scene.driver.tap({160, 300});
  EXPECT_TRUE(scene.reader->called("toolbarStatus 0"));
  EXPECT_EQ(scene.current(), 10);
}

TEST(SlidePageTurning, DraggingFillsAPageOnceMoreThanHalfIsInView) {
  SlideScene scene(30, 10);
  scene.open();
  scene.reader->clearRequests();
  // A third of the way: still page 10.
  scene.drag(-100, false);
  EXPECT_EQ(scene.current(), 10);
  scene.lift();
  EXPECT_EQ(scene.current(), 10);
  // Past half way the next page is current and filled while the finger is down.
  scene.drag(-200, false);
  EXPECT_EQ(scene.current(), 11);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return scene.loadsOf(11) > 0; }, 5));
  scene.lift();
  EXPECT_EQ(scene.current(), 11);
  EXPECT_EQ(scene.shown(11), 11);
  EXPECT_TRUE(scene.reader->called("resetSlider"));
  for (int i = 0; i < 3; ++i) scene.drag(-200);
  EXPECT_EQ(scene.current(), 14);
  EXPECT_LE(scene.buffered().size(), 3u);
  EXPECT_EQ(scene.buffered(), (std::vector<int>{13, 14, 15}));
  scene.drag(200);
  scene.drag(200);
  EXPECT_EQ(scene.current(), 12);
  EXPECT_EQ(scene.shown(12), 12);
  EXPECT_LE(scene.buffered().size(), 3u);
  for (const auto& [page, view] : scene.slide->pageViews()) {
    EXPECT_EQ(view->view()->frame().origin.x, (page - 1) * 320) << page;
  }
}

TEST(SlidePageTurning, NightModeRepaintsEveryPageAndReloadsTheCurrentOne) {
  SlideScene scene(30, 10);
  scene.open();
  scene.slide->touch_right_field();
  scene.settle();
  scene.driver.advance(0.1);
  scene.slide->touch_left_field();
  scene.settle();
  ASSERT_EQ(scene.shown(10), 10);
  ASSERT_EQ(scene.shown(11), 11);
  scene.reader->clearRequests();
  scene.slide->setNightModeEnable(true);
  // Loaded again on the spot, although it showed its picture.
  const auto requests = scene.reader->slideRequests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().index, 9);
  EXPECT_EQ(requests.front().direction, -1);
  for (const auto& [page, view] : scene.slide->pageViews()) {
    EXPECT_EQ(view->view()->backgroundColor(), UIColor::colorWithRGB255(25, 25, 25)) << page;
  }
  EXPECT_EQ(scene.slide->view()->backgroundColor(), UIColor::colorWithRGB255(25, 25, 25));
  scene.settle();
  EXPECT_EQ(scene.shown(10), 10);
  EXPECT_EQ(scene.shown(11), 0);  // a neighbour waits until it is read ahead
}

TEST(SlidePageTurning, AJumpStartsAfreshAndLatePicturesOfGoneViewsAreDropped) {
  SlideScene scene(60, 10);
  scene.open();
  auto old = scene.slide->pageViewFor(11);
  ASSERT_TRUE(old);
  ASSERT_EQ(scene.shown(11), 0);
  // A load for page 11 waits in the engine while the reader jumps away.
  scene.reader->closeGate();
  scene.driver.advance(0.1);
  scene.slide->touch_right_field();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return scene.loadsOf(11) > 0; }, 5));
  EXPECT_GT(scene.slide->readyForExit(), 0);
  scene.slide->skipToPage(30);
  EXPECT_TRUE(scene.reader->called("epubSlideSkipToPage 30"));
  EXPECT_EQ(scene.current(), 30);
  scene.reader->openGate();
  scene.settle();
  EXPECT_EQ(scene.slide->readyForExit(), 0);
  EXPECT_EQ(scene.shown(30), 30);
  EXPECT_EQ(scene.buffered(), (std::vector<int>{29, 30, 31}));
  EXPECT_EQ(scene.slide->scrollView().contentOffset().x, 29 * 320);
  EXPECT_EQ(old->m_content_view().image(), nullptr);
  EXPECT_EQ(old->view()->superview(), nullptr);
}

TEST(SlidePageTurning, AFontChangeShowsTheCurrentPageAgainFromThere) {
  SlideScene scene(PageTurningReader::kUncounted, 5, false);
  scene.open();
  scene.slide->touch_right_field();
  scene.settle();
  ASSERT_EQ(scene.current(), 6);
  scene.reader->clearRequests();
  scene.slide->scalePages();
  EXPECT_EQ(scene.slide->startPageNum(), 6);
  scene.settle();
  const auto requests = scene.reader->slideRequests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().index, 5);
  EXPECT_TRUE(requests.front().scale);
  EXPECT_EQ(scene.shown(6), 6);
  EXPECT_EQ(scene.slide->pageViewFor(6)->view()->frame().origin.x, 0);
}

}  // namespace
