#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIView.h"

class MessageView;
class UIButton;
class UILabel;
class UITextField;

// What the two small dialogs of the user centre share: a 50 % black backdrop over
// the opener's frame, a white 270-point panel (corner radius 4, black shadow of
// opacity 0.5) with its title in a 44-point row, buttons side by side along its
// bottom, and a hint layer over the panel for the checks' messages. While the
// dialog is in a superview, a keyboard that would cover the panel while one of
// its fields is being edited moves it up until its bottom is 2 points above the
// keyboard (it does not move back).
class AccountDialogView : public UIView {
 public:
  static constexpr CGFloat kPanelWidth = 270;
  static constexpr CGFloat kTitleHeight = 44;
  static constexpr CGFloat kButtonHeight = 40;

  ~AccountDialogView() override;

  UIView* panelView() const { return panel_.get(); }
  UILabel* titleLabel() const { return titleLabel_.get(); }
  MessageView* hintView() const { return hint_.get(); }

  void didMoveToSuperview() override;

 protected:
  AccountDialogView(CGRect frame, CGRect panelFrame, const std::string& title);
  // Builds the hint layer; subclasses call it once their rows are in the panel.
  void finishPanel();
  // A button of the bottom row: `index` of `count` equal parts of the width; a press runs `pressed`.
  std::shared_ptr<UIButton> addBottomButton(const std::string& title, size_t index, size_t count,
                                            std::function<void()> pressed);
  // Fields that lift the panel while one of them is being edited.
  void watchField(std::shared_ptr<UITextField> field) { fields_.push_back(std::move(field)); }
  // Shows a check's message in the middle of the panel, fading after two seconds.
  void showHint(const std::string& text);

 private:
  void keyboardWillShow(const NSNotification& note);

  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<MessageView> hint_;
  std::vector<std::shared_ptr<UITextField>> fields_;
  NSNotificationCenter::ObserverToken keyboardToken_;
};
