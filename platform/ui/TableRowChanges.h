#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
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

// A key's hash for the difference's open table, and whether two keys are the same.
// Identities are mostly short strings (a record's id): those are read a word at a time,
// not byte by byte.
template <class Key>
size_t hashOf(const Key& key) {
  return std::hash<Key>{}(key);
}
template <class Key>
bool sameKey(const Key& a, const Key& b) {
  return a == b;
}
inline uint64_t loadWord(const char* at) {
  uint64_t w;
  std::memcpy(&w, at, sizeof w);
  return w;
}
inline uint64_t loadHalf(const char* at) {
  uint32_t w;
  std::memcpy(&w, at, sizeof w);
  return w;
}
inline size_t hashOf(const std::string& key) {
  const char* p = key.data();
  size_t n = key.size();
  uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  auto mix = [&h](uint64_t w) {
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  };
  for (; n > 8; n -= 8, p += 8) mix(loadWord(p));
  if (n >= 4) mix(loadHalf(p) | loadHalf(p + n - 4) << 32);
  else if (n > 0) {
    mix(static_cast<uint64_t>(static_cast<unsigned char>(p[0])) |
        static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
        static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
  }
  // Every bit of the words reaches the low bits, which pick the slot.
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return static_cast<size_t>(h ^ (h >> 31));
}
inline bool sameKey(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char *p = a.data(), *q = b.data();
  if (n >= 4 && n <= 8) return loadHalf(p) == loadHalf(q) && loadHalf(p + n - 4) == loadHalf(q + n - 4);
  if (n > 8 && n <= 16) return loadWord(p) == loadWord(q) && loadWord(p + n - 8) == loadWord(q + n - 8);
  return n == 0 || std::memcmp(p, q, n) == 0;
}

// The changes once each old row's place among the new ones is known (-1: gone), which
// new rows were taken and which old rows that stay changed (in old order).
TableRowChanges changesFromPlaces(const std::vector<int64_t>& newIndexOfOld, const std::vector<char>& newTaken,
                                  std::vector<int64_t> changedOld, int64_t section);

}  // namespace table_row_changes_detail

template <class Row, class KeyOf, class SameContent>
TableRowChanges TableRowChanges::between(const std::vector<Row>& before, const std::vector<Row>& after, KeyOf keyOf,
                                         SameContent sameContent, int64_t section) {
  using Key = std::decay_t<decltype(keyOf(std::declval<const Row&>()))>;
  TableRowChanges whole;
  whole.section = section;
  whole.wholeReload = true;
  std::vector<int64_t> newIndexOfOld;  // filled in old order
  newIndexOfOld.reserve(before.size());
  std::vector<char> taken(after.size(), 0);
  std::vector<int64_t> changed;
  // Old row `i` (the next one) takes new place `at`; an identity that repeats matches
  // nothing.
  auto match = [&](size_t i, size_t at) {
    if (taken[at]) return false;
    taken[at] = 1;
    newIndexOfOld.push_back(static_cast<int64_t>(at));
    if (!sameContent(before[i], after[at])) changed.push_back(static_cast<int64_t>(i));
    return true;
  };
  if constexpr (table_row_changes_detail::Hashable<Key>::value) {
    // The new rows by the hash of their identities, in one open table (no node per row):
    // a slot holds a new row's index + 1, 0 when empty; the rows' hashes are kept beside
    // (their high half), so that a key is compared only where the hashes agree.
    namespace detail = table_row_changes_detail;
    size_t capacity = 16;
    while (capacity < 2 * (after.size() + 1)) capacity <<= 1;
    const size_t mask = capacity - 1;
    std::vector<uint32_t> slots(capacity, 0);
    const std::unique_ptr<uint32_t[]> prints(new uint32_t[after.size()]);  // each set below
    auto find = [&](const Key& key, uint64_t h) -> std::pair<size_t, size_t> {
      const auto print = static_cast<uint32_t>(h >> 32);
      size_t at = static_cast<size_t>(h) & mask;
      for (uint32_t row; (row = slots[at]) != 0; at = (at + 1) & mask) {
        if (prints[row - 1] == print && detail::sameKey(keyOf(after[row - 1]), key)) return {at, row};
      }
      return {at, 0};
    };
    for (size_t i = 0; i < after.size(); ++i) {
      const Key& key = keyOf(after[i]);
      const auto h = static_cast<uint64_t>(detail::hashOf(key));
      const auto [at, found] = find(key, h);
      if (found) return whole;
      slots[at] = static_cast<uint32_t>(i + 1);
      prints[i] = static_cast<uint32_t>(h >> 32);
    }
    // Most old rows come right after the new place of the row before them: those match
    // by one comparison of their identities (the new ones are known to be unique), the
    // others by hash.
    size_t next = 0;
    for (size_t i = 0; i < before.size(); ++i) {
      const Key& key = keyOf(before[i]);
      size_t at = 0;  // new place + 1
      if (next < after.size() && detail::sameKey(keyOf(after[next]), key)) at = next + 1;
      else at = find(key, static_cast<uint64_t>(detail::hashOf(key))).second;
      if (at == 0) {
        newIndexOfOld.push_back(-1);
        continue;
      }
      if (!match(i, at - 1)) return whole;
      next = at;
    }
  } else {
    std::map<Key, int64_t> newIndex;
    for (size_t i = 0; i < after.size(); ++i) {
      if (!newIndex.emplace(keyOf(after[i]), static_cast<int64_t>(i)).second) return whole;
    }
    for (size_t i = 0; i < before.size(); ++i) {
      const auto it = newIndex.find(keyOf(before[i]));
      if (it == newIndex.end()) newIndexOfOld.push_back(-1);
      else if (!match(i, static_cast<size_t>(it->second))) return whole;
    }
  }
  return table_row_changes_detail::changesFromPlaces(newIndexOfOld, taken, std::move(changed), section);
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
