/*
 * Works out where a batch of table operations sends each row. sectionMapping places the sections
 * first, rowPlaces uses that result to fill flat tables in both directions, and rowMapping turns
 * these into an ordered map. The two appearingRows then pick the new rows that come in, one from
 * the flat tables, the other from the map. The methods keep no state and leave the update
 * unchanged, and a batch whose numbers do not add up gives nullopt.
 */
#include "platform/ui/UITableViewUpdate.h"

#include <algorithm>

namespace {

// Indexes without a range check, so the section must already be known to lie within the counts.
int64_t tableUpdateCount(const std::vector<int64_t>& counts, int64_t section) {
  return counts[static_cast<size_t>(section)];
}

bool tableUpdateHasRow(const std::vector<int64_t>& counts, const NSIndexPath& p) {
  return p.section >= 0 && p.section < static_cast<int64_t>(counts.size()) && p.row >= 0 &&
         p.row < tableUpdateCount(counts, p.section);
}

}  // namespace

bool UITableViewUpdate::empty() const {
  return deletedSections.empty() && insertedSections.empty() && deletedRows.empty() && insertedRows.empty() &&
         reloadedRows.empty() && moves.empty() && movedSections.empty();
}

std::optional<std::vector<int64_t>> UITableViewUpdate::sectionMapping(int64_t oldSectionCount,
                                                                     int64_t newSectionCount) const {
  // The clamp keeps a negative count from turning into a huge size_t.
  std::vector<int64_t> sectionMap(static_cast<size_t>(std::max<int64_t>(0, oldSectionCount)), -1);
  for (int64_t s : deletedSections) {
    if (s < 0 || s >= oldSectionCount) return std::nullopt;
  }
  for (int64_t s : insertedSections) {
    if (s < 0 || s >= newSectionCount) return std::nullopt;
  }
  std::set<int64_t> movedFrom, movedTo;
  for (const auto& [from, to] : movedSections) {
    // insert().second is false for a value already present, so moving one section twice, or two
    // sections to one place, makes the whole mapping fail.
    if (from < 0 || from >= oldSectionCount || to < 0 || to >= newSectionCount || deletedSections.count(from) ||
        insertedSections.count(to) || !movedFrom.insert(from).second || !movedTo.insert(to).second) {
      return std::nullopt;
    }
    sectionMap[static_cast<size_t>(from)] = to;
  }
  // The sections that stay take the free places from the lowest up. With 4 old sections, 1 deleted
  // and 0 inserted, old 0 goes to 1, 2 to 2 and 3 to 3; 3 survivors and 1 inserted make the 4 new
  // ones.
  int64_t next = 0;
  int64_t survivingSections = static_cast<int64_t>(movedSections.size());
  for (int64_t s = 0; s < oldSectionCount; ++s) {
    if (deletedSections.count(s) || movedFrom.count(s)) continue;
    while (insertedSections.count(next) || movedTo.count(next)) ++next;
    sectionMap[static_cast<size_t>(s)] = next++;
    ++survivingSections;
  }
  // Inserted sections and move targets are distinct and in range by now, so an equal total also
  // means that no survivor was placed past the last new section.
  if (survivingSections + static_cast<int64_t>(insertedSections.size()) != newSectionCount) return std::nullopt;
  return sectionMap;
}

