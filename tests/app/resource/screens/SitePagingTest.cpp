/*
 * Plays scripted answers to a SitePaging and checks, after each one, which page it would ask for
 * next and what it reports about the end of the list. Each case starts with a fresh paging whose
 * first page is 1. A step finishes the page begun before it, then begins the one the following
 * step will finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resource/screens/SitePaging.h"
#include "app/resource/data/records/rssSiteInfo.h"

namespace {

std::vector<std::shared_ptr<rssSiteInfo>> sitePagingSources(int count) {
  std::vector<std::shared_ptr<rssSiteInfo>> sources;
  for (int i = 0; i < count; ++i) {
    auto site = std::make_shared<rssSiteInfo>();
    site->siteUUID = std::to_string(i);
    sources.push_back(site);
  }
  return sources;
}

// One answer and what the list says after it.
struct SitePagingStep {
  int sources;
  // Zero or less means no page count; after a page with sources, pageCount is then one past that
  // page, 3 after page 2.
  int64_t pagesSaid;
  int64_t askedNext;  // 0: nothing is asked for
  int64_t lastPage;
  int64_t pageCount;
  bool allLoaded;
};

struct SitePagingCase {
  const char* name;
  std::vector<SitePagingStep> steps;
};

TEST(SitePaging, PagesAskedAndTheEndOfTheList) {
  const std::vector<SitePagingCase> cases = {
      {"the page count ends the list", {{24, 2, 2, 1, 2, false}, {3, 2, 0, 2, 2, true}}},
      {"without a page count a next page is on offer",
       {{5, 0, 2, 1, 2, false}, {4, -1, 3, 2, 3, false}}},
      {"a page without sources is asked for again",
       {{5, 3, 2, 1, 3, false}, {0, 3, 2, 1, 3, false}, {2, 3, 3, 2, 3, false}}},
      {"a first page without sources ends the pull-up, and is page 1 again",
       {{0, 4, 1, 0, 0, true}, {0, 0, 1, 0, 0, true}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    SitePaging paging;
    size_t listed = 0;
    std::optional<int64_t> page = paging.begin();
    ASSERT_EQ(page, 1);
    for (const auto& step : test.steps) {
      // The page is begun but unfinished here, so a second begin must give nothing.
      EXPECT_FALSE(paging.begin()) << "one fetch at a time";
      paging.finish(*page, sitePagingSources(step.sources), step.pagesSaid);
      listed += static_cast<size_t>(step.sources);
      EXPECT_FALSE(paging.loading());
      EXPECT_EQ(paging.items().size(), listed);
      EXPECT_EQ(paging.lastPage(), step.lastPage);
      EXPECT_EQ(paging.pageCount(), step.pageCount);
      EXPECT_EQ(paging.allLoaded(), step.allLoaded);
      page = paging.begin();
      EXPECT_EQ(page.value_or(0), step.askedNext);
      // Without a next page there is nothing to finish, and *page would hold no value.
      if (!page) break;
    }
  }
}

}  // namespace
