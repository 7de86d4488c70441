#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ButtonPanelView.h"

class UIAlertView;
class UILabel;
class UITextField;

enum UIAlertViewStyle {
  UIAlertViewStyleDefault, UIAlertViewStyleSecureTextInput, UIAlertViewStylePlainTextInput,
  UIAlertViewStyleLoginAndPasswordInput,
};

// Every operation is optional.
class UIAlertViewDelegate {
 public:
  virtual ~UIAlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(UIAlertView&, long buttonIndex) { (void)buttonIndex; }
  virtual void willPresentAlertView(UIAlertView&) {}
  virtual void didPresentAlertView(UIAlertView&) {}
  virtual void willDismissWithButtonIndex(UIAlertView&, long buttonIndex) { (void)buttonIndex; }
  virtual void didDismissWithButtonIndex(UIAlertView&, long buttonIndex) { (void)buttonIndex; }
  virtual void alertViewCancel(UIAlertView&) {}
  // nullopt: the first other button is always enabled.
  virtual std::optional<bool> alertViewShouldEnableFirstOtherButton(UIAlertView&) { return std::nullopt; }
};

// A titled message with buttons, shown over the key window. The cancel button,
// when given, has index 0 and the other buttons follow in order. Two buttons stand
// side by side (the cancel button on the left); more stand in a column.
class UIAlertView : public ButtonPanelView {
 public:
  static constexpr CGFloat kWidth = 270;

  UIAlertView(std::string title, std::string message, std::weak_ptr<UIAlertViewDelegate> delegate,
              std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});
  static std::shared_ptr<UIAlertView> create(std::string title, std::string message,
                                             std::weak_ptr<UIAlertViewDelegate> delegate,
                                             std::optional<std::string> cancelButtonTitle,
                                             std::vector<std::string> otherButtonTitles = {});

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }
  long firstOtherButtonIndex() const;
  UIAlertViewStyle alertViewStyle() const { return style_; }
  void setAlertViewStyle(UIAlertViewStyle style);
  // The input fields of the text-input styles (nullptr for the others).
  UITextField* textFieldAtIndex(long index) const;

  std::shared_ptr<UIAlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIAlertViewDelegate> d) { delegate_ = std::move(d); }

  void show();
  std::string displayedText() const override { return title_ + "\n" + message_; }
  // The alert shown last and not dismissed yet.
  static UIAlertView* visibleAlert();

 protected:
  std::vector<CGRect> layoutContent(UIView& box) override;
  CGRect panelFrame(CGRect screen, CGSize contentSize) const override;
  void willPresent() override;
  void didPresent() override;
  void clicked(long index) override;
  void willDismiss(long index) override;
  void didDismiss(long index) override;

 private:
  void updateFirstOtherButton();

  std::string title_, message_;
  std::weak_ptr<UIAlertViewDelegate> delegate_;
  UIAlertViewStyle style_ = UIAlertViewStyleDefault;
  std::vector<std::shared_ptr<UITextField>> fields_;
  std::shared_ptr<UILabel> titleLabel_, messageLabel_;
};

class UIActionSheet;

// Every operation is optional.
class UIActionSheetDelegate {
 public:
  virtual ~UIActionSheetDelegate() = default;
  virtual void clickedButtonAtIndex(UIActionSheet&, long buttonIndex) { (void)buttonIndex; }
  virtual void willPresentActionSheet(UIActionSheet&) {}
  virtual void didPresentActionSheet(UIActionSheet&) {}
  virtual void willDismissWithButtonIndex(UIActionSheet&, long buttonIndex) { (void)buttonIndex; }
  virtual void didDismissWithButtonIndex(UIActionSheet&, long buttonIndex) { (void)buttonIndex; }
  virtual void actionSheetCancel(UIActionSheet&) {}
};

enum UIActionSheetStyle { UIActionSheetStyleAutomatic = -1, UIActionSheetStyleDefault = 0,
                          UIActionSheetStyleBlackTranslucent = 2, UIActionSheetStyleBlackOpaque = 1 };

// Choices rising from the bottom of the screen. The destructive button, when
// given, has index 0; the other buttons follow; the cancel button comes last and
// stands apart at the bottom.
class UIActionSheet : public ButtonPanelView {
 public:
  static constexpr CGFloat kRowHeight = 44;

  UIActionSheet(std::string title, std::weak_ptr<UIActionSheetDelegate> delegate,
                std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                std::vector<std::string> otherButtonTitles = {});
  static std::shared_ptr<UIActionSheet> create(std::string title, std::weak_ptr<UIActionSheetDelegate> delegate,
                                               std::optional<std::string> cancelButtonTitle,
                                               std::optional<std::string> destructiveButtonTitle,
                                               std::vector<std::string> otherButtonTitles = {});

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  long destructiveButtonIndex() const { return destructiveIndex_; }
  void setDestructiveButtonIndex(long index) { destructiveIndex_ = index; }
  long firstOtherButtonIndex() const;
  UIActionSheetStyle actionSheetStyle() const { return style_; }
  void setActionSheetStyle(UIActionSheetStyle style) { style_ = style; }
  std::shared_ptr<UIActionSheetDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIActionSheetDelegate> d) { delegate_ = std::move(d); }

  // The sheet always covers the whole screen; the view only says who asked.
  void showInView(UIView* view);
  void show() { showInView(nullptr); }
  std::string displayedText() const override { return title_; }

 protected:
  std::vector<CGRect> layoutContent(UIView& box) override;
  CGRect panelFrame(CGRect screen, CGSize contentSize) const override;
  void styleButton(UIButton& button, long index) const override;
  void willPresent() override;
  void didPresent() override;
  void clicked(long index) override;
  void willDismiss(long index) override;
  void didDismiss(long index) override;

 private:
  std::string title_;
  std::weak_ptr<UIActionSheetDelegate> delegate_;
  std::shared_ptr<UILabel> titleLabel_;
  long destructiveIndex_ = -1;
  UIActionSheetStyle style_ = UIActionSheetStyleAutomatic;
};
