#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIView.h"

class UINavigationBarAppearance;

class UIButton;
class UIImageView;
class UILabel;

// The bar above a navigation stack: the top item's title (or title view), its left
// and right items, and a back button naming the screen below when the top item
// has no left item. Title attributes, tint and background picture are the bar's own
// when set, else those of appearance(), else the platform's: a bold 17-point black
// title on a near-white bar. The registry is read whenever the bar lays out.
class UINavigationBar : public UIView {
 public:
  static constexpr CGFloat kHeight = 44;
  static constexpr const char* kDefaultBackTitle = "返回";

  UINavigationBar();
  explicit UINavigationBar(CGRect frame);

  static UINavigationBarAppearance& appearance();

  // Bottom first; the items belong to the controllers of the stack.
  void setItems(std::vector<UINavigationItem*> items);
  UINavigationItem* topItem() const { return items_.empty() ? nullptr : items_.back(); }
  UINavigationItem* backItem() const { return items_.size() < 2 ? nullptr : items_[items_.size() - 2]; }
  const std::vector<UINavigationItem*>& items() const { return items_; }

  // The bar's own values (none: the registry's).
  const std::optional<NSAttributes>& titleTextAttributes() const { return titleTextAttributes_; }
  void setTitleTextAttributes(std::optional<NSAttributes> attributes);
  const std::optional<UIColor>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<UIColor> color);
  const UIImagePtr& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(UIImagePtr image);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on) { translucent_ = on; }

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
  // Applies the bar's own values, else the registry's, else the platform's.
  void applyAppearance();
  std::shared_ptr<UIView> viewForItem(const std::shared_ptr<UIBarButtonItem>& item);

  std::vector<UINavigationItem*> items_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIView> leftView_, rightView_, titleView_;
  std::shared_ptr<UIImageView> background_;
  std::optional<NSAttributes> titleTextAttributes_;
  std::optional<UIColor> barTint_;
  UIImagePtr backgroundImage_;
  bool translucent_ = true;
  std::function<void()> backAction_;
};