std::optional<UITableViewUpdate::RowPlaces> UITableViewUpdate::rowPlaces(const std::vector<int64_t>& oldCounts,
                                                                         const std::vector<int64_t>& newCounts) const {
  const auto oldSectionCount = static_cast<int64_t>(oldCounts.size());
  const auto newSectionCount = static_cast<int64_t>(newCounts.size());
  const std::optional<std::vector<int64_t>> sections = sectionMapping(oldSectionCount, newSectionCount);
  if (!sections) return std::nullopt;
  const std::vector<int64_t>& sectionMap = *sections;

  // Every old row starts gone and every new place empty; rows that leave their order
  // (deleted or moved) and places already taken (inserted or moved to) are marked.
  RowPlaces places;
  // A negative row is what RowPlaces::look takes for "no place", so an entry never written reads
  // as gone or as come in.
  const NSIndexPath none{-1, -1};
  places.byOld.resize(oldCounts.size());
  places.byNew.resize(newCounts.size());
  for (size_t s = 0; s < oldCounts.size(); ++s) places.byOld[s].assign(static_cast<size_t>(std::max<int64_t>(0, oldCounts[s])), none);
  for (size_t s = 0; s < newCounts.size(); ++s) places.byNew[s].assign(static_cast<size_t>(std::max<int64_t>(0, newCounts[s])), none);
  // One flag a row (not a bit: they are read once a row).
  std::vector<std::vector<char>> leaving(oldCounts.size()), taken(newCounts.size());
  for (size_t s = 0; s < oldCounts.size(); ++s) leaving[s].assign(places.byOld[s].size(), 0);
  for (size_t s = 0; s < newCounts.size(); ++s) taken[s].assign(places.byNew[s].size(), 0);
  // Paths outside the table are passed over here; only moves are checked before they are marked,
  // as they also index the tables directly.
  auto mark = [](std::vector<std::vector<char>>& flags, const NSIndexPath& p) {
    if (p.section < 0 || p.section >= static_cast<int64_t>(flags.size())) return;
    auto& row = flags[static_cast<size_t>(p.section)];
    if (p.row >= 0 && p.row < static_cast<int64_t>(row.size())) row[static_cast<size_t>(p.row)] = 1;
  };
  // Moves write both directions at once and are flagged so that the fill below goes around them.
  // They may leave a deleted section or enter an inserted one, which that fill does not visit.
  for (const auto& move : moves) {
    if (!tableUpdateHasRow(oldCounts, move.first) || !tableUpdateHasRow(newCounts, move.second)) return std::nullopt;
    mark(leaving, move.first);
    mark(taken, move.second);
    places.byOld[static_cast<size_t>(move.first.section)][static_cast<size_t>(move.first.row)] = move.second;
    places.byNew[static_cast<size_t>(move.second.section)][static_cast<size_t>(move.second.row)] = move.first;
  }
  // The flag is enough for deleted and inserted rows, as their entries start out as none. Reloaded
  // rows get no flag: they keep their order like any row that stays.
  for (const auto& p : deletedRows) mark(leaving, p);
  for (const auto& p : insertedRows) mark(taken, p);
  for (int64_t s = 0; s < oldSectionCount; ++s) {
    const int64_t ns = sectionMap[static_cast<size_t>(s)];
    if (ns < 0 || ns >= newSectionCount) continue;
    const std::vector<char>& gone = leaving[static_cast<size_t>(s)];
    const std::vector<char>& filled = taken[static_cast<size_t>(ns)];
    std::vector<NSIndexPath>& toNew = places.byOld[static_cast<size_t>(s)];
    std::vector<NSIndexPath>& toOld = places.byNew[static_cast<size_t>(ns)];
    const size_t rows = gone.size(), slots = filled.size();
    // Pairs the staying rows with the free slots in order. With 3 rows, row 0 deleted and row 2
    // inserted, old 1 goes to 0 and old 2 to 1; slot then skips the taken 2 and ends at 3, the
    // number of slots.
    size_t slot = 0;
    for (size_t r = 0; r < rows; ++r) {
      if (gone[r]) continue;
      while (slot < slots && filled[slot]) ++slot;
      // More rows stay than there are free slots; a free slot left over fails after the loop in
      // the same way.
      if (slot >= slots) return std::nullopt;
      toNew[r] = NSIndexPath{ns, static_cast<int64_t>(slot)};
      toOld[slot] = NSIndexPath{s, static_cast<int64_t>(r)};
      ++slot;
    }
    while (slot < slots && filled[slot]) ++slot;
    if (slot != slots) return std::nullopt;
  }
  return places;
}

std::optional<UITableViewUpdate::RowMapping> UITableViewUpdate::rowMapping(
    const std::vector<int64_t>& oldCounts, const std::vector<int64_t>& newCounts) const {
  const std::optional<RowPlaces> places = rowPlaces(oldCounts, newCounts);
  if (!places) return std::nullopt;
  RowMapping mapping;
  for (size_t s = 0; s < places->byOld.size(); ++s) {
    const auto& rows = places->byOld[s];
    for (size_t r = 0; r < rows.size(); ++r) {
      // Keys come up by section and then row, so the end is the right hint for each. Rows that are
      // gone get no key.
      if (rows[r].row >= 0) mapping.emplace_hint(mapping.end(), NSIndexPath{static_cast<int64_t>(s), static_cast<int64_t>(r)}, rows[r]);
    }
  }
  return mapping;
}

// Looks up just the reloaded rows, where the overload below walks the whole mapping.
std::set<NSIndexPath> UITableViewUpdate::appearingRows(const RowPlaces& places, const std::vector<int64_t>& newCounts) const {
  std::set<NSIndexPath> appearing(insertedRows.begin(), insertedRows.end());
  for (const auto& from : reloadedRows) {
    // A row both reloaded and deleted has no new place and adds nothing.
    const std::optional<NSIndexPath> to = places.newPlace(from);
    if (!to) continue;
    // A row reloaded without animation shows its new cell at once.
    const auto animation = animations.find(from);
    // A reloaded row without an entry in animations counts as animated.
    if (animation != animations.end() && animation->second == UITableViewRowAnimationNone) continue;
    appearing.insert(*to);
  }
  for (int64_t s : insertedSections) {
    if (s >= static_cast<int64_t>(newCounts.size())) continue;
    for (int64_t r = 0; r < tableUpdateCount(newCounts, s); ++r) appearing.insert({s, r});
  }
  return appearing;
}

std::set<NSIndexPath> UITableViewUpdate::appearingRows(const RowMapping& mapping,
                                                       const std::vector<int64_t>& newCounts) const {
  std::set<NSIndexPath> appearing(insertedRows.begin(), insertedRows.end());
  for (const auto& [from, to] : mapping) {
    if (!reloadedRows.count(from)) continue;
    // A row reloaded without animation shows its new cell at once.
    const auto animation = animations.find(from);
    if (animation != animations.end() && animation->second == UITableViewRowAnimationNone) continue;
    appearing.insert(to);
  }
  for (int64_t s : insertedSections) {
    if (s >= static_cast<int64_t>(newCounts.size())) continue;
    for (int64_t r = 0; r < tableUpdateCount(newCounts, s); ++r) appearing.insert({s, r});
  }
  return appearing;
}
