#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/UIScrollView.h"

class QMResInfo;
class UIButton;

// The native home of a unit whose home type asks for no web page: its home
// resources (the home table of the subscription store, for the current user) in
// three columns of cells 120 points high, without spacing; the middle column takes
// the width the two outer thirds (rounded down) leave. A tap hands the resource to
// the select block.
class HomeResourceGrid : public UIScrollView {
 public:
  static constexpr CGFloat kCellHeight = 120;
  static constexpr CGFloat kLogoSide = 56;
  static constexpr const char* kPlaceholderImage = "home_grid_placeholder.png";
  using SelectBlock = std::function<void(const std::shared_ptr<QMResInfo>& resource)>;

  explicit HomeResourceGrid(CGRect frame);

  void setSelectBlock(SelectBlock block) { select_ = std::move(block); }
  // Reads the home resources again and lays the cells out.
  void reloadHomepageResources();
  void setResources(std::vector<std::shared_ptr<QMResInfo>> resources);
  const std::vector<std::shared_ptr<QMResInfo>>& resources() const { return resources_; }
  const std::vector<std::shared_ptr<UIButton>>& cells() const { return cells_; }

  // The frame of cell `index` in a grid of `width`.
  static CGRect cellFrame(size_t index, CGFloat width);

  void layoutSubviews() override;

 private:
  void buildCells();

  std::vector<std::shared_ptr<QMResInfo>> resources_;
  std::vector<std::shared_ptr<UIButton>> cells_;
  SelectBlock select_;
  CGFloat laidOutWidth_ = 0;
};
