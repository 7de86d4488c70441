// The curl mode over a reader that draws every page in a colour of its own: the
// gates at the book's ends and at the start of a pagination run, the tap fields and
// the pause after a turn, the pool of page controllers, the landscape spread, night
// mode and fills that come back after their page has moved on.
#include "app/epub/screens/epubCurlController.h"

#include <gtest/gtest.h>

#include "app/epub/screens/epub_dataViewController.h"
#include "app/epub/screens/epub_modelController.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewRendering.h"
#include "tests/app/epub/screens/PageTurningFakes.h"

namespace {

class CurlScene : public PageTurningScene {
 public:
  explicit CurlScene(int pages, int current = 1, bool done = true,
                     const DeviceProfile& profile = DeviceProfile::iPhone5S())
      : PageTurningScene(profile), reader(std::make_shared<PageTurningReader>(pages, current)) {
    reader->done = done;
  }
  void open(UIInterfaceOrientation bar = UIInterfaceOrientationPortrait) {
    curl = std::make_shared<epubCurlController>();
    curl->setDelegate(reader);
    curl->setM_book_info(reader->book);
    curl->setModelStartPosition(reader->getCurrentPosition());
    curl->setModelPrevActionEnabled(reader->done);
    host(curl, bar);
  }
  // Page numbers on screen, and the page the first one shows.
  std::vector<int> onScreen() const {
    std::vector<int> numbers;
    for (const auto& page : curl->pagesOnScreen()) numbers.push_back(page->m_index());
    return numbers;
  }
  int shownPage() const {
    const auto pages = curl->pagesOnScreen();
    return pages.empty() ? 0 : PageTurningReader::pageShownBy(pages.front()->m_content_image());
  }
  void waitForFills() {
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return shownPage() == curl->pagesOnScreen().front()->m_index(); }, 10));
  }
  void tapAndSettle(CGPoint at) {
    driver.tap(at);
    driver.advance(UIPageViewController::kTurnDuration + 0.05);
  }
  void swipe(CGPoint from, CGPoint to) {
    driver.drag(from, to, 0.3, 12);
    driver.advance(UIPageViewController::kTurnDuration + 0.05);
  }
  bool turnedAtAll() {
    const auto calls = reader->calls();
    return std::any_of(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("flip_page", 0) == 0; });
  }

  std::shared_ptr<PageTurningReader> reader;
  std::shared_ptr<epubCurlController> curl;
};

TEST(CurlPageTurning, OpensOnTheCurrentPageFilledByTheReader) {
  CurlScene scene(12, 4);
  scene.open();
  EXPECT_EQ(scene.onScreen(), std::vector<int>{4});
  EXPECT_EQ(scene.shownPage(), 4);
  EXPECT_TRUE(scene.reader->called("setDefaultBookmark"));
  EXPECT_TRUE(scene.reader->called("currentBMPDataForPage 4"));
  auto& page = *scene.curl->pagesOnScreen().front();
  EXPECT_EQ(page.m_title_label().text(), "山居随笔");
  EXPECT_EQ(page.m_page_label().text(), "4/12");
  EXPECT_FALSE(page.m_page_label().isHidden());
  EXPECT_TRUE(page.m_active_view().isHidden());
  // The page view's recognizers are the curl controller's, gated by it.
  EXPECT_EQ(scene.curl->view()->gestureRecognizers().size(), 2u);
  EXPECT_EQ(scene.curl->getCurrentPageIndex(0), 4);
  EXPECT_EQ(scene.curl->getPagesCount(), 1);
}

TEST(CurlPageTurning, NothingTurnsBeforeTheFirstPageOrPastTheLast) {
  CurlScene scene(10, 1);
  scene.open();
  scene.swipe({60, 300}, {300, 300});  // backward
  scene.tapAndSettle({20, 300});
  EXPECT_EQ(scene.onScreen(), std::vector<int>{1});
  EXPECT_FALSE(scene.turnedAtAll());

  scene.curl->openPageWithPageNo(10, false);
  scene.driver.advance(UIPageViewController::kTurnDuration + 0.6);
  ASSERT_EQ(scene.onScreen(), std::vector<int>{10});
  EXPECT_EQ(scene.shownPage(), 10);
  scene.reader->clearCalls();
  scene.swipe({300, 300}, {40, 300});  // forward
  scene.tapAndSettle({300, 300});
  EXPECT_EQ(scene.onScreen(), std::vector<int>{10});
  EXPECT_FALSE(scene.turnedAtAll());

  // Back from the end, then forward again: both ways turn.
  scene.tapAndSettle({20, 300});
  EXPECT_EQ(scene.onScreen(), std::vector<int>{9});
  scene.waitForFills();
  scene.driver.advance(0.6);
  scene.swipe({300, 300}, {40, 300});
  EXPECT_EQ(scene.onScreen(), std::vector<int>{10});
  EXPECT_EQ(scene.reader->book->m_n_current_page, 10);
}

