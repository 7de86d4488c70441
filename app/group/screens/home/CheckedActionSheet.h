#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class CheckedActionSheet;
class UIButton;
class UIImageView;

class CheckedActionSheetDelegate {
 public:
  virtual ~CheckedActionSheetDelegate() = default;
  virtual void dismissCheckedActionSheetView(CheckedActionSheet& sheet, int64_t buttonIndex) = 0;
};

// A sheet of choices that slides up from the bottom of a screen and marks the
// option in force with a check mark. The opener makes one per use: set it up,
// `show`; the pressed option's index (or `cancelButtonIndex`) goes to the delegate
// as the sheet starts to close. A tap on the dimmed background only closes it.
class CheckedActionSheet : public UIView {
 public:
  static constexpr const char* kCheckImageName = "offLine_item_selected.png";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr CGFloat kRowHeight = 57;
  static constexpr CGFloat kTitleHeight = 45;

  // Made with the parent view's frame; `make` keeps the parent (not retained).
  static std::shared_ptr<CheckedActionSheet> make(UIView& parent);
  explicit CheckedActionSheet(CGRect frame);
  ~CheckedActionSheet() override;

  void setDelegate(std::weak_ptr<CheckedActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
  void setTitle(std::string title) { title_ = std::move(title); }
  void setOtherButtonTitles(std::vector<std::string> titles) { otherButtonTitles_ = std::move(titles); }
  void setCancelButtonTitle(std::string title) { cancelButtonTitle_ = std::move(title); }
  void setCancelButtonIndex(int64_t index) { cancelButtonIndex_ = index; }
  void setCheckedIndex(int64_t index) { checkedIndex_ = index; }
  void setTouchInBackgroundEnabled(bool on) { touchInBackgroundEnabled_ = on; }
  int64_t cancelButtonIndex() const { return cancelButtonIndex_; }
  int64_t checkedIndex() const { return checkedIndex_; }

  void show();
  void close();

  // The content once shown, for tests: the box of options, the buttons in index
  // order, the cancel button, the background button and each option's check mark.
  UIView* box() const { return box_.get(); }
  UIView* content() const { return content_.get(); }
  const std::vector<std::shared_ptr<UIButton>>& optionButtons() const { return options_; }
  const std::vector<std::shared_ptr<UIImageView>>& checkMarks() const { return checks_; }
  UIButton* cancelButton() const { return cancel_.get(); }
  UIButton* backgroundButton() const { return background_.get(); }

 private:
  void build();
  void answer(int64_t index);

  std::weak_ptr<CheckedActionSheetDelegate> delegate_;
  std::weak_ptr<UIView> parent_;
  std::string title_;
  std::vector<std::string> otherButtonTitles_;
  std::string cancelButtonTitle_ = kCancelTitle;
  int64_t cancelButtonIndex_ = std::numeric_limits<int64_t>::max();
  int64_t checkedIndex_ = -1;
  bool touchInBackgroundEnabled_ = true;
  bool closing_ = false;

  std::shared_ptr<UIButton> background_;
  std::shared_ptr<UIView> content_;
  std::shared_ptr<UIView> box_;
  std::vector<std::shared_ptr<UIButton>> options_;
  std::vector<std::shared_ptr<UIImageView>> checks_;
  std::shared_ptr<UIButton> cancel_;
};
