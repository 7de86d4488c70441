/*
 * Shows a reminder or a course conversation as a row with icon, title, subtitle, time and count.
 * The configure methods differ in where the icon and texts come from, and they all end in fill,
 * which writes the labels and requests layout. layoutSubviews then reads those labels back: an
 * empty subtitle or hidden time changes the geometry. The search key is used in fill, so it has to
 * be set before configuring.
 */
#include "app/messages/screens/SessionRemindCell.h"

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/chat/data/ChatTool.h"
#include "app/contacts/screens/ContactsRowTexts.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "app/foundation/GlobalEncoder.h"

namespace session_remind_cell_detail {

std::shared_ptr<UILabel> remindLabel(CGFloat size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextAlignment(NSTextAlignmentLeft);
  return label;
}

}  // namespace session_remind_cell_detail

SessionRemindCell::SessionRemindCell(UITableViewCellStyle style, const std::string& reuseIdentifier,
                                     bool withNeedMenu)
    : SessionRowCell(style, reuseIdentifier, withNeedMenu) {
  namespace detail = session_remind_cell_detail;
  const bool wide = Device::isIphone6OrLater();
  iconView_ = std::make_shared<UIImageView>(CGRectMake(leftMargin(), 0, iconSide(), iconSide()));
  iconView_->layer().setCornerRadius(4);
  // The corner radius rounds the picture itself only because the view clips to its bounds.
  iconView_->setClipsToBounds(true);
  mainView().addSubview(iconView_);
  titleLabel_ = detail::remindLabel(17, UIColor::blackColor());
  mainView().addSubview(titleLabel_);
  subTitleLabel_ = detail::remindLabel(wide ? 15 : 14, UIColor::colorWithRGB255(153, 153, 153));
  mainView().addSubview(subTitleLabel_);
  timeLabel_ = detail::remindLabel(wide ? 14 : 12, UIColor::colorWithRGB255(179, 179, 179));
  timeLabel_->setTextAlignment(NSTextAlignmentRight);
  mainView().addSubview(timeLabel_);
  // Raised again because the icon and labels were added after the base class's badge and tag.
  mainView().bringSubviewToFront(&badge());
  mainView().bringSubviewToFront(&topTag());
}

// A bundled icon name takes precedence, and logoUrl is used only when that name is empty. The
// placeholder fills the icon while the remote picture loads.
void SessionRemindCell::configureRemindCell(const SessionRemindInfo& info) {
  if (!info.iconStr.empty()) {
    iconView_->setImage(UIImage::imageNamed(info.iconStr));
  } else {
    setImageWithURL(*iconView_, GlobalEncoder::URLEscapedAddress(info.logoUrl), UIImage::imageNamed(kPlaceholder));
  }
  fill(info.title, info.subTitle, info.count, info.time);
}

// A conversation without a course still gets a row, with an empty title and the placeholder
// picture; a missing subtitle becomes an empty one and selects the one-line layout.
void SessionRemindCell::configureCourseChat(const EMConversation& conversation, int64_t updateTime) {
  const auto course = ChatTool::getChatCourse(conversation);
  configureWithTitle(course ? course->coursename : "", ChatTool::getSubTitle(conversation).value_or(""),
                     course ? course->imageUrl : "", conversation.unreadMessagesCount(), updateTime);
}

void SessionRemindCell::configureWithTitle(const std::string& title, const std::string& subTitle,
                                           const std::string& imageUrl, int64_t unReadCount, int64_t updateTime) {
  setImageWithURL(*iconView_, GlobalEncoder::URLEscapedAddress(imageUrl), UIImage::imageNamed(kPlaceholder));
  fill(title, subTitle, unReadCount, updateTime);
}

// Common end of the configure methods. The plain title goes in first, so it remains when the
// search key is empty or yields no styled text. Only the title is highlighted, never the subtitle.
void SessionRemindCell::fill(const std::string& title, const std::string& subTitle, int64_t count, int64_t time) {
  titleLabel_->setAttributedText(std::nullopt);
  titleLabel_->setText(title);
  if (!searchKey.empty()) {
    if (auto styled = ContactsRowTexts::getAttributedString(title, searchKey); styled && styled->length() > 0)
      titleLabel_->setAttributedText(*styled);
  }
  subTitleLabel_->setText(subTitle);
  setMsgCount(count);
  // A time of zero or less means there is none: the label is hidden and emptied, and layout gives
  // its width to the title.
  timeLabel_->setHidden(time <= 0);
  timeLabel_->setText(time <= 0 ? "" : getFormatDate(time));
  setNeedsLayout();
}

// Can also be called alone to update the count; the badge changes at the next layout pass, when
// placeBadge reads count_.
void SessionRemindCell::setMsgCount(int64_t count) {
  count_ = count;
  setNeedsLayout();
}

void SessionRemindCell::layoutSubviews() {
  SessionRowCell::layoutSubviews();
  const CGRect row = contentView().bounds();
  const CGRect icon = CGRectMake(leftMargin(), (row.size.height - iconSide()) / 2, iconSide(), iconSide());
  iconView_->setFrame(icon);
  // Passing true keeps the badge view unhidden at zero, but empty and with a clear background.
  placeBadge(icon, count_, true);

  const CGFloat right = row.size.width - rightMargin();
  CGFloat timeWidth = 0;
  if (!timeLabel_->isHidden() && !timeLabel_->text().empty()) {
    timeWidth = sizeWithFont(timeLabel_->text(), timeLabel_->font()).width;
    timeLabel_->setFrame(CGRectMake(right - timeWidth, timeTop(), timeWidth, timeLabel_->font()->lineHeight()));
  } else {
    timeLabel_->setFrame(CGRectMake(right, timeTop(), 0, 0));
  }
  // The margin before the time is taken off only when a time is shown. With a right edge of 360
  // and text starting at 75, a 40-point time leaves 230 points, and no time leaves 285.
  const CGFloat columnWidth = right - (timeWidth > 0 ? timeWidth + rightMargin() : 0) - textLeft();
  CGRect title;
  if (!subTitleLabel_->text().empty()) {
    // The two lines together about match the icon's height: 2 x 25 for the 50-point icon, 2 x 22
    // for the 45-point one.
    const CGFloat lineHeight = Device::isIphone6plus() ? 25 : 22;
    title = CGRectMake(textLeft(), icon.origin.y, columnWidth, lineHeight);
    subTitleLabel_->setFrame(CGRectMake(textLeft(), CGRectGetMaxY(title), columnWidth, lineHeight));
  } else {
    // Without a subtitle, a 50-point title box is centred on the row: in an 80-point row it runs
    // from 15 to 65.
    title = CGRectMake(textLeft(), row.size.height / 2 - 25, columnWidth, 50);
    subTitleLabel_->setFrame(CGRectMake(textLeft(), CGRectGetMaxY(title), 0, 0));
  }
  placeTitleAndTag(*titleLabel_, title);
}
