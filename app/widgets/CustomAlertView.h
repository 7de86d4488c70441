#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIView.h"

class CustomAlertView;
class CustomTextField;
class UIButton;
class UIControl;

class CustomAlertViewDelegate {
 public:
  virtual ~CustomAlertViewDelegate() = default;
  // The button at `buttonIndex` of buttonTitles was pressed; the dialog stays open.
  virtual void clickedButtonAtIndex(CustomAlertView&, long buttonIndex) { (void)buttonIndex; }
};

// A dialog drawn by the application in place of the platform's alert: a rounded
// light-grey box in the middle of a dimmed screen, holding a container view (by
// default a title, a subtitle and two input fields) above a row of equal-width
// buttons. It rises above a keyboard that would cover it, reports which button was
// pressed and closes only when asked (close). Made on the calling screen's view;
// shown with show.
class CustomAlertView : public UIView {
 public:
  static constexpr CGFloat kButtonHeight = 50;
  static constexpr CGFloat kSeparatorHeight = 1;
  static constexpr CGSize kDefaultContainerSize{280, 150};
  static constexpr double kShowDuration = 0.2;
  static constexpr double kKeyboardMoveDuration = 0.3;

  // initWithParentView: the parent is not retained.
  explicit CustomAlertView(UIView* parentView);
  ~CustomAlertView() override;

  std::shared_ptr<UIView> createDefaultContainerView();
  void show();
  void dialogButtonTouchUpInside(UIControl& button);
  void close();
  std::shared_ptr<UIView> createContainerView();
  void addButtonsToView(UIView& dialog);
  void addKetBoardHeightObserver();
  void keyboardWillShow(const NSNotification& notification);

  const std::shared_ptr<UIView>& containerView() const { return containerView_; }
  void setContainerView(std::shared_ptr<UIView> view) { containerView_ = std::move(view); }
  const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
  void setButtonTitles(std::vector<std::string> titles) { buttonTitles_ = std::move(titles); }
  const std::shared_ptr<CustomTextField>& textUp() const { return textUp_; }
  const std::shared_ptr<CustomTextField>& textDown() const { return textDown_; }
  const std::string& mainTitle() const { return mainTitle_; }
  void setMainTitle(const std::string& title) { mainTitle_ = title; }
  const std::string& subTitle() const { return subTitle_; }
  void setSubTitle(const std::string& title) { subTitle_ = title; }
  std::shared_ptr<CustomAlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CustomAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The box, once built by show.
  const std::shared_ptr<UIView>& dialogView() const { return dialogView_; }
  // The layout values of the last dialog built (shared by all alerts): 50 and 1
  // with button titles, 0 and 0 without.
  static CGFloat buttonHeight() { return buttonHeight_; }
  static CGFloat buttonSpacerHeight() { return buttonSpacerHeight_; }

 private:
  std::weak_ptr<UIView> parentView_;
  std::shared_ptr<UIView> dialogView_;
  std::shared_ptr<CustomTextField> textUp_;
  std::shared_ptr<CustomTextField> textDown_;
  std::string mainTitle_;
  std::string subTitle_;
  std::weak_ptr<CustomAlertViewDelegate> delegate_;
  std::shared_ptr<UIView> containerView_;
  std::vector<std::string> buttonTitles_;

  static CGFloat buttonHeight_;
  static CGFloat buttonSpacerHeight_;
};
