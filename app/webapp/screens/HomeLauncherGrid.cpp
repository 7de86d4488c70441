/*
 * Keeps the tiles in two forms, a flat ordered list and a list of pages, and works out tile sizes,
 * slots and drag moves from them. Adding and clearing touch the flat list alone, so itemsToPages()
 * has to run before slots are asked for; pagesToItems() goes the other way once the pages have
 * changed. Frames, places and the movable test read the pages, while the content height reads the
 * flat list. Sizes come from measure(), which must run before frames or drags are computed.
 */
#include "app/webapp/screens/HomeLauncherGrid.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/Device.h"
#include "app/webapp/screens/HomeLauncherView.h"
#include "platform/core/DeviceProfile.h"

void HomeLauncherGrid::measure(CGSize launcher, CGFloat scrollWidth) {
  if (DeviceProfile::current().isPad()) {
    minX_ = 58;
    minY_ = 30;
    const bool landscape = launcher.width > launcher.height;
    itemWidth_ = itemHeight_ = landscape ? 112 : 122;
    return;
  }
  minX_ = minY_ = 0;
  // With no columns the previous width stays. Rounding up gives 107 for 320 points, 3 columns and
  // no padding or spacing.
  if (columnCount_ != 0)
    itemWidth_ = std::ceil((scrollWidth - 2 * paddingX_ - (columnCount_ - 1) * itemSpace_) / columnCount_);
  itemHeight_ = Device::isIphone6plus() ? 127 : Device::isIphone6() ? 115 : 98;
}

// --- the tiles ---

void HomeLauncherGrid::add(const HomeLauncherItemPtr& item) {
  if (item && layoutMode_ == 0) items_.push_back(item);
}

void HomeLauncherGrid::remove(const HomeLauncherItemPtr& item) {
  if (auto it = std::find(items_.begin(), items_.end(), item); it != items_.end()) items_.erase(it);
  itemsToPages();
}

bool HomeLauncherGrid::removeDeleted(const HomeLauncherItemPtr& item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return false;
  // Keeps the next tile from sliding into the fixed head: with 2 immovable tiles, removing the
  // first leaves 1. The pages are not cut again here, unlike in remove().
  if (it - items_.begin() < immovableItems_) --immovableItems_;
  items_.erase(it);
  return true;
}

HomeLauncherItemPtr HomeLauncherGrid::itemWithUniqueID(const std::string& uniqueID) const {
  for (const auto& item : items_)
    if (!item->uniqueID().empty() && item->uniqueID() == uniqueID) return item;
  return nullptr;
}

void HomeLauncherGrid::dropEmptyPages() {
  pages_.erase(std::remove_if(pages_.begin(), pages_.end(), [](const HomeLauncherPage& p) { return p.empty(); }),
               pages_.end());
}

void HomeLauncherGrid::itemsToPages() {
  pages_.clear();
  if (scrollDirection_ == 0) {
    pages_.push_back(items_);
    return;
  }
  // At least 1, since a zero step would never end the loop. With 3 × 3, 20 tiles give pages of 9,
  // 9 and 2.
  const size_t capacity = static_cast<size_t>(std::max(1, rowCount_ * columnCount_));
  for (size_t start = 0; start < items_.size(); start += capacity)
    pages_.emplace_back(items_.begin() + start, items_.begin() + std::min(items_.size(), start + capacity));
}

void HomeLauncherGrid::pagesToItems() {
  items_.clear();
  for (const auto& page : pages_) items_.insert(items_.end(), page.begin(), page.end());
}

void HomeLauncherGrid::organizePages() {
  // The size is read again each round, so a page appended here is visited too. Sizes 10, 9, 9
  // become 9, 9, 9, 1, each overflow moving to the front of the next page.
  for (size_t p = 0; p < pages_.size(); ++p) {
    if (pages_[p].size() <= kPageCapacity) continue;
    if (p + 1 == pages_.size()) pages_.emplace_back();
    pages_[p + 1].insert(pages_[p + 1].begin(), pages_[p].back());
    pages_[p].pop_back();
  }
}

std::pair<long, long> HomeLauncherGrid::placeOf(const HomeLauncherItem* item) const {
  for (size_t p = 0; p < pages_.size(); ++p)
    for (size_t i = 0; i < pages_[p].size(); ++i)
      if (pages_[p][i].get() == item) return {static_cast<long>(p), static_cast<long>(i)};
  return {-1, -1};
}

