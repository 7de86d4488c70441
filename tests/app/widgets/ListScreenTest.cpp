#include "app/widgets/ListScreen.h"

#include <gtest/gtest.h>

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
  std::shared_future<void> release;  // when set, a fetch waits for it
  int asked = 0;
};

class LettersList : public ListScreen<LettersList, std::string> {
 public:
  explicit LettersList(std::shared_ptr<LetterPages> pages) : ListScreen(ListLook("字母")), pages_(std::move(pages)) {}

  std::vector<std::string> opened;
  int answers = 0;

 private:
  std::function<std::optional<Page>()> pageRequest(int64_t page) override {
    ++pages_->asked;
    std::optional<Page> answer;
    if (auto found = pages_->pages.find(page); found != pages_->pages.end()) answer = found->second;
    return [answer, release = pages_->release] {
      if (release.valid()) release.wait();
      return answer;
    };
  }
  std::shared_ptr<UITableViewCell> cellForItem(UITableView&, const std::string& letter) override {
    auto cell = std::make_shared<UITableViewCell>();
    cell->textLabel()->setText(letter);
    return cell;
  }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 44; }
  void didSelectItem(const std::string& letter) override { opened.push_back(letter); }
  void pageDidFinish(Outcome) override { ++answers; }

  std::shared_ptr<LetterPages> pages_;
};

class ListScreenTest : public ::testing::Test {
 protected:
  std::shared_ptr<LettersList> open(std::shared_ptr<LetterPages> pages) {
    auto list = LettersList::create(std::move(pages));
    nav_ = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    ui_.window().setRootViewController(nav_);
    nav_->pushViewController(list, false);
    ui_.advance(0.3);
    return list;
  }
  bool answered(const LettersList& list, int answers) {
    RunLoop::main().runUntil([&] { return list.answers >= answers; }, 10);
    return list.answers >= answers;
  }
  UITableView& table(const LettersList& list) { return list.tableView().tableView(); }

  UIDriver ui_;
  std::shared_ptr<UINavigationController> nav_;
};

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

  list->DidPullUpTriggerRefreshInTableView(table(*list));
  EXPECT_EQ(pages->asked, 2) << "nothing beyond the last page is asked";

  list->didSelectRowAtIndexPath(table(*list), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_EQ(list->opened, std::vector<std::string>{"c"});
}

TEST_F(ListScreenTest, AFailedReloadKeepsTheRowsAndTheBackButtonPops) {
  auto pages = twoPages();
  auto list = open(pages);
  ASSERT_TRUE(answered(*list, 1));
  pages->pages.erase(1);
  list->DidPullDownTriggerRefreshInTableView(table(*list));
  ASSERT_TRUE(answered(*list, 2));
  EXPECT_EQ(list->numberOfRowsInSection(table(*list), 0), 2);
  EXPECT_EQ(list->model().nextPage(), 2);

  list->backButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui_.advance(0.6);
  EXPECT_EQ(nav_->viewControllers().size(), 1u);
}

TEST_F(ListScreenTest, AnAnswerThatArrivesAfterTheScreenIsGoneIsDropped) {
  auto pages = twoPages();
  std::promise<void> release;
  pages->release = release.get_future().share();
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
