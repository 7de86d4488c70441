/*
 * Stateless arithmetic for the reader's paging and font levels, with fixed answers for unusable
 * widths, sizes and levels.
 */
#include "app/news/data/records/NewsReaderRules.h"

#include <cmath>

int64_t NewsReaderRules::pageIndexAtOffset(double offsetX, double pageWidth) {
  if (pageWidth <= 0) return 0;
  // floor matters below half a page: width 320 and offset 150 give floor(-0.03) + 1 = 0, where
  // truncation would give 1. Offset 170 gives 1.
  return static_cast<int64_t>(std::floor((offsetX - pageWidth / 2) / pageWidth)) + 1;
}

bool NewsReaderRules::keepsPage(int64_t pageIndex, int64_t currentIndex) {
  return pageIndex >= currentIndex - 1 && pageIndex <= currentIndex + 1;
}

bool NewsReaderRules::asksForMore(int64_t index, int64_t totalCount) { return index > totalCount - 5; }

int64_t NewsReaderRules::fontSizeForLevel(int64_t level) {
  if (level >= 1 && level <= kFontLevelCount) return 14 + 2 * level;
  return 18;
}

int64_t NewsReaderRules::nextFontLevel(int64_t level) {
  if (level >= 1 && level < kFontLevelCount) return level + 1;
  return 1;
}

int64_t NewsReaderRules::pageCountOf(int64_t rows, int64_t pageSize) {
  if (rows <= 0 || pageSize <= 0) return 0;
  // 41 rows of 20 give 2 + 1 = 3 pages, and 40 rows give 2.
  return rows / pageSize + (rows % pageSize != 0 ? 1 : 0);
}
