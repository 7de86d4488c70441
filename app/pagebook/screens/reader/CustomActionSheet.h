#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIViewController.h"

class UIControl;

class CustomActionSheetDelegate {
 public:
  virtual ~CustomActionSheetDelegate() = default;
  // The 0-based index of the button tapped (not told for a tap on the dimmed area).
  virtual void willMissWithSelectedButtonIndex(long index) { (void)index; }
};

// A bottom sheet of full-width buttons, one per title, over a dimmed screen, shown
// modally: it slides up when it appears and away when a button or the dimmed area is
// tapped, then reports the button.
//
//   auto sheet = CustomActionSheet::initWithButtonTitles({"拍照", "从相册选择"});
//   sheet->setDelegate(self);
//   presenter.presentViewController(sheet, true);
class CustomActionSheet : public UIViewController {
 public:
  static constexpr CGFloat kButtonHeight = 55;
  static constexpr CGFloat kSeparatorInset = 10;
  static constexpr double kSlideDuration = 0.3;

  static std::shared_ptr<CustomActionSheet> initWithButtonTitles(std::vector<std::string> titles);
  explicit CustomActionSheet(std::vector<std::string> titles);

  void setImagesArray(std::vector<std::string> names) { imagesArray_ = std::move(names); }
  const std::vector<std::string>& imagesArray() const { return imagesArray_; }
  const std::vector<std::string>& titlesArray() const { return titlesArray_; }
  // A panel of the caller's own, used as it is in place of the buttons.
  void setCustomActionView(std::shared_ptr<UIView> panel) { customActionView_ = std::move(panel); }
  UIView* customActionView() const { return customActionView_.get(); }
  UIView* shadowView() const { return shadowView_.get(); }
  void setDelegate(std::weak_ptr<CustomActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }

  void buttonSelected(UIControl& button);
  void dismissActionSheet();

  // The panel's height for n buttons on a screen of that scale: n buttons and n − 1
  // one-pixel separators.
  static CGFloat panelHeight(size_t buttons, CGFloat scale);

 private:
  void buildButtons();

  std::shared_ptr<UIView> shadowView_;
  std::shared_ptr<UIView> customActionView_;
  std::vector<std::string> titlesArray_;
  std::vector<std::string> imagesArray_;
  std::weak_ptr<CustomActionSheetDelegate> delegate_;
};
