/*
 * Declares the more menu and the delegate that acts for it. The menu keeps no disk state of its
 * own: it asks the delegate for the disk to set the switch, and hands each choice back to the
 * delegate to be carried out.
 */
#pragma once

#include <memory>

#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"

class CloudStorgeInfor;
class UIButton;
class UISwitch;

class CloudStorgeMoreViewDelegate {
 public:
  virtual ~CloudStorgeMoreViewDelegate() = default;
  // May return null when there is no disk yet; the switch then shows off.
  virtual std::shared_ptr<CloudStorgeInfor> myCloudStorgeInfo() = 0;
  // `on` is the position after the flip. The menu changes nothing on the disk, and
  // `resetSwitchView` brings the switch back in line with the disk's state.
  virtual void didSelectedSwichCellInCSMoreViewWithStatus(bool on) = 0;
  virtual void didSelectedUploadCellInCSMoreView() = 0;
  virtual void didSelectedUploadListCellInCSMoreView() = 0;
  virtual void dismissCSMoreView() = 0;
};

// The more menu under the cloud root's title bar: a switch that makes my disk
// public or private, "上传文件" and "上传列表". It only reports the choices.
class CloudStorgeMoreView : public UIView, public UIGestureRecognizerDelegate {
  // Leads outside code to `create`, since a menu built by the constructor alone has rows and a
  // switch without actions.
  struct Passkey {};

 public:
  static constexpr const char* kOpenTitle = "不公开/公开";
  static constexpr const char* kUploadTitle = "上传文件";
  static constexpr const char* kUploadListTitle = "上传列表";
  // Three rows of 50 and four gaps of 5 make 170, so another row needs 55 more.
  static constexpr CGFloat kPanelHeight = 170;

  static std::shared_ptr<CloudStorgeMoreView> create(CGRect frame);
  CloudStorgeMoreView(Passkey, CGRect frame);

  void setDelegate(std::weak_ptr<CloudStorgeMoreViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // The switch without animation from my disk's public state.
  void resetSwitchView();
  void didMoveToWindow() override;
  // False inside the panel, so that only touches on the dimmed part can close the menu.
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

  // The constructor sets this and the three parts below, so the references hold for as long as the
  // menu lives.
  UIView& panel() const { return *panel_; }
  UISwitch& openSwitch() const { return *switch_; }
  UIButton& uploadRow() const { return *uploadRow_; }
  UIButton& uploadListRow() const { return *uploadListRow_; }

 private:
  // `y` is measured inside the panel; the row returned is already added to it.
  std::shared_ptr<UIButton> addRow(CGFloat y, const char* picture, const char* title);

  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UISwitch> switch_;
  std::shared_ptr<UIButton> uploadRow_;
  std::shared_ptr<UIButton> uploadListRow_;
  std::weak_ptr<CloudStorgeMoreViewDelegate> delegate_;
};
