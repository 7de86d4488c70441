/*
 * Draws a flower of petals around a centre dot, each petal a blank picture with a fill picture
 * above it. Values are looked up in ranges_ to give each fill its size and picture;
 * resetFillPetalImageSize does this after a change of values and at every layout. The petal views
 * are found by tag rather than kept in members, so these tags must stay unique inside the badge.
 * ranges_ holds either personal petal records or plain lists, and the number of entries decides
 * which lookups answer. A new number of fill pictures rebuilds the views and zeroes the values, so
 * set the pictures before the values.
 */
#include "app/petal/screens/PetalImageButton.h"

#include <cmath>
#include <cstdio>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/petal/screens/FlowerReluTool.h"
#include "app/petal/data/records/PetalConfigInfo.h"
#include "app/petal/data/records/PetalSizeRange.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"

namespace petal_image_button_detail {

using Ranges = std::vector<std::shared_ptr<PetalSizeRange>>;

// The petal numbered 5 counts a value at a range's begin as below that range.
bool personalRangeHolds(const PetalConfigInfo& petal, const PetalSizeRange& range, double v) {
  // With ranges 0 to 10 and 10 to 20, a value of 10 on petal 5 belongs to the first range only; on
  // the other petals both ranges hold it.
  const bool aboveBegin = petal.index == 5 ? v > range.begin : v >= range.begin;
  return aboveBegin && v <= range.end;
}

bool rangeHolds(const PetalSizeRange& range, double v) { return v >= range.begin && v <= range.end; }

// Grades up to 6 share the green picture. Null, for grades above 9, tells fillImageFor to keep the
// name it has so far.
const char* resourceImageOfGrade(int64_t grade) {
  if (grade <= 6) return "petal_green_fill.png";
  if (grade == 7) return "petal_blue_fill.png";
  if (grade == 8) return "petal_yellow_fill.png";
  if (grade == 9) return "petal_red_fill.png";
  return nullptr;
}

// The position in the fill list of a stage's picture; -1 keeps the picture.
int personalPositionOfGrade(int64_t grade) {
  // The positions fit a fill list ordered like PetalButtonHelper's default one: 0 green, 3 blue, 2
  // orange, 4 red. Position 1 is not used by any grade.
  if (grade <= 6) return 0;
  if (grade == 7) return 3;
  if (grade == 8) return 2;
  if (grade == 9) return 4;
  return -1;
}

size_t rangeCount(const PetalImageButton::SizeRanges& ranges) {
  return std::visit([](const auto& list) { return list.size(); }, ranges);
}

}  // namespace petal_image_button_detail

// ranges_ starts as an empty set of plain lists, which counts as having no ranges. The split line
// is one device pixel wide, for example 0.5 points at scale 2.
PetalImageButton::PetalImageButton(CGRect frame)
    : UIControl(frame), ranges_(FlowerConfigInfo::RangeLists{}), splitLineWidth_(1 / UIScreen::mainScreen().scale()) {
  setBackgroundColor(UIColor::clearColor());
  layer().setCornerRadius(3);
  setClipsToBounds(true);
  defalutPetalSizeRange();
  setPetalSizeWithBlue(0, 0, 0, 0);
  // Runs last, as it needs the sizes and replaces the values set just before with one zero per
  // petal.
  createBlankPetalView();
}

// Without a stored configuration ranges_ stays as it is, and the notification asks for a refresh.
void PetalImageButton::defalutPetalSizeRange() {
  if (auto flower = BaseAppConfigInfo::getFlowerConfigSubscribe()) {
    ranges_ = flower->petalSizeRangeSubscribe();
    return;
  }
  NSNotificationCenter::defaultCenter().postNotificationName(FlowerConfigInfo::kUpdateLocalFlowerConfigInfoIfNeed);
}

// The argument order is the petal order: blue is petal 0, green 1, red 2 and yellow 3.
void PetalImageButton::setPetalSizeWithBlue(int64_t blue, int64_t green, int64_t red, int64_t yellow) {
  values_ = {static_cast<double>(blue), static_cast<double>(green), static_cast<double>(red),
             static_cast<double>(yellow)};
  resetFillPetalImageSize();
}

void PetalImageButton::setPetalSizeWithSubscribe(int64_t subscribe, int64_t praise, int64_t comment, int64_t read) {
  setPetalSizeWithBlue(subscribe, praise, comment, read);
}

