/*
 * Builds a row whose wrapping title hangs from the top and whose sender and time line stands on
 * the bottom edge. setData sizes the title and fills the labels, layoutSubviews places the bottom
 * line from the content height, and getNoticeListCellHeight computes the row height that makes the
 * two parts meet. They fit only while all of them use the same margins, font sizes and width.
 */
#include "app/course/screens/homes/CourseNoticeListCell.h"

#include <cmath>

#include "app/course/data/records/Notice.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

namespace course_notice_row_detail {

CGFloat noticeRowLine(CGFloat size) { return getDefaultFontWithSize(size)->lineHeight(); }

}  // namespace course_notice_row_detail

CourseNoticeListCell::CourseNoticeListCell(UITableViewCellStyle style, double cellWidth,
                                           const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier), cellWidth_(cellWidth) {
  using course_notice_row_detail::noticeRowLine;
  setFrame(CGRectMake(0, 0, cellWidth, 60));
  contentView().setFrame(bounds());
  contentView().setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // The frames given here are provisional: setData gives the title its height, and layoutSubviews
  // moves the other two labels down from y 0.
  auto title = std::make_shared<UILabel>(CGRectMake(15, 20, cellWidth - 30, 0));
  title->setTag(kTitleTag);
  title->setFont(getDefaultFontWithSize(18));
  title->setTextColor(UIColor::blackColor());
  title->setNumberOfLines(0);
  contentView().addSubview(title);
  auto sender = std::make_shared<UILabel>(CGRectMake(15, 0, 100, noticeRowLine(14)));
  sender->setTag(kSenderTag);
  sender->setFont(getDefaultFontWithSize(14));
  sender->setTextColor(UIColor::colorWithRGB255(33, 33, 33));
  sender->setTextAlignment(NSTextAlignmentLeft);
  contentView().addSubview(sender);
  auto time = std::make_shared<UILabel>(CGRectMake(cellWidth - 115, 0, 100, noticeRowLine(12)));
  time->setTag(kTimeTag);
  time->setFont(getDefaultFontWithSize(12));
  time->setTextColor(UIColor::colorWithRGB255(99, 99, 99));
  time->setTextAlignment(NSTextAlignmentRight);
  contentView().addSubview(time);
}

// The three accessors dereference this result directly, so they depend on the constructor having
// added a label under each tag.
UILabel* CourseNoticeListCell::labelWithTag(int64_t tag) const {
  return dynamic_cast<UILabel*>(contentView().viewWithTag(static_cast<long>(tag)));
}
UILabel& CourseNoticeListCell::titleLabel() const { return *labelWithTag(kTitleTag); }
UILabel& CourseNoticeListCell::senderLabel() const { return *labelWithTag(kSenderTag); }
UILabel& CourseNoticeListCell::timeLabel() const { return *labelWithTag(kTimeTag); }

void CourseNoticeListCell::setData(const Notice& notice) {
  const CGFloat width = cellWidth_ - 30;
  // Rounding up keeps a fractional text height from cutting the last line; getNoticeListCellHeight
  // must round the same way.
  const CGFloat height =
      notice.title.empty() ? 0 : std::ceil(CourseApi::getStringHeight(notice.title, 18, false, width));
  titleLabel().setFrame(CGRectMake(15, 20, width, height));
  titleLabel().setText(notice.title);
  senderLabel().setText(notice.senderName);
  timeLabel().setText(CourseApi::getTimeByTimeForm(Json(notice.createtime)));
  setNeedsLayout();
}

void CourseNoticeListCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  using course_notice_row_detail::noticeRowLine;
  const CGFloat H = contentView().bounds().size.height;
  const CGFloat line14 = noticeRowLine(14);
  // With a title 40 high and a 14-point line of 17, the row is 107 high and this line starts at
  // 107 - 15 - 17 = 75, which is 15 below the title's end at 60.
  senderLabel().setFrame(CGRectMake(15, H - 15 - line14, 100, line14));
  // The smaller time label shares the sender's top edge, hence line14 in its y.
  timeLabel().setFrame(CGRectMake(cellWidth_ - 115, H - 15 - line14, 100, noticeRowLine(12)));
}

double CourseNoticeListCell::getNoticeListCellHeight(const Notice& notice, double cellWidth) {
  using course_notice_row_detail::noticeRowLine;
  const CGFloat line14 = noticeRowLine(14);
  // Without a title its gap of 15 goes too, so the sender line starts at y 20.
  if (notice.title.empty()) return 20 + line14 + 15;
  const CGFloat title = std::ceil(CourseApi::getStringHeight(notice.title, 18, false, cellWidth - 30));
  return 20 + title + 15 + line14 + 15;
}
