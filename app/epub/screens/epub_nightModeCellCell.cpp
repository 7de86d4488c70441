/*
 * Builds a table row by hand from an icon, a title and a check mark, placed in the constructor
 * from the height the cell has at that moment. Later layout passes move only the title and repaint
 * the row, which is why the night flag is kept: they pick the same colour as setNightMode did.
 * Images, text colour and the check mark's visibility come from the caller.
 */
#include "app/epub/screens/epub_nightModeCellCell.h"

#include "app/epub/screens/EpubReaderColors.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

epub_nightModeCellCell::epub_nightModeCellCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  const CGFloat h = bounds().size.height;
  // At a height of 44 the icon's top is (44 - 20) / 2 + 3 = 15, three points below the exact
  // centre.
  _titleImage = std::make_shared<UIImageView>(CGRectMake(20, (h - 20) / 2 + 3, 20, 20));
  contentView().addSubview(_titleImage);
  _titleLabel = std::make_shared<UILabel>(CGRectMake(52, (h - 46) / 2, kTitleWidth, 46));
  _titleLabel->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  _titleLabel->setTextAlignment(NSTextAlignmentLeft);
  _titleLabel->setFont(getDefaultFontWithSize(16));
  _titleLabel->setBackgroundColor(std::nullopt);
  contentView().addSubview(_titleLabel);
  _selectedImage = std::make_shared<UIImageView>(CGRectMake(217, (h - 18) / 2 + 5, 18, 18));
  _selectedImage->setHidden(true);
  contentView().addSubview(_selectedImage);
  backgroundView_ = std::make_shared<UIView>();
  backgroundView_->setBackgroundColor(std::nullopt);
  setBackgroundView(backgroundView_);
  selectedBackroundView = std::make_shared<UIView>();
  selectedBackroundView->setBackgroundColor(std::nullopt);
  setSelectedBackgroundView(selectedBackroundView);
}

void epub_nightModeCellCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  contentView().setBackgroundColor(EpubReaderColors::cellBackground(_nightMode));
  // Only the origin is replaced, so the label keeps its current size.
  CGRect frame = _titleLabel->frame();
  frame.origin = CGPointMake(52, (bounds().size.height - 46) / 2);
  _titleLabel->setFrame(frame);
}

void epub_nightModeCellCell::setNightMode(bool night) {
  _nightMode = night;
  // The selected background gets a colour nowhere else, so it stays clear until the first call.
  selectedBackroundView->setBackgroundColor(EpubReaderColors::cellSelectedBackground(night));
  contentView().setBackgroundColor(EpubReaderColors::cellBackground(night));
}

void epub_nightModeCellCell::setTextColor(const UIColor& color) { _titleLabel->setTextColor(color); }
void epub_nightModeCellCell::setImage(UIImagePtr image) { _titleImage->setImage(std::move(image)); }
void epub_nightModeCellCell::setSelectedImage(UIImagePtr image) { _selectedImage->setImage(std::move(image)); }
void epub_nightModeCellCell::setSelectedImageHidden(bool hidden) { _selectedImage->setHidden(hidden); }
