#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/UIView.h"

// What the launcher and the scroll grid share: cutting the cells into pages, the
// page under an offset, and the cells' places on one page.
namespace PagedGridLayout {

inline constexpr CGFloat kSideInset = 15;  // left and right of a page's cells

using Cells = std::vector<std::shared_ptr<UIView>>;

// Pages of rows × columns cells, the last one holding the rest; none for no cells.
std::vector<Cells> paginate(const Cells& items, int64_t rows, int64_t columns);
// The page whose leading edge is nearest, half way counting to the next.
int64_t pageAtOffset(CGFloat offset, CGFloat pageLength);
// Gives the first `limit` cells (at most rows × columns when `onePageOnly`) their
// frames in a page of `size` and adds them to `page`.
void layoutCells(UIView& page, const Cells& items, CGSize size, int64_t rows, int64_t columns, bool onePageOnly);

}  // namespace PagedGridLayout
