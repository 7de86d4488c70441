#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"

class CloudStorgeInfor;
class UIButton;
class UITextField;

class CloudStorgeNamingViewDelegate {
 public:
  virtual ~CloudStorgeNamingViewDelegate() = default;
  virtual std::shared_ptr<CloudStorgeInfor> myCloudStorgeInfo() = 0;
  // The trimmed name when confirmed (it may be empty), nothing when cancelled.
  virtual void dismissCSNamingViewWithName(const std::optional<std::string>& name) = 0;
};

// The dialog that asks for my disk's public name when it is made public. While the
// keyboard is up the panel sits on it, and a touch only takes the keyboard away.
class CloudStorgeNamingView : public UIView, public UIGestureRecognizerDelegate {
  struct Passkey {};

 public:
  static constexpr const char* kQuestion = "确认要公开您的云盘吗？";
  static constexpr const char* kPlaceholder = "  请输入您对外公开的云盘名称";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kConfirmTitle = "确认";
  static constexpr CGSize kPanelSize{270, 150};

  static std::shared_ptr<CloudStorgeNamingView> create(CGRect frame);
  CloudStorgeNamingView(Passkey, CGRect frame);
  ~CloudStorgeNamingView() override;

  void setDelegate(std::weak_ptr<CloudStorgeNamingViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setYunPanName(const std::string& name);
  void confirmBtnBePressed();
  void cancelBtnBePressed();
  void quiteCurrView();

  void willMoveToWindow(UIWindow* window) override;
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

  UIView& panel() const { return *panel_; }
  UITextField& nameField() const { return *nameField_; }
  UIButton& confirmButton() const { return *confirmButton_; }
  UIButton& cancelButton() const { return *cancelButton_; }

 private:
  void movePanel(CGFloat top);
  CGFloat centredTop() const { return (bounds().size.height - kPanelSize.height) / 2; }
  void stopObserving();

  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UITextField> nameField_;
  std::shared_ptr<UIButton> confirmButton_;
  std::shared_ptr<UIButton> cancelButton_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
  std::weak_ptr<CloudStorgeNamingViewDelegate> delegate_;
};