void PetalImageButton::setPetalSizeArray(const std::vector<double>& values) {
  values_.clear();
  for (double v : values) values_.push_back(std::trunc(v));
  // The last value is a time and is divided after truncation, so it may keep a fraction: 3, 7,
  // 90.8 becomes 3, 7, 1.5.
  if (!values_.empty()) values_.back() /= 60;
  resetFillPetalImageSize();
}

void PetalImageButton::setPetalImgFillArray(std::vector<std::string> names) {
  // With an unchanged count the views and values stay, and a new name reaches its petal at the
  // next resetFillPetalImageSize. With another count the views no longer match and are built anew.
  const bool rebuild = names.size() != fillNames_.size();
  fillNames_ = std::move(names);
  if (!rebuild) return;
  clearPetals();
  createBlankPetalView();
}

void PetalImageButton::setPetalImageSize(CGSize size) {
  petalHeight_ = size.height;
  resetFillPetalImageSize();
}

void PetalImageButton::setPetalImageBlankWidth(CGFloat w) {
  if (w == blankWidth_) return;
  blankWidth_ = w;
  layoutBlankPetals();
}

void PetalImageButton::setPetalImageBlankHeight(CGFloat h) {
  if (h == blankHeight_) return;
  blankHeight_ = h;
  layoutBlankPetals();
}

void PetalImageButton::setSplitLineWidth(CGFloat s) {
  if (s == splitLineWidth_) return;
  splitLineWidth_ = s;
  // The split line shifts blanks and fills alike, so both are laid out again.
  layoutBlankPetals();
  resetFillPetalImageSize();
}

void PetalImageButton::setRotateCenterPoint(CGFloat diameter) {
  if (diameter == rotateCenterPoint_) return;
  rotateCenterPoint_ = diameter;
  layoutCenterPoint(UIColor::clearColor());
}

void PetalImageButton::setRotateCenterPointColor(std::optional<UIColor> color) {
  centerColor_ = std::move(color);
  layoutCenterPoint(UIColor::clearColor());
}

UIImageView* PetalImageButton::blankPetal(size_t index) {
  // The cast gives null both for a missing tag and for a view of another type; callers skip such a
  // petal.
  return dynamic_cast<UIImageView*>(viewWithTag(kBlankTagBase + static_cast<long>(index)));
}

UIImageView* PetalImageButton::fillPetal(size_t index) {
  return dynamic_cast<UIImageView*>(viewWithTag(kFillTagBase + static_cast<long>(index)));
}

void PetalImageButton::clearPetals() {
  // A copy of the list, because removing a child changes the view's own list during the loop.
  const auto children = subviews();
  for (const auto& child : children) {
    if (dynamic_cast<UIImageView*>(child.get()) || child->tag() == kCenterPointTag) child->removeFromSuperview();
  }
}

// Expects a badge without petals, so clearPetals must run before a rebuild; otherwise tags would
// occur twice. The order of adding sets the layers: dot at the bottom, then each blank with its
// fill above it.
void PetalImageButton::createBlankPetalView() {
  const CGSize size = bounds().size;
  auto dot =
      std::make_shared<UIView>(CGRectMake((size.width - rotateCenterPoint_) / 2, (size.height - rotateCenterPoint_) / 2,
                                          rotateCenterPoint_, rotateCenterPoint_));
  dot->setTag(kCenterPointTag);
  dot->layer().setCornerRadius(rotateCenterPoint_ / 2);
  dot->setClipsToBounds(true);
  dot->setUserInteractionEnabled(false);
  dot->setBackgroundColor(centerColor_ ? *centerColor_ : UIColor::colorWithRGB255(177, 27, 27));
  addSubview(dot);

  values_.clear();
  // Emptied with the views: a remembered name would make setFillImage skip the new, still empty
  // picture view.
  fillImageNames_.assign(petalCount(), "");
  const CGFloat s = splitLineWidth_;
  for (size_t i = 0; i < petalCount(); ++i) {
    // The petal's lower right corner lies half a split line left of and above the centre, and the
    // transform then turns it to its angle. In a badge of 31 with a width of 12 and no split line,
    // the left edge is 15.5 - 12 = 3.5.
    auto blank = std::make_shared<UIImageView>(CGRectMake(
        size.width / 2 - blankWidth_ - s / 2, size.height / 2 - blankHeight_ - s / 2, blankWidth_, blankHeight_));
    blank->setTag(kBlankTagBase + static_cast<long>(i));
    if (!blankName_.empty()) blank->setImage(UIImage::imageNamed(blankName_));
    blank->setBackgroundColor(UIColor::clearColor());
    FlowerReluTool::resetImageViewTransform(*blank, angleOf(i), s, rotateCenterOffset_);
    addSubview(blank);

    auto fill = std::make_shared<UIImageView>(CGRectMake(
        size.width / 2 - petalWidth_ - s / 2, size.height / 2 - petalHeight_ - s / 2, petalWidth_, petalHeight_));
    fill->setTag(kFillTagBase + static_cast<long>(i));
    FlowerReluTool::resetImageViewTransform(*fill, angleOf(i), s, rotateCenterOffset_);
    addSubview(fill);
    values_.push_back(0);
  }
}

