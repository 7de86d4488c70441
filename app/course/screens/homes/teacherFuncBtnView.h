#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UIControl.h"

class UILabel;

// A round function button of the teacher course home's header: a centred label of
// at most two lines in a white circle with a thin grey border (the owner sets its
// own colour). A tap runs the callback with the button. It draws no picture.
class teacherFuncBtnView : public UIControl {
 public:
  using Block = std::function<void(teacherFuncBtnView& button)>;

  explicit teacherFuncBtnView(CGRect frame = CGRectZero);
  static std::shared_ptr<teacherFuncBtnView> create(CGRect frame = CGRectZero);

  // A given name becomes the label (a line break starts its second line); a given
  // block becomes the callback. The image name is taken and not shown.
  void setNameLabel(const std::string* name, const std::string* imageName, Block block);
  void setNameLabel(const std::string& name, const std::string& imageName, Block block) {
    setNameLabel(&name, &imageName, std::move(block));
  }

  void layoutSubviews() override;
  UILabel& nameLabel() const { return *nameLabel_; }
  bool hasBlock() const { return static_cast<bool>(block_); }

 private:
  void pressed();

  std::shared_ptr<UILabel> nameLabel_;
  Block block_;
};
