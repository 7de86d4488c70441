/*
 * Does the index arithmetic for paged grids, filling cells row by row from the left. It keeps no
 * state, and non-positive rows or columns place no cells.
 */
#include "app/widgets/grids/PagedGridLayout.h"

#include <algorithm>
#include <cmath>

namespace PagedGridLayout {

std::vector<Cells> paginate(const Cells& items, int64_t rows, int64_t columns) {
  std::vector<Cells> pages;
  const int64_t perPage = rows * columns;
  if (perPage <= 0) return pages;
  const int64_t count = static_cast<int64_t>(items.size());
  // Ten items at 2 × 4 give pages of 8 and 2.
  for (int64_t start = 0; start < count; start += perPage) {
    const int64_t end = std::min(count, start + perPage);
    pages.emplace_back(items.begin() + start, items.begin() + end);
  }
  return pages;
}

int64_t pageAtOffset(CGFloat offset, CGFloat pageLength) {
  if (pageLength <= 0) return 0;
  // With pages 320 long, offset 159 gives page 0 and 160 gives page 1. An offset of -200 gives -1,
  // so callers must check the range.
  return static_cast<int64_t>(std::floor((offset - pageLength / 2) / pageLength)) + 1;
}

void layoutCells(UIView& page, const Cells& items, CGSize size, int64_t rows, int64_t columns, bool onePageOnly) {
  if (rows <= 0 || columns <= 0) return;
  const CGFloat width = (size.width - 2 * kSideInset) / columns;
  const CGFloat height = size.height / rows;
  const int64_t count = static_cast<int64_t>(items.size());
  // Without the limit, extra cells continue in rows below the page's height.
  const int64_t limit = onePageOnly ? std::min(count, rows * columns) : count;
  for (int64_t i = 0; i < limit; ++i) {
    auto& cell = items[static_cast<size_t>(i)];
    cell->setFrame(CGRectMake(kSideInset + (i % columns) * width, (i / columns) * height, width, height));
    // Adding asks for another layout pass: only cells not on the page yet.
    if (cell->superview() != &page) page.addSubview(cell);
  }
}

}  // namespace PagedGridLayout
