/*
 * Draws one notice as a table row and adapts sizes to the phone class. The subviews are built
 * once, then setNoticeInfo stores the notice, fills the labels, sets the frames of the top line
 * and asks for layout. The layout pass places the logo, unread mark and bottom line, since these
 * depend on the row's height. Both steps read the stored notice or the same margins, so a changed
 * size must be changed in each place.
 */
#include "app/notices/screens/list/NoticeListCell.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "platform/core/Format.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

namespace {

double noticeListSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }
double noticeListLine(double fontSize) { return std::ceil(getDefaultFontWithSize(fontSize)->lineHeight()); }

}  // namespace

// The subviews are made here and not in the constructor. A cell that skips this step has null view
// pointers, which setNoticeInfo, setMsgCount and layout all dereference.
std::shared_ptr<NoticeListCell> NoticeListCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<NoticeListCell>(reuseIdentifier);
  cell->createSubviews();
  return cell;
}

NoticeListCell::NoticeListCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
}

// The bold flag is ignored: text is measured in the default font at the given size.
double NoticeListCell::getStringWidth(const std::string& text, double fontSize, bool /*fontBold*/, double viewHeight) {
  return TextMetrics::width(text, getDefaultFontWithSize(fontSize), viewHeight);
}

void NoticeListCell::createSubviews() {
  UIView& content = contentView();
  const double side = noticeListSize(52, 45);
  const double margin = noticeListSize(15, 10);
  // The null checks in this method keep a repeated call from adding a second set of views.
  if (!itemImage_) {
    itemImage_ = std::make_shared<GroupHeadPicView>(CGRectMake(margin, 0, side, side));
    itemImage_->layer().setCornerRadius(4);
    itemImage_->setClipsToBounds(true);
    content.addSubview(itemImage_);
  }
  if (!msgCountView_) {
    msgCountView_ = std::make_shared<UIView>(CGRectMake(0, 0, 18, 18));
    msgCountView_->layer().setCornerRadius(9);
    msgCountView_->setBackgroundColor(UIColor::clearColor());
    msgCountView_->setClipsToBounds(true);
    msgCountLab_ = std::make_shared<UILabel>(CGRectMake(0, 0, 18, 18));
    msgCountLab_->setBackgroundColor(UIColor::clearColor());
    msgCountLab_->setTextAlignment(NSTextAlignmentCenter);
    msgCountLab_->setTextColor(UIColor::whiteColor());
    msgCountLab_->setFont(getDefaultFontWithSize(13));
    msgCountView_->addSubview(msgCountLab_);
    content.addSubview(msgCountView_);
  }
  // The text column starts after the logo and a margin on each side: 15 + 52 + 15 = 82 on large
  // phones, 10 + 45 + 10 = 65 on small ones. Later methods write these sums as literals.
  const double x = margin + side + margin;
  const double width = content.bounds().size.width;
  if (!titleLab_) {
    titleLab_ = std::make_shared<UILabel>(
        CGRectMake(x, noticeListSize(19, 13), width - x - margin, noticeListLine(17)));
    titleLab_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    titleLab_->setTextAlignment(NSTextAlignmentLeft);
    titleLab_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
    titleLab_->setFont(getDefaultFontWithSize(17));
    content.addSubview(titleLab_);
  }
  if (!timeLab_) {
    const double timeFont = noticeListSize(14, 12);
    timeLab_ = std::make_shared<UILabel>(CGRectMake(0, 0, 100, noticeListLine(timeFont)));
    timeLab_->setTextAlignment(NSTextAlignmentRight);
    timeLab_->setTextColor(UIColor::colorWithRGB255(179, 179, 179));
    timeLab_->setBackgroundColor(UIColor::clearColor());
    timeLab_->setFont(getDefaultFontWithSize(timeFont));
    timeLab_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    content.addSubview(timeLab_);
  }
  const double lineFont = noticeListSize(15, 14);
  // Both bottom labels start with the same frame at y 0; reSetSubViewFrame later moves them to the
  // bottom line and sets them side by side.
  auto bottomLabel = [&] {
    auto label = std::make_shared<UILabel>(CGRectMake(x, 0, width - x - margin, noticeListLine(lineFont)));
    label->setTextAlignment(NSTextAlignmentLeft);
    label->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
    label->setFont(getDefaultFontWithSize(lineFont));
    content.addSubview(label);
    return label;
  };
  if (!newTopicLab_) newTopicLab_ = bottomLabel();
  if (!subLab_) {
    subLab_ = bottomLabel();
    subLab_->setHidden(true);
  }
}

void NoticeListCell::setMsgCount(int64_t count) {
  // Zero makes the mark invisible by clearing its colour and text, so the view itself is not
  // hidden and the other branch has only to set both again.
  if (count == 0) {
    msgCountView_->setBackgroundColor(UIColor::clearColor());
    msgCountLab_->setText("");
    return;
  }
  msgCountView_->setBackgroundColor(UIColor::colorWithRGB255(255, 0, 0));
  msgCountLab_->setText(count < 100 ? std::to_string(count) : "99+");
}

