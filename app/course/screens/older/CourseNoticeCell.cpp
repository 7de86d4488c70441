/*
 * Lays out a notice row: avatar, sender and time on top, then the title and the content below,
 * either of which may be empty. setData places the views, while getNoticeCellHeight works out the
 * row's height beforehand from the same text heights and gaps, so a change to one must be made in
 * the other. Both need the same cell width, or the text wraps differently from what the height
 * allows for.
 */
#include "app/course/screens/older/CourseNoticeCell.h"

#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/data/records/Notice.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// Centres a line of the size 14 font on the avatar, which is 29 high and starts at 10. A line
// height of 17 gives (29 - 17) * 0.5 + 10 = 16.
CGFloat noticeRowTop() { return (29 - getDefaultFontWithSize(14)->lineHeight()) * 0.5 + 10; }

}  // namespace

// The width is fixed for the cell's life, and setData lays out with it. The text frames given here
// are starting values that setData replaces.
CourseNoticeCell::CourseNoticeCell(UITableViewCellStyle style, CGFloat cellWidth, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier), cellWidth_(cellWidth) {
  const CGFloat w = cellWidth_;
  const CGFloat y0 = noticeRowTop();
  setBackgroundColor(UIColor::clearColor());
  avatarImage_ = std::make_shared<UIImageView>(CGRectMake(10, 10, 29, 29));
  avatarImage_->layer().setCornerRadius(14);
  avatarImage_->setClipsToBounds(true);
  avatarImage_->setImage(UIImage::imageNamed(DiscussScreenParts::kDefaultAvatar));
  contentView().addSubview(avatarImage_);
  creatorLabel_ = DiscussScreenParts::rowLabel(CGRectMake(49, y0, 100, getDefaultFontWithSize(14)->lineHeight()), 14,
                                 UIColor::colorWithRGB255(33, 33, 33), 1);
  contentView().addSubview(creatorLabel_);
  timeLabel_ = DiscussScreenParts::rowLabel(CGRectMake(w - 110, y0, 100, getDefaultFontWithSize(12)->lineHeight()), 12,
                              UIColor::blackColor(), 1);
  timeLabel_->setTextAlignment(NSTextAlignmentRight);
  addSubview(timeLabel_);
  titleLabel_ = DiscussScreenParts::rowLabel(CGRectMake(10, 49, w - 20, 18), 18, UIColor::blackColor(), 0);
  addSubview(titleLabel_);
  contentLabel_ = DiscussScreenParts::rowLabel(CGRectMake(10, 77, w - 20, 18), 16, UIColor::colorWithRGB255(135, 135, 136), 0);
  addSubview(contentLabel_);
}

std::shared_ptr<CourseNoticeCell> CourseNoticeCell::create(UITableViewCellStyle style, CGFloat cellWidth,
                                                           const std::string& reuseIdentifier) {
  return std::make_shared<CourseNoticeCell>(style, cellWidth, reuseIdentifier);
}

void CourseNoticeCell::setData(const Notice& notice) {
  const CGFloat w = cellWidth_;
  DiscussScreenParts::loadAvatar(*avatarImage_, notice.imageUrl);
  // Stays 0 without a title. With a title 22 high the content starts at 22 + 59 = 81, which is 10
  // below the title's end at 71.
  CGFloat th = 0;
  if (!notice.title.empty()) {
    th = DiscussScreenParts::textHeight(notice.title, 18, w - 20);
    titleLabel_->setFrame(CGRectMake(10, 49, w - 20, th));
  }
  // Set on every call, because a reused cell may have had its title hidden by the notice before.
  // Empty content needs no hiding, as its label gets the empty text below.
  titleLabel_->setHidden(notice.title.empty());
  if (!notice.content.empty()) {
    const CGFloat ch = DiscussScreenParts::textHeight(notice.content, 16, w - 20);
    // A notice without a title has its text where the title would stand.
    const CGFloat y = notice.title.empty() ? 49 : th + 59;
    contentLabel_->setFrame(CGRectMake(10, y, w - 20, ch));
  }
  const std::string time = CourseApi::getTimeByTimeForm(Json(notice.createtime));
  const CGFloat tw = time.empty() ? 0 : TextMetrics::width(time, getDefaultFontWithSize(13), 12);
  const CGFloat y0 = noticeRowTop();
  // The sender's name gets what the time leaves over. With a width of 320 and a time 60 wide, the
  // name runs from 49 to 250, where the time begins, and 10 stay free on the right.
  creatorLabel_->setFrame(CGRectMake(49, y0, w - 49 - tw - 10, getDefaultFontWithSize(14)->lineHeight()));
  creatorLabel_->setText(notice.senderName);
  timeLabel_->setFrame(CGRectMake(w - tw - 10, y0, tw, getDefaultFontWithSize(12)->lineHeight()));
  timeLabel_->setText(time);
  titleLabel_->setText(notice.title);
  contentLabel_->setText(notice.content);
}

// Starts from 49, the top of the first text, and adds each text present plus a gap of 10. A title
// of 22 and content of 40 give 49 + 32 + 50 = 131, and the content ends at 121. With both empty
// the row is 49 high, which still holds the avatar ending at 39.
CGFloat CourseNoticeCell::getNoticeCellHeight(const Notice& notice, CGFloat cellWidth) {
  CGFloat height = 49;
  if (!notice.title.empty()) height += DiscussScreenParts::textHeight(notice.title, 18, cellWidth - 20) + 10;
  if (!notice.content.empty()) height += DiscussScreenParts::textHeight(notice.content, 16, cellWidth - 20) + 10;
  return height;
}
