#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIView.h"

class UIButton;
class UILabel;

// The bar above a navigation stack: the top item's title (or title view), its left
// and right items, and a back button naming the screen below when the top item
// has no left item.
class UINavigationBar : public UIView {
 public:
  static constexpr CGFloat kHeight = 44;
  static constexpr const char* kDefaultBackTitle = "返回";

  UINavigationBar();
  explicit UINavigationBar(CGRect frame);

  // Bottom first; the items belong to the controllers of the stack.
  void setItems(std::vector<UINavigationItem*> items);
  UINavigationItem* topItem() const { return items_.empty() ? nullptr : items_.back(); }
  UINavigationItem* backItem() const { return items_.size() < 2 ? nullptr : items_[items_.size() - 2]; }
  const std::vector<UINavigationItem*>& items() const { return items_; }

  const std::optional<UIColor>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<UIColor> color);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on) { translucent_ = on; }
  void setBackgroundImage(UIImagePtr image);

  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
  UIButton* backButton() const { return backButton_.get(); }
  UILabel* titleLabel() const { return titleLabel_.get(); }
  // The views standing for the top item's left and right items (nullptr: none).
  UIView* leftItemView() const { return leftView_.get(); }
  UIView* rightItemView() const { return rightView_.get(); }

  void layoutSubviews() override;
  std::string displayedText() const override;

 private:
  void rebuild();
  void installSubviews();
  std::shared_ptr<UIView> viewForItem(const std::shared_ptr<UIBarButtonItem>& item);

  std::vector<UINavigationItem*> items_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIView> leftView_, rightView_, titleView_;
  std::shared_ptr<UIView> background_;
  std::optional<UIColor> barTint_;
  bool translucent_ = true;
  std::function<void()> backAction_;
};
