#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/widgets/grids/UIScrollGridView.h"

class UIButton;
class UILabel;

// One channel of a grid form of the channel choice: an icon with a selected
// picture and a title that turns blue while selected. A tap on the icon tells the
// delegate's `didSelectCellWithInfor` the cell (a `std::shared_ptr<academicGridCell>`)
// and its channel.
class academicGridCell : public UIGridCell {
 public:
  static constexpr CGFloat kIconSide = 38;
  static constexpr CGFloat kTitleWidth = 65;
  static constexpr CGFloat kTitleHeight = 20;

  static std::shared_ptr<academicGridCell> create(CGRect frame = CGRectZero);
  explicit academicGridCell(CGRect frame);  // use create
  ~academicGridCell() override;

  int64_t channelType = 0;
  std::string title;
  std::string iconName;
  std::string iconSelectedName;

  // Icon at the top centre, the title centred under it, from the fields above.
  void layoutSubviews() override;
  void set_selected(bool selected);
  void didSelectChannel();

  UIButton& iconButton() const { return *iconButton_; }
  UILabel& titleLable() const { return *titleLable_; }

 private:
  std::shared_ptr<UIButton> iconButton_;
  std::shared_ptr<UILabel> titleLable_;
};
