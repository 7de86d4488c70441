/*
 * Builds the rotation that turns a petal view about a point away from its centre, and chooses
 * petal image names from the flower configurations of BaseAppConfigInfo. The two personal lookups
 * share one search, which takes the first matching range and includes both ends. The subscribe
 * lookup has its own loop, which leaves out the begin and lets the last match win. The lookups
 * fall back to a green image, so a name comes back even without a configuration.
 */
#include "app/petal/screens/FlowerReluTool.h"

#include <cmath>
#include <memory>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/petal/data/records/PetalConfigInfo.h"
#include "app/petal/data/records/PetalSizeRange.h"
#include "platform/ui/UIView.h"

namespace flower_relu_detail {

// The person image of a stage; nothing for a stage above 9.
const char* personImageOfGrade(int64_t grade) {
  // Grades 0 and below count as green too.
  if (grade <= 6) return "person_petal_green_fill.png";
  if (grade == 7) return "person_petal_blue_fill.png";
  if (grade == 8) return "person_petal_orange_fill.png";
  if (grade == 9) return "person_petal_red_fill.png";
  return nullptr;
}

// The first range of the personal petal `index` that holds the count and has a
// known stage gives the image; otherwise the green one.
std::string personImage(int64_t index, double count) {
  const std::string fallback = "person_petal_green_fill.png";
  auto flower = BaseAppConfigInfo::getFlowerConfigPersonal();
  // The sign is tested before the cast to size_t, where a negative index would turn into a huge
  // one.
  if (!flower || index < 0 || index >= static_cast<int64_t>(flower->petalArray.size())) return fallback;
  const auto& petal = flower->petalArray[static_cast<size_t>(index)];
  if (!petal) return fallback;
  for (const auto& range : petal->rangeArray) {
    // Both ends belong to the range: with ranges 1 to 10 and 10 to 20, a count of 10 takes the
    // first. The count is a double, so 10.5 falls between ranges that end at 10 and begin at 11.
    if (!range || count < range->begin || count > range->end) continue;
    if (const char* name = personImageOfGrade(range->grade)) return name;
  }
  return fallback;
}

}  // namespace flower_relu_detail

// The pivot is first expressed relative to the centre. Each later call puts its step in front of
// those already in t, so a point is moved by (-dx, -dy), turned, then moved back, which leaves the
// pivot where it was.
CGAffineTransform FlowerReluTool::getCGAffineTransformRotateAroundPoint(CGPoint pivot, CGPoint center, double degrees) {
  const CGFloat dx = pivot.x - center.x;
  const CGFloat dy = pivot.y - center.y;
  CGAffineTransform t = CGAffineTransformMakeTranslation(dx, dy);
  t = CGAffineTransformRotate(t, degrees * M_PI / 180);
  return CGAffineTransformTranslate(t, -dx, -dy);
}

void FlowerReluTool::resetImageViewTransform(UIView& view, double degrees, CGFloat splitLineWidth,
                                             CGFloat rotateCenterOffset) {
  view.setTransform(CGAffineTransformIdentity);
  const CGSize size = view.bounds().size;
  // A view of 40 × 30 with a split line of 2 and an offset of 3 turns about (44, 34), outside its
  // lower right corner.
  const CGPoint pivot = CGPointMake(size.width + splitLineWidth / 2 + rotateCenterOffset,
                                    size.height + splitLineWidth / 2 + rotateCenterOffset);
  const CGPoint center = CGPointMake(size.width / 2, size.height / 2);
  // The transform replaces the old one, so repeated calls with the same angle do not add up.
  view.setTransform(getCGAffineTransformRotateAroundPoint(pivot, center, degrees));
}

std::string FlowerReluTool::showPetalResultViewCellImageView(const NSIndexPath& indexPath, double petalCount) {
  return flower_relu_detail::personImage(indexPath.row, petalCount);
}

std::string FlowerReluTool::getUserCenterpetalCount(int64_t petalCount, int64_t index) {
  return flower_relu_detail::personImage(index, static_cast<double>(petalCount));
}

std::string FlowerReluTool::showonfigSubscribePetalResultViewCellImageView(const NSIndexPath& indexPath,
                                                                           int64_t petalCount) {
  std::string name = "petal_green_fill.png";
  auto flower = BaseAppConfigInfo::getFlowerConfigSubscribe();
  if (!flower) return name;
  const auto lists = flower->petalSizeRangeSubscribe();
  if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(lists.size())) return name;
  // Here a count at a range's begin lies below that range.
  for (const auto& range : lists[static_cast<size_t>(indexPath.row)]) {
    // With a range from 0 to 10, a count of 0 matches nothing and 10 is inside. The loop goes on
    // after a match, so a later range can override the name; a grade above 9 leaves it as it was.
    if (!range || petalCount <= range->begin || petalCount > range->end) continue;
    if (range->grade <= 6)
      name = "petal_green_fill.png";
    else if (range->grade == 7)
      name = "petal_blue_fill.png";
    else if (range->grade == 8)
      name = "petal_yellow_fill.png";
    else if (range->grade == 9)
      name = "petal_red_fill.png";
  }
  return name;
}
