// The page view controller: pages from the data source, turns by pan and tap on the
// clock, the owner's gates, the spine and its query on rotation, and the curl's shape.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIPageViewController.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/PageCurlView.h"
#include "tests/support/UIDriver.h"

namespace page_view_test {

using Log = std::vector<std::string>;

// One page: a colour of its own and a record of its appearance.
class Page : public UIViewController {
 public:
  // Keeps a bare pointer to the log, so the log must outlive the page. Book guarantees this by
  // declaring `appearance` ahead of `pages_`: members are destroyed in reverse order, so the pages
  // go while the log still stands.
  Page(int number, Log& log) : number(number), log_(&log) {}
  void loadView() override {
    UIViewController::loadView();
    // The digit taken modulo 10 keeps the channels between 0 and 255: page 3 gets (100, 120, 155),
    // page 9 gets (220, 120, 65).
    view()->setBackgroundColor(UIColor::colorWithRGB255(40 + 20 * (number % 10), 120, 200 - 15 * (number % 10)));
  }
  void viewWillAppear(bool) override { note("willAppear"); }
  void viewDidAppear(bool) override { note("didAppear"); }
  void viewWillDisappear(bool) override { note("willDisappear"); }
  void viewDidDisappear(bool) override { note("didDisappear"); }
  const int number;

 private:
  void note(const std::string& what) { log_->push_back(what + " " + std::to_string(number)); }
  Log* log_;
};

// The cast is unchecked, so the controller passed in must be a Page. That holds here because the
// tests take their controllers from Book::page.
int numberOf(const UIViewController& page) { return static_cast<const Page&>(page).number; }

std::vector<int> numbers(const std::vector<std::shared_ptr<UIViewController>>& pages) {
  std::vector<int> out;
  for (const auto& p : pages) out.push_back(numberOf(*p));
  return out;
}

// Pages 0 to count - 1, made once each; the delegate's calls written down. The spine
// follows the orientation (middle in landscape, where the answer also sets the spread
// that holds the current page).
class Book : public UIPageViewControllerDataSource, public UIPageViewControllerDelegate {
 public:
  explicit Book(int count) : count_(count) {}
  // Answers null outside 0 to count - 1, which is how the data source says there is no neighbour.
  // The map hands back the same object for the same number, so a test can look up page(0) again
  // after a turn and inspect the very controller that was shown. It also keeps pages alive once
  // the page controller has dropped them.
  std::shared_ptr<UIViewController> page(int n) {
    if (n < 0 || n >= count_) return nullptr;
    auto& p = pages_[n];
    if (!p) p = std::make_shared<Page>(n, appearance);
    return p;
  }
  std::shared_ptr<UIViewController> viewControllerBeforeViewController(UIPageViewController&,
                                                                       UIViewController& page) override {
    // Written down before the answer is worked out, so a question that ends in null still leaves a
    // trace: on page 0 the log gets "before 0" though no turn follows.
    calls.push_back("before " + std::to_string(numberOf(page)));
    return this->page(numberOf(page) - 1);
  }
  std::shared_ptr<UIViewController> viewControllerAfterViewController(UIPageViewController&,
                                                                      UIViewController& page) override {
    calls.push_back("after " + std::to_string(numberOf(page)));
    return this->page(numberOf(page) + 1);
  }
  void willTransitionToViewControllers(UIPageViewController&,
                                       const std::vector<std::shared_ptr<UIViewController>>& pending) override {
    // Names just the first pending page, so a turn to the spread 2 and 3 reads "willTransition 2".
    // The list must not be empty.
    calls.push_back("willTransition " + std::to_string(numberOf(*pending.front())));
  }
  void didFinishAnimating(UIPageViewController&, bool finished,
                          const std::vector<std::shared_ptr<UIViewController>>& previous, bool completed) override {
    // The two flags are spelled separately because they differ when a turn falls back: the
    // animation finished, yet the page did not change, which reads "didFinish finished from 0 not
    // completed".
    calls.push_back(std::string("didFinish ") + (finished ? "finished " : "") + "from " +
                    std::to_string(numberOf(*previous.front())) + (completed ? " completed" : " not completed"));
  }
  std::optional<UIPageViewControllerSpineLocation> spineLocationForInterfaceOrientation(
      UIPageViewController& pages, UIInterfaceOrientation o) override {
    // Logged ahead of the `answersSpine` check, so the tests can count the questions even while
    // the delegate declines to answer. The number is the raw value of the orientation.
    calls.push_back("spine " + std::to_string(o));
    if (!answersSpine) return std::nullopt;
    // With no page set yet the book counts from page 0, which keeps front() off an empty list.
    const int current = pages.viewControllers().empty() ? 0 : numberOf(*pages.viewControllers().front());
    if (UIInterfaceOrientationIsLandscape(o)) {
      // Rounds down to the even page, so a spread has an even page on its left: from page 3 the
      // spread is 2 and 3, from page 2 it is the same.
      const int left = current - current % 2;
      // The pages are replaced from inside the delegate call, before the new spine location has
      // been returned, so the controller has to accept a pair while its own location may still be
      // the old one.
      pages.setViewControllers({page(left), page(left + 1)}, UIPageViewControllerNavigationDirectionForward, true);
      return UIPageViewControllerSpineLocationMid;
    }
    // Leaving the middle spine means going back to one page, so the double-sided state is dropped
    // before the single page is set.
    pages.setDoubleSided(false);
    pages.setViewControllers({page(current)}, UIPageViewControllerNavigationDirectionForward, true);
    return UIPageViewControllerSpineLocationMin;
  }

