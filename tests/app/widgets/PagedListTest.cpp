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

}  // namespace
