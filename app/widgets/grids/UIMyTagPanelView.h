#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class UIButton;
class UIGestureRecognizer;
class UIMyTagPanelView;
class UIScrollView;

// Every operation is optional.
class UIMyTagPanelViewDelegate {
 public:
  virtual ~UIMyTagPanelViewDelegate() = default;
  virtual int64_t NumberOfItemsInTagPanelView(UIMyTagPanelView&) { return 0; }
  // Nothing for an index without a tag.
  virtual std::optional<std::string> TagPanelViewTitleForItemAtIndex(UIMyTagPanelView&, int64_t index) {
    (void)index;
    return std::nullopt;
  }
  virtual void TagPanelViewDidSelectItemAtIndex(UIMyTagPanelView&, int64_t index) { (void)index; }
};

// Titles as a cloud of tappable tags: each in a random size (14 to 23 points, smaller
// when too wide) and a random named colour; they fly from a scatter near the centre
// into loosely packed lines. A pinch in gathers them into a heap, a pinch out spreads
// them again. Every layout pass lays them out anew, unless one is still animating.
// The random source is the panel's own; tests seed it.
class UIMyTagPanelView : public UIView {
 public:
  static constexpr double kAnimationDuration = 0.4;
  static constexpr CGFloat kEdge = 20;         // kept free at the right and bottom
  static constexpr CGFloat kTagPadding = 10;   // added to a title's width
  static constexpr CGFloat kBottomMargin = 10; // below the lowest tag when scrolling
  static const std::vector<std::string>& colorNames();

  explicit UIMyTagPanelView(CGRect frame);
  ~UIMyTagPanelView() override;

  std::shared_ptr<UIMyTagPanelViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIMyTagPanelViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setRandomSeed(uint32_t seed) { random_.seed(seed); }

  void reloadData();
  void layoutSubviews() override;
  void btnPressed(UIButton& button);
  void pinch(UIGestureRecognizer& recognizer);
  // Whether the rectangle meets one of the placed tags from initCompareIndex on in
  // an area (touching is not meeting).
  bool rectIntersects(CGRect rect) const;

  bool isReloading() const { return isReloading_; }
  bool isNormalState() const { return isNormalState_; }
  CGFloat fStep_Horizontal() const { return stepHorizontal_; }
  CGFloat fStep_Vertical() const { return stepVertical_; }
  const std::vector<CGRect>& frameArray() const { return frameArray_; }
  const std::vector<std::shared_ptr<UIButton>>& itemsArray() const { return itemsArray_; }
  // The font size each tag was drawn in, in placing order.
  const std::vector<CGFloat>& fontSizes() const { return fontSizes_; }
  int64_t initCompareIndex() const { return initCompareIndex_; }
  UIScrollView* contentView() const { return contentView_.get(); }

 private:
  void InitSubViews();
  int64_t randomBetween(int64_t lowest, int64_t highest);
  CGPoint scatteredCentre();
  // The items move into their places (`gathered`) or scatter; then the panel is
  // done reloading, and normal when they are in place.
  void moveItems(bool gathered);

  bool isReloading_ = false;
  bool isNormalState_ = false;
  CGFloat stepHorizontal_ = 0;
  CGFloat stepVertical_ = 0;
  std::vector<CGRect> frameArray_;
  std::vector<std::shared_ptr<UIButton>> itemsArray_;
  std::vector<CGFloat> fontSizes_;
  int64_t initCompareIndex_ = 0;
  std::shared_ptr<UIScrollView> contentView_;
  std::weak_ptr<UIMyTagPanelViewDelegate> delegate_;
  std::mt19937 random_;
};
