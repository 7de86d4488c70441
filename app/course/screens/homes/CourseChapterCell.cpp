/*
 * Builds and fills one row of a chapter list. The constructor makes the fixed elements, and
 * `setChapter` writes the texts, colours and state icon for a chapter and hides both progress
 * bars. `reSetCellInBrowseModel` and `setChapterProgerss` override parts of that result, so they
 * belong after `setChapter`. Whether the row is a heading is kept in the hidden flag of
 * `indexButton_`, which `setChapterProgerss` reads back.
 */
#include "app/course/screens/homes/CourseChapterCell.h"

#include <cmath>

#include "app/course/screens/homes/StudentClazzProgressView.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Format.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace chapter_row_detail {

constexpr CGFloat kChapterRowWidth = 320;
constexpr CGFloat kChapterRowHeight = 50;
// The timeline's x, on which the badge and the state icon are centred: the badge spans 45 to 74
// and the icon 49 to 70, both with their middle at 59.5, the centre of the one-point line.
constexpr CGFloat kChapterLineX = 59;
constexpr CGFloat kChapterBarWidth = 63;
constexpr CGFloat kChapterBarHeight = 10;
constexpr CGFloat kChapterTitleX = 84;
// The title's width once a progress bar shares the row; the constructor starts it at 320 - 84 - 50
// = 186.
constexpr CGFloat kChapterTitleBarWidth = 165;

UIColor chapterGreen() { return UIColor::colorWithRGB255(123, 159, 49); }

}  // namespace chapter_row_detail

std::shared_ptr<CourseChapterCell> CourseChapterCell::loadFromLayout(const std::string& reuseIdentifier) {
  return std::make_shared<CourseChapterCell>(reuseIdentifier);
}

CourseChapterCell::CourseChapterCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  using namespace chapter_row_detail;
  // The row gets its base size before any child is added, because the autoresizing masks stretch
  // or shift the children from the 320 by 50 layout when the table resizes the row.
  setFrame(CGRectMake(0, 0, kChapterRowWidth, kChapterRowHeight));
  UIView& content = contentView();
  content.setFrame(bounds());
  content.setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  setSelectionStyle(UITableViewCellSelectionStyleNone);

  spliterImageView_ = std::make_shared<UIImageView>(CGRectMake(kChapterLineX, 0, 1, 41));
  spliterImageView_->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  content.addSubview(spliterImageView_);

  // A strip 4 points wide at the left edge, clear until `setChapter` colours it for the current
  // point.
  currSelect_ = std::make_shared<UIView>(CGRectMake(0, 0, 4, kChapterRowHeight));
  currSelect_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  currSelect_->setBackgroundColor(UIColor::clearColor());
  content.addSubview(currSelect_);

  indexButton_ = std::make_shared<UIView>(CGRectMake(kChapterLineX - 14, 13, 29, 29));
  indexButton_->setBackgroundColor(chapterGreen());
  // Half of 29, which turns the square into a circle; clipping keeps the label inside it.
  indexButton_->layer().setCornerRadius(14.5);
  indexButton_->setClipsToBounds(true);
  indexLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, 29, 29));
  indexLabel_->setTextAlignment(NSTextAlignmentCenter);
  indexLabel_->setTextColor(UIColor::whiteColor());
  indexLabel_->setFont(getDefaultFontWithSize(14));
  indexLabel_->setAdjustsFontSizeToFitWidth(true);
  indexButton_->addSubview(indexLabel_);
  content.addSubview(indexButton_);

  chapterIndexStringLabel_ = std::make_shared<UILabel>(CGRectMake(6, 15, 38, 20));
  chapterIndexStringLabel_->setTextAlignment(NSTextAlignmentRight);
  chapterIndexStringLabel_->setTextColor(UIColor::colorWithRGB255(120, 124, 128));
  chapterIndexStringLabel_->setFont(getDefaultFontWithSize(13));
  chapterIndexStringLabel_->setAdjustsFontSizeToFitWidth(true);
  content.addSubview(chapterIndexStringLabel_);

  lockImage_ = std::make_shared<UIImageView>(CGRectMake(kChapterLineX - 10, 15, 21, 21));
  content.addSubview(lockImage_);
  // Takes the icon's frame and is added after it, so the count is drawn on top of the icon.
  taskCountLabel_ = std::make_shared<UILabel>(lockImage_->frame());
  taskCountLabel_->setTextAlignment(NSTextAlignmentCenter);
  taskCountLabel_->setTextColor(UIColor::whiteColor());
  taskCountLabel_->setFont(getDefaultFontWithSize(11));
  taskCountLabel_->setHidden(true);
  content.addSubview(taskCountLabel_);

  titleLabel_ = std::make_shared<UILabel>(
      CGRectMake(kChapterTitleX, 10, kChapterRowWidth - kChapterTitleX - 50, kChapterRowHeight - 20));
  titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  titleLabel_->setTextColor(UIColor::blackColor());
  content.addSubview(titleLabel_);

  // The layout's load adds the refresh button at the row's right edge.
  refreshStateBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Vertically centred with its right edge on the row's: x 275 and y 10 in the base size. The
  // flexible left margin keeps it there in wider rows.
  refreshStateBtn_->setFrame(CGRectMake(kChapterRowWidth - 45, (kChapterRowHeight - 30) / 2, 45, 30));
  refreshStateBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin |
                                        UIViewAutoresizingFlexibleBottomMargin);
  refreshStateBtn_->setImage(UIImage::imageNamed(kRefreshImage), UIControlStateNormal);
  refreshStateBtn_->setHidden(true);
  // The button lives and dies with the row.
  refreshStateBtn_->addTarget([this](UIControl&, UIEvent*) { refreshStateBtnPressed(); },
                              UIControlEventTouchUpInside);
  content.addSubview(refreshStateBtn_);
}

