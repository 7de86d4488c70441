#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/UITableViewUpdate.h"

class UITableView;

// What brings one section of a table from the rows it shows to new rows: which rows
// went, which came, which moved and which stay with another content. Rows are told
// apart by an identity of their own (a record's id), so a row that only moved is one
// move, and only rows whose content changed are drawn again.
//
//   auto changes = TableRowChanges::between(shown_, fresh, keyOf, sameContent);
//   shown_ = fresh;            // the data source answers with the new rows first
//   changes.applyTo(*table_);  // one batch
//
// Applied, the rows that stay keep their cells; a changed row is drawn again in its own
// cell without animation; the row under a finger, an open delete button, the selection
// and the rows in sight stay with their rows. When identities repeat, nothing can be
// matched and the table is reloaded whole.
struct TableRowChanges {
  int64_t section = 0;
  std::vector<int64_t> deleted;                   // old rows
  std::vector<int64_t> inserted;                  // new rows
  std::vector<std::pair<int64_t, int64_t>> moved;  // old row, new row
  std::vector<int64_t> changed;                   // old rows that stay with another content
  bool wholeReload = false;

  bool empty() const { return !wholeReload && deleted.empty() && inserted.empty() && moved.empty() && changed.empty(); }

  // `keyOf(row)` gives a row's identity (ordered with <); `sameContent(old, new)` tells
  // whether a row that stays shows the same.
  template <class Row, class KeyOf, class SameContent>
  static TableRowChanges between(const std::vector<Row>& before, const std::vector<Row>& after, KeyOf keyOf,
                                 SameContent sameContent, int64_t section = 0);

  // From the place each old row takes among the new ones (-1: gone) and whether each
  // old row's content changed. Rows that keep their order stay put; the fewest others
  // move.
  static TableRowChanges fromMatches(const std::vector<int64_t>& newIndexOfOld, const std::vector<bool>& oldChanged,
                                     int64_t newCount, int64_t section = 0);

  // The table's batch for these changes (rows in sight keep their places).
  UITableViewUpdate update() const;
  // Applies them to `table`, whose data source already answers with the new rows.
  void applyTo(UITableView& table) const;
  // Several sections' changes in one batch.
  static void apply(UITableView& table, const std::vector<TableRowChanges>& sections);
  // A list whose records change in place: `before` and `after` give each section's rows
  // by key, and every row that stays is drawn again in its own cell. Another number of
  // sections reloads the table whole.
  static void applyKeys(UITableView& table, const std::vector<std::vector<std::string>>& before,
                        const std::vector<std::vector<std::string>>& after);
  // A list that only grows at its end (pages) and whose records change in place: the
  // rows `table` shows in `section` are drawn again in their own cells and the others up
  // to `count` join the end. Fewer rows than shown reload the table whole.
  static void applyGrowth(UITableView& table, int64_t count, int64_t section = 0);
};

namespace table_row_changes_detail {

template <class Key, class = void>
struct Hashable : std::false_type {};
template <class Key>
struct Hashable<Key, std::void_t<decltype(std::hash<Key>{}(std::declval<const Key&>()))>> : std::true_type {};

}  // namespace table_row_changes_detail

template <class Row, class KeyOf, class SameContent>
TableRowChanges TableRowChanges::between(const std::vector<Row>& before, const std::vector<Row>& after, KeyOf keyOf,
                                         SameContent sameContent, int64_t section) {
  using Key = std::decay_t<decltype(keyOf(std::declval<const Row&>()))>;
  TableRowChanges whole;
  whole.section = section;
  whole.wholeReload = true;
  std::vector<int64_t> newIndexOfOld(before.size(), -1);
  std::vector<bool> changed(before.size(), false);
  std::vector<bool> taken(after.size(), false);
  // Each old row's place among the new ones; an identity that repeats matches nothing.
  auto match = [&](size_t i, int64_t at) {
    if (at < 0) return true;
    if (taken[static_cast<size_t>(at)]) return false;
    taken[static_cast<size_t>(at)] = true;
    newIndexOfOld[i] = at;
    changed[i] = !sameContent(before[i], after[static_cast<size_t>(at)]);
    return true;
  };
  if constexpr (table_row_changes_detail::Hashable<Key>::value) {
    // The new rows by the hash of their identities, in one open table (no node per row).
    size_t capacity = 16;
    while (capacity < 2 * (after.size() + 1)) capacity <<= 1;
    const size_t mask = capacity - 1;
    std::vector<int64_t> slots(capacity, -1);
    std::vector<size_t> hashes(after.size());
    const std::hash<Key> hash;
    auto find = [&](const Key& key, size_t h) -> std::pair<size_t, int64_t> {
      size_t at = h & mask;
      for (; slots[at] >= 0; at = (at + 1) & mask) {
        const auto j = static_cast<size_t>(slots[at]);
        if (hashes[j] == h && keyOf(after[j]) == key) return {at, slots[at]};
      }
      return {at, -1};
    };
    for (size_t i = 0; i < after.size(); ++i) {
      const Key& key = keyOf(after[i]);
      hashes[i] = hash(key);
      const auto [at, found] = find(key, hashes[i]);
      if (found >= 0) return whole;
      slots[at] = static_cast<int64_t>(i);
    }
    // Most old rows come right after the new place of the row before them: those match
    // by one comparison (the new identities are known to be unique), the others by hash.
    int64_t next = 0;
    for (size_t i = 0; i < before.size(); ++i) {
      const Key& key = keyOf(before[i]);
      int64_t at = -1;
      if (next < static_cast<int64_t>(after.size()) && keyOf(after[static_cast<size_t>(next)]) == key) at = next;
      else at = find(key, hash(key)).second;
      if (!match(i, at)) return whole;
      if (at >= 0) next = at + 1;
    }
  } else {
    std::map<Key, int64_t> newIndex;
    for (size_t i = 0; i < after.size(); ++i) {
      if (!newIndex.emplace(keyOf(after[i]), static_cast<int64_t>(i)).second) return whole;
    }
    for (size_t i = 0; i < before.size(); ++i) {
      const auto it = newIndex.find(keyOf(before[i]));
      if (!match(i, it == newIndex.end() ? -1 : it->second)) return whole;
    }
  }
  return fromMatches(newIndexOfOld, changed, static_cast<int64_t>(after.size()), section);
}

// The rows a table shows, by key per section, for a screen whose records change in
// place: `keysNow` gives the keys of the rows its data source answers with now.
class TableRowKeys {
 public:
  using Keys = std::vector<std::vector<std::string>>;
  TableRowKeys() = default;
  explicit TableRowKeys(std::function<Keys()> keysNow) : keysNow_(std::move(keysNow)) {}
  // Brings `table` from the rows it showed to those of now, in one batch (applyKeys).
  void showInPlace(UITableView& table);
  // After a whole reload: the rows of now are what the table shows.
  void reloaded() { shown_ = keysNow_ ? keysNow_() : Keys{}; }

 private:
  std::function<Keys()> keysNow_;
  Keys shown_;
};
