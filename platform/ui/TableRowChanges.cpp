#include "platform/ui/TableRowChanges.h"

#include <algorithm>

#include "platform/ui/UITableView.h"

namespace {

// The old rows (indexes into `places`, places >= 0) whose new places rise the longest
// way: they stay, the others move.
std::vector<char> staying(const std::vector<int64_t>& places) {
  std::vector<size_t> tails;             // per length, the old row ending the best run
  std::vector<int64_t> before(places.size(), -1);
  for (size_t i = 0; i < places.size(); ++i) {
    if (places[i] < 0) continue;
    // Most rows keep their order: they lengthen the longest run, found without a search.
    if (!tails.empty() && places[tails.back()] < places[i]) {
      before[i] = static_cast<int64_t>(tails.back());
      tails.push_back(i);
      continue;
    }
    auto at = std::lower_bound(tails.begin(), tails.end(), places[i],
                               [&places](size_t row, int64_t place) { return places[row] < place; });
    if (at != tails.begin()) before[i] = static_cast<int64_t>(*(at - 1));
    if (at == tails.end()) tails.push_back(i);
    else *at = i;
  }
  std::vector<char> stays(places.size(), 0);
  for (int64_t i = tails.empty() ? -1 : static_cast<int64_t>(tails.back()); i >= 0; i = before[static_cast<size_t>(i)]) {
    stays[static_cast<size_t>(i)] = 1;
  }
  return stays;
}

}  // namespace

TableRowChanges TableRowChanges::fromMatches(const std::vector<int64_t>& newIndexOfOld,
                                             const std::vector<bool>& oldChanged, int64_t newCount, int64_t section) {
  TableRowChanges c;
  c.section = section;
  std::vector<char> taken(static_cast<size_t>(std::max<int64_t>(0, newCount)), 0);
  const std::vector<char> stays = staying(newIndexOfOld);
  for (size_t i = 0; i < newIndexOfOld.size(); ++i) {
    const int64_t to = newIndexOfOld[i];
    const auto from = static_cast<int64_t>(i);
    if (to < 0) {
      c.deleted.push_back(from);
      continue;
    }
    taken[static_cast<size_t>(to)] = 1;
    if (!stays[i]) c.moved.emplace_back(from, to);
    if (i < oldChanged.size() && oldChanged[i]) c.changed.push_back(from);
  }
  for (size_t r = 0; r < taken.size(); ++r) {
    if (!taken[r]) c.inserted.push_back(static_cast<int64_t>(r));
  }
  return c;
}

UITableViewUpdate TableRowChanges::update() const {
  UITableViewUpdate u;
  u.keepsRowsInSight = true;
  for (int64_t r : deleted) {
    u.deletedRows.insert({section, r});
    u.animations[{section, r}] = UITableViewRowAnimationFade;
  }
  for (int64_t r : inserted) u.insertedRows.insert({section, r});
  for (const auto& [from, to] : moved) u.moves.emplace_back(NSIndexPath{section, from}, NSIndexPath{section, to});
  for (int64_t r : changed) {
    u.reloadedRows.insert({section, r});
    u.animations[{section, r}] = UITableViewRowAnimationNone;
  }
  return u;
}

void TableRowChanges::applyTo(UITableView& table) const { apply(table, {*this}); }

void TableRowChanges::apply(UITableView& table, const std::vector<TableRowChanges>& sections) {
  for (const auto& c : sections) {
    if (c.wholeReload) {
      table.reloadData();
      return;
    }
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