void CourseChapterCell::refreshStateBtnPressed() {
  // Holds the receiver strongly for the length of the call. Without a living receiver or a
  // chapter, the press does nothing.
  auto receiver = delegate();
  if (receiver && chapter_) receiver->refreshChapterStatus(chapter_);
}

// The name is stored beside the image so that `lockImageName` can report which icon is showing. An
// empty name clears the image.
void CourseChapterCell::setLockImageNamed(const std::string& name) {
  lockImageName_ = name;
  lockImage_->setImage(name.empty() ? nullptr : UIImage::imageNamed(name));
}

// Rows are reused, so this rewrites what an earlier chapter may have left behind. A null chapter
// is laid out as a knowledge point with empty texts.
void CourseChapterCell::setChapter(const std::shared_ptr<Chapter>& chapter, const std::shared_ptr<Clazz>& clazz,
                                   bool locked, const std::shared_ptr<ClazzProgress>& progress, bool current,
                                   int64_t index) {
  using namespace chapter_row_detail;
  chapter_ = chapter;
  refreshStateBtn_->setHidden(true);
  // Level 1 alone makes a heading; every other level takes the knowledge point look.
  const bool heading = chapter && chapter->level == 1;
  const std::string indexText = chapter ? chapter->indexString : "";
  const std::string title = chapter ? chapter->title : "";
  if (heading) {
    indexButton_->setHidden(false);
    chapterIndexStringLabel_->setHidden(true);
    indexLabel_->setText(indexText);
    titleLabel_->setText(title);
    titleLabel_->setFont(getDefaultFontWithSize(16));
    setBackgroundColor(UIColor::colorWithRGB255(244, 245, 247));
    contentView().setBackgroundColor(UIColor::colorWithRGB255(244, 245, 247));
    currSelect_->setBackgroundColor(UIColor::clearColor());
    // The first row's line starts at 20, so nothing sticks out above the first badge. Both forms
    // end at 41.
    spliterImageView_->setFrame(index == 0 ? CGRectMake(kChapterLineX, 20, 1, 21) : CGRectMake(kChapterLineX, 0, 1, 41));
  } else {
    indexButton_->setHidden(true);
    chapterIndexStringLabel_->setHidden(false);
    chapterIndexStringLabel_->setText(indexText);
    titleLabel_->setText(title);
    titleLabel_->setFont(getDefaultFontWithSize(15));
    setBackgroundColor(UIColor::whiteColor());
    contentView().setBackgroundColor(UIColor::whiteColor());
    currSelect_->setBackgroundColor(current ? chapterGreen() : UIColor::clearColor());
    spliterImageView_->setFrame(CGRectMake(kChapterLineX, 0, 1, 41));
  }
  titleLabel_->setTextColor(UIColor::blackColor());
  taskCountLabel_->setHidden(true);
  // Clears the old icon first, since the block below sets one only for a point with a class and
  // progress.
  setLockImageNamed("");
  if (clazz && progress && chapter) {
    if (heading) {
      lockImage_->setHidden(true);
    } else {
      lockImage_->setHidden(false);
      // The order sets the priority: a lock hides finished or unfinished state, so a finished
      // point passed with `locked` true still shows the lock. A point that fits none of the three
      // gets the neutral icon.
      if (locked || progress->isLocked(chapter->ID)) {
        setLockImageNamed(kLockImage);
      } else if (progress->isFinished(chapter->ID)) {
        setLockImageNamed(kFinishedImage);
      } else if (progress->isUnfinishedKnowlegePoint(chapter->ID)) {
        setLockImageNamed(kUnlockedImage);
        taskCountLabel_->setText(stringWithFormat("%ld", progress->taskPointCount(chapter->ID)));
        taskCountLabel_->setHidden(false);
        taskCountLabel_->setFrame(lockImage_->frame());
        // Refreshing is offered only on the current point, and only while it is unlocked with
        // unfinished tasks; the hide at the top covers the other cases.
        if (current) refreshStateBtn_->setHidden(false);
      } else {
        setLockImageNamed(kNoneImage);
      }
    }
  }
  // Has to come before the two lines below, which dereference views that this call creates on
  // first use.
  placeProgressViews();
  clazzProgressView_->setHidden(true);
  zeroClazzProgressView_->setHidden(true);
}

