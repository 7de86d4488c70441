/*
 * Shows a chapter's number and title side by side, the title starting after the measured width of
 * the number. setChapter only stores the chapter and asks for layout; layoutSubviews then sets
 * texts, frames and background in one pass, so the labels change at the next layout, not at once.
 */
#include "app/course/screens/older/TeacherCourseCell.h"

#include <cmath>

#include "app/course/data/records/Chapter.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

TeacherCourseCell::TeacherCourseCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  for (auto* label : {&number_, &title_}) {
    *label = std::make_shared<UILabel>(CGRectZero);
    (*label)->setFont(getDefaultFontWithSize(15));
    (*label)->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
    (*label)->setBackgroundColor(UIColor::clearColor());
    contentView().addSubview(*label);
  }
}

void TeacherCourseCell::setChapter(std::shared_ptr<Chapter> chapter, float progress) {
  if (!chapter) return;
  chapter_ = std::move(chapter);
  progress_ = progress;
  setNeedsLayout();
}

void TeacherCourseCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  // Layout can run before a chapter has been set; the labels then keep their zero frames.
  if (!chapter_) return;
  const CGFloat W = contentView().bounds().size.width;
  const CGFloat H = contentView().bounds().size.height;
  const UIColor background =
      chapter_->level == 1 ? UIColor::colorWithRGB255(248, 248, 248) : UIColor::whiteColor();
  contentView().setBackgroundColor(background);
  const UIFontPtr font = getDefaultFontWithSize(15);
  const CGFloat line = font->lineHeight();
  // The very wide box keeps the number on one line, and rounding up keeps a fractional width from
  // cutting it short.
  const CGFloat w = std::ceil(boundingRectWithSize(chapter_->indexString, CGSizeMake(1e6, line),
                                                   NSStringDrawingUsesLineFragmentOrigin, {{NSFontAttributeName, font}})
                                  .size.width);
  number_->setText(chapter_->indexString);
  number_->setFrame(CGRectMake(18, (H - line) / 2, w, line));
  title_->setText(chapter_->title);
  // With W 320 and w 20 the title starts at 50 and is 222 wide, ending 48 short of the right edge.
  title_->setFrame(CGRectMake(18 + w + 12, (H - line) / 2, W - w - 78, line));
}
