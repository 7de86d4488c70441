/*
 * Draws one row of a class list in one of three kinds and reports a tap on it to a weakly held
 * delegate. The constructor builds the views once; the kind then decides in layoutSubviews which
 * are shown and where they go, so one cell can change kind when it is reused. The setters for
 * kind, class, time and class count only store their value and ask for a layout, where texts and
 * frames are worked out. The unread count differs: setMsgCount writes it to its label at once, and
 * layout only places or hides that label.
 */
#include "app/course/screens/homes/classInfoTableViewCell.h"

#include <cmath>

#include "app/course/data/records/Clazz.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

std::shared_ptr<UILabel> classRowLabel(CGFloat size, const UIColor& colour, NSTextAlignment alignment) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(colour);
  label->setTextAlignment(alignment);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace

classInfoTableViewCell::classInfoTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  UIView& content = contentView();
  noClassLabel_ = classRowLabel(15, UIColor::colorWithRGB255(0, 153, 255), NSTextAlignmentCenter);
  noClassLabel_->setText(kNoClassText);
  noClassLabel_->setHidden(true);
  content.addSubview(noClassLabel_);
  chatIcon_ = std::make_shared<UIImageView>(CGRectMake(12, 0, 24, 20));
  chatIcon_->setImage(UIImage::imageNamed(kTalkImage));
  content.addSubview(chatIcon_);
  nameLabel_ = classRowLabel(17, UIColor::colorWithRGB255(51, 51, 51), NSTextAlignmentLeft);
  content.addSubview(nameLabel_);
  unreadLabel_ = classRowLabel(13, UIColor::whiteColor(), NSTextAlignmentCenter);
  unreadLabel_->setFrame(CGRectMake(0, 0, 20, 20));
  // Half of the 20-point side, which together with the mask makes the badge a full circle.
  unreadLabel_->layer().setCornerRadius(10);
  unreadLabel_->layer().setMasksToBounds(true);
  content.addSubview(unreadLabel_);
  timeLabel_ = classRowLabel(13, UIColor::colorWithRGB255(102, 102, 102), NSTextAlignmentRight);
  content.addSubview(timeLabel_);
  rightButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  rightButton_->setFrame(CGRectMake(0, 0, 135, 30));
  rightButton_->titleLabel()->setFont(getDefaultFontWithSize(13));
  rightButton_->setTitleColor(UIColor::colorWithRGB255(51, 51, 51), UIControlStateNormal);
  // The title starts 50 points in and the image 115 points in, which leaves the image the last 20
  // of the button's 135 points.
  rightButton_->setTitleEdgeInsets(UIEdgeInsetsMake(0, 50, 0, 0));
  rightButton_->setImage(UIImage::imageNamed(kNextImage), UIControlStateNormal);
  rightButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, 115, 0, 0));
  // The closures here hold a plain `this`: the cell owns these views, so a shared_ptr to the cell
  // inside them would form a cycle and keep it alive. The recognizer on the whole row leads to the
  // same rowTapped.
  rightButton_->addTarget([this](UIControl&, UIEvent*) { rowTapped(); }, UIControlEventTouchUpInside, this);
  content.addSubview(rightButton_);
  bottomLine_ = std::make_shared<UIView>(CGRectZero);
  bottomLine_->setBackgroundColor(UIColor::colorWithRGB255(227, 227, 227));
  content.addSubview(bottomLine_);
  auto tap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { rowTapped(); });
  content.addGestureRecognizer(tap);
}

std::shared_ptr<classInfoTableViewCell> classInfoTableViewCell::create(const std::string& reuseIdentifier) {
  return std::make_shared<classInfoTableViewCell>(UITableViewCellStyleDefault, reuseIdentifier);
}

void classInfoTableViewCell::setCellType(int type) {
  cellType_ = type;
  setNeedsLayout();
}

void classInfoTableViewCell::setClazz(std::shared_ptr<Clazz> clazz) {
  clazz_ = std::move(clazz);
  setNeedsLayout();
}

void classInfoTableViewCell::setTimeInfo(int64_t milliseconds) {
  timeInfo_ = milliseconds;
  setNeedsLayout();
}

void classInfoTableViewCell::setClazzCount(int64_t count) {
  clazzCount_ = count;
  setNeedsLayout();
}

// Takes effect without waiting for a layout. Clearing leaves the label itself visible but blank,
// because its hidden flag belongs to layoutSubviews.
void classInfoTableViewCell::setMsgCount(int64_t count) {
  if (count <= 0) {
    unreadLabel_->setBackgroundColor(UIColor::clearColor());
    unreadLabel_->setText("");
    return;
  }
  unreadLabel_->setBackgroundColor(UIColor::redColor());
  unreadLabel_->setText(std::to_string(count));
  // The digits shrink to fit the fixed 20-point circle: 7 is set at 13, 42 at 12 and 120 at 10.
  unreadLabel_->setFont(getDefaultFontWithSize(count < 10 ? 13 : count < 100 ? 12 : 10));
}

