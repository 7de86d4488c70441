#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/widgets/PagedList.h"

class rssSiteInfo;

// The paging of a market's source lists on the shared list model: the next page
// after the last one that brought sources; a page that brings none (a failed fetch
// brings none either) leaves the list as it was, so the same page is asked for
// again; each page that brings sources tells the page count, and without one a
// next page is on offer. Main thread only.
class SitePaging : public PagedList<std::shared_ptr<rssSiteInfo>> {
 public:
  SitePaging() : PagedList({}, EmptyAnswer::KeepsItems) {}

  // The next page, marking the fetch as running; nothing while one runs.
  std::optional<int64_t> begin() { return beginLoadMore(); }
  // The sources of the page begun and the page count its answer said (below 1: none).
  Outcome finish(int64_t page, std::vector<std::shared_ptr<rssSiteInfo>> sites, int64_t pages) {
    return PagedList::finish(page, Page{std::move(sites), pages >= 1 ? pages : page + 1});
  }
  // Nothing more to pull up: every page said is loaded, or no page brought sources.
  bool allLoaded() const { return empty() || !hasMore(); }
  // The last page that brought sources (0: none).
  int64_t lastPage() const { return empty() ? 0 : nextPage() - 1; }
  // The page count the last page with sources said (0: none came).
  int64_t pageCount() const { return empty() ? 0 : totalPages(); }
};
