/*
 * Drives a paged list screen through a small subclass whose fetches are answered from an in-memory
 * map of pages. A test keeps the LetterPages it handed over, so it can add, change or remove a
 * page between two loads while the screen is up. A load looks its page up in pageRequest and
 * returns a closure that yields the reply; the reply then passes pageWillFinish, which sifts it,
 * and pageDidFinish, which counts it. The fixture's answered() waits for that count, so a test has
 * to wait for the next number before it looks at the model or the rows.
 */
#include "app/widgets/ListScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

// The pages a list is answered with, by page number; a missing page fails.
struct LetterPages {
  std::map<int64_t, PagedList<std::string>::Page> pages;
  // A default-constructed shared_future is not valid, which lets the tests that leave it alone get
  // their answers without waiting.
  std::shared_future<void> release;  // when set, a fetch waits for it
  std::string refusal;                // the service's text for a missing page
  // Rises when a request is built, before its fetch runs, so an unchanged number proves that a
  // pull started no load at all.
  int asked = 0;
};

class LettersList : public ListScreen<LettersList, std::string> {
 public:
  explicit LettersList(std::shared_ptr<LetterPages> pages, ListLook look = ListLook("字母"))
      : ListScreen(std::move(look)), pages_(std::move(pages)) {}

  std::vector<std::string> opened;
  int answers = 0;
  std::vector<Outcome> outcomes;
  // Letters that must not show, dropped as each answer arrives.
  std::vector<std::string> hidden;
  using ListScreen::redrawRows;

 private:
  // The page is looked up now, when the load is asked for, and the closure owns copies of the
  // answer, the future and the refusal. A test may therefore edit the map without changing a fetch
  // under way, and the closure never touches this screen, which may be gone when it runs.
  std::function<Reply()> pageRequest(int64_t page) override {
    ++pages_->asked;
    std::optional<Page> answer;
    if (auto found = pages_->pages.find(page); found != pages_->pages.end()) answer = found->second;
    return [answer, release = pages_->release, refusal = pages_->refusal]() -> Reply {
      // The wait sits inside the closure, so building the request does not block; the fetch itself
      // does.
      if (release.valid()) release.wait();
      // A missing page gives an empty optional with the refusal text. A page without items is
      // still an answer and carries no text, which is how Failed and Empty come apart.
      return {answer, answer ? "" : refusal};
    };
  }
  std::shared_ptr<UITableViewCell> cellForItem(UITableView&, const std::string& letter) override {
    auto cell = std::make_shared<UITableViewCell>();
    cell->textLabel()->setText(letter);
    return cell;
  }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 44; }
  void didSelectItem(const std::string& letter) override { opened.push_back(letter); }
  // A failed reply has no page, and reaching for its items would dereference an empty optional.
  // Otherwise the items are erased in the reply itself, so a, b, c with b hidden reaches the model
  // as a, c.
  void pageWillFinish(int64_t, Reply& reply) override {
    if (!reply.page) return;
    std::erase_if(reply.page->items, [this](const std::string& letter) {
      return std::find(hidden.begin(), hidden.end(), letter) != hidden.end();
    });
  }
  // Failures and empty answers are counted like full ones, so answered() can wait for any ending.
  void pageDidFinish(Outcome outcome) override {
    ++answers;
    outcomes.push_back(outcome);
  }

  std::shared_ptr<LetterPages> pages_;
};

class ListScreenTest : public ::testing::Test {
 protected:
  // The plain root controller below gives the back button something to return to. Pushing the list
  // is enough to start loading page one; no test asks for that load itself.
  std::shared_ptr<LettersList> open(std::shared_ptr<LetterPages> pages, ListLook look = ListLook("字母")) {
    auto list = LettersList::create(std::move(pages), std::move(look));
    nav_ = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    ui_.window().setRootViewController(nav_);
    nav_->pushViewController(list, false);
    ui_.advance(0.3);
    return list;
  }
  // The number is counted from the screen's creation, so the second load is awaited with 2. The
  // count is read again after the wait, which turns a timeout into false.
  bool answered(const LettersList& list, int answers) {
    RunLoop::main().runUntil([&] { return list.answers >= answers; }, 10);
    return list.answers >= answers;
  }
  UITableView& table(const LettersList& list) { return list.tableView().tableView(); }

  UIDriver ui_;
  std::shared_ptr<UINavigationController> nav_;
};

// The 2 in both pages is the last page's number: after page 1 a pull-up may go on, after page 2 it
// is switched off.
std::shared_ptr<LetterPages> twoPages() {
  auto pages = std::make_shared<LetterPages>();
  pages->pages[1] = {{"a", "b"}, 2};
  pages->pages[2] = {{"c"}, 2};
  return pages;
}

