#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UIButton;
class UIControl;
class UIEvent;
class UILabel;
class UITextView;
class VersionUpdateAlertView;

class VersionUpdateAlertViewDelegate {
 public:
  virtual ~VersionUpdateAlertViewDelegate() = default;
  // 0 "下载", 1 "稍后提醒我", 2 "忽略" (in tip mode "取消").
  virtual void dismissVersionUpdateAlertView(VersionUpdateAlertView& alert, long buttonIndex) = 0;
};

// The update prompt: a card anchored to the bottom of its parent over a dimmed
// backdrop, with a heading, the release notes and the answer buttons. Optional
// mode offers "下载", "稍后提醒我" and "忽略"; forced mode "下载" alone; tip mode
// "下载" and "取消". The prompt only reports the button pressed: its delegate
// decides what the answer does and calls close() when the prompt should go (a
// forced prompt stays up). The parent holds the prompt while it is shown.
class VersionUpdateAlertView : public UIView {
 public:
  static constexpr const char* kDownloadTitle = "下载";
  static constexpr const char* kRemindLaterTitle = "稍后提醒我";
  static constexpr const char* kIgnoreTitle = "忽略";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr double kAnimationDuration = 0.2;

  // Takes the parent's frame; both modes off.
  static std::shared_ptr<VersionUpdateAlertView> initWithParentView(UIView& parent);
  ~VersionUpdateAlertView() override;

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title) { title_ = title; }
  const std::string& content() const { return content_; }
  void setContent(const std::string& content) { content_ = content; }
  std::shared_ptr<VersionUpdateAlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VersionUpdateAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isForceUpdate() const { return isForceUpdate_; }
  void setIsForceUpdate(bool on) { isForceUpdate_ = on; }
  bool isNeedTip() const { return isNeedTip_; }
  void setIsNeedTip(bool on) { isNeedTip_ = on; }

  // Builds the card for the mode, adds the prompt to its parent and animates it in.
  void show();
  // Animates the prompt out and takes it off its parent.
  void close();
  bool isClosing() const { return closing_; }

  // The card and buttons (after show).
  UIView* contentView() const { return contentView_.get(); }
  UIButton* buttonWithIndex(long index) const;

  void buttonPressed(UIControl& sender, UIEvent* event);

 private:
  explicit VersionUpdateAlertView(CGRect frame) : UIView(frame) {}
  void buildCard();
  std::shared_ptr<UIButton> makeButton(const std::string& title, long index, CGRect frame);

  std::string title_;
  std::string content_;
  std::weak_ptr<VersionUpdateAlertViewDelegate> delegate_;
  bool isForceUpdate_ = false;
  bool isNeedTip_ = false;
  bool closing_ = false;
  std::weak_ptr<UIView> parent_;
  std::shared_ptr<UIView> contentView_;
  std::shared_ptr<UIButton> buttons_[3];
};
