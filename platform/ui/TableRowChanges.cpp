#include "platform/ui/TableRowChanges.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/ui/UITableView.h"

namespace {

// The old rows (indexes into `places`, places >= 0) whose new places rise the longest
// way: they stay, the others move.
std::vector<char> staying(const std::vector<int64_t>& places) {
  const size_t n = places.size();
  std::vector<char> stays(n, 0);
  // Per length of run, the old row ending the best run of it; per old row in a run, the
  // row before it in its run (-1: none).
  const std::unique_ptr<int32_t[]> tails(new int32_t[n + 1]);
  const std::unique_ptr<int32_t[]> before(new int32_t[n]);
  size_t length = 0;
  int64_t last = -1;  // the new place of tails[length - 1]
  for (size_t i = 0; i < n; ++i) {
    const int64_t place = places[i];
    if (place < 0) continue;
    // Most rows keep their order: they lengthen the longest run, found without a search.
    if (place > last) {
      before[i] = length > 0 ? tails[length - 1] : -1;
      tails[length++] = static_cast<int32_t>(i);
      last = place;
      continue;
    }
    int32_t* at = std::lower_bound(tails.get(), tails.get() + length, place,
                                   [&places](int32_t row, int64_t p) { return places[static_cast<size_t>(row)] < p; });
    before[i] = at == tails.get() ? -1 : *(at - 1);
    *at = static_cast<int32_t>(i);
    if (at == tails.get() + length - 1) last = place;
  }
  for (int32_t r = length > 0 ? tails[length - 1] : -1; r >= 0; r = before[static_cast<size_t>(r)]) {
    stays[static_cast<size_t>(r)] = 1;
  }
  return stays;
}

}  // namespace

namespace {

// Old rows that keep their order and their new places side by side: a list changed in a
// few places is a few of them.
struct Block {
  size_t first, last;  // old rows, deleted ones among them
  int64_t place;       // the new place of its first row
  size_t rows;         // its rows that stay or move
};

// The moves for the rows whose new places rise the longest way, found per block: taking
// a block whole never costs a longer way (the blocks' new places do not overlap), so
// the blocks that rise the longest way counted in rows stay, as row by row.
bool movesByBlock(const std::vector<int64_t>& places, TableRowChanges& c) {
  std::vector<Block> blocks;
  int64_t next = -1;  // the new place that continues the last block
  const size_t n = places.size();
  for (size_t i = 0; i < n; ++i) {
    const int64_t place = places[i];
    if (place < 0) {
      c.deleted.push_back(static_cast<int64_t>(i));
      continue;
    }
    if (place != next || blocks.empty()) {
      // Many blocks: the list changed all over; row by row then.
      if (blocks.size() > 64) return false;
      blocks.push_back({i, i, place, 0});
    }
    blocks.back().last = i;
    ++blocks.back().rows;
    next = place + 1;
  }
  // Per block, the most rows of a rising way ending with it and the block before it there.
  const size_t k = blocks.size();
  std::vector<size_t> best(k);
  std::vector<int64_t> from(k, -1);
  std::vector<char> stays(k, 0);
  size_t top = 0;
  for (size_t b = 0; b < k; ++b) {
    best[b] = blocks[b].rows;
    for (size_t a = 0; a < b; ++a) {
      if (blocks[a].place < blocks[b].place && best[a] + blocks[b].rows > best[b]) {
        best[b] = best[a] + blocks[b].rows;
        from[b] = static_cast<int64_t>(a);
      }
    }
    if (best[b] >= best[top]) top = b;
  }
  for (int64_t b = k > 0 ? static_cast<int64_t>(top) : -1; b >= 0; b = from[static_cast<size_t>(b)]) {
    stays[static_cast<size_t>(b)] = 1;
  }
  for (size_t b = 0; b < k; ++b) {
    if (stays[b]) continue;
    for (size_t i = blocks[b].first; i <= blocks[b].last; ++i) {
      if (places[i] >= 0) c.moved.emplace_back(static_cast<int64_t>(i), places[i]);
    }
  }
  return true;
}

}  // namespace

