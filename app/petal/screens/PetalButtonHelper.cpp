/*
 * Makes the person badge and supplies its default pictures and value ranges. The badge starts with
 * the state its own constructor gives it, then takes sizes, dot, blank mode and fill pictures, and
 * gets its ranges last. Those are the personal ranges of the stored configuration, or else the
 * default lists together with a notification asking for a refresh.
 */
#include "app/petal/screens/PetalButtonHelper.h"

#include <limits>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/petal/data/records/PetalSizeRange.h"
#include "platform/core/NSNotificationCenter.h"

std::vector<std::string> PetalButtonHelper::getDefaultPetalImageArray() {
  return {"person_petal_green.png", "person_petal_purple.png", "person_petal_orange.png", "person_petal_blue.png",
          "person_petal_red.png"};
}

FlowerConfigInfo::RangeLists PetalButtonHelper::getDefaultPetalSizeRange() {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const double ratios[] = {0, 0.58, 0.72, 0.86, 1.0};
  auto list = [&](std::initializer_list<std::pair<int64_t, int64_t>> bounds) {
    std::vector<std::shared_ptr<PetalSizeRange>> ranges;
    size_t i = 0;
    // Bounds and ratios pair up by position, so a list can hold at most five ranges. In the list
    // of hundreds, 40 falls into 34 to 66, the third range, with ratio 0.72.
    for (auto [begin, end] : bounds) ranges.push_back(PetalSizeRange::rangeBegin(begin, end, ratios[i++]));
    return ranges;
  };
  auto hundreds = list({{0, 0}, {1, 33}, {34, 66}, {67, 99}, {100, kMax}});
  auto fifties = list({{0, 0}, {1, 16}, {17, 32}, {33, 49}, {50, kMax}});
  // 9991 to 9999 lie in no range of the first list.
  return {list({{0, 0}, {1, 3330}, {3331, 6660}, {6661, 9990}, {10000, kMax}}), hundreds, hundreds, fifties, fifties};
}

std::shared_ptr<PetalImageButton> PetalButtonHelper::getDefaultPetalImageButton() {
  auto badge = std::make_shared<PetalImageButton>(CGRectMake(0, 0, 31, 31));
  badge->setPetalImageWidth(12);
  badge->setPetalImageHeight(12);
  badge->setPetalImageBlankWidth(2);
  badge->setPetalImageBlankHeight(2);
  badge->setSplitLineWidth(0);
  badge->setRotateCenterPoint(2);
  badge->setRotateCenterPointColor(UIColor::colorWithRGB255(177, 27, 27));
  badge->setBlankShowMode(3);
  badge->setPetalBackgroudImageName("person_petal_blank_empt");
  // A different number of names rebuilds the petals and zeroes their values.
  badge->setPetalImgFillArray(getDefaultPetalImageArray());
  if (auto flower = BaseAppConfigInfo::getFlowerConfigPersonal()) {
    badge->setPetalSizeRangeArray(flower->petalSizeRangePersonal());
  } else {
    badge->setPetalSizeRangeArray(getDefaultPetalSizeRange());
    NSNotificationCenter::defaultCenter().postNotificationName(FlowerConfigInfo::kUpdateLocalFlowerConfigInfoIfNeed);
  }
  return badge;
}
