/*
 * Fills two kinds of settings rows from a CourseDetailInfo, with frames computed from the width
 * the caller passes. Each configure call adds new subviews and removes none, so a cell should be
 * configured once.
 */
#include "app/messages/screens/members/CourseDetailRows.h"

#include "app/messages/screens/members/CourseDetailInfo.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

CourseInfoRowCell::CourseInfoRowCell() : UITableViewCell(UITableViewCellStyleDefault, "courseInfoCell") {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
}

void CourseInfoRowCell::configure(const CourseDetailInfo& info, CGFloat width) {
  auto title = std::make_shared<UILabel>(CGRectMake(10, 15, 100, 30));
  title->setAttributedText(info.title);
  // Only the fitted width is kept; the next line puts the height back to 30.
  title->sizeToFit();
  title->setFrame(CGRectMake(10, (60 - 30) / 2, title->frame().size.width, 30));
  // The value starts 10 points after the title and ends 10 short of the row: a title 70 wide in a
  // width of 320 gives x = 90 and a width of 220.
  auto value = std::make_shared<UILabel>(
      CGRectMake(title->frame().size.width + 20, 15, width - title->frame().size.width - 30, 30));
  value->setAttributedText(info.text);
  contentView().addSubview(title);
  contentView().addSubview(value);
}

CourseLinkRowCell::CourseLinkRowCell() : UITableViewCell(UITableViewCellStyleDefault, "courseArrowCell") {
  setBackgroundColor(UIColor::whiteColor());
}

void CourseLinkRowCell::configure(const CourseDetailInfo& info, CGFloat width) {
  if (textLabel()) textLabel()->setText(info.title.string());
  // The arrow ends 26 points from the right edge; 23 + 14 + 23 centres it in a height of 60.
  auto arrow = std::make_shared<UIImageView>(CGRectMake(width - 26 - 14, 23, 14, 14));
  arrow->setImage(UIImage::imageNamed("global_table_accessory.png"));
  contentView().addSubview(arrow);
}
