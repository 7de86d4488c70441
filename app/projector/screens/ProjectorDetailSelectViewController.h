#pragma once

#include <memory>

#include "app/widgets/QMViewController.h"
#include "platform/ui/UITextField.h"

// "输入密码": a password field for a PC; nothing opens it and what is typed is not used.
class ProjectorDetailSelectViewController : public QMViewController, public UITextFieldDelegate {
 public:
  static constexpr const char* kTitle = "输入密码";
  static constexpr const char* kPrompt = "请输入密码";
  static constexpr const char* kCancelTitle = "取消";

  void viewDidLoad() override;
  bool textFieldShouldReturn(UITextField& field) override;
  UITextField* passwordField() const { return field_.get(); }

 private:
  std::shared_ptr<UITextField> field_;
};
