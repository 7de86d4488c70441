#pragma once

#include <memory>

#include "platform/ui/UIView.h"

class UIButton;
class UILabel;

class FVRefreshViewDelegate {
 public:
  virtual ~FVRefreshViewDelegate() = default;
  virtual void refreshPage() = 0;
};

// The box a page view shows in place of a page whose image is missing: a grey
// message over the upper half and a reload button centred in the lower half.
class FVRefreshView : public UIView {
 public:
  static constexpr CGFloat kWidth = 200;  // the size its owners make it
  static constexpr CGFloat kHeight = 80;
  static constexpr CGFloat kButtonWidth = 90;
  static constexpr CGFloat kButtonHeight = 30;
  static constexpr const char* kMessage = "加载失败了哦，请刷新试试看";
  static constexpr const char* kButtonTitle = "重新加载";

  static std::shared_ptr<FVRefreshView> create(CGRect frame);
  explicit FVRefreshView(CGRect frame);

  void setDelegate(std::weak_ptr<FVRefreshViewDelegate> delegate) { delegate_ = std::move(delegate); }
  UILabel& refreshLabel() const { return *refreshLabel_; }
  UIButton& refreshButton() const { return *refreshButton_; }

 private:
  void buttonPressed();

  std::shared_ptr<UILabel> refreshLabel_;
  std::shared_ptr<UIButton> refreshButton_;
  std::weak_ptr<FVRefreshViewDelegate> delegate_;
};
