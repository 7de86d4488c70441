/*
 * Joins a petal badge, a read-only star rating and a transparent button in one strip; the button
 * is added last and so lies on top and takes the taps. The functions that take a person's counts
 * hand the sizes to the petal button and the star count to `setStarViewOfCount`, which sets the
 * width. `layoutSubviews` fixes the height and places the parts but leaves the width of the strip
 * alone, so the width set last stays.
 */
#include "app/petal/screens/PetalStarView.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/petal/data/records/PetalStarValues.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/widgets/Frame.h"
#include "app/widgets/StarRatingView.h"
#include "platform/ui/UIButton.h"

PetalStarView::PetalStarView(CGRect frame) : UIView(frame) {
  petalView_ = PetalButtonHelper::getDefaultPetalImageButton();
  petalView_->setPetalViewCount(0);
  addSubview(petalView_);
  starRatView_ = std::make_shared<StarRatingView>(CGRectZero);
  starRatView_->setCanEdit(false);
  starRatView_->setShowNoSelectedStar(false);
  addSubview(starRatView_);
  coverBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  coverBtn_->setBackgroundColor(UIColor::clearColor());
  coverBtn_->addTarget([this](UIControl&, UIEvent*) { btnClick(); }, UIControlEventTouchUpInside, this);
  addSubview(coverBtn_);
}

void PetalStarView::layoutSubviews() {
  UIView::layoutSubviews();
  petalView_->setFrame(CGRectMake(-3, 0, 31, 31));
  starRatView_->setFrame(CGRectMake(20, 9, 78, 12));
  Frame::setHeight(*this, 31);
  // The button keeps the width `setStarViewOfCount` gave it; only its origin and height are set
  // here.
  CGRect cover = coverBtn_->frame();
  coverBtn_->setFrame(CGRectMake(0, 0, cover.size.width, 31));
}

void PetalStarView::setStarViewOfCount(double count) {
  if (count == 0) {
    // The rating keeps its old value while hidden; the next count other than 0 replaces it before
    // the stars show again.
    starRatView_->setHidden(true);
    Frame::setWidth(*this, 31);
    Frame::setWidth(*coverBtn_, 31);
    return;
  }
  starRatView_->setRating(count);
  // Three stars give 31 + 15 × 3 = 76, for the view and the button alike.
  const CGFloat width = 31 + 15 * count;
  Frame::setWidth(*this, width);
  Frame::setWidth(*coverBtn_, width);
  setStarViewShow();
}

void PetalStarView::setStarViewShow() { starRatView_->setHidden(false); }

void PetalStarView::setPetalShowArray(const std::optional<std::vector<double>>& counts) {
  if (counts) petalView_->setPetalSizeArray(*counts);
}

void PetalStarView::setValues(const PetalStarValues& values) {
  setStarViewOfCount(values.starCount());
  std::vector<double> counts;
  for (int64_t count : values.petalShowArray()) counts.push_back(static_cast<double>(count));
  setPetalShowArray(counts);
}

void PetalStarView::setCounts(const PetalInfo& counts) {
  setPetalShowArray(counts.petalCounts());
  setStarViewOfCount(counts.starCount);
}

void PetalStarView::setCounts(const PersonTongInfo& counts) {
  setPetalShowArray(counts.petalCounts());
  setStarViewOfCount(counts.myStarCount);
}

bool PetalStarView::showCounts(const PetalInfo* counts) {
  if (counts) setCounts(*counts);
  setHidden(!counts);
  return counts != nullptr;
}

bool PetalStarView::showCounts(const PersonTongInfo* counts) {
  if (counts) setCounts(*counts);
  setHidden(!counts);
  return counts != nullptr;
}

bool PetalStarView::showPersonCounts(const std::shared_ptr<PetalInfo>& counts, bool shown) {
  if (!counts) return false;
  setCounts(*counts);
  CGRect box = frame();
  // Has to follow `setCounts`, which has just set the narrower width: five stars make 31 + 15.6 ×
  // 5 = 109 here and 106 there.
  box.size.width = 31 + 15.6 * counts->starCount;
  setFrame(box);
  setHidden(!shown);
  return true;
}

void PetalStarView::takePersonalRanges() {
  // Without a loaded configuration, or without its personal part, the badge keeps the ranges it
  // has.
  if (!BaseAppConfigInfo::hasFlowerConfig()) return;
  if (auto config = BaseAppConfigInfo::getFlowerConfigPersonal()) setPetalSizeRangeArray(config->petalSizeRangePersonal());
}

void PetalStarView::setPetalSizeRangeArray(PetalImageButton::SizeRanges ranges) {
  petalView_->setPetalSizeRangeArray(std::move(ranges));
}

void PetalStarView::btnClick() {
  if (petalStarViewBack_) petalStarViewBack_();
}

void PetalStarView::printPetalSizeRangeValues() const {
  petalView_->printAllPetalSizeValue();
  petalView_->printSizeRangeArray();
  petalView_->printAllPetalSizeInRange();
}