TEST(CurlPageTurning, WhilePaginatingNoTurnGoesBackPastTheStartOfTheRun) {
  CurlScene scene(PageTurningReader::kUncounted, 3, false);
  scene.open();
  auto& model = scene.curl->modelController();
  auto first = scene.curl->pagesOnScreen().front();
  EXPECT_TRUE(first->m_page_label().isHidden());
  EXPECT_EQ(model.viewControllerBeforeViewController(scene.curl->pageViewController(), *first), nullptr);
  scene.swipe({60, 300}, {300, 300});
  scene.tapAndSettle({20, 300});
  EXPECT_EQ(scene.onScreen(), std::vector<int>{3});

  // Forward (once the tap that began, but found no page, is 0.5 s old) the page is
  // made at once, on the main thread; from there back is allowed.
  scene.driver.advance(0.6);
  scene.tapAndSettle({300, 300});

  EXPECT_EQ(scene.onScreen(), std::vector<int>{4});
  EXPECT_EQ(scene.shownPage(), 4);
  EXPECT_EQ(scene.reader->book->m_n_current_page, 4);
  scene.driver.advance(0.6);
  scene.tapAndSettle({20, 300});
  EXPECT_EQ(scene.onScreen(), std::vector<int>{3});
  scene.driver.advance(0.6);
  scene.tapAndSettle({20, 300});
  EXPECT_EQ(scene.onScreen(), std::vector<int>{3});

  // Paginated: every page but the first turns back.
  scene.reader->book->m_n_pages = 8;
  scene.reader->done = true;
  scene.curl->setBookInfo(scene.reader->book);
  scene.curl->setModelPrevActionEnabled(true);
  scene.curl->setPageControllerInfo();
  EXPECT_EQ(scene.curl->pagesOnScreen().front()->m_page_label().text(), "3/8");
  for (int page : {2, 1, 1}) {
    scene.driver.advance(0.6);
    scene.tapAndSettle({20, 300});
    EXPECT_EQ(scene.onScreen(), std::vector<int>{page});
  }
  scene.waitForFills();
}

TEST(CurlPageTurning, OnlyTapsNearTheSidesTurnAndNotRightAfterATurn) {
  CurlScene scene(20, 5);
  scene.open();
  // 320 × 568: the middle three fifths lie strictly between 64 and 256, and the top
  // and bottom 60 points never turn.
  for (CGPoint at : {CGPointMake(160, 300), CGPointMake(65, 300), CGPointMake(255, 300), CGPointMake(300, 59),
                     CGPointMake(300, 509), CGPointMake(20, 30), CGPointMake(20, 540)}) {
    scene.tapAndSettle(at);
    EXPECT_EQ(scene.onScreen(), std::vector<int>{5}) << at.x << "," << at.y;
  }
  scene.tapAndSettle({300, 300});
  EXPECT_EQ(scene.onScreen(), std::vector<int>{6});
  // The turn has just ended: a tap within 0.5 s does nothing, one after it turns.
  scene.tapAndSettle({300, 300});
  EXPECT_EQ(scene.onScreen(), std::vector<int>{6});
  scene.driver.advance(0.1);
  scene.tapAndSettle({64, 300});
  EXPECT_EQ(scene.onScreen(), std::vector<int>{5});
  EXPECT_TRUE(scene.reader->called("resetSlider"));
  EXPECT_EQ(scene.reader->book->m_n_current_page, 5);
  scene.waitForFills();
}

TEST(CurlPageTurning, ThePoolKeepsFivePagesAndDropsTheFarthest) {
  auto book = std::make_shared<book_info>();
  book->m_n_pages = 50;
  epub_modelController model;
  model.setM_book_info(book);
  std::vector<std::shared_ptr<epub_dataViewController>> made;
  for (unsigned index : {2u, 3u, 4u, 5u, 6u, 7u}) made.push_back(model.viewControllerAtIndex(index));
  ASSERT_EQ(model.m_pages().size(), 5u);
  std::vector<int> pooled;
  for (const auto& page : model.m_pages()) pooled.push_back(page->m_index());
  EXPECT_EQ(pooled, (std::vector<int>{4, 5, 6, 7, 8}));  // page 3 was farthest from page 8
  // A pooled page comes back without its picture; a page far away pushes out the
  // first of the farthest.
  made[3]->set_content_image(PageTurningReader::pictureOf(6), 0);
  EXPECT_EQ(model.viewControllerAtIndex(5), made[3]);
  EXPECT_EQ(made[3]->m_content_image(), nullptr);
  model.viewControllerAtIndex(1);
  pooled.clear();
  for (const auto& page : model.m_pages()) pooled.push_back(page->m_index());
  EXPECT_EQ(pooled, (std::vector<int>{4, 5, 6, 7, 2}));
  // Past the end: nothing upright, a blank filler (never pooled) in a spread.
  EXPECT_EQ(model.viewControllerAtIndex(50), nullptr);
  book->m_n_pages = 0;
  EXPECT_EQ(model.viewControllerAtIndex(0), nullptr);
}

