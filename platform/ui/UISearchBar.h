#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/NSRange.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

class UIButton;
class UIImageView;
class UISearchBar;
class UITextField;

// Every operation is optional; the should-operations allow by default.
class UISearchBarDelegate {
 public:
  virtual ~UISearchBarDelegate() = default;
  virtual bool searchBarShouldBeginEditing(UISearchBar&) { return true; }
  virtual void searchBarTextDidBeginEditing(UISearchBar&) {}
  virtual bool searchBarShouldEndEditing(UISearchBar&) { return true; }
  virtual void searchBarTextDidEndEditing(UISearchBar&) {}
  virtual void textDidChange(UISearchBar&, const std::string&) {}
  virtual bool shouldChangeTextInRange(UISearchBar&, NSRange, const std::string&) { return true; }
  virtual void searchBarSearchButtonClicked(UISearchBar&) {}
  virtual void searchBarCancelButtonClicked(UISearchBar&) {}
};

enum UISearchBarIcon { UISearchBarIconSearch, UISearchBarIconClear };

// A bar holding a rounded search field (a magnifier at its left, the keyboard's
// search key) and, when asked, a cancel button at the right. Editing, text changes,
// the search key and the cancel button reach the delegate; a search display
// controller listens through its own hook as well.
class UISearchBar : public UIView {
 public:
  static constexpr CGFloat kHeight = 44;
  static constexpr CGFloat kFieldHeight = 28;
  static constexpr CGFloat kMargin = 8;
  static constexpr double kAnimationDuration = 0.25;

  explicit UISearchBar(CGRect frame = CGRectMake(0, 0, 320, kHeight));
  ~UISearchBar() override;

  std::string text() const;
  // Also reported to the delegate's textDidChange, as a typed change would be.
  void setText(const std::string& text);
  std::string placeholder() const { return placeholder_; }
  void setPlaceholder(const std::string& placeholder);
  std::shared_ptr<UISearchBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UISearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

  bool showsCancelButton() const { return showsCancel_; }
  void setShowsCancelButton(bool show) { setShowsCancelButton(show, false); }
  void setShowsCancelButton(bool show, bool animated);
  // The cancel button's title follows the locale ("取消" in Chinese, "Cancel" otherwise).
  UIButton& cancelButton() { return *cancel_; }
  UITextField& textField() { return *field_; }

  std::optional<UIColor> barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<UIColor> color);
  // A picture drawn behind the field in place of the bar colour; an empty picture
  // leaves the bar's own background colour.
  void setBackgroundImage(UIImagePtr image);
  UIImagePtr backgroundImage() const { return backgroundImage_; }
  UIImageView& backgroundImageView() { return *backgroundView_; }
  // The magnifier (UISearchBarIconSearch) may be replaced by a picture.
  void setImage(UIImagePtr image, UISearchBarIcon icon, unsigned state = 0);
  int64_t selectedScopeButtonIndex() const { return scopeIndex_; }
  void setSelectedScopeButtonIndex(int64_t index) { scopeIndex_ = index; }

  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isEditing() const;

  void layoutSubviews() override;
  CGSize sizeThatFits(CGSize size) const override { return {size.width, kHeight}; }

  // The listener a search display controller installs (one at a time).
  void setSearchDisplayHook(std::weak_ptr<UISearchBarDelegate> hook) { hook_ = std::move(hook); }

 private:
  class FieldEvents;
  friend class FieldEvents;
  template <class F>
  void notify(F&& f);
  void cancelPressed();
  void placeParts();

  std::weak_ptr<UISearchBarDelegate> delegate_;
  std::weak_ptr<UISearchBarDelegate> hook_;
  std::string placeholder_;
  bool showsCancel_ = false;
  int64_t scopeIndex_ = 0;
  std::optional<UIColor> barTint_;
  UIImagePtr backgroundImage_;
  std::shared_ptr<UIImageView> backgroundView_;
  std::shared_ptr<UITextField> field_;
  std::shared_ptr<UIButton> cancel_;
  std::shared_ptr<FieldEvents> fieldEvents_;
};