  Log calls;
  Log appearance;
  bool answersSpine = false;

 private:
  int count_;
  std::map<int, std::shared_ptr<UIViewController>> pages_;
};

// The screen that holds the pages as a child (it may turn to landscape).
class Reader : public UIViewController {
 public:
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskAllButUpsideDown; }
};

// Lets the owner say whether the pages' recognizers may begin.
class Gate : public UIGestureRecognizerDelegate {
 public:
  // May be flipped between gestures; the answer is read afresh at each question.
  bool open = true;
  // Counts the questions, so a test can tell a refused gesture from one that was never put to the
  // gate.
  int asked = 0;
  bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override {
    ++asked;
    return open;
  }
};

// A running book on a window, ready to be touched. The driver is declared first, so it is built
// before the controllers and destroyed after them; the pages are created in the constructor body
// because they need the book as data source and delegate.
struct Scene {
  explicit Scene(UIPageViewControllerOptions options = {},
                 UIPageViewControllerTransitionStyle style = UIPageViewControllerTransitionStylePageCurl,
                 int first = 0, int count = 6)
      : book(std::make_shared<Book>(count)) {
    pages = std::make_shared<UIPageViewController>(style, UIPageViewControllerNavigationOrientationHorizontal, options);
    pages->setDataSource(book);
    pages->setDelegate(book);
    std::vector<std::shared_ptr<UIViewController>> shown{book->page(first)};
    // A middle spine takes exactly a spread, so a second page joins the first; a single one would
    // be refused and leave the scene empty.
    if (pages->spineLocation() == UIPageViewControllerSpineLocationMid) shown.push_back(book->page(first + 1));
    pages->setViewControllers(shown, UIPageViewControllerNavigationDirectionForward, false);
    reader->addChildViewController(pages);
    reader->view()->addSubview(pages->sharedViewHandle());
    pages->view()->setFrame(reader->view()->bounds());
    pages->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    driver.window().setRootViewController(reader);
    // Runs the first layout and the appearance calls. These include a spine question, so the logs
    // are cleared afterwards and a test sees just the events it causes itself.
    driver.advance(0.01);
    book->calls.clear();
    book->appearance.clear();
  }
  // The pages write into the book: they go first.
  ~Scene() { driver.window().setRootViewController(nullptr); }
  // A finger from `from` to `to` over `frames` frames; held still before lifting when asked.
  void pan(CGPoint from, CGPoint to, int frames = 20, bool hold = true, bool lift = true) {
    // The clock moves before each touch move, so the recognizers see a real speed: 60 points over
    // 4 frames is 900 points a second. Without the advance the moves would share one time.
    auto& in = UITouchInjector::shared();
    finger = in.touchDown(from);
    for (int i = 1; i <= frames; ++i) {
      driver.advance(1.0 / 60);
      in.touchMove(finger, {from.x + (to.x - from.x) * i / frames, from.y + (to.y - from.y) * i / frames});
    }
    // Remembered so that lift() can raise the finger from the same spot when the pan was told to
    // leave it down.
    at = to;
    if (hold) {
      // Still for a moment: no speed left when it lifts.
      driver.advance(0.2);
      in.touchMove(finger, to);
    }
    if (lift) in.touchUp(finger, to);
  }
  // Ends a pan made with `lift` false. It relies on `finger` and `at` from that pan, so call it
  // once, after pan().
  void lift() { UITouchInjector::shared().touchUp(finger, at); }

