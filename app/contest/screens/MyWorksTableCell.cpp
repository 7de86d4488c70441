/*
 * Lays out one entry as a card: the constructor measures the words, sizes the card from that
 * height and places each part by fixed offsets. rowHeight() does the matching sum without a cell,
 * so a table can ask for heights before any card exists. The picture is loaded in the background
 * and, once it arrives, is fitted and handed to refreshPublishImageView(), which also adds the
 * vote badge. Taps go to the weakly held delegate together with the row kept in the cell's tag.
 */
#include "app/contest/screens/MyWorksTableCell.h"

#include <algorithm>

#include "app/contest/screens/ContestLabels.h"
#include "app/contest/data/ContestRequests.h"
#include "app/contest/screens/ContestPictures.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/MyImageStyle.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// The row bases exceed the card bases by 15 with a picture (192 - 177) and by 20 without (62 -
// 42). The card starts 10 below the top of the row, so 5 or 10 points stay free under it. Change
// the two pairs together, or cards will overlap or drift apart.
constexpr CGFloat kMyWorksCardBaseWithPicture = 177;
constexpr CGFloat kMyWorksCardBaseWithout = 42;
constexpr CGFloat kMyWorksRowBaseWithPicture = 192;
constexpr CGFloat kMyWorksRowBaseWithout = 62;

CGFloat myWorksTextHeight(const std::string& text, CGFloat width) {
  // Text without characters takes no room. Other text is measured within a height of 70, which
  // bounds how far the words can stretch a card.
  if (text.empty()) return 0;
  return sizeWithFont(text, getDefaultFontWithSize(13), CGSizeMake(width, 70)).height;
}

}  // namespace

std::string MyWorksTableCell::publishTimeText(double milliseconds) {
  // The formatter is given seconds, hence the division. The hour has no leading zero but the
  // minute does, as in 3月5日9:07.
  return DateFormatter::format(milliseconds / 1000.0, "M月d日H:mm");
}

std::string MyWorksTableCell::voteText(int64_t votes) {
  // Integer division drops the remainder: 999 stays "999", 1000 becomes "1k+" and 2999 becomes
  // "2k+".
  return votes > 999 ? std::to_string(votes / 1000) + "k+" : std::to_string(votes);
}

CGFloat MyWorksTableCell::rowHeight(const ContestPageInfo& entry) {
  CGFloat height = entry.pictureUrl.empty() ? kMyWorksRowBaseWithout : kMyWorksRowBaseWithPicture;
  // 280 is the text width of a card in a list 320 wide (320 - 40). With a picture, a text height
  // of 16 and a rejection the row is 192 + 16 + 35 = 243, while the card is 177 + 16 + 35 = 228
  // and ends at 238.
  height += myWorksTextHeight(entry.text, 280);
  if (entry.checkState == kRejected) height += kRejectedExtra;
  return height;
}

