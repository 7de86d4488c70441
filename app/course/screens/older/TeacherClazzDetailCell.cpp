/*
 * Shows a course as a cover beside two lines of text, inside a drawn frame. The constructor makes
 * the views with zero frames, setCourseInfo fills them, and layoutSubviews places them from the
 * row's current size. A bundled placeholder stands in the cover until a picture is loaded.
 */
#include "app/course/screens/older/TeacherClazzDetailCell.h"

#include "app/course/screens/older/TeacherCourseView.h"
#include "app/course/data/records/Course.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

TeacherClazzDetailCell::TeacherClazzDetailCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  cover_ = std::make_shared<UIImageView>(CGRectZero);
  cover_->setTag(101);
  cover_->setImage(UIImage::imageNamed(TeacherCourseView::kPlaceholderImage));
  contentView().addSubview(cover_);
  title_ = std::make_shared<UILabel>(CGRectZero);
  title_->setFont(getDefaultFontWithSize(17));
  title_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  contentView().addSubview(title_);
  author_ = std::make_shared<UILabel>(CGRectZero);
  author_->setTag(kAuthorTag);
  author_->setFont(getDefaultFontWithSize(12));
  author_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  contentView().addSubview(author_);
  for (int i = 0; i < 4; ++i) {
    lines_[i] = std::make_shared<UIView>(CGRectZero);
    // Index 3 is the bottom line, lighter than the other three; layoutSubviews relies on the same
    // order of indexes.
    lines_[i]->setBackgroundColor(i == 3 ? UIColor::colorWithRGB255(217, 217, 217) : UIColor::colorWithRGB255(204, 204, 204));
    contentView().addSubview(lines_[i]);
  }
}

void TeacherClazzDetailCell::setCourseInfo(const Course& course) {
  // The 140 by 84 passed here is twice the 70 by 42 frame that layoutSubviews gives the cover.
  if (!course.imageUrl.empty())
    setImageWithURL(*cover_, TeacherCourseView::coverAddress(course.imageUrl, 140, 84),
                    UIImage::imageNamed(TeacherCourseView::kPlaceholderImage));
  title_->setText(course.title);
  // The label is found by the tag set in the constructor. With no such view, or one that is not a
  // UILabel, the cast gives null and the author is skipped.
  if (auto* author = dynamic_cast<UILabel*>(contentView().viewWithTag(kAuthorTag)))
    author->setText(TeacherCourseView::authorLine(course));
}

void TeacherClazzDetailCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat W = contentView().bounds().size.width;
  const CGFloat H = contentView().bounds().size.height;
  const CGFloat hair = 1 / UIScreen::mainScreen().scale();
  const CGFloat titleLine = getDefaultFontWithSize(17)->lineHeight();
  cover_->setFrame(CGRectMake(11, (H - 42) / 2, 70, 42));
  // 91 is the cover's left 11, its width 70 and a gap of 10; the width leaves 10 free on the
  // right.
  title_->setFrame(CGRectMake(91, 7, W - 101, titleLine));
  // The title ends at 7 + titleLine, so the author starts 3 points below it.
  author_->setFrame(CGRectMake(91, titleLine + 10, W - 101, getDefaultFontWithSize(12)->lineHeight()));
  lines_[0]->setFrame(CGRectMake(0, 0, W, hair));
  lines_[1]->setFrame(CGRectMake(0, 0, hair, H));
  lines_[2]->setFrame(CGRectMake(W - hair, 0, hair, H));
  lines_[3]->setFrame(CGRectMake(11, H - hair, W - 22, hair));
}