  UIDriver driver;
  std::shared_ptr<Book> book;
  std::shared_ptr<Reader> reader = std::make_shared<Reader>();
  std::shared_ptr<UIPageViewController> pages;
  int finger = -1;
  CGPoint at;
};

// Finds the view that draws the fold, or null when no page is curling. The pointer is borrowed
// from the view tree and dies with the curl view, so fetch it again after the clock has moved on.
ui_internal::PageCurlView* curlOf(UIPageViewController& pages) {
  for (auto& v : pages.view()->subviews()) {
    if (auto* curl = dynamic_cast<ui_internal::PageCurlView*>(v.get())) return curl;
  }
  return nullptr;
}

TEST(PageViewController, TheMiddleSpineShowsTwoPagesSideBySide) {
  // The option makes Scene start with the spread 0 and 1 in a window 320 points wide, hence the
  // two frames of 160 below.
  Scene scene({{UIPageViewControllerOptionSpineLocationKey, UIPageViewControllerSpineLocationMid}});
  UIPageViewController& pages = *scene.pages;
  EXPECT_EQ(pages.spineLocation(), UIPageViewControllerSpineLocationMid);
  EXPECT_TRUE(pages.isDoubleSided());
  ASSERT_EQ(numbers(pages.viewControllers()), (std::vector<int>{0, 1}));
  EXPECT_EQ(pages.viewControllers()[0]->view()->frame(), CGRectMake(0, 0, 160, 568));
  EXPECT_EQ(pages.viewControllers()[1]->view()->frame(), CGRectMake(160, 0, 160, 568));
  EXPECT_EQ(pages.viewControllers()[1]->parentViewController(), &pages);
  EXPECT_EQ(pages.gestureRecognizers().size(), 2u);
  // One page is not a spread: refused.
  std::optional<bool> done;
  // The optional starts empty, so the check tells a completion called with false from one not
  // called. No clock step lies between, so the refusal has to be reported before the call returns.
  pages.setViewControllers({scene.book->page(4)}, UIPageViewControllerNavigationDirectionForward, false,
                           [&](bool finished) { done = finished; });
  EXPECT_EQ(done, false);
  EXPECT_EQ(numbers(pages.viewControllers()), (std::vector<int>{0, 1}));

  // A forward turn takes the two pages after the right-hand one: the back of the
  // turning page is page 2, page 3 lies beneath it.
  scene.pan({300, 300}, {60, 300});
  scene.driver.advance(UIPageViewController::kTurnDuration);
  EXPECT_EQ(numbers(pages.viewControllers()), (std::vector<int>{2, 3}));
  // The data source is asked twice: first for the page after 1, the right-hand one, then for the
  // page after the answer it has just given. The delegate hears of the turn once, by the first
  // page on either side.
  EXPECT_EQ(scene.book->calls,
            (Log{"after 1", "after 2", "willTransition 2", "didFinish finished from 0 completed"}));
  EXPECT_EQ(pages.viewControllers()[0]->view()->frame(), CGRectMake(0, 0, 160, 568));
  EXPECT_FALSE(scene.book->page(0)->view()->superview());
  // The order matters to owners that load and release content: incoming pages are told first that
  // they will appear, outgoing pages finish disappearing before the incoming ones have appeared.
  EXPECT_EQ(scene.book->appearance,
            (Log{"willAppear 2", "willAppear 3", "willDisappear 0", "willDisappear 1", "didDisappear 0",
                 "didDisappear 1", "didAppear 2", "didAppear 3"}));
}

