#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/NSRange.h"
#include "platform/ui/UIViewController.h"

class MessageCenterView;
class ToolbarWithTitle;
class UILabel;
class UITextView;
class UITextViewDelegate;

// "验证信息": the short message (at most 25 characters, counted in UTF-16 units)
// that goes with a friend request to a user who checks requests. The opener sets
// `friendid`, or `friendPuid` when only the passport uid is known.
class SendCheckMessageViewController : public UIViewController {
 public:
  static constexpr const char* kScreen = "SendCheckMessageViewController";
  static constexpr const char* kTitle = "验证信息";
  static constexpr const char* kExplanation = "对方需要您填写验证信息（最多只能输入25个字）";
  static constexpr const char* kPlaceholder = "验证消息......";
  static constexpr const char* kPresetFormat = "我是%@";
  static constexpr size_t kMaxUnits = 25;
  static constexpr double kToastSeconds = 1;
  static constexpr double kCloseDelay = 1.3;

  SendCheckMessageViewController();
  ~SendCheckMessageViewController() override;

  std::string friendid;
  std::string friendPuid;

  // The length rule: any change while the input method composes (or commits what
  // it composed); otherwise only one that leaves at most 25 units.
  static bool acceptsChange(const std::string& text, NSRange range, const std::string& replacement, bool composing);
  // What a committed text longer than 25 units becomes: its first 25 units, a
  // character across the limit dropped whole.
  static std::string capped(const std::string& text);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void sendCheckMessage();
  void goBack();

  bool isSend() const { return isSend_; }
  UITextView* checkMsgTextView() const { return textView_.get(); }
  UILabel* placeholderLab() const { return placeholder_.get(); }
  MessageCenterView* messageView() const { return messageView_.get(); }
  ToolbarWithTitle* topToolBar() const { return topToolBar_.get(); }

 private:
  friend class SendCheckMessageTextAnswer;
  std::shared_ptr<SendCheckMessageViewController> self();
  void sendValidate(const std::string& text);
  void sendValidateSucced(const std::string& text);
  void sendValidateFailed(const std::string& text);
  void showToast(const std::string& text);

  bool isSend_ = false;
  bool closing_ = false;
  std::shared_ptr<ToolbarWithTitle> topToolBar_;
  std::shared_ptr<UITextView> textView_;
  std::shared_ptr<UILabel> placeholder_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<UITextViewDelegate> textAnswer_;
};
