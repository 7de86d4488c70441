#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/UIView.h"

class AddFriendConfirmView;
class QMCopyableLabel;
class UIButton;
class UILabel;

// Told what the offer's user chose; every operation is optional.
class AddFriendConfirmDelegate {
 public:
  virtual ~AddFriendConfirmDelegate() = default;
  // Declared for the author's name; the view does not send it.
  virtual void didTriggerUserInfoEventInView(AddFriendConfirmView&) {}
  virtual void didTriggerConfirmEventInView(AddFriendConfirmView&) {}
  virtual void dismissAddFriendConfirmView(AddFriendConfirmView&) {}
};

// The offer to add a resource's author as friend: a half-dark ground over the
// window and a centred panel "<title> 作者是<author>" (at most three lines),
// "是否添加为好友", and the buttons "+好友" and "暂不添加"; a tap outside the panel
// counts as "暂不添加". It fills itself when it enters a window.
class AddFriendConfirmView : public UIView {
 public:
  static constexpr const char* kTip = "是否添加为好友";
  static constexpr const char* kConfirmTitle = "+好友";
  static constexpr const char* kCancelTitle = "暂不添加";
  static constexpr const char* kUnknownAuthor = "未知作者";
  static constexpr CGFloat kPanelWidth = 270;
  static constexpr CGFloat kTitleWidth = 240;

  explicit AddFriendConfirmView(CGRect frame);
  ~AddFriendConfirmView() override;

  // {"resName", "authorName", "authorPUID"}
  Json resCreaterInfo = Json::object();
  std::weak_ptr<AddFriendConfirmDelegate> delegate;

  // The offer's text: "%@ 作者是%@", every "(null)" taken out.
  static std::string titleText(const Json& info);

  void didMoveToWindow() override;
  void bindDataInfo();
  void didTriggerConfirmEvent();
  void didTriggerCancelEvent();

  UIView& panelView() const { return *panel_; }
  QMCopyableLabel& titleLabel() const { return *titleLabel_; }
  UILabel& tipLabel() const { return *tipLabel_; }
  UIButton& confirmBtn() const { return *confirmBtn_; }
  UIButton& cancelBtn() const { return *cancelBtn_; }
  CGFloat panelHeight() const { return panelHeight_; }

 private:
  void layoutPanel();

  std::shared_ptr<UIView> panel_;
  std::shared_ptr<QMCopyableLabel> titleLabel_;
  std::shared_ptr<UILabel> tipLabel_;
  std::shared_ptr<UIButton> confirmBtn_;
  std::shared_ptr<UIButton> cancelBtn_;
  std::shared_ptr<UIView> buttonRule_;
  std::shared_ptr<UIView> middleRule_;
  CGFloat panelHeight_ = 0;
};