void PetalImageButton::layoutBlankPetals() {
  const CGSize size = bounds().size;
  const CGFloat s = splitLineWidth_;
  for (size_t i = 0; i < petalCount(); ++i) {
    UIImageView* blank = blankPetal(i);
    if (!blank) continue;
    // A frame is not meaningful under a rotation, so the transform is cleared before the frame is
    // set and applied again afterwards.
    blank->setTransform(CGAffineTransformIdentity);
    blank->setFrame(CGRectMake(size.width / 2 - blankWidth_ - s / 2, size.height / 2 - blankHeight_ - s / 2,
                               blankWidth_, blankHeight_));
    FlowerReluTool::resetImageViewTransform(*blank, angleOf(i), s, rotateCenterOffset_);
  }
}

void PetalImageButton::layoutCenterPoint(std::optional<UIColor> fallback) {
  UIView* dot = viewWithTag(kCenterPointTag);
  if (!dot) return;
  const CGSize size = bounds().size;
  dot->setFrame(CGRectMake((size.width - rotateCenterPoint_) / 2, (size.height - rotateCenterPoint_) / 2,
                           rotateCenterPoint_, rotateCenterPoint_));
  dot->layer().setCornerRadius(rotateCenterPoint_ / 2);
  // The callers here pass a clear fallback, so a dot without a set colour is invisible after a
  // layout.
  dot->setBackgroundColor(centerColor_ ? centerColor_ : fallback);
}

void PetalImageButton::layoutSubviews() {
  UIControl::layoutSubviews();
  layoutBlankPetals();
  resetFillPetalImageSize();
  layoutCenterPoint(UIColor::clearColor());
}

// The first range that holds the value gives the ratio; a value in no range gives 0, which makes
// the fill vanish. Personal records answer only when there are exactly five of them.
double PetalImageButton::getPetalRatioWith(size_t index, double value) const {
  namespace d = petal_image_button_detail;
  if (const auto* petals = std::get_if<FlowerConfigInfo::PetalList>(&ranges_)) {
    if (petals->size() != 5 || index >= petals->size() || !(*petals)[index]) return 0;
    const PetalConfigInfo& petal = *(*petals)[index];
    for (const auto& range : petal.rangeArray)
      if (range && d::personalRangeHolds(petal, *range, value)) return range->ratio;
    return 0;
  }
  const auto& lists = std::get<FlowerConfigInfo::RangeLists>(ranges_);
  // Five plain lists are the defaults of a badge without configuration.
  if (lists.size() == 5 || index >= lists.size()) return 0;
  for (const auto& range : lists[index])
    if (range && d::rangeHolds(*range, value)) return range->ratio;
  return 0;
}

// No name means the petal keeps its present picture. Plain lists give pictures only when there are
// exactly four of them.
std::optional<std::string> PetalImageButton::fillImageFor(size_t index, double value) const {
  namespace d = petal_image_button_detail;
  std::optional<std::string> name;  // the last holding range wins
  if (const auto* petals = std::get_if<FlowerConfigInfo::PetalList>(&ranges_)) {
    if (index >= petals->size() || !(*petals)[index]) return name;
    const PetalConfigInfo& petal = *(*petals)[index];
    // Unlike the ratio lookup this goes on after a match. If ranges 0 to 10 and 10 to 20 both hold
    // 10, the size comes from the first and the picture from the second, provided its grade has
    // one.
    for (const auto& range : petal.rangeArray) {
      if (!range || !d::personalRangeHolds(petal, *range, value)) continue;
      const int position = d::personalPositionOfGrade(range->grade);
      if (position >= 0 && position < static_cast<int>(fillNames_.size())) name = fillNames_[position];
    }
    return name;
  }
  const auto& lists = std::get<FlowerConfigInfo::RangeLists>(ranges_);
  if (lists.size() != 4 || index >= lists.size()) return name;
  for (const auto& range : lists[index]) {
    if (!range || !d::rangeHolds(*range, value)) continue;
    if (const char* image = d::resourceImageOfGrade(range->grade)) name = image;
  }
  return name;
}

