#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What an answer without items is to a paged list: a page like any other (a reload
// that brings none empties the list), or no page at all, leaving the items and the
// next page as they were (`Outcome::Empty`).
enum class EmptyAnswer { IsAPage, KeepsItems };

// The model of a list the service hands out a page at a time: the items loaded, the
// next page to ask for, the page count of the last answer, one load at a time, and
// the hint of the last failure. A reload asks for page 1 and replaces the items when
// it answers; a failed load keeps what was loaded, and so does an empty answer where
// the list says so (`EmptyAnswer::KeepsItems`). No window, no thread: the screen
// asks for the page `begin…` gives and hands the answer to `finish`. Main thread only.
template <class Item>
class PagedList {
 public:
  struct Page {
    std::vector<Item> items;
    int64_t totalPages = 1;
  };
  enum class Outcome { Loaded, Empty, Failed };

  explicit PagedList(std::string defaultFailureHint = {}, EmptyAnswer emptyAnswer = EmptyAnswer::IsAPage)
      : defaultFailureHint_(std::move(defaultFailureHint)), emptyAnswer_(emptyAnswer) {}

  // Page 1, marking the list loading; nothing while a load runs.
  std::optional<int64_t> beginReload() { return begin(1); }
  // The next page (page 1 while nothing is loaded), marking the list loading; nothing
  // while a load runs or once every page is loaded.
  std::optional<int64_t> beginLoadMore() {
    if (items_.empty()) return begin(1);
    if (!hasMore()) return std::nullopt;
    return begin(nextPage_);
  }

  // Page 1 at once, even while a load runs, for a list the user starts over (another
  // language, a comment just sent). The running load still answers: its owner drops
  // that answer, or hands it in and page 1 replaces it when it comes.
  int64_t beginRestart() {
    loading_ = true;
    return 1;
  }

  // The page count to give with the answer to `page` that brings `count` items, for a
  // service that tells how many items the list holds rather than how many pages: that
  // page is the last once the list holds `totalItems` items with it, or fewer than
  // `fewest`.
  int64_t pagesByItemCount(int64_t page, size_t count, int64_t totalItems, size_t fewest = 0) const {
    const size_t listed = (page == 1 ? 0 : items_.size()) + count;
    const bool last = listed < fewest || static_cast<int64_t>(listed) == totalItems;
    return last ? page : page + 1;
  }

  // The answer to the page begun: nothing is a failure, with the service's text or
  // else the default hint.
  Outcome finish(int64_t page, std::optional<Page> answer, std::string hint = {}) {
    loading_ = false;
    ++finishedLoads_;
    lastAdded_ = 0;
    if (!answer) {
      failureHint_ = hint.empty() ? defaultFailureHint_ : std::move(hint);
      return Outcome::Failed;
    }
    failureHint_.clear();
    if (answer->items.empty() && emptyAnswer_ == EmptyAnswer::KeepsItems) return Outcome::Empty;
    totalPages_ = answer->totalPages < 1 ? 1 : answer->totalPages;
    if (page == 1) items_.clear();
    for (auto& item : answer->items) {
      if (same_ && std::any_of(items_.begin(), items_.end(), [&](const Item& listed) { return same_(listed, item); }))
        continue;
      items_.push_back(std::move(item));
      ++lastAdded_;
    }
    nextPage_ = page + 1;
    return Outcome::Loaded;
  }

  // Back to no items, page 1 and one page, as a list that starts over with other
  // items (another tab) before its first load; the load count stays.
  void reset() {
    items_.clear();
    nextPage_ = 1;
    totalPages_ = 1;
    failureHint_.clear();
    lastAdded_ = 0;
  }

  // Lists each item once: an answer's items that are the same as one listed (by
  // `same`, such as the same id) are left out.
  void listEachOnce(std::function<bool(const Item&, const Item&)> same) { same_ = std::move(same); }
  // The page count an answer said when it brought no items (a failure that still
  // tells how many pages there are); below 1 counts as 1.
  void takeTotalPages(int64_t total) { totalPages_ = total < 1 ? 1 : total; }
  // How many items the last answer added: the last ones of `items`.
  size_t lastAdded() const { return lastAdded_; }

  const std::vector<Item>& items() const { return items_; }
  // The items for a change the screen makes in place (a row deleted, then put back).
  std::vector<Item>& items() { return items_; }
  bool empty() const { return items_.empty(); }
  bool loading() const { return loading_; }
  bool hasMore() const { return nextPage_ <= totalPages_; }
  int64_t nextPage() const { return nextPage_; }
  int64_t totalPages() const { return totalPages_; }
  int64_t finishedLoads() const { return finishedLoads_; }
  // The hint of the last load when it failed; empty after a load that answered.
  const std::string& failureHint() const { return failureHint_; }

 private:
  std::optional<int64_t> begin(int64_t page) {
    if (loading_) return std::nullopt;
    loading_ = true;
    return page;
  }

  std::vector<Item> items_;
  int64_t nextPage_ = 1;
  int64_t totalPages_ = 1;
  int64_t finishedLoads_ = 0;
  bool loading_ = false;
  std::string defaultFailureHint_;
  EmptyAnswer emptyAnswer_;
  std::string failureHint_;
  std::function<bool(const Item&, const Item&)> same_;
  size_t lastAdded_ = 0;
};
