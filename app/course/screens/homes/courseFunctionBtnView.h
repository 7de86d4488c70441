#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UIControl.h"

class UIImageView;
class UILabel;
class courseFunctionBtnView;

// Who hears a function button's tap.
class btnFuncitonViewPressedDelegate {
 public:
  virtual ~btnFuncitonViewPressedDelegate() = default;
  virtual void btnViewPressed(courseFunctionBtnView& button) { (void)button; }
};

// One button of the student course home's function bar: a 25-point icon at the top
// centre over a small caption, on light grey. A tap tells the delegate.
class courseFunctionBtnView : public UIControl {
 public:
  explicit courseFunctionBtnView(CGRect frame = CGRectZero);
  static std::shared_ptr<courseFunctionBtnView> create(CGRect frame = CGRectZero);

  // None changes nothing.
  void setLabelName(const std::string* name);
  void setLabelName(const std::string& name) { setLabelName(&name); }
  void setImgName(const std::string* name);
  void setImgName(const std::string& name) { setImgName(&name); }
  const std::string& labelName() const { return labelName_; }
  const std::string& imgName() const { return imgName_; }
  void setDelegate(std::weak_ptr<btnFuncitonViewPressedDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<btnFuncitonViewPressedDelegate> delegate() const { return delegate_.lock(); }
  int64_t index() const { return index_; }
  void setIndex(int64_t index) { index_ = index; }

  void BtnHasBeenPressed();
  void layoutSubviews() override;
  UIImageView& imageView() const { return *imageView_; }
  UILabel& bottomLabel() const { return *bottomLabel_; }

 private:
  void createImageView();
  void createNameLabel();

  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UILabel> bottomLabel_;
  std::weak_ptr<btnFuncitonViewPressedDelegate> delegate_;
  std::string labelName_;
  std::string imgName_;
  int64_t index_ = 0;
};
