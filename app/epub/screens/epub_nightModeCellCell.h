#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIImage.h"
#include "platform/ui/UITableViewCell.h"

class UIImageView;
class UILabel;

// A row of the popover's day and night list: the row icon, the title and a check
// mark on the mode in use.
class epub_nightModeCellCell : public UITableViewCell {
 public:
  // Wide enough for the row titles; the cell is narrower than the screen, so the
  // title keeps its width rather than follow the cell's.
  static constexpr CGFloat kTitleWidth = 120;

  epub_nightModeCellCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  void setNightMode(bool night);
  void setTextColor(const UIColor& color);
  void setImage(UIImagePtr image);
  void setSelectedImage(UIImagePtr image);
  void setSelectedImageHidden(bool hidden);
  UILabel& titleLabel() const { return *_titleLabel; }
  const UIImageView& checkMark() const { return *_selectedImage; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<UIView> backgroundView_;
  std::shared_ptr<UIView> selectedBackroundView;
  std::shared_ptr<UILabel> _titleLabel;
  bool _nightMode = false;
  std::shared_ptr<UIImageView> _titleImage;
  std::shared_ptr<UIImageView> _selectedImage;
};