TableRowChanges table_row_changes_detail::changesFromPlaces(const std::vector<int64_t>& newIndexOfOld,
                                                            const std::vector<char>& newTaken,
                                                            std::vector<int64_t> changedOld, int64_t section) {
  TableRowChanges c;
  c.section = section;
  c.changed = std::move(changedOld);
  const size_t oldCount = newIndexOfOld.size(), newCount = newTaken.size();
  if (!movesByBlock(newIndexOfOld, c)) {
    c.deleted.clear();
    c.moved.clear();
    const std::vector<char> stays = staying(newIndexOfOld);
    for (size_t i = 0; i < oldCount; ++i) {
      if (stays[i]) continue;
      const int64_t to = newIndexOfOld[i];
      if (to < 0) c.deleted.push_back(static_cast<int64_t>(i));
      else c.moved.emplace_back(static_cast<int64_t>(i), to);
    }
  }
  // As many new rows came as the old ones that stay or move leave: none once they are
  // found, each the next place not taken.
  size_t missing = newCount - (oldCount - c.deleted.size());
  const char* taken = newTaken.data();
  for (size_t r = 0; missing > 0 && r < newCount; ++r, --missing) {
    const void* gap = std::memchr(taken + r, 0, newCount - r);
    if (!gap) break;
    r = static_cast<size_t>(static_cast<const char*>(gap) - taken);
    c.inserted.push_back(static_cast<int64_t>(r));
  }
  return c;
}

TableRowChanges TableRowChanges::fromMatches(const std::vector<int64_t>& newIndexOfOld,
                                             const std::vector<bool>& oldChanged, int64_t newCount, int64_t section) {
  std::vector<char> taken(static_cast<size_t>(std::max<int64_t>(0, newCount)), 0);
  std::vector<int64_t> changed;
  for (size_t i = 0; i < newIndexOfOld.size(); ++i) {
    const int64_t to = newIndexOfOld[i];
    if (to < 0) continue;
    taken[static_cast<size_t>(to)] = 1;
    if (i < oldChanged.size() && oldChanged[i]) changed.push_back(static_cast<int64_t>(i));
  }
  return table_row_changes_detail::changesFromPlaces(newIndexOfOld, taken, std::move(changed), section);
}

UITableViewUpdate TableRowChanges::update() const {
  UITableViewUpdate u;
  u.keepsRowsInSight = true;
  for (int64_t r : deleted) u.deletedRows.insert({section, r});  // they fade, as deleted rows do
  for (int64_t r : inserted) u.insertedRows.insert({section, r});
  for (const auto& [from, to] : moved) u.moves.emplace_back(NSIndexPath{section, from}, NSIndexPath{section, to});
  for (int64_t r : changed) {
    u.reloadedRows.insert({section, r});
    u.animations[{section, r}] = UITableViewRowAnimationNone;
  }
  return u;
}

void TableRowChanges::applyTo(UITableView& table) const {
  if (wholeReload) table.reloadData();
  else table.performUpdate(update());
}

void TableRowChanges::apply(UITableView& table, const std::vector<TableRowChanges>& sections) {
  for (const auto& c : sections) {
    if (c.wholeReload) {
      table.reloadData();
      return;
    }
  }
  if (sections.size() == 1) {
    table.performUpdate(sections.front().update());
    return;
  }
  table.beginUpdates();
  for (const auto& c : sections) {
    if (!c.empty()) table.performUpdate(c.update());
  }
  table.endUpdates();
}

void TableRowChanges::applyKeys(UITableView& table, const std::vector<std::vector<std::string>>& before,
                                const std::vector<std::vector<std::string>>& after) {
  if (before.size() != after.size()) {
    table.reloadData();
    return;
  }
  std::vector<TableRowChanges> sections;
  for (size_t s = 0; s < after.size(); ++s) {
    sections.push_back(between(
        before[s], after[s], [](const std::string& key) -> const std::string& { return key; },
        [](const std::string&, const std::string&) { return false; }, static_cast<int64_t>(s)));
  }
  apply(table, sections);
}

void TableRowChanges::applyGrowth(UITableView& table, int64_t count, int64_t section) {
  const int64_t shown = section < table.numberOfSections() ? table.numberOfRowsInSection(section) : -1;
  if (shown < 0 || shown > count) {
    table.reloadData();
    return;
  }
  TableRowChanges c;
  c.section = section;
  for (int64_t r = 0; r < shown; ++r) c.changed.push_back(r);
  for (int64_t r = shown; r < count; ++r) c.inserted.push_back(r);
  c.applyTo(table);
}

void TableRowKeys::showInPlace(UITableView& table) {
  Keys now = keysNow_ ? keysNow_() : Keys{};
  TableRowChanges::applyKeys(table, shown_, now);
  shown_ = std::move(now);
}
