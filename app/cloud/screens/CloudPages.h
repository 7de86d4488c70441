#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/widgets/PagedList.h"
#include "app/widgets/UIMyTableView.h"

// The paging of the cloud lists on the shared list model: pages of 25 counted from
// 1, one load at a time. A list is complete when it holds fewer than 25 records in
// all or the page just loaded is the last the service counts. An answer that failed
// or brought no records keeps what is listed and the page to ask for next, except
// that such an answer to page 1 empties the list. Main thread only.
template <class Item>
class CloudPages : public PagedList<Item> {
 public:
  static constexpr int64_t kPageSize = 25;

  CloudPages() : PagedList<Item>({}, EmptyAnswer::KeepsItems) {}

  // The answer to `page` begun: its records (none when it failed) and the service's
  // count of pages. Whether it brought records.
  bool finishPage(int64_t page, std::vector<Item> records, int64_t pageCount) {
    if (records.empty()) {
      this->finish(page, typename PagedList<Item>::Page{});
      if (page == 1) this->reset();
      return false;
    }
    const size_t held = (page == 1 ? 0 : this->items().size()) + records.size();
    const bool complete = static_cast<int64_t>(held) < kPageSize || page == pageCount;
    this->finish(page, typename PagedList<Item>::Page{std::move(records), complete ? page : page + 1});
    return true;
  }
  // Ends the load begun without taking its answer (its list is gone).
  void drop(int64_t page) { this->finish(page, std::nullopt); }
  bool complete() const { return !this->hasMore(); }

  // The table's ends after the answer to `page`: a pull that brought nothing just
  // ends (page 1 shows the list emptied); one that did shows the rows, and the
  // strips go once the list is complete.
  void showOn(UIMyTableView& table, int64_t page, bool loaded) const {
    if (!loaded) {
      table.loadDataFaild();
      if (page == 1) table.reloadData();
      return;
    }
    table.loadDataSucceed();
    if (complete()) table.hasLoadAll();
  }
};