MyWorksTableCell::MyWorksTableCell(const std::string& reuseIdentifier, std::shared_ptr<ContestPageInfo> pageInfo,
                                   CGFloat width, int64_t row)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), pageInfo_(std::move(pageInfo)) {
  text_ = pageInfo_->text;
  pictureUrl_ = pageInfo_->pictureUrl;
  checkState_ = static_cast<int32_t>(pageInfo_->checkState);
  voteCount_ = static_cast<int32_t>(pageInfo_->voteCount);
  setBackgroundColor(UIColor::clearColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  // Both tap handlers below read this tag when the tap happens instead of capturing the row.
  setTag(static_cast<long>(row));

  const CGFloat W = width;
  const bool picture = !pictureUrl_.empty();
  const bool rejected = checkState_ == kRejected;
  const CGFloat T = myWorksTextHeight(text_, W - 40);
  // A rejected entry needs a strip for its message under the time line. The card grows by this
  // amount and the body moves down by the same amount, so the two have to stay equal.
  const CGFloat shift = rejected ? kRejectedExtra : 0;

  selectButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  selectButton_->setFrame(CGRectMake(10, 10, W - 20,
                                     (picture ? kMyWorksCardBaseWithPicture : kMyWorksCardBaseWithout) + T + shift));
  selectButton_->setBackgroundColor(UIColor::whiteColor());
  selectButton_->layer().setCornerRadius(8);
  selectButton_->layer().setBorderWidth(1);
  selectButton_->layer().setBorderColor(UIColor::lightGrayColor());
  selectButton_->setClipsToBounds(true);
  selectButton_->setTag(static_cast<long>(row));
  selectButton_->addTarget([this](UIControl&, UIEvent*) {
    // The delegate is held weakly, so a tap after the list is gone does nothing.
    if (auto delegate = delegate_.lock()) delegate->seclectCellOfRow(tag());
  }, UIControlEventTouchUpInside, this);
  contentView().addSubview(selectButton_);

  timeLabel_ = ContestLabels::label(CGRectMake(10, 3, 150, 30), "", 15, UIColor::colorWithWhite(0.6, 1));
  timeLabel_->setText(publishTimeText(pageInfo_->publicTime));
  selectButton_->addSubview(timeLabel_);
  numberLabel_ = ContestLabels::label(CGRectMake(W - 220, 3, 160, 30), "", 15, UIColor::lightGrayColor());
  numberLabel_->setTextAlignment(NSTextAlignmentRight);
  numberLabel_->setText("编号：" + pageInfo_->uuid);
  selectButton_->addSubview(numberLabel_);
  deleteButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Starts at W - 60, exactly where the number label ends (W - 220 + 160), so the two do not
  // overlap.
  deleteButton_->setFrame(CGRectMake(W - 60, 3, 40, 30));
  deleteButton_->setImage(UIImage::imageNamed(kDeleteImageName), UIControlStateNormal);
  deleteButton_->addTarget([this](UIControl&, UIEvent*) {
    if (auto delegate = delegate_.lock()) delegate->deleteCell(*this, tag());
  }, UIControlEventTouchUpInside, this);
  deleteSpinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  deleteSpinner_->setFrame(CGRectMake(12, 7, 15, 15));
  // The spinner sits inside the delete button all the time and stays invisible until
  // startDeleting() sets it going.
  deleteSpinner_->setHidesWhenStopped(true);
  deleteButton_->addSubview(deleteSpinner_);
  selectButton_->addSubview(deleteButton_);

  if (rejected) {
    checkMessageLabel_ =
        ContestLabels::label(CGRectMake(10, 33, W - 40, 30), "", 12, UIColor::colorWithRed(0.686, 0.122, 0.122));
    checkMessageLabel_->setNumberOfLines(2);
    checkMessageLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
    checkMessageLabel_->setText(pageInfo_->checkMsg);
    selectButton_->addSubview(checkMessageLabel_);
  }

  auto body = std::make_shared<UIView>(CGRectMake(0, shift, W - 20, 130 + T + 33));
  // The body lies on top of the select button. With interaction off, touches on the picture and
  // the words pass through to the button; otherwise the body would swallow them.
  body->setUserInteractionEnabled(false);
  body->setBackgroundColor(UIColor::clearColor());
  selectButton_->addSubview(body);
  auditImageView_ = std::make_shared<UIImageView>(CGRectMake(W - 64, 35, 44, 18));
  // The image view is created for each entry but gets an image only while under review, so in
  // other states it shows nothing.
  if (checkState_ == kUnderReview) auditImageView_->setImage(UIImage::imageNamed(kAuditingImageName));
  textLabel_ = ContestLabels::label(CGRectZero, "", 13, UIColor::darkGrayColor());
  // The line count follows from the measured height: 28 gives two lines, 45 gives three. An empty
  // text gets one line in a frame of height 0.
  textLabel_->setNumberOfLines(T > 30 ? 3 : T > 15 ? 2 : 1);
  textLabel_->setText(text_);
  if (picture) {
    publishImageView_ = std::make_shared<UIImageView>(CGRectMake(15, 33, 90, 130));
    publishImageView_->layer().setBorderWidth(1);
    publishImageView_->layer().setBorderColor(UIColor::colorWithWhite(0.4, 1));
    publishImageView_->setImage(UIImage::imageNamed(kPlaceholderImageName));
    body->addSubview(publishImageView_);
    textLabel_->setFrame(CGRectMake(10, 163, W - 40, T));
  } else {
    textLabel_->setFrame(CGRectMake(10, 33, W - 74, T));
    // A short text makes a low card: with T = 16 it is 42 + 16 = 58 high. The mark moves up by 8
    // and then ends at 45 instead of 53.
    if (T < 20) auditImageView_->setFrame(CGRectMake(W - 64, 27, 44, 18));
  }
  body->addSubview(textLabel_);
  body->addSubview(auditImageView_);

  if (picture) {
    loadingPicture_ = true;
    // The load can finish after the cell is destroyed. The token expires with the cell, and the
    // callback has to test it before it touches any member through this.
    std::weak_ptr<bool> alive = alive_;
    ContestPictures::load(pictureUrl_, "mid", alive_, [this, alive](std::shared_ptr<UIImage> image) {
      if (alive.expired()) return;
      // Cleared before the image is checked, so a failed load also ends the loading state and
      // leaves the placeholder in place.
      loadingPicture_ = false;
      if (!image) return;
      const CGSize size = image->size();
      // Guards the division by the height on the next line.
      if (size.height <= 0) return;
      const CGFloat scaledWidth = size.width * 130 / size.height;
      // The picture is scaled to a height of 130 with its width capped at 216: 1200 x 800 gives
      // 195 x 130, while 1600 x 800 would be 260 wide and is held to 216.
      auto fitted = MyImageStyle().imageThatBestFit(image, CGSizeMake(std::min<CGFloat>(scaledWidth, 216), 130), false);
      refreshPublishImageView(fitted ? fitted : image);
    });
  }
}

MyWorksTableCell::~MyWorksTableCell() = default;

void MyWorksTableCell::refreshPublishImageView(const std::shared_ptr<UIImage>& image) {
  // Cards without a picture have no image view, so there is nothing to refresh.
  if (!publishImageView_ || !image) return;
  const CGSize size = image->size();
  CGRect frame = publishImageView_->frame();
  // Only the width follows the image; position and height stay as the constructor set them.
  frame.size.width = size.width;
  publishImageView_->setFrame(frame);
  publishImageView_->setImage(image);
  // The badge is 55 wide and starts 60 before the right edge, which leaves a margin of 5: on a
  // picture 195 wide it spans 135 to 190.
  auto badge = std::make_shared<UIView>(CGRectMake(size.width - 60, 10, 55, 20));
  badge->setBackgroundColor(UIColor::colorWithWhite(0, 0.7));
  badge->layer().setCornerRadius(5);
  auto icon = UIImage::imageNamed(kVoteImageName);
  const CGSize iconSize = icon ? icon->size() : CGSizeMake(0, 0);
  auto iconView = std::make_shared<UIImageView>(CGRectMake(5, (20 - iconSize.height) / 2, iconSize.width, iconSize.height));
  iconView->setImage(icon);
  badge->addSubview(iconView);
  // The label takes what the icon leaves: an icon 12 wide puts it at 19 with a width of 36.
  // Without an icon the size counts as 0 and the label is 48 wide.
  const CGRect voteFrame = CGRectMake(7 + iconSize.width, 0, 55 - 7 - iconSize.width, 20);
  voteLabel_ = ContestLabels::label(voteFrame, "", 13, UIColor::whiteColor());
  voteLabel_->setText(voteText(voteCount_));
  badge->addSubview(voteLabel_);
  publishImageView_->addSubview(badge);
}

void MyWorksTableCell::startDeleting() {
  deleting_ = true;
  // The image is taken away so that the spinner shows in its place, and the button is disabled so
  // that a second tap cannot ask for the same deletion again.
  deleteButton_->setImage(nullptr, UIControlStateNormal);
  deleteSpinner_->startAnimating();
  deleteButton_->setEnabled(false);
}

void MyWorksTableCell::stopDeleting() {
  deleting_ = false;
  // startDeleting() removed the image, so it has to be set again before the button can be used.
  deleteButton_->setImage(UIImage::imageNamed(kDeleteImageName), UIControlStateNormal);
  deleteSpinner_->stopAnimating();
  deleteButton_->setEnabled(true);
}