TEST_F(ListScreenTest, OpensOnPageOneAndPullUpWalksToTheLastPage) {
  auto pages = twoPages();
  auto list = open(pages);
  ASSERT_TRUE(answered(*list, 1));
  EXPECT_EQ(list->titleBar().title(), "字母");
  EXPECT_EQ(list->numberOfRowsInSection(table(*list), 0), 2);
  EXPECT_TRUE(list->tableView().pullUpRefreshEnabled());

  list->DidPullUpTriggerRefreshInTableView(table(*list));
  ASSERT_TRUE(answered(*list, 2));
  EXPECT_EQ(list->model().items(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(list->tableView().pullUpRefreshEnabled()) << "the last page ends the pull-up";

  // Called directly although the pull-up is disabled by now, so the list's own check has to refuse
  // it.
  list->DidPullUpTriggerRefreshInTableView(table(*list));
  EXPECT_EQ(pages->asked, 2) << "nothing beyond the last page is asked";

  list->didSelectRowAtIndexPath(table(*list), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_EQ(list->opened, std::vector<std::string>{"c"});
}

TEST_F(ListScreenTest, AFailedReloadKeepsTheRowsAndTheBackButtonPops) {
  auto pages = twoPages();
  auto list = open(pages);
  ASSERT_TRUE(answered(*list, 1));
  // With page 1 gone the reload fails. The two rows stay and nextPage stays at 2, so a later
  // pull-up goes on from where the list stood.
  pages->pages.erase(1);
  list->DidPullDownTriggerRefreshInTableView(table(*list));
  ASSERT_TRUE(answered(*list, 2));
  EXPECT_EQ(list->numberOfRowsInSection(table(*list), 0), 2);
  EXPECT_EQ(list->model().nextPage(), 2);

  list->backButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui_.advance(0.6);
  EXPECT_EQ(nav_->viewControllers().size(), 1u);
}

TEST_F(ListScreenTest, TheLookDecidesWhatAnEmptyAnswerAndAPullOnAnEmptyListDo) {
  ListLook look("字母");
  look.emptyAnswer = EmptyAnswer::KeepsItems;
  look.pullDownWhenEmpty = false;
  look.pullUpWhenEmpty = false;
  auto pages = std::make_shared<LetterPages>();
  pages->refusal = "服务忙";
  auto list = open(pages, look);
  ASSERT_TRUE(answered(*list, 1));
  EXPECT_EQ(list->outcomes.back(), LettersList::Outcome::Failed);
  EXPECT_EQ(list->model().failureHint(), "服务忙") << "the reply's own text";
  // The failed load left no rows, so both pulls are refused. The loading check below makes sure a
  // refused pull does not leave the model marked as busy.
  list->DidPullDownTriggerRefreshInTableView(table(*list));
  list->DidPullUpTriggerRefreshInTableView(table(*list));
  EXPECT_EQ(pages->asked, 1) << "no pull loads while no row is shown";
  EXPECT_FALSE(list->model().loading());

  pages->pages[1] = {{"a", "b"}, 1};
  // reload() works where the pulls do not, and the two rows it brings make the next pull-down
  // count again.
  list->reload();
  ASSERT_TRUE(answered(*list, 2));
  pages->pages[1] = {{}, 1};
  list->DidPullDownTriggerRefreshInTableView(table(*list));
  ASSERT_TRUE(answered(*list, 3));
  EXPECT_EQ(list->outcomes.back(), LettersList::Outcome::Empty);
  EXPECT_EQ(list->numberOfRowsInSection(table(*list), 0), 2) << "a reload that brings nobody keeps the rows";
}

TEST_F(ListScreenTest, AnswersAreSiftedBeforeTheModelAndRedrawnRowsLeaveTheOthersInPlace) {
  auto pages = std::make_shared<LetterPages>();
  pages->pages[1] = {{"a", "b", "c"}, 1};
  // Built by hand instead of through open(), because hidden must be filled before the push starts
  // the first load.
  auto list = LettersList::create(pages);
  list->hidden = {"b"};
  nav_ = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
  ui_.window().setRootViewController(nav_);
  nav_->pushViewController(list, false);
  ui_.advance(0.3);
  ASSERT_TRUE(answered(*list, 1));
  ASSERT_EQ(list->model().items(), (std::vector<std::string>{"a", "c"}));
  ui_.advance(0.1);
  UITableViewCell* first = table(*list).cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  UITableViewCell* second = table(*list).cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const std::shared_ptr<UIView> redrawn = second->sharedView();  // held, so no new cell takes its address
  // Rows are picked by a test on the letter. Row 0 must keep the very same cell object, compared
  // by pointer both before and after the next layout.
  list->redrawRows([](const std::string& letter) { return letter == "c"; });
  EXPECT_EQ(table(*list).cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), first) << "at once, before a layout";
  UITableViewCell* drawn = table(*list).cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->alpha(), 1) << "a redrawn row is there at once, not fading in under a finger";
  ui_.advance(0.1);
  EXPECT_EQ(table(*list).cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), first);
  UITableViewCell* now = table(*list).cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, redrawn.get());
  EXPECT_EQ(now->textLabel()->text(), "c");
}

TEST_F(ListScreenTest, AnAnswerThatArrivesAfterTheScreenIsGoneIsDropped) {
  auto pages = twoPages();
  std::promise<void> release;
  pages->release = release.get_future().share();
  // A weak pointer, so the test does not keep the screen alive itself. Once the inner block ends
  // and the pop is done, expiry shows that the waiting fetch does not own the screen either.
  std::weak_ptr<LettersList> watch;
  {
    auto list = open(pages);
    watch = list;
    nav_->popViewControllerAnimated(false);
    ui_.advance(0.3);
  }
  ASSERT_TRUE(watch.expired());
  release.set_value();
  // The reply is posted to the main queue once the fetch ends; drain it.
  bool drained = false;
  for (int round = 0; round < 50 && !drained; ++round) {
    DispatchQueue::main().async([&] { drained = true; });
    RunLoop::main().runUntil([&] { return drained; }, 0.2);
  }
  EXPECT_TRUE(drained);
  EXPECT_EQ(pages->asked, 1);
}

}  // namespace
