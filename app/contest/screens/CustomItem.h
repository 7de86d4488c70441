#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIButton.h"

class UIImageView;
class UILabel;

// One item of the contest's tab bar: an icon over a grey title. Selected, the icon
// shows its "selected_" picture.
class CustomItem : public UIButton {
 public:
  static constexpr const char* kSelectedPrefix = "selected_";

  explicit CustomItem(CGRect frame);

  void setCustomTitle(const std::string& title);
  void setCustomImage(const std::string& imageName);
  void setCustomItemSelected(bool selected);

  const std::string& imageName() const { return imageName_; }
  bool isItemSelected() const { return itemSelected_; }
  UILabel* titleLabelView() const { return title_.get(); }
  UIImageView* iconView() const { return icon_.get(); }
  // The name of the picture the icon shows now.
  const std::string& shownImageName() const { return shownImage_; }

 private:
  void showImage(const std::string& name);

  std::string imageName_;
  std::string shownImage_;
  bool itemSelected_ = false;
  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UILabel> title_;
};
