#pragma once

#include <memory>

#include "platform/ui/UIControl.h"

class UIImageView;
class UILabel;

// The tap-to-reload placeholder a list shows after a failed load: a picture and a
// short notice in the middle of a pale area. It is a control, so the owner adds its
// reload action for a touch up inside.
class LoadView : public UIControl {
 public:
  static constexpr const char* kImageName = "eb_refresh_icon.png";
  static UIColor defaultBackgroundColor();  // (230, 233, 238)

  explicit LoadView(CGRect frame);

  void createContent();
  UIImageView& noticeImage() const { return *noticeImage_; }
  UILabel& noticeLabel() const { return *noticeLabel_; }

 private:
  std::shared_ptr<UIImageView> noticeImage_;
  std::shared_ptr<UILabel> noticeLabel_;
};
