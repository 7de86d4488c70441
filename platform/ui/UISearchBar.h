#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"

class UIButton;
class UISearchBar;

// Every operation is optional.
class UISearchBarDelegate {
 public:
  virtual ~UISearchBarDelegate() = default;
  virtual bool searchBarShouldBeginEditing(UISearchBar&) { return true; }
  virtual void searchBarTextDidBeginEditing(UISearchBar&) {}
  virtual bool searchBarShouldEndEditing(UISearchBar&) { return true; }
  virtual void searchBarTextDidEndEditing(UISearchBar&) {}
  virtual void textDidChange(UISearchBar&, const std::string& searchText) { (void)searchText; }
  virtual bool shouldChangeTextInRange(UISearchBar&, NSRange, const std::string&) { return true; }
  virtual void searchBarSearchButtonClicked(UISearchBar&) {}
  virtual void searchBarCancelButtonClicked(UISearchBar&) {}
};

// A search field (44 points high) with an optional cancel button at its right. The
// keyboard's search key reports searchBarSearchButtonClicked; the cancel button
// reports searchBarCancelButtonClicked (it neither clears nor resigns by itself).
class UISearchBar : public UIView {
 public:
  static constexpr CGFloat kHeight = 44;
  static constexpr const char* kCancelTitle = "取消";

  UISearchBar();
  explicit UISearchBar(CGRect frame);
  ~UISearchBar() override;

  std::string text() const;
  void setText(const std::string& text);
  std::string placeholder() const;
  void setPlaceholder(const std::string& placeholder);
  bool showsCancelButton() const { return showsCancel_; }
  void setShowsCancelButton(bool shows, bool animated = false);
  std::shared_ptr<UISearchBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UISearchBarDelegate> d) { delegate_ = std::move(d); }
  std::optional<UIColor> barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<UIColor> color);

  UITextField* searchField() const { return field_.get(); }
  UIButton* cancelButton() const { return cancel_.get(); }

  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isEditing() const;
  void layoutSubviews() override;
  std::string displayedText() const override { return text(); }

 private:
  class FieldDelegate;
  void install();

  std::shared_ptr<UITextField> field_;
  std::shared_ptr<UIButton> cancel_;
  std::shared_ptr<FieldDelegate> fieldDelegate_;
  std::weak_ptr<UISearchBarDelegate> delegate_;
  std::optional<UIColor> barTint_;
  bool showsCancel_ = false;
};
