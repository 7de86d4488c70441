#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"

class QMPssswdView;
class SetPasswordView;
class UILabel;
struct NSNotification;

// Told the text of the six-dot entry once it holds six characters.
class SetPasswordViewDelegate {
 public:
  virtual ~SetPasswordViewDelegate() = default;
  virtual void passwordView(SetPasswordView& view, const std::string& password) = 0;
};

// Told the six digits of the permission password. The digits are sent with the
// notice as they are and kept nowhere else: neither logged nor cached.
class FinishInputPasswdProtocol {
 public:
  virtual ~FinishInputPasswdProtocol() = default;
  virtual void qmPasswdView(QMPssswdView& view, const std::string& password) = 0;
};

// The six-box entry: a hidden number field whose characters show as dots.
class SetPasswordView : public UIView, public UITextFieldDelegate {
 public:
  static constexpr size_t kLength = 6;

  static std::shared_ptr<SetPasswordView> create(CGRect frame);
  explicit SetPasswordView(CGRect frame);  // use create
  ~SetPasswordView() override;

  void fieldBecomeFirstResponder();
  // The first `count` dots show (at most six), the others hide.
  void setDotWithCount(size_t count);
  void clearUpPassword();

  UITextField& passwordTextField() const { return *field_; }
  const std::vector<std::shared_ptr<UIView>>& dots() const { return dots_; }
  void setDelegate(std::weak_ptr<SetPasswordViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // UITextFieldDelegate: a return ends editing; insertions only below six characters.
  bool shouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& text) override;
  bool textFieldShouldReturn(UITextField& field) override;

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;

 private:
  void build();
  void textChanged(const NSNotification& notification);

  std::vector<std::shared_ptr<UIView>> dots_;
  std::weak_ptr<SetPasswordViewDelegate> delegate_;
  std::shared_ptr<UITextField> field_;
};

// "权限密码": the dimmed screen with a panel over the keyboard holding the six-dot
// entry; the sixth digit tells the delegate, a tap anywhere closes it untold.
class QMPssswdView : public UIView, public SetPasswordViewDelegate {
 public:
  static constexpr const char* kTitle = "权限密码";
  static constexpr const char* kTip = "请输入密码";
  static constexpr const char* kErrorTip = "密码错误，请重新输入";
  static constexpr CGFloat kPanelHeight = 180;
  static constexpr CGFloat kDefaultKeyboardHeight = 216;
  static constexpr double kDismissDuration = 0.3;

  static std::shared_ptr<QMPssswdView> create();
  QMPssswdView();  // use create
  ~QMPssswdView() override;

  // On the key window, the focus in the entry.
  void show();
  // Shrinks and fades the panel, then leaves the window.
  void dismiss();
  // The tip in red, the entry emptied.
  void setPasswdError();

  void setDelegate(std::weak_ptr<FinishInputPasswdProtocol> delegate) { delegate_ = std::move(delegate); }

  // SetPasswordViewDelegate
  void passwordView(SetPasswordView& view, const std::string& password) override;

  // For tests.
  UIView& mainView() const { return *mainView_; }
  SetPasswordView& pwView() const { return *pwView_; }
  UILabel& tip() const { return *tip_; }
  CGFloat keyboardHeight() const { return keyboardHeight_; }

 private:
  void build();
  void keyboardWillShow(const NSNotification& notification);

  CGFloat keyboardHeight_ = kDefaultKeyboardHeight;
  std::shared_ptr<UIView> mainView_;
  std::shared_ptr<SetPasswordView> pwView_;
  std::shared_ptr<UILabel> tip_;
  std::weak_ptr<FinishInputPasswdProtocol> delegate_;
  bool dismissing_ = false;
};
