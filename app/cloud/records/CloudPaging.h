#pragma once

#include <cstddef>
#include <cstdint>

// The paging of the cloud lists: pages of 25 counted from 1. A list is complete
// when it holds fewer than 25 records in all or the page just loaded is the last.
struct CloudPaging {
  static constexpr int64_t kPageSize = 25;
  int64_t page = 1;       // the page the next load asks for
  int64_t pageCount = 0;  // the service's count of pages

  void restart() {
    page = 1;
    pageCount = 0;
  }
  // After a load that brought records: whether the list is now complete; the
  // next load asks for the following page.
  bool loaded(size_t held) {
    const bool complete = static_cast<int64_t>(held) < kPageSize || page == pageCount;
    ++page;
    return complete;
  }
};
