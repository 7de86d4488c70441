/*
 * Translates row positions across a table update, from before it to after it and back. `of` checks
 * the update against the row counts on both sides and builds sorted lists of the rows that leave
 * old sections and the places taken in new ones. newPlace and oldPlace then look for an explicit
 * move first, and otherwise match the remaining rows to the remaining places in order.
 */
#include "platform/ui/UITableViewPlaces.h"

#include <algorithm>

namespace {

bool hasRow(const std::vector<int64_t>& counts, const NSIndexPath& p) {
  return p.section >= 0 && p.section < static_cast<int64_t>(counts.size()) && p.row >= 0 &&
         p.row < counts[static_cast<size_t>(p.section)];
}

// The row a section's `k`-th one of those not in `skipped` (sorted) is.
int64_t kthNotIn(const std::vector<int64_t>& skipped, int64_t k) {
  // Each skipped row at or before the candidate pushes it on by one. With `skipped` {1, 2} and k
  // 1, the candidate goes 1, 2, 3, and row 3 is the answer. A duplicate in `skipped` would push it
  // too far.
  int64_t at = k;
  for (int64_t s : skipped) {
    if (s > at) break;
    ++at;
  }
  return at;
}

// How many of `sorted` lie below `row`.
int64_t countBelow(const std::vector<int64_t>& sorted, int64_t row) {
  return static_cast<int64_t>(std::lower_bound(sorted.begin(), sorted.end(), row) - sorted.begin());
}

bool contains(const std::vector<int64_t>& sorted, int64_t row) {
  return std::binary_search(sorted.begin(), sorted.end(), row);
}

}  // namespace

std::optional<UITableViewPlaces> UITableViewPlaces::of(const UITableViewUpdate& update,
                                                       const std::vector<int64_t>& oldCounts,
                                                       const std::vector<int64_t>& newCounts) {
  const auto oldSectionCount = static_cast<int64_t>(oldCounts.size());
  const auto newSectionCount = static_cast<int64_t>(newCounts.size());
  std::optional<std::vector<int64_t>> sections = update.sectionMapping(oldSectionCount, newSectionCount);
  if (!sections) return std::nullopt;
  UITableViewPlaces places;
  places.oldCounts_ = oldCounts;
  places.newCounts_ = newCounts;
  places.newSectionOf_ = std::move(*sections);
  // A new section that no old one maps to keeps -1, which oldPlace reads as having no earlier
  // place.
  places.oldSectionOf_.assign(newCounts.size(), -1);
  for (size_t s = 0; s < places.newSectionOf_.size(); ++s) {
    const int64_t ns = places.newSectionOf_[s];
    if (ns >= 0 && ns < newSectionCount) places.oldSectionOf_[static_cast<size_t>(ns)] = static_cast<int64_t>(s);
  }
  places.leaving_.resize(oldCounts.size());
  places.taken_.resize(newCounts.size());
  // Rows named outside the counts mark nothing (as rowPlaces).
  auto mark = [](std::vector<std::vector<int64_t>>& flags, const std::vector<int64_t>& counts, const NSIndexPath& p) {
    if (hasRow(counts, p)) flags[static_cast<size_t>(p.section)].push_back(p.row);
  };
  for (const auto& move : update.moves) {
    // A move needs both ends to exist, so a bad one rejects the whole update, while deletes and
    // inserts outside the counts are just ignored.
    if (!hasRow(oldCounts, move.first) || !hasRow(newCounts, move.second)) return std::nullopt;
    mark(places.leaving_, oldCounts, move.first);
    mark(places.taken_, newCounts, move.second);
  }
  places.moves_ = update.moves;
  for (const auto& p : update.deletedRows) mark(places.leaving_, oldCounts, p);
  for (const auto& p : update.insertedRows) mark(places.taken_, newCounts, p);
  for (auto* flags : {&places.leaving_, &places.taken_}) {
    for (auto& rows : *flags) {
      // The lookups search by halves and need sorted rows; the sizes are used as counts, so a row
      // both moved and deleted must be listed once.
      std::sort(rows.begin(), rows.end());
      rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
  }
  // The rows that stay in a section fill the places of its new section left free, all of
  // them and no more.
  for (int64_t s = 0; s < oldSectionCount; ++s) {
    const int64_t ns = places.newSectionOf_[static_cast<size_t>(s)];
    if (ns < 0 || ns >= newSectionCount) continue;
    const int64_t staying = std::max<int64_t>(0, oldCounts[static_cast<size_t>(s)]) -
                            static_cast<int64_t>(places.leaving_[static_cast<size_t>(s)].size());
    const int64_t free = std::max<int64_t>(0, newCounts[static_cast<size_t>(ns)]) -
                         static_cast<int64_t>(places.taken_[static_cast<size_t>(ns)].size());
    // With 5 old rows, 2 leaving, 1 taken place and 4 new rows, 3 stay and 3 places are free. This
    // equality keeps the positions worked out later inside the section's counts.
    if (staying != free) return std::nullopt;
  }
  return places;
}

std::optional<NSIndexPath> UITableViewPlaces::newPlace(const NSIndexPath& old) const {
  if (!hasRow(oldCounts_, old)) return std::nullopt;
  // The last move of a row is where it goes (as rowPlaces).
  for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
    // Moves are tried before the section mapping, so a moved row has a new place even if its old
    // section goes away.
    if (move->first == old) return move->second;
  }
  const std::vector<int64_t>& leaving = leaving_[static_cast<size_t>(old.section)];
  const int64_t ns = newSectionOf_[static_cast<size_t>(old.section)];
  if (ns < 0 || ns >= static_cast<int64_t>(newCounts_.size()) || contains(leaving, old.row)) return std::nullopt;
  // The row's rank among those staying picks the free place of the same rank. With row 1 deleted
  // and one inserted at 0, old row 3 has rank 2, and skipping taken place 0 gives new row 3.
  return NSIndexPath{ns, kthNotIn(taken_[static_cast<size_t>(ns)], old.row - countBelow(leaving, old.row))};
}

std::optional<NSIndexPath> UITableViewPlaces::oldPlace(const NSIndexPath& now) const {
  if (!hasRow(newCounts_, now)) return std::nullopt;
  for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
    if (move->second == now) return move->first;
  }
  const std::vector<int64_t>& taken = taken_[static_cast<size_t>(now.section)];
  const int64_t s = oldSectionOf_[static_cast<size_t>(now.section)];
  if (s < 0 || contains(taken, now.row)) return std::nullopt;
  // The same matching in reverse, with the two lists swapped: in that example new row 2 has rank 1
  // among the free places, and skipping deleted row 1 gives old row 2.
  return NSIndexPath{s, kthNotIn(leaving_[static_cast<size_t>(s)], now.row - countBelow(taken, now.row))};
}
