/*
 * Builds one tappable group header row, places its parts by hand and turns a count and a timestamp
 * into badge and time text. The constructor calls each accessor once, and the accessors create
 * their view on first use, so layout and the setters can use the stored pointers directly. The
 * type given at construction selects icon and name and is handed back to the delegate on a tap.
 * Time text goes from the setter through a static formatter that takes the current time as an
 * argument, so its result can be worked out for a chosen moment.
 */
#include "app/course/screens/older/StudentHomeWorkHeaderView.h"

#include <cmath>
#include <cstdio>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

StudentHomeWorkHeaderView::StudentHomeWorkHeaderView(CGRect frame, int32_t viewType)
    : UIView(frame), viewType_(viewType) {
  // Made in this order, so the badge lies above the icon.
  headImageView();
  msgCountView();
  textLabel();
  timeLabel();
  lineView();
  // The delegate is held weakly and locked at the moment of the tap, so a tap after the delegate
  // is gone does nothing.
  auto tap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) {
    if (auto delegate = delegate_.lock()) delegate->goToHWController(viewType_);
  });
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  addGestureRecognizer(tap);
}

UIImageView& StudentHomeWorkHeaderView::headImageView() {
  if (!headImageView_) {
    headImageView_ = std::make_shared<UIImageView>(CGRectZero);
    if (viewType_ == 0) headImageView_->setImage(UIImage::imageNamed(kWorkImage));
    if (viewType_ == 1) headImageView_->setImage(UIImage::imageNamed(kExamImage));
    headImageView_->layer().setCornerRadius(4);
    headImageView_->setClipsToBounds(true);
    addSubview(headImageView_);
  }
  return *headImageView_;
}

UILabel& StudentHomeWorkHeaderView::msgCountView() {
  if (!msgCountView_) {
    msgCountView_ = std::make_shared<UILabel>(CGRectMake(0, 0, 20, 20));
    msgCountView_->setTextColor(UIColor::whiteColor());
    msgCountView_->setTextAlignment(NSTextAlignmentCenter);
    msgCountView_->setFont(getDefaultFontWithSize(10));
    msgCountView_->setBackgroundColor(UIColor::clearColor());
    // Half of the 20 point side, which together with the clipping makes the red background a
    // circle.
    msgCountView_->layer().setCornerRadius(10);
    msgCountView_->setClipsToBounds(true);
    addSubview(msgCountView_);
  }
  return *msgCountView_;
}

UILabel& StudentHomeWorkHeaderView::textLabel() {
  if (!textLabel_) {
    textLabel_ = std::make_shared<UILabel>(CGRectZero);
    textLabel_->setFont(getDefaultFontWithSize(17));
    textLabel_->setTextAlignment(NSTextAlignmentLeft);
    textLabel_->setText(viewType_ == 0 ? "作业" : viewType_ == 1 ? "考试" : "");
    addSubview(textLabel_);
  }
  return *textLabel_;
}

UILabel& StudentHomeWorkHeaderView::timeLabel() {
  if (!timeLabel_) {
    timeLabel_ = std::make_shared<UILabel>(CGRectZero);
    timeLabel_->setTextColor(UIColor::colorWithRGB255(179, 179, 179));
    timeLabel_->setTextAlignment(NSTextAlignmentRight);
    addSubview(timeLabel_);
  }
  return *timeLabel_;
}

UIView& StudentHomeWorkHeaderView::lineView() {
  if (!lineView_) {
    lineView_ = std::make_shared<UIView>(CGRectZero);
    lineView_->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
    addSubview(lineView_);
  }
  return *lineView_;
}

void StudentHomeWorkHeaderView::layoutSubviews() {
  UIView::layoutSubviews();
  // The size class picks margin and icon side together. With the large values and a height of 80,
  // the icon sits at x 15, y (80 - 52) / 2 = 14, the badge centre at (65, 16), and the name starts
  // at x 82.
  const bool large = Device::isIphone6OrLater();
  const CGFloat m = large ? 15 : 10;
  const CGFloat s = large ? 52 : 45;
  const CGFloat W = bounds().size.width;
  const CGFloat H = bounds().size.height;
  headImageView_->setFrame(CGRectMake(m, (H - s) / 2, s, s));
  msgCountView_->setFrame(CGRectMake(0, 0, 20, 20));
  // The frame fixes the badge's size first, then the centre moves it to 2 points inside the icon's
  // top right corner.
  msgCountView_->setCenter(CGPointMake(m + s - 2, (H - s) / 2 + 2));
  textLabel_->setFrame(CGRectMake(m + s + m, (H - 50) / 2, 80, 50));
  const UIFontPtr timeFont = getDefaultFontWithSize(large ? 14 : 12);
  timeLabel_->setFont(timeFont);
  timeLabel_->setFrame(CGRectMake(W - m - 100, large ? 19 : 13, 100, timeFont->lineHeight()));
  // One device pixel in points, for example 0.5 at a scale of 2.
  const CGFloat hairline = 1 / UIScreen::mainScreen().scale();
  lineView_->setFrame(CGRectMake(0, H - hairline, W, hairline));
}

void StudentHomeWorkHeaderView::configureGroupHeaderView(int64_t count) {
  // The text is emptied along with the colour, since a clear background alone would leave the old
  // number showing.
  if (count <= 0) {
    msgCountView_->setBackgroundColor(UIColor::clearColor());
    msgCountView_->setText("");
    return;
  }
  msgCountView_->setBackgroundColor(UIColor::redColor());
  msgCountView_->setText(std::to_string(count));
  // More digits get a smaller font to fit the fixed 20 point circle: 9 uses size 13, 10 uses 12,
  // 100 uses 10.
  msgCountView_->setFont(getDefaultFontWithSize(count <= 9 ? 13 : count <= 99 ? 12 : 10));
}

void StudentHomeWorkHeaderView::setTime(int64_t milliseconds) {
  timeLabel_->setText(getFormatDate(std::to_string(milliseconds)));
}

std::string StudentHomeWorkHeaderView::getFormatDate(const std::string& milliseconds) {
  return getFormatDate(milliseconds, Clock::nowSeconds());
}

std::string StudentHomeWorkHeaderView::getFormatDate(const std::string& milliseconds, double now) {
  const double moment = Strings::doubleValue(milliseconds) / 1000;
  const double elapsed = now - moment;
  // The tests run from the shortest span up, and each upper limit is inclusive. An elapsed 5400 s
  // fails the minute and hour tests (5400 / 3600 = 1.5) and gives "1小时前", while exactly 3600 s
  // still gives "60分钟前".
  if (elapsed / 60 <= 1) return "刚刚";
  if (elapsed / 3600 <= 1) return std::to_string(static_cast<int>(elapsed / 60)) + "分钟前";
  if (elapsed / 86400 <= 1) return std::to_string(static_cast<int>(elapsed / 3600)) + "小时前";
  // This counts elapsed time, from over 24 up to 48 hours, and not calendar days.
  if (elapsed / 86400 <= 2) return "昨天";
  // With a present-day now, a zero time passes every relative test above and would otherwise be
  // printed as a date in 1970.
  if (moment == 0) return "";
  const bool thisYear = DateFormatter::format(moment, "yyyy") == DateFormatter::format(now, "yyyy");
  return DateFormatter::format(moment, thisYear ? "MM-dd" : "yyyy-MM-dd");
}