TEST(PageViewController, APanOfHalfTheWidthTurnsForward) {
  Scene scene;
  UIPageViewController& pages = *scene.pages;
  EXPECT_EQ(pages.spineLocation(), UIPageViewControllerSpineLocationMin);
  EXPECT_FALSE(pages.isDoubleSided());
  // Held half way: the page is folded over half its width.
  scene.pan({250, 300}, {90, 300}, 20, true, false);
  ASSERT_TRUE(pages.isTurning());
  EXPECT_DOUBLE_EQ(pages.turnProgress(), 0.5);
  ui_internal::PageCurlView* curl = curlOf(pages);
  ASSERT_TRUE(curl);
  EXPECT_TRUE(curl->geometry().folding);
  // The free edge has travelled from 320 to about 0, and the fold lies midway between the two, at
  // 160.
  EXPECT_NEAR(curl->geometry().foldPoint.x, 160, 1);
  EXPECT_EQ(scene.book->page(0)->view()->isHidden(), true);  // its picture turns
  EXPECT_EQ(scene.book->page(1)->view()->superview(), pages.view());
  // The finger is still down, so the turn has been announced but not finished.
  EXPECT_EQ(scene.book->calls, (Log{"after 0", "willTransition 1"}));
  scene.lift();
  scene.driver.advance(UIPageViewController::kTurnDuration);
  EXPECT_FALSE(pages.isTurning());
  // The curl view goes with the turn; left behind, it would cover the live page.
  EXPECT_FALSE(curlOf(pages));
  EXPECT_EQ(numbers(pages.viewControllers()), std::vector<int>{1});
  EXPECT_EQ(scene.book->calls, (Log{"after 0", "willTransition 1", "didFinish finished from 0 completed"}));
  EXPECT_EQ(scene.book->appearance, (Log{"willAppear 1", "willDisappear 0", "didDisappear 0", "didAppear 1"}));
  EXPECT_EQ(scene.book->page(0)->parentViewController(), nullptr);
  EXPECT_EQ(scene.book->page(1)->view()->frame(), pages.view()->bounds());
  EXPECT_FALSE(scene.book->page(1)->view()->isHidden());

  // Back by a pan to the right.
  scene.book->calls.clear();
  // 200 of 320 points, past half, so the held pan turns back without help from speed.
  scene.pan({60, 300}, {260, 300});
  scene.driver.advance(UIPageViewController::kTurnDuration);
  EXPECT_EQ(numbers(pages.viewControllers()), std::vector<int>{0});
  EXPECT_EQ(scene.book->calls, (Log{"before 1", "willTransition 0", "didFinish finished from 1 completed"}));
}

TEST(PageViewController, AShortPanFallsBackAndAQuickOneTurns) {
  Scene scene;
  UIPageViewController& pages = *scene.pages;
  scene.pan({250, 300}, {190, 300});  // a quarter of the width, held: back it goes
  scene.driver.advance(UIPageViewController::kTurnDuration);
  EXPECT_EQ(numbers(pages.viewControllers()), std::vector<int>{0});
  // 60 of 320 points is a progress of about 0.19 and the hold has taken the speed away, so the
  // page returns. Its animation still runs to the end, hence "finished" beside "not completed".
  EXPECT_EQ(scene.book->calls.back(), "didFinish finished from 0 not completed");
  // Page 1 had been told it would appear, so the retreat must take that back with a full
  // disappearance, and page 0, told it would disappear, gets a full appearance again. The calls
  // stay paired for both.
  EXPECT_EQ(scene.book->appearance, (Log{"willAppear 1", "willDisappear 0", "willDisappear 1", "didDisappear 1",
                                         "willAppear 0", "didAppear 0"}));
  EXPECT_EQ(scene.book->page(1)->parentViewController(), nullptr);
  EXPECT_FALSE(scene.book->page(0)->view()->isHidden());

  scene.book->calls.clear();
  // Four frames and no hold leave a speed of about 900 points a second at the lift. Distance alone
  // would fall back as above; the speed carries the turn through.
  scene.pan({250, 300}, {190, 300}, 4, false);  // the same distance, flicked
  scene.driver.advance(UIPageViewController::kTurnDuration);
  EXPECT_EQ(numbers(pages.viewControllers()), std::vector<int>{1});
  EXPECT_EQ(scene.book->calls.back(), "didFinish finished from 0 completed");
}

