#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIView.h"

class UIControl;

// The bar of tabs: one equal-width button per item with its image (the selected
// image on the selected tab), its title moved by the item's adjustment, and a
// badge when the item has one.
class UITabBar : public UIView {
 public:
  static constexpr CGFloat kHeight = 49;

  UITabBar();
  explicit UITabBar(CGRect frame);

  void setItems(std::vector<std::shared_ptr<UITabBarItem>> items);
  const std::vector<std::shared_ptr<UITabBarItem>>& items() const { return items_; }
  UITabBarItem* selectedItem() const;
  void setSelectedItem(const UITabBarItem* item);
  std::optional<UIColor> selectedImageTintColor() const { return selectedTint_; }
  void setSelectedImageTintColor(std::optional<UIColor> c) { selectedTint_ = c; refresh(); }
  void setBarTintColor(std::optional<UIColor> color);
  void setBackgroundImage(UIImagePtr image);

  // Called when the user taps a tab.
  void setSelectionHandler(std::function<void(size_t index)> handler) { onSelect_ = std::move(handler); }
  // The button of tab `index` (for drivers), nullptr out of range.
  UIControl* buttonAtIndex(size_t index) const;
  // The badge text shown on tab `index`, nullopt when none.
  std::optional<std::string> badgeTextAtIndex(size_t index) const;

  void layoutSubviews() override;

 private:
  struct Tab;
  void rebuild();
  void refresh();

  std::vector<std::shared_ptr<UITabBarItem>> items_;
  std::vector<std::shared_ptr<Tab>> tabs_;
  std::shared_ptr<UIView> background_;
  long selected_ = -1;
  std::optional<UIColor> selectedTint_;
  std::function<void(size_t)> onSelect_;
};