void NoticeListCell::setNoticeInfo(const std::shared_ptr<NoticeInfo>& notice) {
  // A null notice is stored too, which makes layout skip subLab_, while the labels keep their
  // present text.
  nInfo_ = notice;
  if (!notice) return;
  const NoticeInfo& n = *notice;
  itemImage_->setGroupHeadPicViewWithPicUrl(n.logo);
  const std::string time = GroupAPI::getTimeByGroupTimeForm(Json(n.insertTime));
  const double width = contentView().bounds().size.width;
  const double margin = noticeListSize(15, 10);
  const double x = noticeListSize(82, 65);
  const double y = noticeListSize(19, 13);
  const double timeFont = noticeListSize(14, 12);
  if (!time.empty()) {
    // The time takes its measured width d and the title gets the rest. With width 375 and d 40 on
    // a large phone, the title is 375 - 82 - 15 - 40 - 15 = 223 wide and ends at 305, one margin
    // before the time at 320.
    const double d = getStringWidth(time, noticeListSize(14, 13), false, noticeListLine(timeFont));
    titleLab_->setFrame(CGRectMake(x, y, width - x - margin - d - margin, noticeListLine(17)));
    timeLab_->setFrame(CGRectMake(width - margin - d, y, d, noticeListLine(timeFont)));
  } else {
    // Without a time the title runs to the right margin, and the time label shrinks to zero width
    // at the edge.
    titleLab_->setFrame(CGRectMake(x, y, width - x - margin, noticeListLine(17)));
    timeLab_->setFrame(CGRectMake(width, y, 0, noticeListLine(timeFont)));
  }
  timeLab_->setText(time);
  // The first non-empty value wins: title, text, then the attachment label. The picture label is
  // the last resort and is used without checking for pictures. A non-empty attributedTitle
  // overrides them all.
  std::string title = !n.title.empty()             ? n.title
                      : !n.textContent.empty()     ? n.textContent
                      : !n.attachmentStr.empty()   ? std::string(kAttachmentTitle)
                                                   : std::string(kPictureTitle);
  if (!n.attributedTitle.empty()) title = n.attributedTitle;
  titleLab_->setText(title);
  // The casts match the %ld places in the format; 3 read of 10 gives "已读：3/10".
  const std::string readText = stringWithFormat(kReadFormat, static_cast<long>(n.countRead), static_cast<long>(n.countAll));
  // For a sent notice the read count takes the first bottom label. For a received one the sender's
  // name goes there and the count moves to subLab_, which must be shown again because a reused
  // cell may have hidden it.
  if (n.sendSign == 1) {
    subLab_->setHidden(true);
    newTopicLab_->setText(readText);
  } else if (n.sendSign == 0) {
    subLab_->setHidden(false);
    subLab_->setText(readText);
    newTopicLab_->setText(stringWithFormat(kSenderFormat, n.createrName));
  } else {
    newTopicLab_->setText("");
  }
  // Only a received, unread notice gets the mark, and it then shows 1.
  setMsgCount(n.sendSign == 0 && n.isRead == 0 ? 1 : 0);
  // The sender's name sets where subLab_ begins, so new data needs a new layout pass even when the
  // row's size is unchanged.
  setNeedsLayout();
}

void NoticeListCell::reSetSubViewFrame() {
  const double height = bounds().size.height;
  const double width = contentView().bounds().size.width;
  const double side = noticeListSize(52, 45);
  const double margin = noticeListSize(15, 10);
  const double x = noticeListSize(82, 65);
  itemImage_->setFrame(CGRectMake(margin, (height - side) / 2, side, side));
  const double logoTop = (height - side) / 2;
  // The mark's centre lies 2 points inside the logo's top right corner: at 65 against a right edge
  // of 67, or 53 against 55. Subtracting 9, half the mark's side, turns the centre into an origin.
  msgCountView_->setFrame(CGRectMake(noticeListSize(65, 53) - 9, logoTop + 2 - 9, 18, 18));
  msgCountLab_->setFrame(CGRectMake(0, 0, 18, 18));
  const double lineFont = noticeListSize(15, 14);
  const double line = noticeListLine(lineFont);
  // The bottom line keeps the same distance from the row's lower edge as the title has from the
  // upper one.
  newTopicLab_->setFrame(CGRectMake(x, height - noticeListSize(19, 13) - line, width - x - margin, line));
  // The read count follows the sender's measured text. With x 82, text width 90 and content width
  // 375, it starts at 187, is 173 wide and ends at 360, one margin from the edge.
  if (nInfo_ && nInfo_->sendSign == 0) {
    const double w = getStringWidth(stringWithFormat(kSenderFormat, nInfo_->createrName), lineFont, false, line);
    subLab_->setFrame(CGRectMake(x + w + margin, newTopicLab_->frame().origin.y, width - x - margin - w - margin, line));
  }
}

void NoticeListCell::layoutSubviews() {
  reSetSubViewFrame();
  UITableViewCell::layoutSubviews();
}

void NoticeListCell::prepareForReuse() {
  // The highlighted title of a search row does not carry over to the next notice.
  titleLab_->setText("");
  // The stored notice and the other labels stay until setNoticeInfo replaces them, so a layout
  // pass before that still uses the previous sender's name.
  UITableViewCell::prepareForReuse();
}