TEST(PageViewController, TheOwnersGatesDecideWhetherAPanOrATapTurns) {
  Scene scene;
  UIPageViewController& pages = *scene.pages;
  // The owner takes the recognizers to its own view and gates them.
  auto gate = std::make_shared<Gate>();
  for (auto& r : pages.gestureRecognizers()) {
    // A recognizer belongs to one view at a time, so adding it to the reader's view takes it off
    // the page view, as the check after the loop confirms.
    scene.reader->view()->addGestureRecognizer(r);
    r->setDelegate(gate);
  }
  EXPECT_TRUE(pages.view()->gestureRecognizers().empty());
  gate->open = false;
  scene.pan({250, 300}, {60, 300});
  scene.driver.tap({300, 300});
  scene.driver.advance(1);
  // One question at least for the pan and one for the tap; a recognizer may ask more than once.
  EXPECT_GE(gate->asked, 2);
  EXPECT_FALSE(pages.isTurning());
  EXPECT_EQ(numbers(pages.viewControllers()), std::vector<int>{0});
  // A closed gate stops the gesture before the data source is consulted, so the owner sees no side
  // effects.
  EXPECT_TRUE(scene.book->calls.empty());

  gate->open = true;
  scene.driver.tap({300, 300});  // the trailing half turns forward
  // A tap has no finger to follow, so the turn runs on the clock; half the duration catches it
  // under way.
  scene.driver.advance(UIPageViewController::kTurnDuration / 2);
  EXPECT_TRUE(pages.isTurning());
  scene.driver.advance(UIPageViewController::kTurnDuration);
  EXPECT_EQ(numbers(pages.viewControllers()), std::vector<int>{1});
  scene.driver.tap({20, 300});  // the leading half turns back
  scene.driver.advance(UIPageViewController::kTurnDuration + 0.1);
  EXPECT_EQ(numbers(pages.viewControllers()), std::vector<int>{0});
  // Nothing before the first page: no turn.
  scene.book->calls.clear();
  scene.driver.tap({20, 300});
  // The data source is asked and has nothing, so neither willTransition nor didFinish may follow.
  EXPECT_EQ(scene.book->calls, (Log{"before 0"}));
  EXPECT_FALSE(pages.isTurning());
}

TEST(PageViewController, TheSpineIsAskedOnceLaidOutAndOnEveryRotation) {
  Scene scene;
  // Set after the scene is built, so the question of the first layout went unanswered and the book
  // starts with a single page and the spine at the edge.
  scene.book->answersSpine = true;
  UIPageViewController& pages = *scene.pages;
  // The first layout asked already (without answers then).
  auto& device = UIDevice::currentDevice();
  device.setOrientation(UIDeviceOrientationLandscapeLeft);
  // Checked before the clock moves: the question and its answer belong to the start of the
  // rotation, so the new layout can turn along with the window.
  EXPECT_EQ(scene.book->calls, (Log{"spine 3"}));
  EXPECT_EQ(pages.spineLocation(), UIPageViewControllerSpineLocationMid);
  EXPECT_TRUE(pages.isDoubleSided());
  scene.driver.advance(UIWindow::kRotationDuration + 0.05);
  ASSERT_EQ(numbers(pages.viewControllers()), (std::vector<int>{0, 1}));
  // In landscape the 568 points split into two halves of 284, and the height becomes 320.
  EXPECT_EQ(pages.viewControllers()[1]->view()->frame(), CGRectMake(284, 0, 284, 320));

  device.setOrientation(UIDeviceOrientationPortrait);
  scene.driver.advance(UIWindow::kRotationDuration + 0.05);
  // Still one question per rotation, although layouts ran in between; repeated questions would
  // reset the pages each time.
  EXPECT_EQ(scene.book->calls, (Log{"spine 3", "spine 1"}));
  EXPECT_EQ(pages.spineLocation(), UIPageViewControllerSpineLocationMin);
  EXPECT_FALSE(pages.isDoubleSided());
  EXPECT_EQ(numbers(pages.viewControllers()), std::vector<int>{0});
  EXPECT_EQ(pages.viewControllers()[0]->view()->frame(), CGRectMake(0, 0, 320, 568));
  EXPECT_FALSE(scene.book->page(1)->view()->superview());
}

