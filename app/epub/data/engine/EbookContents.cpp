/*
 * Works out page ranges from the flat, ordered list of contents entries, where nesting shows only
 * in the levels, and looks up the entry for a page in the result.
 */
#include "app/epub/data/engine/EbookContents.h"

EbookContents::RangeMap EbookContents::ComputeRanges(const std::vector<ContentsEntry>& entries, int total) {
  const size_t n = entries.size();
  std::vector<int> first(n, 0), last(n, 0);
  // Firsts, and the lasts of entries without deeper entries, in order.
  for (size_t k = 0; k < n; ++k) {
    // The previous entry has the same level, hence no deeper entries, so its last page is already
    // known here.
    const bool followsSibling = k > 0 && entries[k - 1].level == entries[k].level;
    first[k] = followsSibling && k + 1 < n ? last[k - 1] + 1 : entries[k].target;
    if (k + 1 < n && entries[k + 1].level > entries[k].level) continue;  // ends with its descendants
    if (k + 1 >= n) {
      last[k] = total;
    } else {
      const int following = entries[k + 1].target;
      last[k] = following == first[k] ? following : following - 1;
    }
  }
  // Entries with deeper entries end where their last descendant ends.
  for (size_t k = n; k-- > 0;) {
    // Levels 1, 2, 2, 1 with targets 1, 1, 5, 10 and 20 pages give 1–9, 1–4, 5–9 and 10–20. The
    // last descendant has nothing deeper below it, so the first loop has already set its end.
    if (k + 1 < n && entries[k + 1].level > entries[k].level) {
      size_t descendant = k + 1;
      while (descendant + 1 < n && entries[descendant + 1].level > entries[k].level) ++descendant;
      last[k] = last[descendant];
    }
  }
  RangeMap ranges;
  for (size_t k = 0; k < n; ++k) ranges[entries[k].id] = {first[k], last[k]};
  return ranges;
}

EbookContents::ChapterInfo EbookContents::FindChapter(const RangeMap& ranges,
                                                      const std::multimap<int, _ChapterLevel>& table, int page,
                                                      int level) {
  ChapterInfo found;
  if (level <= 0) return found;
  for (const auto& [id, range] : ranges) {
    if (page < range.first || page > range.second) continue;
    const auto entry = table.find(id);
    if (entry == table.end()) continue;
    found = {id, entry->second.title, range.first, range.second};
    // Without an exact level the loop runs on and a later match replaces an earlier one: in that
    // example page 5 at level 3 gives the third entry.
    if (entry->second.level == level) break;
  }
  return found;
}
