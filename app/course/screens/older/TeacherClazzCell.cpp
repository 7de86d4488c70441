/*
 * Draws a list row from a name, an arrow and four thin lines, made once in the constructor with
 * zero frames and placed in layoutSubviews. The list fills the name and picks one of two bottom
 * lines. That pick lives in the hidden flags of the line views, apart from layout, so a resize
 * does not lose it.
 */
#include "app/course/screens/older/TeacherClazzCell.h"

#include "app/course/data/records/Clazz.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

TeacherClazzCell::TeacherClazzCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  name_ = std::make_shared<UILabel>(CGRectZero);
  name_->setTag(101);
  name_->setFont(getDefaultFontWithSize(17));
  name_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  contentView().addSubview(name_);
  arrow_ = std::make_shared<UIImageView>(CGRectZero);
  arrow_->setImage(UIImage::imageNamed(kArrowImage));
  contentView().addSubview(arrow_);
  const UIColor frame = UIColor::colorWithRGB255(204, 204, 204);
  leftLine_ = std::make_shared<UIView>(CGRectZero);
  rightLine_ = std::make_shared<UIView>(CGRectZero);
  fullLine_ = std::make_shared<UIView>(CGRectZero);
  insetLine_ = std::make_shared<UIView>(CGRectZero);
  for (const auto& line : {leftLine_, rightLine_, fullLine_}) line->setBackgroundColor(frame);
  insetLine_->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  // Both bottom lines start hidden, while the side lines show from the start.
  insetLine_->setHidden(true);
  fullLine_->setHidden(true);
  for (const auto& line : {leftLine_, rightLine_, insetLine_, fullLine_}) contentView().addSubview(line);
}

void TeacherClazzCell::setClazzInfo(const Clazz& clazz) { name_->setText(clazz.name); }

// Sets both flags, as lastLineAppear does the other way round, so a reused row can switch either
// way and ends up with just one bottom line.
void TeacherClazzCell::firstLineAppear() {
  insetLine_->setHidden(false);
  fullLine_->setHidden(true);
}

void TeacherClazzCell::lastLineAppear() {
  fullLine_->setHidden(false);
  insetLine_->setHidden(true);
}

void TeacherClazzCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat W = contentView().bounds().size.width;
  const CGFloat H = contentView().bounds().size.height;
  // One device pixel in points: 0.5 on a screen of scale 2.
  const CGFloat hair = 1 / UIScreen::mainScreen().scale();
  const CGFloat line = getDefaultFontWithSize(17)->lineHeight();
  name_->setFrame(CGRectMake(15, (H - line) / 2, W - 30, line));
  arrow_->setFrame(CGRectMake(W - 24, (H - 16) / 2, 9, 16));
  leftLine_->setFrame(CGRectMake(0, 0, hair, H));
  rightLine_->setFrame(CGRectMake(W - hair, 0, hair, H));
  // Keeps 11 points free at both ends: on a row 320 wide the line runs from 11 to 309.
  insetLine_->setFrame(CGRectMake(11, H - hair, W - 22, hair));
  fullLine_->setFrame(CGRectMake(0, H - hair, W, hair));
}
