#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/UIView.h"

class HomeLauncherItem;

using HomeLauncherItemPtr = std::shared_ptr<HomeLauncherItem>;
using HomeLauncherPage = std::vector<HomeLauncherItemPtr>;

// The launcher's grid: its settings, its tiles in order and cut into pages, and the
// slot each tile stands in. A vertical grid (`scrollDirection` 0) is one long page;
// a paged one (1) holds rows × columns tiles a page. The first
// `numberOfImmovableItems` tiles over all pages stay where they are. It touches no
// view beyond ordering the tiles, so the launcher only places what it says.
class HomeLauncherGrid {
 public:
  // A page of a paged grid holds at most this many tiles after a drag.
  static constexpr size_t kPageCapacity = 9;

  // --- settings ---
  int64_t scrollDirection() const { return scrollDirection_; }
  void setScrollDirection(int64_t direction) { scrollDirection_ = direction; }
  // 0: the owner adds tiles and the grid cuts them into pages; 1: the owner gives the pages.
  int64_t layoutMode() const { return layoutMode_; }
  void setLayoutMode(int64_t mode) { layoutMode_ = mode; }
  int32_t columnCount() const { return columnCount_; }
  void setColumnCount(int32_t count) { columnCount_ = count; }
  int32_t rowCount() const { return rowCount_; }
  void setRowCount(int32_t count) { rowCount_ = count; }
  double paddingX() const { return paddingX_; }
  void setPaddingX(double value) { paddingX_ = value; }
  double paddingY() const { return paddingY_; }
  void setPaddingY(double value) { paddingY_ = value; }
  double itemSpace() const { return itemSpace_; }
  void setItemSpace(double value) { itemSpace_ = value; }
  double itemWidth() const { return itemWidth_; }
  double itemHeight() const { return itemHeight_; }
  long numberOfImmovableItems() const { return immovableItems_; }
  void setNumberOfImmovableItems(long count) { immovableItems_ = count; }

  // The tile size for a launcher of `launcher` whose scroll view is `scrollWidth` wide:
  // fixed on a tablet, on a phone the columns share the width and the height
  // follows the screen size.
  void measure(CGSize launcher, CGFloat scrollWidth);

  // --- the tiles ---
  const std::vector<HomeLauncherItemPtr>& items() const { return items_; }
  const std::vector<HomeLauncherPage>& pages() const { return pages_; }
  // Appends a tile; page-driven filling (`layoutMode` 1) ignores it.
  void add(const HomeLauncherItemPtr& item);
  // Takes a tile out and cuts the pages again.
  void remove(const HomeLauncherItemPtr& item);
  // The close button's removal: false when the tile is not in the grid. A tile of
  // the immovable head lowers the immovable count.
  bool removeDeleted(const HomeLauncherItemPtr& item);
  void clear() { items_.clear(); }
  // The first tile whose non-empty `uniqueID` equals `uniqueID`.
  HomeLauncherItemPtr itemWithUniqueID(const std::string& uniqueID) const;
  void setPages(std::vector<HomeLauncherPage> pages) { pages_ = std::move(pages); }
  void addPage() { pages_.emplace_back(); }
  void dropEmptyPages();
  void itemsToPages();
  void pagesToItems();
  // The movable test: a tile's place over all pages is not below the immovable count.
  bool itemMovable(const HomeLauncherItem* item) const;
  // The page and the place in it of `item`; {-1, -1} when it is in no page.
  std::pair<long, long> placeOf(const HomeLauncherItem* item) const;

  // --- where the tiles stand ---
  // Each page's tile frames, row by row, pages side by side (paged) or one under
  // the other, each `page` large.
  std::vector<std::vector<CGRect>> frames(CGSize page) const;
  // The vertical grid's content height; editing keeps a row free under the last tile.
  CGFloat contentHeight(bool editing) const;
  // A drag step: `moving`'s centre is at `centre` with the scroll view at `offsetX`
  // (pages `pageWidth` wide); the drag began on page `touchStartPage`. Over another
  // movable tile of the page shown, `moving` takes that tile's slot and the others
  // make room; true when the order changed.
  bool moveDragged(const HomeLauncherItemPtr& moving, CGPoint centre, CGFloat offsetX, CGFloat pageWidth,
                   long touchStartPage);

 private:
  // Pages over capacity hand their last tile on to the next, a new page if need be.
  void organizePages();

  std::vector<HomeLauncherItemPtr> items_;
  std::vector<HomeLauncherPage> pages_;
  int64_t scrollDirection_ = 0;
  int64_t layoutMode_ = 0;
  int32_t columnCount_ = 3;
  int32_t rowCount_ = 3;
  double paddingX_ = 0;
  double paddingY_ = 0;
  double itemSpace_ = 0;
  double itemWidth_ = 0;
  double itemHeight_ = 98;
  double minX_ = 0;
  double minY_ = 0;
  long immovableItems_ = -1;
};