// The tests run from newest to oldest, and each limit is inclusive. With d = 90 the first test
// fails (1.5) and the second gives 1 minute, the fraction cut off; d = 3600 still reads as 60
// minutes and d = 86400 as 24 hours. A moment later than nowSeconds makes d negative and reads as
// just now.
std::string classInfoTableViewCell::timeText(int64_t milliseconds, double nowSeconds) {
  const int64_t moment = milliseconds / 1000;
  const double d = nowSeconds - static_cast<double>(moment);
  if (d / 60 <= 1) return "刚刚";
  if (d / 3600 <= 1) return std::to_string(static_cast<int>(d / 60)) + "分钟前";
  if (d / 86400 <= 1) return std::to_string(static_cast<int>(d / 3600)) + "小时前";
  if (d / 86400 <= 2) return "昨天";
  // A moment of 0, the initial timeInfo_, gives no text instead of a formatted date. Values from 1
  // to 999 ms end here too, since the division above drops the fraction.
  if (moment == 0) return "";
  // The year is left out only when both moments format to the same one, so a December message seen
  // in late January shows its year.
  const bool thisYear =
      DateFormatter::format(static_cast<double>(moment), "yyyy") == DateFormatter::format(nowSeconds, "yyyy");
  return DateFormatter::format(static_cast<double>(moment), thisYear ? "MM-dd" : "yyyy-MM-dd");
}

void classInfoTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect b = contentView().bounds();
  const CGFloat W = b.size.width;
  const CGFloat H = b.size.height;
  // One device pixel in points: 0.5 on a screen of scale 2.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  bottomLine_->setFrame(CGRectMake(0, H - pixel, W, pixel));
  const bool none = cellType_ == kNoClass;
  noClassLabel_->setHidden(!none);
  chatIcon_->setHidden(none || cellType_ == kAllClasses);
  nameLabel_->setHidden(none);
  unreadLabel_->setHidden(none);
  timeLabel_->setHidden(none || cellType_ == kAllClasses);
  rightButton_->setHidden(cellType_ != kAllClasses);
  // The hint fills the row. The other labels, the icon and the button are hidden by now, so their
  // old frames do not matter.
  if (none) {
    noClassLabel_->setFrame(b);
    return;
  }
  const CGFloat nameHeight = getDefaultFontWithSize(17)->lineHeight();
  if (cellType_ == kOneClass) {
    chatIcon_->setFrame(CGRectMake(12, (H - 20) / 2, 24, 20));
    const std::string name = clazz_ ? clazz_->name : "";
    nameLabel_->setText(name);
    // The measured width places the badge: a name 60 points wide ends at 108, and the badge starts
    // at 120.
    const CGFloat nameWidth = TextMetrics::width(name, getDefaultFontWithSize(17), nameHeight);
    nameLabel_->setFrame(CGRectMake(48, (H - nameHeight) / 2, nameWidth, nameHeight));
    unreadLabel_->setFrame(CGRectMake(48 + nameWidth + 12, (H - 20) / 2, 20, 20));
    // The clock is read during layout, so the shown text ages only when the row is laid out again.
    const std::string time = timeText(timeInfo_, Clock::nowSeconds());
    timeLabel_->setText(time);
    const CGFloat timeHeight = getDefaultFontWithSize(13)->lineHeight();
    const CGFloat timeWidth = TextMetrics::width(time, getDefaultFontWithSize(13), timeHeight);
    timeLabel_->setFrame(CGRectMake(W - 15 - timeWidth, (H - timeHeight) / 2, timeWidth, timeHeight));
  } else if (cellType_ == kAllClasses) {
    nameLabel_->setText(kAllClassesText);
    const CGFloat nameWidth = TextMetrics::width(kAllClassesText, getDefaultFontWithSize(17), nameHeight);
    nameLabel_->setFrame(CGRectMake(15, (H - nameHeight) / 2, nameWidth, nameHeight));
    unreadLabel_->setFrame(CGRectMake(15 + nameWidth + 12, (H - 20) / 2, 20, 20));
    rightButton_->setFrame(CGRectMake(W - 12 - 135, (H - 30) / 2, 135, 30));
    rightButton_->setTitle(std::to_string(clazzCount_), UIControlStateNormal);
  }
}

// Does nothing once the delegate is gone, or for a kind outside the three. A kind 1 row passes
// clazz_ as it stands, which is null until setClazz has given one.
void classInfoTableViewCell::rowTapped() {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  if (cellType_ == kNoClass) {
    delegate->addClassForTheCourse();
  } else if (cellType_ == kOneClass) {
    delegate->gotoGroupChat(clazz_);
  } else if (cellType_ == kAllClasses) {
    delegate->showAllClass();
  }
}
