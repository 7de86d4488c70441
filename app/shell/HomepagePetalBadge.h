#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/petal/records/FlowerConfigInfo.h"
#include "app/petal/records/PetalStarView.h"
#include "platform/ui/UIControl.h"

// The petal badge in the home tab's title bar: a flower whose five petals grow
// with the user's activity counts (visits, notes and topics, friends,
// subscriptions, reading time) and a star per earned star. Its model is the petal
// badge record (`PetalStarView`); a tap runs the block.
class HomepagePetalBadge : public UIControl {
 public:
  static constexpr CGFloat kHeight = 18;

  explicit HomepagePetalBadge(CGRect frame);

  PetalStarView& model() { return model_; }
  const PetalStarView& model() const { return model_; }
  void setPetalShowArray(const std::vector<int64_t>& counts);
  void setStarViewOfCount(double count);
  void setPetalSizeRangeArray(FlowerConfigInfo::PetalList ranges) { ranges_ = std::move(ranges); }
  const FlowerConfigInfo::PetalList& petalSizeRangeArray() const { return ranges_; }
  void setPetalStarViewBack(std::function<void()> block) { block_ = std::move(block); }

  void drawRect(CGRect rect) override;

 private:
  void resize();

  PetalStarView model_;
  FlowerConfigInfo::PetalList ranges_;
  std::function<void()> block_;
};
