#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class CustomItem;
class UIImageView;

class CustomTabbarDelegate {
 public:
  virtual ~CustomTabbarDelegate() = default;
  virtual void itemSelected(CustomItem& item, int64_t index) = 0;
};

// The contest's bottom bar: equal-width items, one selected at a time; a touch on
// another item tells the delegate.
class CustomTabbarView : public UIView {
 public:
  static constexpr const char* kBackgroundImageName = "bottom_toolbar_bg.png";

  explicit CustomTabbarView(CGRect frame);

  // (icon picture, title) pairs; a pair with fewer members is skipped.
  void setItems(const std::vector<std::vector<std::string>>& pairs);
  void itemSelectedWithIndex(CustomItem& item);
  void selectedWithIndex(int64_t index);
  void resetItemSelectedStatusWihtIndex(int64_t index);

  const std::vector<std::shared_ptr<CustomItem>>& items() const { return items_; }
  // The index of the selected item, -1 when none.
  int64_t selectedIndex() const;
  void setDelegate(std::weak_ptr<CustomTabbarDelegate> d) { delegate_ = std::move(d); }

 private:
  std::shared_ptr<UIImageView> background_;
  std::vector<std::shared_ptr<CustomItem>> items_;
  std::weak_ptr<CustomTabbarDelegate> delegate_;
};
