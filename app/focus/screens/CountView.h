#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"

class UIButton;
class UIImage;
class UILabel;

// An icon with a count beside it (praise, replies) and one tap handler. The
// control only shows: its owner sets the fields, gives it a frame and calls
// configFinshed, and calls it again after any change; a tap never changes the
// selection or the count. Made with countView.
class CountView : public UIView {
 public:
  static std::shared_ptr<CountView> countView();
  CountView();

  // Applies the fields: the icon at the left edge, centred vertically, the count
  // 3 points right of it across the full height.
  void configFinshed();

  // The width for a control with an icon of `imageWidth` and this count.
  static double widthForCountViewWithImageWidth(double imageWidth, int64_t count, double countFontSize);
  // The count as shown: in full up to 10000, else in tens of thousands ("1.00万").
  static std::string FormattingNumber(int64_t count);
  // The one-line width of a text in the app font, rounded up; 0 for "".
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);

  // Runs imageDidSelected when one is set.
  void countButtonAction();

  bool selected = false;
  std::shared_ptr<UIImage> image;
  std::shared_ptr<UIImage> selectedImage;
  int64_t count = 0;
  double countFontSize = 12;
  UIColor countColor = UIColor::blackColor();
  UIColor selectedCountColor = UIColor::blackColor();
  std::function<void()> imageDidSelected;

  UIButton& countButton() const { return *countButton_; }
  UILabel& countLabel() const { return *countLabel_; }

 private:
  std::shared_ptr<UIButton> countButton_;
  std::shared_ptr<UILabel> countLabel_;
};
