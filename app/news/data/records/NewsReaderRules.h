#pragma once

#include <cstdint>

// The reader's arithmetic, kept apart from its views: which page a scroll offset
// shows, which pages stay in the buffer, when more items are asked for, and the
// font sizes of the three levels.
class NewsReaderRules {
 public:
  static constexpr int64_t kFontLevelCount = 3;

  // The page more than half visible: floor((offset - width / 2) / width) + 1.
  static int64_t pageIndexAtOffset(double offsetX, double pageWidth);
  // Pages within one index of the current one stay; the others are dropped.
  static bool keepsPage(int64_t pageIndex, int64_t currentIndex);
  // Coming to rest on one of the last four pages asks for more items.
  static bool asksForMore(int64_t index, int64_t totalCount);
  // 14 + 2 × level for levels 1 to 3, else 18 points.
  static int64_t fontSizeForLevel(int64_t level);
  // 1 → 2 → 3 → 1; any other stored level goes to 1.
  static int64_t nextFontLevel(int64_t level);
  // The page count of `rows` rows of `pageSize` (rounded up).
  static int64_t pageCountOf(int64_t rows, int64_t pageSize);
};
