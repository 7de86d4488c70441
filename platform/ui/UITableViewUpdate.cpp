#include "platform/ui/UITableViewUpdate.h"

#include <algorithm>

namespace {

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
  std::vector<int64_t> sectionMap(static_cast<size_t>(std::max<int64_t>(0, oldSectionCount)), -1);
  for (int64_t s : deletedSections) {
    if (s < 0 || s >= oldSectionCount) return std::nullopt;
  }
  for (int64_t s : insertedSections) {
    if (s < 0 || s >= newSectionCount) return std::nullopt;
  }
  std::set<int64_t> movedFrom, movedTo;
  for (const auto& [from, to] : movedSections) {
    if (from < 0 || from >= oldSectionCount || to < 0 || to >= newSectionCount || deletedSections.count(from) ||
        insertedSections.count(to) || !movedFrom.insert(from).second || !movedTo.insert(to).second) {
      return std::nullopt;
    }
    sectionMap[static_cast<size_t>(from)] = to;
  }
  int64_t next = 0;
  int64_t survivingSections = static_cast<int64_t>(movedSections.size());
  for (int64_t s = 0; s < oldSectionCount; ++s) {
    if (deletedSections.count(s) || movedFrom.count(s)) continue;
    while (insertedSections.count(next) || movedTo.count(next)) ++next;
    sectionMap[static_cast<size_t>(s)] = next++;
    ++survivingSections;
  }
  if (survivingSections + static_cast<int64_t>(insertedSections.size()) != newSectionCount) return std::nullopt;
  return sectionMap;
}

std::optional<UITableViewUpdate::RowMapping> UITableViewUpdate::rowMapping(
    const std::vector<int64_t>& oldCounts, const std::vector<int64_t>& newCounts) const {
  const auto oldSectionCount = static_cast<int64_t>(oldCounts.size());
  const auto newSectionCount = static_cast<int64_t>(newCounts.size());
  const std::optional<std::vector<int64_t>> sections = sectionMapping(oldSectionCount, newSectionCount);
  if (!sections) return std::nullopt;
  const std::vector<int64_t>& sectionMap = *sections;

  RowMapping mapping;
  std::set<NSIndexPath> movedFrom, movedTo;
  for (const auto& move : moves) {
    if (!tableUpdateHasRow(oldCounts, move.first) || !tableUpdateHasRow(newCounts, move.second)) return std::nullopt;
    movedFrom.insert(move.first);
    movedTo.insert(move.second);
    mapping[move.first] = move.second;
  }
  for (int64_t s = 0; s < oldSectionCount; ++s) {
    const int64_t ns = sectionMap[static_cast<size_t>(s)];
    if (ns < 0 || ns >= newSectionCount) continue;
    std::vector<int64_t> survivors, slots;
    for (int64_t r = 0; r < tableUpdateCount(oldCounts, s); ++r) {
      if (!deletedRows.count({s, r}) && !movedFrom.count({s, r})) survivors.push_back(r);
    }
    for (int64_t r = 0; r < tableUpdateCount(newCounts, ns); ++r) {
      if (!insertedRows.count({ns, r}) && !movedTo.count({ns, r})) slots.push_back(r);
    }
    if (survivors.size() != slots.size()) return std::nullopt;
    for (size_t i = 0; i < survivors.size(); ++i) mapping[{s, survivors[i]}] = {ns, slots[i]};
  }
  return mapping;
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
