// The topic lists' paging against a service that holds a number of topics and hands
// them out 20 a page: the page asked after each answer, and that a re-asked page
// lists every topic once, in the service's order.
#include "app/group/data/TopicListPaging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/group/data/records/TopicInfo.h"

namespace {

// Page `page` of a service holding `held` topics t0, t1, ...
std::vector<std::shared_ptr<TopicInfo>> servicePage(int64_t page, int64_t held) {
  std::vector<std::shared_ptr<TopicInfo>> topics;
  const int64_t size = TopicListPaging::kPageSize;
  for (int64_t i = (page - 1) * size; i < std::min(page * size, held); ++i) {
    auto topic = std::make_shared<TopicInfo>();
    topic->ID = "t" + std::to_string(i);
    topics.push_back(topic);
  }
  return topics;
}

}  // namespace

TEST(TopicListPaging, ThePageAskedAfterEachAnswer) {
  // One load: the service holds `held` topics (-1: the request fails), the user pulls
  // down (`refresh`) or up; the page asked and the topics then listed.
  struct Load {
    int64_t held;
    bool refresh;
    int64_t asked;
    size_t listed;
  };
  const std::vector<std::pair<const char*, std::vector<Load>>> cases = {
      {"no topics: page 1 each time", {{0, true, 1, 0}, {0, false, 1, 0}}},
      {"19: page 1 again, and the topics that come later join it",
       {{19, true, 1, 19}, {19, false, 1, 19}, {21, false, 1, 20}, {21, false, 2, 21}, {21, false, 2, 21}}},
      {"20: page 2, which brings none", {{20, true, 1, 20}, {20, false, 2, 20}, {20, false, 3, 20}}},
      {"21: page 2, then page 2 again", {{21, true, 1, 20}, {21, false, 2, 21}, {25, false, 2, 25}}},
      {"40: pages 1, 2 and 3", {{40, true, 1, 20}, {40, false, 2, 40}, {40, false, 3, 40}}},
      {"a failed page is asked again",
       {{40, true, 1, 20}, {-1, false, 2, 20}, {40, false, 2, 40}, {-1, false, 3, 40}, {-1, false, 3, 40}}},
      {"a failed part page is asked again", {{19, true, 1, 19}, {-1, false, 1, 19}, {19, false, 1, 19}}},
      {"a failed first load keeps page 1", {{-1, true, 1, 0}, {-1, false, 1, 0}, {5, false, 1, 5}}},
      {"a refresh asks for page 1 and its answer replaces the list",
       {{40, true, 1, 20}, {40, false, 2, 40}, {21, true, 1, 20}, {21, false, 2, 21}}},
  };
  for (const auto& [name, loads] : cases) {
    SCOPED_TRACE(name);
    TopicListPaging paging;
    std::vector<std::shared_ptr<TopicInfo>> list;
    for (size_t n = 0; n < loads.size(); ++n) {
      SCOPED_TRACE("load " + std::to_string(n + 1));
      const Load& load = loads[n];
      const auto asked = paging.begin(list.size(), load.refresh);
      ASSERT_TRUE(asked.has_value());
      EXPECT_EQ(*asked, load.asked);
      EXPECT_TRUE(paging.loading());
      if (load.held < 0) paging.failed(list.size());
      else paging.take(list, servicePage(*asked, load.held), *asked);
      EXPECT_FALSE(paging.loading());
      ASSERT_EQ(list.size(), load.listed);
      for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->ID, "t" + std::to_string(i));
    }
  }
}

TEST(TopicListPaging, OneLoadAtATime) {
  TopicListPaging paging;
  std::vector<std::shared_ptr<TopicInfo>> list;
  ASSERT_EQ(paging.begin(0, true), 1);
  paging.take(list, servicePage(1, 20), 1);
  ASSERT_EQ(paging.begin(list.size(), false), 2);
  EXPECT_FALSE(paging.begin(list.size(), true).has_value()) << "not even a refresh while page 2 loads";
  EXPECT_EQ(paging.page(), 2);
  paging.end();
  EXPECT_FALSE(paging.loading());
  EXPECT_EQ(paging.page(), 2) << "a load ended without its answer keeps the page";
  EXPECT_EQ(paging.begin(list.size(), true), 1);
}

TEST(TopicListPaging, ASmallerPageSizeRollsOverSooner) {
  TopicListPaging paging(10);
  std::vector<std::shared_ptr<TopicInfo>> list = servicePage(1, 10);
  EXPECT_EQ(paging.begin(list.size(), false), 2);
  paging.failed(list.size());
  EXPECT_EQ(paging.page(), 1);
}