void PetalImageButton::setFillImage(size_t index, const std::string& name) {
  // Spares loading a picture that is already shown. The index must be below petalCount, the size
  // fillImageNames_ was given.
  if (fillImageNames_[index] == name) return;
  fillImageNames_[index] = name;
  if (UIImageView* fill = fillPetal(index)) fill->setImage(UIImage::imageNamed(name));
}

void PetalImageButton::resetFillPetalImageSize() {
  const CGSize size = bounds().size;
  const CGFloat s = splitLineWidth_;
  const bool noRanges = petal_image_button_detail::rangeCount(ranges_) == 0;
  for (size_t i = 0; i < petalCount(); ++i) {
    UIImageView* fill = fillPetal(i);
    if (!fill) continue;
    fill->setTransform(CGAffineTransformIdentity);
    if (noRanges) return;
    // Petals beyond the end of a short value list count as 0.
    const double v = i < values_.size() ? values_[i] : 0;
    if (auto name = fillImageFor(i, v)) setFillImage(i, *name);
    const double r = getPetalRatioWith(i, v);
    // Size and offset shrink together, so the corner at the centre stays put and the petal grows
    // outwards. With ratio 0.58, width 12, a badge of 31 and no split line, the fill is 6.96 wide
    // and starts at 8.54.
    fill->setFrame(CGRectMake(size.width / 2 - r * petalWidth_ - s / 2, size.height / 2 - r * petalHeight_ - s / 2,
                              r * petalWidth_, r * petalHeight_));
    FlowerReluTool::resetImageViewTransform(*fill, angleOf(i), s, rotateCenterOffset_);
    // Mode 3 decides petal by petal: a blank shows only where its fill has no width.
    if (blankShowMode_ == 3)
      if (UIImageView* blank = blankPetal(i)) blank->setHidden(r * petalWidth_ != 0);
  }
  // Modes 1 and 2 treat all blanks alike and need a blank picture. Mode 1 hides them; mode 2 hides
  // them once the values add up to something other than zero.
  if (blankName_.empty() || (blankShowMode_ != 1 && blankShowMode_ != 2)) return;
  double sum = 0;
  // Fractions are dropped before adding: 30 minutes of reading is stored as 0.5 and counts as 0,
  // so in mode 2 it does not hide the blanks by itself.
  for (double v : values_) sum += std::trunc(v);
  const bool hide = blankShowMode_ == 1 || sum != 0;
  for (size_t i = 0; i < petalCount(); ++i)
    if (UIImageView* blank = blankPetal(i)) blank->setHidden(hide);
}

void PetalImageButton::printAllPetalSizeValue() const {
  for (size_t i = 0; i < values_.size(); ++i) std::printf("petal %zu: %g\n", i, values_[i]);
}

void PetalImageButton::printSizeRangeArray() const {
  std::visit(
      [](const auto& list) {
        for (size_t i = 0; i < list.size(); ++i) {
          std::printf("petal %zu:", i);
          // The two kinds of list have different elements, pointers to petal records or plain
          // range lists, so the choice must be made at compile time. A null record prints an empty
          // line.
          if constexpr (std::is_same_v<std::decay_t<decltype(list)>, FlowerConfigInfo::PetalList>) {
            if (list[i])
              for (const auto& range : list[i]->rangeArray) std::printf(" %s", range->stringRangeValue().c_str());
          } else {
            for (const auto& range : list[i]) std::printf(" %s", range->stringRangeValue().c_str());
          }
          std::printf("\n");
        }
      },
      ranges_);
}

// Asks the same lookup that sizes the fills, so the printed ratios are those the layout uses.
void PetalImageButton::printAllPetalSizeInRange() const {
  for (size_t i = 0; i < values_.size(); ++i)
    std::printf("petal %zu: %g ratio %g\n", i, values_[i], getPetalRatioWith(i, values_[i]));
}
