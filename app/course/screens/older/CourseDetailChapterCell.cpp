/*
 * Creates all views of a chapter row once and dresses them again on each setChapter, so a reused
 * row carries nothing over from its last chapter. The heading_ flag set there picks fonts and
 * colours at once and the indent later, in layoutSubviews. Lock and count share the right edge,
 * and a locked row hides its count.
 */
#include "app/course/screens/older/CourseDetailChapterCell.h"

#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

std::shared_ptr<UILabel> chapterRowLabel(CGFloat size, const UIColor& colour) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(colour);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace

CourseDetailChapterCell::CourseDetailChapterCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  currentMark_ = std::make_shared<UIView>(CGRectZero);
  currentMark_->setBackgroundColor(UIColor::colorWithRGB255(123, 159, 49));
  contentView().addSubview(currentMark_);
  indexLabel_ = chapterRowLabel(15, UIColor::colorWithRGB255(51, 51, 51));
  contentView().addSubview(indexLabel_);
  titleLabel_ = chapterRowLabel(15, UIColor::colorWithRGB255(51, 51, 51));
  contentView().addSubview(titleLabel_);
  countLabel_ = chapterRowLabel(11, UIColor::whiteColor());
  countLabel_->setTextAlignment(NSTextAlignmentCenter);
  countLabel_->setBackgroundColor(UIColor::colorWithRGB255(245, 116, 13));
  // Half of the 18-point height set in layoutSubviews, which rounds the ends fully; the clipping
  // cuts the orange fill to that shape.
  countLabel_->layer().setCornerRadius(9);
  countLabel_->setClipsToBounds(true);
  contentView().addSubview(countLabel_);
  lockView_ = std::make_shared<UIImageView>(CGRectZero);
  lockView_->setImage(UIImage::imageNamed(kLockImage));
  lockView_->setContentMode(UIViewContentModeScaleAspectFit);
  contentView().addSubview(lockView_);
}

void CourseDetailChapterCell::setChapter(const std::shared_ptr<Chapter>& chapter, bool locked,
                                         const ClazzProgress* progress, bool isCurrent, int64_t) {
  // A null chapter is treated as a point with empty texts and no count.
  heading_ = chapter && chapter->level == 1;
  current_ = isCurrent;
  indexLabel_->setText(chapter ? chapter->indexString : "");
  titleLabel_->setText(chapter ? chapter->title : "");
  const UIColor dark = UIColor::colorWithRGB255(51, 51, 51);
  const UIColor grey = UIColor::colorWithRGB255(160, 160, 160);
  titleLabel_->setFont(getDefaultFontWithSize(heading_ ? 16 : 15));
  indexLabel_->setFont(getDefaultFontWithSize(heading_ ? 16 : 15));
  titleLabel_->setTextColor(locked && !heading_ ? grey : dark);
  // Being current wins over being locked, and a heading never turns grey: a locked current point
  // shows a green number beside a grey title.
  indexLabel_->setTextColor(isCurrent ? UIColor::colorWithRGB255(123, 159, 49) : locked && !heading_ ? grey : dark);
  setBackgroundColor(heading_ ? UIColor::colorWithRGB255(244, 245, 247) : UIColor::whiteColor());
  contentView().setBackgroundColor(heading_ ? UIColor::colorWithRGB255(244, 245, 247) : UIColor::whiteColor());
  currentMark_->setHidden(!isCurrent || heading_);
  lockView_->setHidden(!locked);
  // Stays 0 for headings and until progress is there, which hides the badge below.
  const int64_t count = chapter && progress && !heading_ ? progress->taskPointCount(chapter->ID) : 0;
  countLabel_->setHidden(locked || count <= 0);
  countLabel_->setText(count > 0 ? std::to_string(count) : "");
  // The indent depends on heading_, so a row reused for the other kind has to be laid out again.
  setNeedsLayout();
}

bool CourseDetailChapterCell::showsLock() const { return !lockView_->isHidden(); }

void CourseDetailChapterCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat W = contentView().bounds().size.width;
  const CGFloat H = contentView().bounds().size.height;
  currentMark_->setFrame(CGRectMake(0, 0, 3, H));
  const CGFloat indent = heading_ ? 15 : 30;
  indexLabel_->setFrame(CGRectMake(indent, 0, 44, H));
  // In a row 375 wide a point's title starts at 74 and is 251 wide, ending at 325. The last 50
  // points are left for the lock (339 to 357) or the count (335 to 359).
  titleLabel_->setFrame(CGRectMake(indent + 44, 0, W - indent - 44 - 50, H));
  lockView_->setFrame(CGRectMake(W - 36, (H - 18) / 2, 18, 18));
  countLabel_->setFrame(CGRectMake(W - 40, (H - 18) / 2, 24, 18));
}
