#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIImage.h"

class UIView;

struct UIOffset {
  CGFloat horizontal = 0;
  CGFloat vertical = 0;
  bool operator==(const UIOffset&) const = default;
};
inline UIOffset UIOffsetMake(CGFloat horizontal, CGFloat vertical) { return {horizontal, vertical}; }

// What bars show for one entry: a title, an image and a tag. Bars observe their
// items: a change calls the bar's refresh.
class UIBarItem {
 public:
  virtual ~UIBarItem() = default;

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title) { title_ = std::move(title); changed(); }
  const UIImagePtr& image() const { return image_; }
  void setImage(UIImagePtr image) { image_ = std::move(image); changed(); }
  long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; changed(); }

  // The bar showing the item (one at a time).
  void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

 protected:
  void changed() { if (onChange_) onChange_(); }

 private:
  std::optional<std::string> title_;
  UIImagePtr image_;
  long tag_ = 0;
  bool enabled_ = true;
  std::function<void()> onChange_;
};

enum UIBarButtonItemStyle { UIBarButtonItemStylePlain, UIBarButtonItemStyleBordered, UIBarButtonItemStyleDone };
enum UIBarButtonSystemItem { UIBarButtonSystemItemDone, UIBarButtonSystemItemCancel, UIBarButtonSystemItemEdit,
                             UIBarButtonSystemItemSave, UIBarButtonSystemItemAdd, UIBarButtonSystemItemFlexibleSpace,
                             UIBarButtonSystemItemFixedSpace };

// An entry of a navigation bar or toolbar: a titled or pictured button, or a view.
class UIBarButtonItem : public UIBarItem {
 public:
  using Action = std::function<void(UIBarButtonItem&)>;

  static std::shared_ptr<UIBarButtonItem> withTitle(std::string title, UIBarButtonItemStyle style, Action action);
  static std::shared_ptr<UIBarButtonItem> withImage(UIImagePtr image, UIBarButtonItemStyle style, Action action);
  static std::shared_ptr<UIBarButtonItem> withSystemItem(UIBarButtonSystemItem item, Action action);
  static std::shared_ptr<UIBarButtonItem> withCustomView(std::shared_ptr<UIView> view);

  UIBarButtonItemStyle style() const { return style_; }
  void setStyle(UIBarButtonItemStyle style) { style_ = style; changed(); }
  const std::shared_ptr<UIView>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<UIView> view) { customView_ = std::move(view); changed(); }
  CGFloat width() const { return width_; }
  void setWidth(CGFloat width) { width_ = width; changed(); }
  void setAction(Action action) { action_ = std::move(action); }
  bool hasAction() const { return static_cast<bool>(action_); }
  // What a tap on the item's button does.
  void perform() { if (action_ && isEnabled()) action_(*this); }

 private:
  UIBarButtonItemStyle style_ = UIBarButtonItemStylePlain;
  std::shared_ptr<UIView> customView_;
  CGFloat width_ = 0;
  Action action_;
};

// The entry of a tab bar: title, image, the image while selected, and a badge.
class UITabBarItem : public UIBarItem {
 public:
  UITabBarItem() = default;
  UITabBarItem(std::optional<std::string> title, UIImagePtr image, UIImagePtr selectedImage);

  const UIImagePtr& selectedImage() const { return selectedImage_; }
  void setSelectedImage(UIImagePtr image) { selectedImage_ = std::move(image); changed(); }
  // nullopt: no badge.
  const std::optional<std::string>& badgeValue() const { return badge_; }
  void setBadgeValue(std::optional<std::string> badge) { badge_ = std::move(badge); changed(); }
  UIOffset titlePositionAdjustment() const { return titleAdjustment_; }
  void setTitlePositionAdjustment(UIOffset offset) { titleAdjustment_ = offset; changed(); }

 private:
  UIImagePtr selectedImage_;
  std::optional<std::string> badge_;
  UIOffset titleAdjustment_;
};

// What a navigation bar shows while a controller is on top.
class UINavigationItem {
 public:
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); changed(); }
  const std::shared_ptr<UIView>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<UIView> view) { titleView_ = std::move(view); changed(); }
  const std::shared_ptr<UIBarButtonItem>& leftBarButtonItem() const { return left_; }
  void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated = false);
  const std::shared_ptr<UIBarButtonItem>& rightBarButtonItem() const { return right_; }
  void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated = false);
  // Shown by the next screen's bar as its back button.
  const std::shared_ptr<UIBarButtonItem>& backBarButtonItem() const { return back_; }
  void setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item) { back_ = std::move(item); changed(); }
  bool hidesBackButton() const { return hidesBack_; }
  void setHidesBackButton(bool hides, bool animated = false);

  void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

 private:
  void changed() { if (onChange_) onChange_(); }

  std::string title_;
  std::shared_ptr<UIView> titleView_;
  std::shared_ptr<UIBarButtonItem> left_, right_, back_;
  bool hidesBack_ = false;
  std::function<void()> onChange_;
};
