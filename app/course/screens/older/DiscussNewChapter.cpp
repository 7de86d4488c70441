/*
 * Lays out a label and a delete mark once, from the frame given at construction, and setChapter
 * then only changes the text and the mark's visibility.
 */
#include "app/course/screens/older/DiscussNewChapter.h"

#include "app/course/data/records/Chapter.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

DiscussNewChapter::DiscussNewChapter(CGRect frame) : UIControl(frame) {
  // At width 120 the label spans 5 to 100 and the mark 102 to 116, so they don't overlap.
  auto label = std::make_shared<UILabel>(CGRectMake(5, 0, frame.size.width - 25, frame.size.height));
  label->setFont(getDefaultFontWithSize(13));
  label->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  label->setBackgroundColor(UIColor::clearColor());
  addSubview(label);
  titleLabel_ = label;
  auto mark = std::make_shared<UIImageView>(CGRectMake(frame.size.width - 18, (frame.size.height - 14) / 2, 14, 14));
  mark->setImage(UIImage::imageNamed("Course.bundle/delete_chapter.png"));
  addSubview(mark);
  deleteView_ = mark;
}

void DiscussNewChapter::setChapter(std::shared_ptr<Chapter> chapter, bool isDelete) {
  chapter_ = std::move(chapter);
  // Without a chapter the text is emptied, so no earlier title remains.
  if (auto label = titleLabel_.lock()) label->setText(chapter_ ? chapter_->indexString + " " + chapter_->title : "");
  if (auto mark = deleteView_.lock()) mark->setHidden(!isDelete);
}
