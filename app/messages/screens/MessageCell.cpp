/*
 * Builds the subviews of a message row once, in the constructor, then fills and places them on
 * each configureCell() call, so that one cell can serve many messages in turn. Fonts, text colours
 * and the inside of the badge are fixed at construction, while frames, texts and the image follow
 * the message and the width passed in. Device::isIphone6OrLater() chooses between two sets of
 * sizes in both steps and in the row height, so these values have to be changed together.
 */
#include "app/messages/screens/MessageCell.h"

#include <string>

#include "app/chat/data/records/MessageInfo.h"
#include "app/contacts/screens/ContactsRowTexts.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "app/foundation/GlobalEncoder.h"

namespace message_cell_detail {

// The label starts with an empty frame, so the caller has to size it before its text can show.
std::shared_ptr<UILabel> messageCellLabel(CGFloat size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace message_cell_detail

MessageCell::MessageCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  namespace detail = message_cell_detail;
  const bool wide = Device::isIphone6OrLater();
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  itemImage_ = std::make_shared<UIImageView>(CGRectZero);
  itemImage_->layer().setCornerRadius(4);
  itemImage_->setClipsToBounds(true);
  contentView().addSubview(itemImage_);
  titleLab_ = detail::messageCellLabel(17, UIColor::colorWithRGB255(51, 51, 51));
  contentView().addSubview(titleLab_);
  subLab_ = detail::messageCellLabel(wide ? 15 : 14, UIColor::colorWithRGB255(153, 153, 153));
  contentView().addSubview(subLab_);
  timeLab_ = detail::messageCellLabel(wide ? 14 : 12, UIColor::colorWithRGB255(179, 179, 179));
  timeLab_->setTextAlignment(NSTextAlignmentRight);
  contentView().addSubview(timeLab_);
  msgCountView_ = std::make_shared<UIView>(CGRectMake(0, 0, 18, 18));
  // The radius is half the side of 18, which turns the clipped square into a circle.
  msgCountView_->layer().setCornerRadius(9);
  msgCountView_->setClipsToBounds(true);
  msgCountLab_ = detail::messageCellLabel(13, UIColor::whiteColor());
  msgCountLab_->setFrame(CGRectMake(0, 0, 18, 18));
  msgCountLab_->setTextAlignment(NSTextAlignmentCenter);
  msgCountView_->addSubview(msgCountLab_);
  contentView().addSubview(msgCountView_);
  // Dereferences both badge views, so it has to follow their creation; a new cell starts with a
  // blank badge.
  setMsgCount(0);
}

// Neither argument is read, so a caller may pass null for a row that has no message.
CGFloat MessageCell::heigthForCellWithInfo(const MessageInfo*, CGFloat) {
  return Device::isIphone6OrLater() ? 80 : 66;
}

// fontBold has no effect: the font measured depends on fontSize alone.
CGFloat MessageCell::getStringWidth(const std::string& text, CGFloat fontSize, bool /*fontBold*/, CGFloat viewHeight) {
  return static_cast<CGFloat>(TextMetrics::width(text, getDefaultFontWithSize(fontSize), viewHeight));
}

void MessageCell::setMsgCount(int64_t count) {
  if (count <= 0) {
    // The badge is blanked through its colour and text and the view itself is not hidden, so the
    // branch for a positive count has to set both again.
    msgCountView_->setBackgroundColor(UIColor::clearColor());
    msgCountLab_->setText("");
    return;
  }
  msgCountView_->setBackgroundColor(UIColor::redColor());
  msgCountLab_->setText(count >= 100 ? "99+" : std::to_string(count));
}

void MessageCell::configureCell(const MessageInfo& info, CGFloat cellWidth) {
  const bool wide = Device::isIphone6OrLater();
  const CGFloat rowHeight = heigthForCellWithInfo(&info, cellWidth);
  const CGFloat side = wide ? 52 : 45;
  const CGFloat left = wide ? 15 : 10;
  const CGFloat textLeft = wide ? 82 : 65;
  const CGFloat margin = wide ? 15 : 10;
  const CGFloat top = wide ? 19 : 13;
  // Centres the logo vertically: on a wide device y is (80 - 52) / 2 = 14, and the logo spans x
  // from 15 to 67.
  const CGRect logo = CGRectMake(left, (rowHeight - side) / 2, side, side);
  itemImage_->setFrame(logo);
  setImageWithURL(*itemImage_, GlobalEncoder::URLEscapedAddress(info.logo), UIImage::imageNamed(kPlaceholder));
  // Puts the badge's centre 2 points inside the logo's top right corner. With the wide logo, x is
  // 67 - 2 - 9 = 56 and y is 14 + 2 - 9 = 7.
  msgCountView_->setFrame(CGRectMake(CGRectGetMaxX(logo) - 2 - 9, logo.origin.y + 2 - 9, 18, 18));
  contentView().bringSubviewToFront(msgCountView_.get());
  // A message is either read or unread, so the badge here shows 1 or nothing.
  setMsgCount(info.unread() ? 1 : 0);

  const CGFloat lineHeight = subLab_->font()->lineHeight();
  subLab_->setFrame(
      CGRectMake(textLeft, rowHeight - top - lineHeight, cellWidth - margin - textLeft, lineHeight));
  // A reused cell may still hold the marked text of its previous message, so that is cleared
  // before either kind of text is set.
  subLab_->setAttributedText(std::nullopt);
  if (info.attributedContent && info.attributedContent->length() > 0) {
    subLab_->setAttributedText(*info.attributedContent);
  } else {
    subLab_->setText(info.content());
  }

  const std::string when =
      info.time == 0 ? "" : ContactsRowTexts::getTimeByGroupTimeForm(std::to_string(static_cast<long long>(info.time)));
  timeLab_->setText(when);
  // The title gets what the time leaves over. In a wide cell of 375 with a time 40 wide, the time
  // starts at 375 - 15 - 40 = 320 and the title ends at 305; without a time it runs to 360.
  CGFloat titleRight = cellWidth - margin;
  if (!when.empty()) {
    const CGFloat width = getStringWidth(when, wide ? 14 : 13, false, 20);
    timeLab_->setFrame(CGRectMake(cellWidth - margin - width, top, width, timeLab_->font()->lineHeight()));
    titleRight = timeLab_->frame().origin.x - margin;
  } else {
    timeLab_->setFrame(CGRectMake(cellWidth - margin, top, 0, 0));
  }
  titleLab_->setFrame(CGRectMake(textLeft, top, titleRight - textLeft, titleLab_->font()->lineHeight()));
  titleLab_->setAttributedText(std::nullopt);
  if (info.attributedTitle && info.attributedTitle->length() > 0) {
    titleLab_->setAttributedText(*info.attributedTitle);
  } else {
    titleLab_->setText(info.title);
  }
}
