#pragma once

#include <memory>
#include <vector>

#include "platform/ui/UIView.h"

class UIScrollView;

// The side menu of a collection's categories: item views stacked in a vertical
// scroll view, with a highlight behind the current one.
class VevAvovMenuView : public UIView {
 public:
  static constexpr double kStepPerHundredPoints = 0.1;

  explicit VevAvovMenuView(CGRect frame);
  ~VevAvovMenuView() override;

  // Below the last item at x 0, keeping its size.
  void addItem(const std::shared_ptr<UIView>& item);
  UIView* viewAtIndex(size_t index) const;
  // Moves the highlight to the item (nothing for an index past the end).
  void setCurrentIndex(size_t index, bool animated);
  void layoutSubviews() override;

  UIScrollView& scrollView() const { return *scrollView_; }
  const std::vector<std::shared_ptr<UIView>>& currentItems() const { return currentItems_; }
  UIView* indicator() const { return indicator_.get(); }

 private:
  std::shared_ptr<UIScrollView> scrollView_;
  std::vector<std::shared_ptr<UIView>> currentItems_;
  std::shared_ptr<UIView> indicator_;
};