TEST(CurlPageTurning, ALandscapeSpreadEndsAnOddBookWithABlankFillerAndTheRightSpine) {
  CurlScene scene(5, 3, true, DeviceProfile::simulator(768, 1024, 2));
  scene.open(UIInterfaceOrientationLandscapeLeft);
  EXPECT_EQ(scene.curl->screenMode(), 1);
  EXPECT_TRUE(scene.reader->called("screenMode 1"));
  EXPECT_EQ(scene.curl->pageViewController().spineLocation(), UIPageViewControllerSpineLocationMid);
  ASSERT_EQ(scene.onScreen(), (std::vector<int>{3, 4}));
  auto spread = scene.curl->pagesOnScreen();
  EXPECT_EQ(spread[0]->spineHalf(), epub_dataViewController::Half::Left);
  EXPECT_EQ(spread[1]->spineHalf(), epub_dataViewController::Half::Right);
  EXPECT_EQ(spread[0]->m_epub_content().frame(), CGRectMake(0, 0, 458, 734));
  // The strips meet at the spine: a left half's ends 478 points in, a right half's
  // starts at 0 and its page 20 points before the strip's end.
  const CGRect strip = spread[0]->m_landscape_page_spliter().frame();
  EXPECT_EQ(strip.origin.x + strip.size.width, 478);
  EXPECT_GT(strip.size.width, 20);
  EXPECT_EQ(spread[1]->m_landscape_page_spliter().frame().origin.x, 0);
  EXPECT_EQ(spread[1]->m_epub_content().frame(), CGRectMake(strip.size.width - 20, 0, 458, 734));
  EXPECT_TRUE(scene.reader->called("nextPageForPage 4"));
  EXPECT_EQ(PageTurningReader::pageShownBy(spread[1]->m_content_image()), 4);
  EXPECT_EQ(scene.curl->getCurrentPageIndex(2), 4);

  scene.tapAndSettle({1000, 400});
  ASSERT_EQ(scene.onScreen(), (std::vector<int>{5, 0}));
  auto end = scene.curl->pagesOnScreen();
  EXPECT_EQ(end[0]->spineHalf(), epub_dataViewController::Half::Left);
  EXPECT_EQ(end[1]->spineHalf(), epub_dataViewController::Half::Right);
  EXPECT_TRUE(end[1]->hasSpineStrip());
  EXPECT_EQ(end[1]->m_content_image(), nullptr);
  EXPECT_EQ(scene.reader->book->m_n_current_page, 5);  // the right half is the filler
  EXPECT_TRUE(std::none_of(scene.curl->m_pages().begin(), scene.curl->m_pages().end(),
                           [&](const auto& page) { return page == end[1]; }));
  // The first page of a spread has a blank before it too.
  auto& model = scene.curl->modelController();
  auto before = std::static_pointer_cast<epub_dataViewController>(
      model.viewControllerBeforeViewController(scene.curl->pageViewController(), *model.viewControllerAtIndex(0)));
  ASSERT_TRUE(before);
  EXPECT_EQ(before->m_index(), 0);
  EXPECT_EQ(before->spineHalf(), epub_dataViewController::Half::Left);
}