TEST(PageViewController, TheFirstLayoutAsksTheSpine) {
  UIDriver driver;
  auto book = std::make_shared<Book>(3);
  auto pages = std::make_shared<UIPageViewController>(UIPageViewControllerTransitionStylePageCurl,
                                                      UIPageViewControllerNavigationOrientationHorizontal);
  pages->setDelegate(book);
  pages->setDataSource(book);
  pages->setViewControllers({book->page(0)}, UIPageViewControllerNavigationDirectionForward, false);
  // Setting pages outside a window must not ask yet: the question waits for the first layout, when
  // the orientation counts.
  EXPECT_TRUE(book->calls.empty());
  driver.window().setRootViewController(pages);
  driver.advance(0.01);
  EXPECT_EQ(book->calls, (Log{"spine 1"}));
  EXPECT_EQ(book->appearance, (Log{"willAppear 0", "didAppear 0"}));
  // The window would otherwise hold the controller beyond the book, since locals go in reverse
  // order and the driver was made first. The pages write their disappearance into the book's log,
  // so they must leave while it exists.
  driver.window().setRootViewController(nullptr);
}

TEST(PageViewController, SetViewControllersAnimatedTurnsOnTheClock) {
  Scene scene;
  UIPageViewController& pages = *scene.pages;
  // Adds 1 for a finished turn and 100 for one cut short, so a single number shows how often each
  // happened: 101 is one of each.
  int completions = 0;
  // Page 4 comes after page 0 yet turns in reverse: the direction is the caller's choice and is
  // not derived from the page numbers.
  pages.setViewControllers({scene.book->page(4)}, UIPageViewControllerNavigationDirectionReverse, true,
                           [&](bool finished) { completions += finished ? 1 : 100; });
  EXPECT_TRUE(pages.isTurning());
  // Until the turn completes the controller goes on reporting the old page.
  EXPECT_EQ(numbers(pages.viewControllers()), std::vector<int>{0});
  scene.driver.advance(UIPageViewController::kTurnDuration / 2);
  // Loose bounds, so the test holds for an eased clock as well as a linear one.
  EXPECT_GT(pages.turnProgress(), 0.2);
  EXPECT_LT(pages.turnProgress(), 0.8);
  scene.driver.advance(UIPageViewController::kTurnDuration);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(numbers(pages.viewControllers()), std::vector<int>{4});
  EXPECT_TRUE(scene.book->calls.empty());  // not the user's turn: no delegate call
  // A change during a turn cuts it short.
  pages.setViewControllers({scene.book->page(5)}, UIPageViewControllerNavigationDirectionForward, true,
                           [&](bool finished) { completions += finished ? 1 : 100; });
  pages.setViewControllers({scene.book->page(2)}, UIPageViewControllerNavigationDirectionForward, false);
  // No clock step since the last check: the second call ends the running turn at once, reports
  // false to its completion and shows page 2, not page 5.
  EXPECT_EQ(completions, 101);
  EXPECT_EQ(numbers(pages.viewControllers()), std::vector<int>{2});
  EXPECT_FALSE(pages.isTurning());
}

TEST(PageViewController, TheScrollStyleSlidesThePages) {
  Scene scene({{UIPageViewControllerOptionInterPageSpacingKey, 10}}, UIPageViewControllerTransitionStyleScroll);
  UIPageViewController& pages = *scene.pages;
  // The list is empty in this style, though a pan still moves the pages, as the next steps show.
  EXPECT_TRUE(pages.gestureRecognizers().empty());
  EXPECT_EQ(pages.spineLocation(), UIPageViewControllerSpineLocationNone);
  scene.pan({250, 300}, {85, 300}, 20, true, false);  // 165 of 320 + 10
  // The finger's share of the page width is applied to width plus gap: 165 / 320 * 330 is about
  // 170.2. Page 0 stands at -170.2 and page 1 at 159.8, so the gap of 10 is kept while they slide.
  EXPECT_NEAR(scene.book->page(0)->view()->frame().origin.x, -165 / 320.0 * 330, 1e-6);
  EXPECT_NEAR(scene.book->page(1)->view()->frame().origin.x, 330 - 165 / 320.0 * 330, 1e-6);
  scene.lift();
  scene.driver.advance(UIPageViewController::kTurnDuration);
  EXPECT_EQ(numbers(pages.viewControllers()), std::vector<int>{1});
  EXPECT_EQ(scene.book->page(1)->view()->frame(), CGRectMake(0, 0, 320, 568));
}

