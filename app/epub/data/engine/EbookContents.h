#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/epub/data/engine/CBookChapter.h"

// The page ranges of a book's contents entries, and the entry a page belongs to.
class EbookContents {
 public:
  // Contents entry id → first and last page.
  using RangeMap = std::map<int, std::pair<int, int>>;

  // A contents entry as the ranges are computed from it: id, level and the page its
  // target lies on (0 when not found).
  struct ContentsEntry {
    int id = 0;
    int level = 0;
    int target = 0;
  };
  // A contents entry with its pages; id −1 for none.
  struct ChapterInfo {
    int id = -1;
    std::u32string title;
    int firstPage = 0;
    int lastPage = 0;
  };

  // The ranges of the entries (in id order) of a book of `total` pages: an entry
  // directly after a sibling starts after the sibling's end (the last entry is
  // always looked up), ends before the next entry of its level or above starts (or
  // where it starts, when on its own first page), and an entry with deeper entries
  // ends with its last descendant; the last entry ends with the book.
  static RangeMap ComputeRanges(const std::vector<ContentsEntry>& entries, int total);
  // Among the entries whose range holds `page` (id order), the first of `level`,
  // else the last found; id −1 for none or a level below 1.
  static ChapterInfo FindChapter(const RangeMap& ranges, const std::multimap<int, _ChapterLevel>& table, int page,
                                 int level);
};