bool HomeLauncherGrid::itemMovable(const HomeLauncherItem* item) const {
  if (!item) return false;
  long before = 0;
  for (const auto& page : pages_) {
    // The index runs across pages: after a page of 9, the next page's first tile is 9 and stays
    // fixed when the count is 10. The default count of -1 leaves all tiles movable.
    for (size_t i = 0; i < page.size(); ++i)
      if (page[i].get() == item) return before + static_cast<long>(i) >= immovableItems_;
    before += static_cast<long>(page.size());
  }
  return true;
}

// --- where the tiles stand ---

std::vector<std::vector<CGRect>> HomeLauncherGrid::frames(CGSize page) const {
  std::vector<std::vector<CGRect>> all;
  double pageMinX = minX_;
  double pageMinY = minY_;
  for (const auto& tiles : pages_) {
    auto& frames = all.emplace_back();
    double x = pageMinX + paddingX_;
    double y = pageMinY + paddingY_;
    for (size_t k = 1; k <= tiles.size(); ++k) {
      frames.push_back(CGRectMake(x, y, itemWidth_, itemHeight_));
      // Counting from 1 makes the wrap fall after each full row; with zero columns each tile gets
      // its own row.
      if (columnCount_ != 0 && k % columnCount_ != 0) {
        x += itemWidth_ + itemSpace_;
      } else {
        y += itemSpace_ + itemHeight_;
        x = pageMinX + paddingX_;
      }
    }
    if (scrollDirection_ == 1) pageMinX += page.width;
    else pageMinY += page.height;
  }
  return all;
}

CGFloat HomeLauncherGrid::contentHeight(bool editing) const {
  const long count = static_cast<long>(items_.size());
  const long columns = std::max<long>(1, columnCount_);
  double height;
  // Adds a row only when the last one is full: in 3 columns, 6 tiles take 3 rows instead of 2, but
  // 7 take 3 either way.
  if (editing) height = (count / columns + 1) * (itemHeight_ + paddingY_);
  else height = paddingY_ + ((count + columns - 1) / columns) * (itemHeight_ + paddingY_);
  return static_cast<float>(height);
}

bool HomeLauncherGrid::moveDragged(const HomeLauncherItemPtr& moving, CGPoint centre, CGFloat offsetX,
                                   CGFloat pageWidth, long touchStartPage) {
  if (pages_.empty()) return false;
  auto [p, i] = placeOf(moving.get());
  if (p < 0) p = i = 0;
  long target = static_cast<long>(std::floor((centre.x - offsetX) / (itemWidth_ + itemSpace_))) +
                static_cast<long>(std::floor(centre.y / (itemSpace_ + itemHeight_))) * columnCount_;
  const long shown =
      scrollDirection_ == 1 && pageWidth > 0 ? static_cast<long>(std::floor(offsetX / pageWidth)) : 0;
  if (shown != p && target >= static_cast<long>(pages_[p].size())) target = 0;
  const bool another = target != i || (target == 0 && i == 0 && pages_[p].size() == 1 && shown != p);
  const bool inPage = target >= 0 && target < static_cast<long>(pages_[p].size());
  HomeLauncherItem* atTarget = nullptr;
  if (shown >= 0 && shown < static_cast<long>(pages_.size()) && target >= 0 &&
      target < static_cast<long>(pages_[shown].size()))
    atTarget = pages_[shown][target].get();
  // Nothing has changed up to here, so a refused step leaves the order intact.
  if (!another || !inPage || !atTarget || !itemMovable(atTarget)) return false;
  pages_[p].erase(pages_[p].begin() + i);
  auto& destination = pages_[shown];
  // The tile is already out, so moving A to slot 2 of A B C D gives B C A D.
  if (shown == touchStartPage || target < static_cast<long>(destination.size()) - 1)
    destination.insert(destination.begin() + std::min<long>(target, destination.size()), moving);
  else
    destination.push_back(moving);
  // A vertical grid is skipped because its single page may exceed the page capacity.
  if (scrollDirection_ == 1) organizePages();
  pagesToItems();
  return true;
}