// Creates each bar once and moves both to the same frame on every call, so a row whose width has
// changed is corrected. A 320 by 50 content view puts them at x 247, y 20.
void CourseChapterCell::placeProgressViews() {
  using namespace chapter_row_detail;
  const CGSize size = contentView().bounds().size;
  const CGRect frame = CGRectMake(size.width - 10 - kChapterBarWidth, (size.height - kChapterBarHeight) / 2,
                                  kChapterBarWidth, kChapterBarHeight);
  const unsigned margins = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin |
                           UIViewAutoresizingFlexibleBottomMargin;
  if (!clazzProgressView_) {
    clazzProgressView_ = std::make_shared<StudentClazzProgressView>(frame);
    clazzProgressView_->setAutoresizingMask(margins);
    contentView().addSubview(clazzProgressView_);
  }
  if (!zeroClazzProgressView_) {
    zeroClazzProgressView_ = std::make_shared<UIImageView>(frame);
    zeroClazzProgressView_->setImage(UIImage::imageNamed(kZeroBarImage));
    zeroClazzProgressView_->setAutoresizingMask(margins);
    contentView().addSubview(zeroClazzProgressView_);
  }
  clazzProgressView_->setFrame(frame);
  zeroClazzProgressView_->setFrame(frame);
}

void CourseChapterCell::reSetCellInBrowseModel(const Chapter& chapter,
                                               const std::vector<std::shared_ptr<Chapter>>& dataArr) {
  // Chapters are matched by ID, not by object, and null entries are skipped.
  bool found = false;
  for (const auto& entry : dataArr) {
    if (entry && entry->ID == chapter.ID) {
      found = true;
      break;
    }
  }
  // Tested before the level, so a heading found in the list also gets the finished icon. A chapter
  // not found stays black without an icon if it is a heading; otherwise it turns grey with the
  // cannot-enter icon.
  if (found) {
    lockImage_->setHidden(false);
    setLockImageNamed(kFinishedImage);
    titleLabel_->setTextColor(UIColor::blackColor());
  } else if (chapter.level == 1) {
    titleLabel_->setTextColor(UIColor::blackColor());
    lockImage_->setHidden(true);
  } else {
    titleLabel_->setTextColor(UIColor::colorWithRGB255(170, 170, 170));
    lockImage_->setHidden(false);
    setLockImageNamed(kCannotEnterImage);
  }
}

// Takes a fraction, with 1 meaning 100%, and shows one of two bars: the filled one with its
// percentage, or the zero image.
void CourseChapterCell::setChapterProgerss(float progress) {
  using namespace chapter_row_detail;
  // A visible badge means `setChapter` made this row a heading, and headings get no bar.
  if (!indexButton_->isHidden()) return;
  CGRect titleFrame = titleLabel_->frame();
  titleFrame.size.width = kChapterTitleBarWidth;
  titleLabel_->setFrame(titleFrame);
  if (!clazzProgressView_) placeProgressViews();
  if (progress > 0) {
    zeroClazzProgressView_->setHidden(true);
    clazzProgressView_->setHidden(false);
    clazzProgressView_->setProgress(progress);
    // Created once and kept for reuse. As a child of the bar it hides and shows with it.
    if (!percentLabel_) {
      percentLabel_ = std::make_shared<UILabel>(CGRectZero);
      percentLabel_->setBackgroundColor(UIColor::clearColor());
      percentLabel_->setTextColor(UIColor::whiteColor());
      percentLabel_->setFont(getDefaultFontWithSize(10));
      percentLabel_->setNumberOfLines(1);
      clazzProgressView_->addSubview(percentLabel_);
    }
    // Rounds up, so a small start is not shown as nothing: 0.004 becomes 1%, not 0%.
    const long percent = static_cast<long>(std::ceil(static_cast<double>(progress) * 100));
    const std::string text = stringWithFormat("%ld%@", static_cast<int64_t>(percent), std::string("%"));
    percentLabel_->setText(text);
    // The width is rounded up to whole points so that the text is not cut off by a fraction.
    const CGFloat width = std::ceil(sizeWithFont(text, getDefaultFontWithSize(10)).width);
    const CGFloat height = getDefaultFontWithSize(10)->lineHeight();
    const CGRect bar = clazzProgressView_->bounds();
    percentLabel_->setFrame(
        CGRectMake((bar.size.width - width) / 2, (bar.size.height - height) / 2, width, height));
  } else {
    // Reached for zero and for negative values. The old percentage needs no clearing because it is
    // hidden along with its bar.
    zeroClazzProgressView_->setHidden(false);
    clazzProgressView_->setHidden(true);
  }
}
