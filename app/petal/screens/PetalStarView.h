#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/petal/screens/PetalImageButton.h"
#include "platform/ui/UIView.h"

class PersonTongInfo;
class PetalInfo;
class PetalStarValues;
class StarRatingView;
class UIButton;

// A person's badge beside the name: the five-petal person badge, the stars of
// the rating after it and a clear button over both that runs the tap block.
// 31 points high and 31 + 15 × stars wide.
class PetalStarView : public UIView {
 public:
  explicit PetalStarView(CGRect frame);

  PetalImageButton& petalView() const { return *petalView_; }
  StarRatingView& starRatView() const { return *starRatView_; }
  UIButton& coverBtn() const { return *coverBtn_; }

  // 0 hides the stars and makes the view 31 wide; otherwise 31 + 15 × stars.
  void setStarViewOfCount(double count);
  void setStarViewShow();
  // The person's counts in petal order (visits, notes and topics, friends,
  // subscriptions, minutes read); nothing changes nothing.
  void setPetalShowArray(const std::optional<std::vector<double>>& counts);
  // The stars and counts of the values.
  void setValues(const PetalStarValues& values);
  // A person's counts in petal order and the stars.
  void setCounts(const PetalInfo& counts);
  void setCounts(const PersonTongInfo& counts);
  // With counts, those, and the badge shows; without, the badge hides and keeps
  // what it showed. Whether there were counts.
  bool showCounts(const PetalInfo* counts);
  bool showCounts(const PersonTongInfo* counts);
  // A person's counts in petal order and stars, as the person rows show them: the
  // width for the stars (31 + 15.6 × stars) and hidden unless `shown`. False, and the
  // badge as it was, without counts.
  bool showPersonCounts(const std::shared_ptr<PetalInfo>& counts, bool shown);
  // The personal petal ranges of the loaded flower configuration, if one is loaded.
  void takePersonalRanges();
  void setPetalSizeRangeArray(PetalImageButton::SizeRanges ranges);
  const PetalImageButton::SizeRanges& petalSizeRangeArray() const { return petalView_->petalSizeRangeArray(); }
  void setPetalStarViewBack(std::function<void()> block) { petalStarViewBack_ = std::move(block); }
  const std::function<void()>& petalStarViewBack() const { return petalStarViewBack_; }
  void btnClick();
  void printPetalSizeRangeValues() const;

  void layoutSubviews() override;

 private:
  std::shared_ptr<PetalImageButton> petalView_;
  std::shared_ptr<StarRatingView> starRatView_;
  std::shared_ptr<UIButton> coverBtn_;
  std::function<void()> petalStarViewBack_;
};
