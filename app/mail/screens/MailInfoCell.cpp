/*
 * Draws one mail row from a MailCellInfo. The constructor builds the subviews once without placing
 * them, bindData fills in the texts and the icon, and layoutSubviews sets the frames from the
 * cell's width and the measured time text. The cell keeps no reference to the record, so a later
 * change to the mail shows only after another bindData.
 */
#include "app/mail/screens/MailInfoCell.h"

#include "app/contacts/screens/ContactsRowTexts.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace mail_info_cell_detail {

constexpr CGFloat kMailCellFirstLineTop = 10;
constexpr CGFloat kMailCellFirstLineHeight = 22;

}  // namespace mail_info_cell_detail

MailInfoCell::MailInfoCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  statusImage_ = std::make_shared<UIImageView>(CGRectZero);
  sender_ = std::make_shared<UILabel>(CGRectZero);
  sender_->setFont(getDefaultFontWithSize(17));
  time_ = std::make_shared<UILabel>(CGRectZero);
  time_->setFont(getDefaultFontWithSize(15));
  time_->setTextColor(UIColor::colorWithRGB255(145, 145, 145));
  time_->setTextAlignment(NSTextAlignmentRight);
  subject_ = std::make_shared<UILabel>(CGRectZero);
  subject_->setFont(getDefaultFontWithSize(15));
  body_ = std::make_shared<UILabel>(CGRectZero);
  body_->setFont(getDefaultFontWithSize(15));
  body_->setTextColor(UIColor::colorWithRGB255(145, 145, 145));
  body_->setNumberOfLines(2);
  arrow_ = std::make_shared<UIImageView>(UIImage::imageNamed(kArrowImageName));
  for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{statusImage_, sender_, time_, subject_,
                                                                        body_, arrow_}) {
    view->setBackgroundColor(UIColor::clearColor());
    contentView().addSubview(view);
  }
}

MailInfoCell::~MailInfoCell() = default;

std::string MailInfoCell::timeText(const MailCellInfo& info) {
  const bool sent = info.mailStatu & MailCellInfo::kSenderIsFrom;
  double seconds = sent ? info.sendDate : info.reciveDate;
  // A mail without a Date header shows when it came, and the other way round.
  if (seconds <= 0) seconds = sent ? info.reciveDate : info.sendDate;
  // The dates count seconds and the formatter is handed milliseconds: 1.5 becomes 1500.
  return ContactsRowTexts::getTimeByGroupTimeFormTimestmp(seconds * 1000);
}

// Unread is tested first, so an unread mail with an attachment shows only the unread icon. With
// neither bit set the image is removed, which a reused cell needs to lose its previous icon.
void MailInfoCell::setMailStauImg(int64_t status) {
  if (status & MailCellInfo::kUnread)
    statusImageName_ = kUnreadImageName;
  else if (status & MailCellInfo::kHasAttachment)
    statusImageName_ = kAttachmentImageName;
  else
    statusImageName_.clear();
  statusImage_->setImage(statusImageName_.empty() ? nullptr : UIImage::imageNamed(statusImageName_));
}

void MailInfoCell::bindData(const MailCellInfo& info) {
  setMailStauImg(info.mailStatu);
  sender_->setText(info.senderName.empty() ? info.fromMailBox : info.senderName);
  time_->setText(timeText(info));
  subject_->setText(info.subject);
  body_->setText(info.mailBody);
  // The widths of the time and the sender depend on the new text, so the frames must be worked out
  // again.
  setNeedsLayout();
}

void MailInfoCell::layoutSubviews() {
  using namespace mail_info_cell_detail;
  UITableViewCell::layoutSubviews();
  const CGFloat width = contentView().bounds().size.width;
  const CGFloat line = kMailCellFirstLineTop + kMailCellFirstLineHeight / 2;
  statusImage_->setFrame(CGRectMake(6, line - 8, 16, 16));
  const CGFloat timeWidth = sizeWithFont(time_->text(), time_->font()).width;
  time_->setFrame(CGRectMake(width - 20 - timeWidth, kMailCellFirstLineTop, timeWidth, kMailCellFirstLineHeight));
  arrow_->setFrame(CGRectMake(width - 17, line - 6.5, 13, 13));
  // The sender gets what the time leaves. At width 320 with a time 40 wide, the time runs from 260
  // to 300 and the sender from 28 to 252.
  sender_->setFrame(CGRectMake(28, kMailCellFirstLineTop, width - 28 - timeWidth - 28, kMailCellFirstLineHeight));
  const CGFloat subjectTop = kMailCellFirstLineTop + kMailCellFirstLineHeight + 5;
  subject_->setFrame(CGRectMake(28, subjectTop, width - 48, 18));
  // Runs from 57 to 93, inside the 95-point row.
  body_->setFrame(CGRectMake(28, subjectTop + 20, width - 48, 36));
}