TEST(CurlPageTurning, TurningTheWindowTradesTheSpreadForOnePageAndBack) {
  CurlScene scene(9, 3, true, DeviceProfile::simulator(768, 1024, 2));
  scene.open(UIInterfaceOrientationLandscapeLeft);
  ASSERT_EQ(scene.onScreen(), (std::vector<int>{3, 4}));
  scene.reader->clearCalls();
  // Located, the engine stands on the spread's right half.
  scene.reader->book->m_n_current_page = 4;
  scene.driver.window().setInterfaceOrientation(UIInterfaceOrientationPortrait, 0);
  scene.driver.advance(UIPageViewController::kTurnDuration + 0.1);
  EXPECT_EQ(scene.curl->pageViewController().spineLocation(), UIPageViewControllerSpineLocationMin);
  EXPECT_FALSE(scene.curl->pageViewController().isDoubleSided());
  EXPECT_EQ(scene.onScreen(), std::vector<int>{4});  // the right half stays
  EXPECT_EQ(scene.shownPage(), 4);
  EXPECT_EQ(scene.curl->screenMode(), 0);
  for (const char* call : {"setComponentsEnabled", "locatePage", "clearCatche", "screenMode 0", "reopen_epub 0",
                           "setSliderStyle 0", "currentBMPDataForPage 4"}) {
    EXPECT_TRUE(scene.reader->called(call)) << call;
  }
  auto page = scene.curl->pagesOnScreen().front();
  EXPECT_EQ(page->spineHalf(), epub_dataViewController::Half::None);
  EXPECT_FALSE(page->hasSpineStrip());

  scene.driver.window().setInterfaceOrientation(UIInterfaceOrientationLandscapeRight, 0);
  scene.driver.advance(UIPageViewController::kTurnDuration + 0.1);
  EXPECT_EQ(scene.curl->pageViewController().spineLocation(), UIPageViewControllerSpineLocationMid);
  EXPECT_EQ(scene.onScreen(), (std::vector<int>{4, 5}));
  EXPECT_TRUE(scene.reader->called("reopen_epub 1"));
  auto spread = scene.curl->pagesOnScreen();
  EXPECT_EQ(PageTurningReader::pageShownBy(spread[1]->m_content_image()), 5);
  EXPECT_EQ(spread[1]->spineHalf(), epub_dataViewController::Half::Right);
}

TEST(CurlPageTurning, NightModeRefillsThePagesOnADarkBackground) {
  CurlScene scene(9, 2);
  scene.open();
  scene.reader->clearCalls();
  scene.curl->setNightModeEnable(true);
  EXPECT_TRUE(scene.reader->called("currentBMPDataForPage 2"));
  auto& page = *scene.curl->pagesOnScreen().front();
  EXPECT_EQ(page.view()->backgroundColor(), UIColor::colorWithRGB255(25, 25, 25));
  EXPECT_TRUE(scene.curl->modelController().nightMode());
  // Pages made from now on are dark too.
  scene.tapAndSettle({300, 300});
  ASSERT_EQ(scene.onScreen(), std::vector<int>{3});
  EXPECT_EQ(scene.curl->pagesOnScreen().front()->view()->backgroundColor(), UIColor::colorWithRGB255(25, 25, 25));
  scene.waitForFills();
}

TEST(CurlPageTurning, AFillThatComesBackLateNeverShowsOnAnotherPage) {
  CurlScene scene(30, 10);
  scene.open();
  scene.reader->holdFills = true;
  auto& model = scene.curl->modelController();
  auto& pages = scene.curl->pageViewController();
  auto ten = scene.curl->pagesOnScreen().front();
  // Page 11 is asked for twice: the first fill is overtaken by the second.
  auto eleven = std::static_pointer_cast<epub_dataViewController>(model.viewControllerAfterViewController(pages, *ten));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return scene.reader->heldFills() == 1; }, 10));
  model.viewControllerAfterViewController(pages, *ten);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return scene.reader->heldFills() == 2; }, 10));
  scene.reader->releaseOldest(17);
  EXPECT_EQ(eleven->m_content_image(), nullptr);
  scene.reader->releaseFills();
  EXPECT_EQ(PageTurningReader::pageShownBy(eleven->m_content_image()), 11);

  // A fill whose page has left the pool is dropped.
  model.viewControllerAfterViewController(pages, *ten);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return scene.reader->heldFills() == 1; }, 10));
  for (unsigned far : {20u, 21u, 22u, 23u, 24u}) model.viewControllerAtIndex(far);
  ASSERT_TRUE(std::none_of(model.m_pages().begin(), model.m_pages().end(), [&](auto& p) { return p == eleven; }));
  eleven->resetImage();
  scene.reader->releaseFills(17);
  scene.driver.advance(0.1);
  EXPECT_EQ(eleven->m_content_image(), nullptr);

  // And so is one for a page that has since been turned to another number.
  auto twelve = model.viewControllerAtIndex(11);
  scene.reader->holdFills = true;
  model.viewControllerAfterViewController(pages, *eleven);  // asks for page 12 again
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return scene.reader->heldFills() == 1; }, 10));
  twelve->setCurrentPage(13, 0);
  scene.reader->releaseFills();
  scene.driver.advance(0.1);
  EXPECT_EQ(twelve->m_content_image(), nullptr);
}

}  // namespace
