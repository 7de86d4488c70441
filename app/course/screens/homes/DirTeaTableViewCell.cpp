/*
 * Shows one Chapter per row in one of two looks, chosen by whether its level is 1. The constructor
 * makes the subviews once; setChapter then switches between the looks by hiding and showing them,
 * so it has to set the visibility for both looks on each call. It also sets level_, which
 * layoutSubviews reads to size the bottom line. A tap travels from myBtn_ through btnPressed to
 * the stored block_, together with chapter_.
 */
#include "app/course/screens/homes/DirTeaTableViewCell.h"

#include <algorithm>

#include "app/course/data/records/Chapter.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

UIColor dirTeaRowInk() { return UIColor::colorWithRGB255(53, 53, 53); }
UIColor dirTeaRowLine() { return UIColor::colorWithRGB255(200, 199, 204); }

}  // namespace

DirTeaTableViewCell::DirTeaTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  setFrame(CGRectMake(0, 0, 320, kRowHeight));
  UIView& content = contentView();
  content.setFrame(bounds());
  content.setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);

  // The two lines go in before the other subviews and so are drawn beneath them. The badge depends
  // on this: it covers x 15 to 63, and the vertical line would otherwise cross it at 52.
  bottomLineView_ = std::make_shared<UIView>(CGRectZero);
  bottomLineView_->setBackgroundColor(dirTeaRowLine());
  content.addSubview(bottomLineView_);

  lineView_ = std::make_shared<UIView>(CGRectZero);
  lineView_->setBackgroundColor(dirTeaRowLine());
  content.addSubview(lineView_);

  leftImgView_ = std::make_shared<UIImageView>(CGRectZero);
  leftImgView_->setImage(UIImage::imageNamed(kBadgeImage));
  leftImgView_->setHidden(true);
  content.addSubview(leftImgView_);

  indexLabel_ = std::make_shared<UILabel>(CGRectZero);
  indexLabel_->setTextAlignment(NSTextAlignmentCenter);
  indexLabel_->setFont(getDefaultFontWithSize(14));
  indexLabel_->setTextColor(dirTeaRowInk());
  indexLabel_->setBackgroundColor(UIColor::clearColor());
  indexLabel_->setHidden(true);
  content.addSubview(indexLabel_);

  chapterIndexLabel_ = std::make_shared<UILabel>(CGRectZero);
  chapterIndexLabel_->setTextAlignment(NSTextAlignmentRight);
  chapterIndexLabel_->setFont(getDefaultFontWithSize(12));
  chapterIndexLabel_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  chapterIndexLabel_->setBackgroundColor(UIColor::clearColor());
  chapterIndexLabel_->setHidden(true);
  content.addSubview(chapterIndexLabel_);

  myBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  myBtn_->setBackgroundColor(UIColor::clearColor());
  myBtn_->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, -20));
  myBtn_->setHidden(true);
  // Captures a plain this because no shared pointer to the cell exists yet inside its constructor,
  // and an owning one would form a cycle through myBtn_.
  myBtn_->addTarget([this](UIControl&, UIEvent*) { btnPressed(); }, UIControlEventTouchUpInside, this);
  content.addSubview(myBtn_);

  titleLabel_ = std::make_shared<UILabel>(CGRectZero);
  titleLabel_->setTextAlignment(NSTextAlignmentLeft);
  titleLabel_->setFont(getDefaultFontWithSize(15));
  titleLabel_->setTextColor(dirTeaRowInk());
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  content.addSubview(titleLabel_);
  // Must stay last, since the layout dereferences each subview. Called from a constructor, it runs
  // this class's version even for a derived cell.
  layoutSubviews();
}

std::shared_ptr<DirTeaTableViewCell> DirTeaTableViewCell::initWithStyle(UITableViewCellStyle style,
                                                                        const std::string& reuseIdentifier) {
  return std::make_shared<DirTeaTableViewCell>(style, reuseIdentifier);
}

void DirTeaTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect b = contentView().bounds();
  const CGFloat w = b.size.width;
  const CGFloat h = b.size.height;
  const CGFloat l15 = getDefaultFontWithSize(15)->lineHeight();
  const CGFloat l12 = getDefaultFontWithSize(12)->lineHeight();
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  leftImgView_->setFrame(CGRectMake(15, (h - 23) / 2, 48, 23));
  indexLabel_->setFrame(CGRectMake(44, (h - 23) / 2 + 3, 16, 16));
  myBtn_->setFrame(CGRectMake(w - 50, (h - 30) / 2, 45, 30));
  // The title ends at w - 63, which leaves 13 points before the button. At w = 320 it covers 68 to
  // 257 and the button 270 to 315.
  titleLabel_->setFrame(CGRectMake(68, (h - l15) / 2, w - 131, l15));
  chapterIndexLabel_->setFrame(CGRectMake(15, (h - l12) / 2, 33, l12));
  lineView_->setFrame(CGRectMake(52, 0, 1, h));
  // One physical pixel high: at scale 2 and h = 50 it sits at y 49.5 and is 0.5 points high.
  bottomLineView_->setFrame(level_ ? CGRectMake(0, h - pixel, w, pixel) : CGRectMake(15, h - pixel, w - 15, pixel));
}

// A status that matches none of the three constants falls through to kTaskImage, so the result is
// never null.
const char* DirTeaTableViewCell::statusImageName(const std::string& status) {
  if (status == Chapter::kStatusOpen) return kOpenImage;
  if (status == Chapter::kStatusTime) return kTimeImage;
  if (status == Chapter::kStatusClose) return kCloseImage;
  return kTaskImage;
}

// A null chapter is laid out as a section with no title or number, and its button stays visible.
// For a top chapter nextLevel is ignored, as level_ is then true in any case.
void DirTeaTableViewCell::setChapter(const std::shared_ptr<Chapter>& chapter, PublishAction block, bool nextLevel) {
  block_ = std::move(block);
  chapter_ = chapter;
  const bool top = chapter && chapter->level == 1;
  contentView().setBackgroundColor(top ? UIColor::colorWithRGB255(248, 248, 248) : UIColor::whiteColor());
  leftImgView_->setHidden(!top);
  indexLabel_->setHidden(!top);
  chapterIndexLabel_->setHidden(top);
  myBtn_->setHidden(top);
  const std::string number = chapter ? chapter->indexString : "";
  indexLabel_->setText(top ? number : "");
  chapterIndexLabel_->setText(top ? "" : number);
  titleLabel_->setText(chapter ? chapter->title : "");
  if (top) {
    buttonImageName_.clear();
    level_ = true;
  } else {
    buttonImageName_ = statusImageName(chapter ? chapter->status : "");
    auto image = UIImage::imageNamed(buttonImageName_);
    myBtn_->setImage(image, UIControlStateNormal);
    // The picture leans right by up to 20 points, never past the button's right edge.
    const CGFloat lean = image ? std::clamp<CGFloat>(45 - image->size().width, 0, 20) : 20;
    // An image 30 wide gives a lean of 15, one 20 wide is capped at 20, and one 60 wide gives 0.
    myBtn_->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, -lean));
    level_ = nextLevel;
  }
  setNeedsLayout();
  // Lays out at once as well as marking the row, so the frames already match the new level_ when
  // this returns.
  layoutSubviews();
}

// The block receives chapter_ as it was stored, which may be null.
void DirTeaTableViewCell::btnPressed() {
  if (block_) block_(chapter_);
}
