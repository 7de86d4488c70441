#include "app/widgets/PagedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = PagedList<std::string>;

Names::Page namesPage(std::vector<std::string> items, int64_t total) { return {std::move(items), total}; }

TEST(PagedList, LoadsPageAfterPageUntilTheLastAndOneAtATime) {
  Names list("网络出错");
  ASSERT_EQ(list.beginReload(), 1);
  EXPECT_TRUE(list.loading());
  EXPECT_EQ(list.beginReload(), std::nullopt);  // one load at a time
  EXPECT_EQ(list.beginLoadMore(), std::nullopt);
  EXPECT_EQ(list.finish(1, namesPage({"a", "b"}, 2)), Names::Outcome::Loaded);
  EXPECT_FALSE(list.loading());
  EXPECT_TRUE(list.hasMore());

  ASSERT_EQ(list.beginLoadMore(), 2);
  list.finish(2, namesPage({"c"}, 2));
  EXPECT_EQ(list.items(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(list.hasMore());
  EXPECT_EQ(list.beginLoadMore(), std::nullopt);  // every page is loaded
  EXPECT_FALSE(list.loading());
  EXPECT_EQ(list.finishedLoads(), 2);

  // Another tab starts over: page 1 again, with more to load, and a failed first
  // page leaves it there.
  list.reset();
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.hasMore());
  ASSERT_EQ(list.beginLoadMore(), 1);
  EXPECT_EQ(list.finish(1, std::nullopt), Names::Outcome::Failed);
  EXPECT_EQ(list.nextPage(), 1);
  EXPECT_EQ(list.finishedLoads(), 3);
}

TEST(PagedList, ReloadReplacesTheItemsOnlyWhenItAnswers) {
  Names list("网络出错");
  list.beginReload();
  list.finish(1, namesPage({"a", "b"}, 3));
  list.beginLoadMore();
  list.finish(2, namesPage({"c"}, 3));

  ASSERT_EQ(list.beginReload(), 1);
  EXPECT_EQ(list.finish(1, std::nullopt), Names::Outcome::Failed);
  EXPECT_EQ(list.items().size(), 3u);  // a failed reload keeps what was shown
  EXPECT_EQ(list.nextPage(), 3);
  EXPECT_EQ(list.failureHint(), "网络出错");

  list.beginReload();
  list.finish(1, namesPage({"z"}, 1));
  EXPECT_EQ(list.items(), (std::vector<std::string>{"z"}));
  EXPECT_EQ(list.nextPage(), 2);
  EXPECT_FALSE(list.hasMore());
  EXPECT_EQ(list.failureHint(), "");
}

TEST(PagedList, FailureHintAndPageCountEdges) {
  struct Case {
    int64_t total;
    bool more;
  };
  for (const Case& c : {Case{0, false}, Case{-3, false}, Case{1, false}, Case{2, true}}) {
    Names list;
    list.beginReload();
    list.finish(1, namesPage({"a"}, c.total));
    EXPECT_GE(list.totalPages(), 1) << c.total;
    EXPECT_EQ(list.hasMore(), c.more) << c.total;
  }

  Names list("默认");
  list.beginReload();
  list.finish(1, std::nullopt, "服务的话");
  EXPECT_EQ(list.failureHint(), "服务的话");
  // Nothing loaded yet: a pull-up asks for page 1 again rather than page 2.
  EXPECT_EQ(list.beginLoadMore(), 1);
}

TEST(PagedList, AnEmptyAnswerIsAPageOrLeavesTheListAsItWas) {
  for (const EmptyAnswer rule : {EmptyAnswer::IsAPage, EmptyAnswer::KeepsItems}) {
    const bool keeps = rule == EmptyAnswer::KeepsItems;
    Names list("网络出错", rule);
    list.beginReload();
    list.finish(1, namesPage({"a", "b"}, 3));
    list.beginLoadMore();
    EXPECT_EQ(list.finish(2, namesPage({}, 3)), keeps ? Names::Outcome::Empty : Names::Outcome::Loaded);
    EXPECT_EQ(list.nextPage(), keeps ? 2 : 3) << "an empty answer that is no page asks for the same page next";
    list.beginReload();
    EXPECT_EQ(list.finish(1, namesPage({}, 1)), keeps ? Names::Outcome::Empty : Names::Outcome::Loaded);
    EXPECT_EQ(list.items().size(), keeps ? 2u : 0u) << "a reload that brings nobody";
    EXPECT_EQ(list.totalPages(), keeps ? 3 : 1);
    EXPECT_FALSE(list.loading());
    EXPECT_EQ(list.failureHint(), "");
  }
}

// A list of ids that may come again on a later page (the service's pages move
// as items arrive): each is listed once, and the answer's new ones are counted.
TEST(PagedList, AListOfIdsListsEachOnceAndCountsWhatAnAnswerAdded) {
  Names list;
  list.listEachOnce([](const std::string& a, const std::string& b) { return a == b; });
  list.beginReload();
  list.finish(1, namesPage({"1", "2"}, 3));
  EXPECT_EQ(list.lastAdded(), 2u);
  list.beginLoadMore();
  list.finish(2, namesPage({"2", "3", "3"}, 3));
  EXPECT_EQ(list.items(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(list.lastAdded(), 1u) << "only 3 was new";
  EXPECT_EQ(list.nextPage(), 3) << "a page of repeats is still a page";
  list.beginReload();
  list.finish(1, namesPage({"3"}, 1));
  EXPECT_EQ(list.items(), (std::vector<std::string>{"3"})) << "page 1 replaces the list before the check";
  EXPECT_EQ(list.lastAdded(), 1u);
  list.beginLoadMore();
  list.finish(2, std::nullopt);
  EXPECT_EQ(list.lastAdded(), 0u) << "a failure adds nothing";

  // A failure's page count is taken when the list is told it.
  Names counted;
  counted.takeTotalPages(0);
  EXPECT_EQ(counted.totalPages(), 1);
  counted.takeTotalPages(4);
  counted.beginReload();
  counted.finish(1, std::nullopt);
  EXPECT_EQ(counted.totalPages(), 4);
  EXPECT_TRUE(counted.hasMore());
}

// A list started over while a later page loads: page 1 is asked at once, the later
// page's answer may still come in first, and page 1's answer replaces it.
TEST(PagedList, ARestartAsksForPageOneWhileALoadRuns) {
  Names list;
  list.beginReload();
  list.finish(1, namesPage({"a", "b"}, 3));
  ASSERT_EQ(list.beginLoadMore(), 2);
  EXPECT_EQ(list.beginReload(), std::nullopt);
  EXPECT_EQ(list.beginRestart(), 1);
  EXPECT_TRUE(list.loading());
  list.finish(2, namesPage({"c"}, 3));
  EXPECT_EQ(list.items(), (std::vector<std::string>{"a", "b", "c"}));
  list.finish(1, namesPage({"x"}, 1));
  EXPECT_EQ(list.items(), (std::vector<std::string>{"x"}));
  EXPECT_FALSE(list.loading());
  EXPECT_FALSE(list.hasMore());
  // With nothing running it is a reload.
  EXPECT_EQ(list.beginRestart(), 1);
  EXPECT_EQ(list.finish(1, std::nullopt), Names::Outcome::Failed);
  EXPECT_EQ(list.items(), (std::vector<std::string>{"x"}));
}

// A service that tells its item count: the page that reaches it, or that leaves the
// list shorter than the fewest a full list holds, is the last; page 1 counts only
// its own items, a later page those listed before it too.
TEST(PagedList, PagesByItemCountEndAtTheTotalOrAShortList) {
  struct Case {
    const char* what;
    std::vector<size_t> pages;  // the items each page brings
    int64_t total;
    size_t fewest;
    std::vector<int64_t> counts;  // the page count to give with each answer
  } cases[] = {
      {"the total reached", {15, 5}, 20, 10, {2, 2}},
      {"short of the fewest", {8}, 30, 10, {1}},
      {"a full page, more to come", {15, 15}, 40, 10, {2, 3}},
      {"past the total: not equal, more asked", {15, 15}, 20, 0, {2, 3}},
      {"no total said", {20, 20}, 0, 20, {2, 3}},
      {"a short later page: the list is not short", {20, 19}, 0, 20, {2, 3}},
      {"an empty first page with none expected", {0}, 0, 0, {1}},
  };
  for (const Case& c : cases) {
    Names list;
    int64_t page = 1;
    for (size_t i = 0; i < c.pages.size(); ++i, ++page) {
      const int64_t count = list.pagesByItemCount(page, c.pages[i], c.total, c.fewest);
      EXPECT_EQ(count, c.counts[i]) << c.what << ", page " << page;
      list.finish(page, namesPage(std::vector<std::string>(c.pages[i], "n"), count));
    }
    EXPECT_EQ(list.hasMore(), c.counts.back() >= page) << c.what;
  }
  // Page 1 again counts from nothing, whatever was listed.
  Names list;
  list.finish(1, namesPage(std::vector<std::string>(12, "n"), 2));
  EXPECT_EQ(list.pagesByItemCount(1, 8, 20, 10), 1);
  EXPECT_EQ(list.pagesByItemCount(2, 8, 20, 10), 2);
}

}  // namespace
