#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The look of both verification dialogs, over the owner's view: a dimmed cover with
// a white box ("您需要通过验证才能加入该小组", a message field of at most 25 UTF-16
// units, cut at a code point, "取消" and "确定"). A tap outside the field and the
// buttons ends editing; the box moves above a keyboard that would cover it. What the
// buttons do is the subclass's.
class JoinCheckBoxView : public UIView, public UITextViewDelegate, public UIGestureRecognizerDelegate {
 public:
  static constexpr const char* kTitle = "您需要通过验证才能加入该小组";
  static constexpr const char* kPlaceholder = "验证消息(最多输入25个字)...";
  static constexpr size_t kMaxLength = 25;
  static constexpr double kBoxHeight = 150;

  explicit JoinCheckBoxView(CGRect frame);
  ~JoinCheckBoxView() override;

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

 protected:
  void build();
  void startWatchingKeyboard();
  void stopWatchingKeyboard();
  virtual void pressed(bool confirm) = 0;

 private:
  void moveBox(CGFloat top, const Json& keyboardInfo);

  std::shared_ptr<UIView> box_;
  std::shared_ptr<UITextView> field_;
  std::shared_ptr<UILabel> placeholder_;
  std::shared_ptr<UIButton> cancel_, confirm_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
};

// The verification dialog of the market lists, the QR card's kind and the groups
// home: it sends nothing. Either button hands the message and the group id to the
// owner and leaves the field and the id empty. It watches the keyboard from its
// creation until `cleanObserverOfJoinGroupCheckView`.
class JoinGroupCheckView : public JoinCheckBoxView {
 public:
  static std::shared_ptr<JoinGroupCheckView> create(CGRect frame);
  explicit JoinGroupCheckView(CGRect frame) : JoinCheckBoxView(frame) {}

  void setDelegate(std::weak_ptr<JoinGroupCheckViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::string& groupID() const { return groupID_; }
  void setGroupID(const std::string& groupId) { groupID_ = groupId; }
  void cleanObserverOfJoinGroupCheckView() { stopWatchingKeyboard(); }

 protected:
  void pressed(bool confirm) override;

 private:
  std::weak_ptr<JoinGroupCheckViewDelegate> delegate_;
  std::string groupID_;
};

class GroupInfo;
class JoinGroupResCheckView;

// What the resource group's dialog tells its owner: success or not, and the text to show.
class JoinGroupResCheckViewDelegate {
 public:
  virtual ~JoinGroupResCheckViewDelegate() = default;
  virtual void groupCheckView(JoinGroupResCheckView& view, bool finishCheckEventSucced,
                              const std::optional<std::string>& resultMsg) = 0;
};

// The verification dialog of a resource's group: it sends the join request itself
// (one at a time), stores the new join state on success and reports the outcome;
// "取消" reports failure with no message. One dialog per attempt; it watches the
// keyboard while it is in a window.
class JoinGroupResCheckView : public JoinCheckBoxView {
 public:
  static constexpr const char* kNoReplyText = "请求发送失败";

  static std::shared_ptr<JoinGroupResCheckView> create(CGRect frame);
  explicit JoinGroupResCheckView(CGRect frame) : JoinCheckBoxView(frame) {}

  void setDelegate(std::weak_ptr<JoinGroupResCheckViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setGroupInfo(std::shared_ptr<GroupInfo> group) { groupInfo_ = std::move(group); }
  const std::shared_ptr<GroupInfo>& groupInfo() const { return groupInfo_; }
  bool isRequesting() const { return inFlight_; }
  void checkGroupWithMsg(const std::string& message);

  void willMoveToWindow(UIWindow* window) override;

 protected:
  void pressed(bool confirm) override;

 private:
  std::weak_ptr<JoinGroupResCheckViewDelegate> delegate_;
  std::shared_ptr<GroupInfo> groupInfo_;
  bool inFlight_ = false;
};