TEST(PageCurlGeometry, ThePageFoldsAlongAMovingLine) {
  // An origin away from zero makes the test notice a formula that forgets the page's offset. The
  // page spans x 10 to 310 and y 20 to 520.
  const CGRect page = CGRectMake(10, 20, 300, 500);
  struct Case {
    UIRectEdge spine;
    CGPoint corner;  // the corner that travels
    CGPoint mirror;  // where it ends, beyond the spine
  };
  // The mirror is the corner reflected in the spine: for the left spine at x 10 it is 2 * 10 - 310
  // = -290, for the right at 310 it is 620 - 10 = 610, for the top at y 20 it is 40 - 520 = -480.
  const Case cases[] = {{UIRectEdgeLeft, {310, 520}, {-290, 520}},
                        {UIRectEdgeRight, {10, 520}, {610, 520}},
                        {UIRectEdgeTop, {310, 520}, {310, -480}}};
  // The shoelace sum over the edges, with the last point joined to the first. The absolute value
  // makes the winding direction irrelevant, and an empty polygon gives 0, which a fully turned
  // page may need.
  auto area = [](const std::vector<CGPoint>& poly) {
    CGFloat a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
      const CGPoint p = poly[i], q = poly[(i + 1) % poly.size()];
      a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) / 2;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spine);
    // At rest there is no fold line, so callers must look at `folding` before they use the other
    // fields.
    EXPECT_FALSE(ui_internal::pageCurlGeometry(page, c.spine, 0).folding);
    for (double p : {0.1, 0.5, 0.9}) {
      auto g = ui_internal::pageCurlGeometry(page, c.spine, p);
      ASSERT_TRUE(g.folding);
      // The two parts make the page; the travelling corner is folded over.
      EXPECT_NEAR(area(g.flat) + area(g.flap), 300 * 500, 1e-6);
      const CGPoint moved = CGPointApplyAffineTransform(c.corner, g.reflection);
      // `away` is the page's size across the spine and `along` its size beside it. The two add up
      // to 800: 300 and 500 for the side spines, 500 and 300 for the top.
      const double away = c.spine == UIRectEdgeTop ? 500 : 300, along = 800 - away;
      // The corner's sideways drift follows a sine: nothing at either end, greatest half way, so
      // the page starts and lands square.
      const double lift = ui_internal::PageCurlGeometry::kLift * along * std::sin(M_PI * p);
      // Across the spine the corner covers twice the progress: at 0.5 with a side spine that is
      // 300 points, at 1 it is 600, from 310 to -290. The drift is at right angles to this, hence
      // the hypotenuse.
      EXPECT_NEAR(std::hypot(moved.x - c.corner.x, moved.y - c.corner.y), std::hypot(2 * p * away, lift), 1e-6);
      // A point of the fold line stays where it is.
      EXPECT_NEAR(CGPointApplyAffineTransform(g.foldPoint, g.reflection).x, g.foldPoint.x, 1e-9);
      EXPECT_NEAR(CGPointApplyAffineTransform(g.foldPoint, g.reflection).y, g.foldPoint.y, 1e-9);
    }
    // Turned over: the whole page lies mirrored beyond the spine.
    auto done = ui_internal::pageCurlGeometry(page, c.spine, 1);
    // Nothing of the page remains flat on its own side at the end.
    EXPECT_NEAR(area(done.flat), 0, 1e-6);
    const CGPoint end = CGPointApplyAffineTransform(c.corner, done.reflection);
    EXPECT_NEAR(end.x, c.mirror.x, 1e-6);
    EXPECT_NEAR(end.y, c.mirror.y, 1e-6);
  }
  // The same at every run.
  auto a = ui_internal::pageCurlGeometry(page, UIRectEdgeLeft, 0.37), b = ui_internal::pageCurlGeometry(page, UIRectEdgeLeft, 0.37);
  // Compared exactly, without a tolerance: equal input must give bit-equal shapes, with no
  // dependence on time or earlier calls.
  EXPECT_EQ(a.flap, b.flap);
  EXPECT_EQ(a.reflection, b.reflection);
}

}  // namespace page_view_test
