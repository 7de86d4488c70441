#pragma once

#include <memory>
#include <string>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITextView.h"

class UIButton;
class UILabel;

// What the join verification dialog tells the screen that shows it.
class JoinGroupCheckViewDelegate {
 public:
  virtual ~JoinGroupCheckViewDelegate() = default;
  virtual void cancelJoinGroupCheck(const std::string& message, const std::string& groupId) = 0;
  virtual void confirmJoinGroupCheck(const std::string& message, const std::string& groupId) = 0;
};

// A plain dialog for the verification message of a join request: a text field
// with "取消" and "确定". One dialog may be shown many times.
class JoinGroupCheckDialog : public UIAlertViewDelegate, public std::enable_shared_from_this<JoinGroupCheckDialog> {
 public:
  static constexpr const char* kTitle = "验证信息";
  static constexpr const char* kPrompt = "请输入验证信息";

  void setDelegate(std::weak_ptr<JoinGroupCheckViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void showForGroup(const std::string& groupId);
  UIAlertView* alert() const { return alert_.get(); }

  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::weak_ptr<JoinGroupCheckViewDelegate> delegate_;
  std::string groupId_;
  std::shared_ptr<UIAlertView> alert_;
};

// The verification dialog of the market lists and the groups home: a dimmed cover
// over the owner's view with a white box ("您需要通过验证才能加入该小组", a message
// field of at most 25 UTF-16 units, cut at a code point, "取消" and "确定"). It sends
// nothing: either button hands the message and the group id to the owner and leaves
// the field and the id empty. The box moves above a keyboard that would cover it.
class JoinGroupCheckView : public UIView, public UITextViewDelegate, public UIGestureRecognizerDelegate {
 public:
  static constexpr const char* kTitle = "您需要通过验证才能加入该小组";
  static constexpr const char* kPlaceholder = "验证消息(最多输入25个字)...";
  static constexpr size_t kMaxLength = 25;
  static constexpr double kBoxHeight = 150;

  static std::shared_ptr<JoinGroupCheckView> create(CGRect frame);
  explicit JoinGroupCheckView(CGRect frame);
  ~JoinGroupCheckView() override;

  void setDelegate(std::weak_ptr<JoinGroupCheckViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::string& groupID() const { return groupID_; }
  void setGroupID(const std::string& groupId) { groupID_ = groupId; }
  void cleanObserverOfJoinGroupCheckView();

  UITextView& messageField() const { return *field_; }
  UILabel& placeholder() const { return *placeholder_; }
  UIView& box() const { return *box_; }
  UIButton& cancelButton() const { return *cancel_; }
  UIButton& confirmButton() const { return *confirm_; }

  void textViewDidBeginEditing(UITextView&) override;
  void textViewDidEndEditing(UITextView&) override;
  void textViewDidChange(UITextView&) override;
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) override;
  void layoutSubviews() override;

 private:
  void build();
  void pressed(bool confirm);
  void moveBox(CGFloat top, const Json& keyboardInfo);

  std::weak_ptr<JoinGroupCheckViewDelegate> delegate_;
  std::string groupID_;
  std::shared_ptr<UIView> box_;
  std::shared_ptr<UITextView> field_;
  std::shared_ptr<UILabel> placeholder_;
  std::shared_ptr<UIButton> cancel_, confirm_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
};
