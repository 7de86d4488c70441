/*
 * Draws a one-row summary of a join record: a fixed inbox picture, a fixed title, and the record's
 * time and one line of text. The constructor builds the views without final frames;
 * setGroupCheckInfo fills the labels from a record and asks for layout; layoutSubviews then places
 * the labels by the texts they hold. Constructor and layout take their measures from the same
 * helper, so fonts and frames follow one phone size.
 */
#include "app/group/screens/members/GroupCheckMaskTableViewCell.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/GroupCheckInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

// The summary row's measures on the larger phones and on the smaller ones.
struct GroupCheckMaskMeasures {
  CGFloat picture, pictureX, radius, textX, margin, titleFont, timeFont, summaryFont;
};

// The text column starts after the picture with an equal gap on both sides: 15 + 52 + 15 = 82 on
// the larger phones, 10 + 45 + 10 = 65 on the others. A change to picture or pictureX therefore
// needs a new textX too.
GroupCheckMaskMeasures groupCheckMaskMeasures() {
  if (Device::isIphone6OrLater()) return {52, 15, 26, 82, 15, 17, 14, 15};
  return {45, 10, 22, 65, 10, 17, 12, 14};
}

}  // namespace

GroupCheckMaskTableViewCell::GroupCheckMaskTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  const GroupCheckMaskMeasures m = groupCheckMaskMeasures();
  picture_ = std::make_shared<GroupHeadPicView>(CGRectMake(m.pictureX, 0, m.picture, m.picture));
  picture_->setHasMargin(false);
  picture_->layer().setCornerRadius(m.radius);
  picture_->setClipsToBounds(true);
  picture_->setGroupHeadPicViewWithPicImage(UIImage::imageNamed(kPicture));
  contentView().addSubview(picture_);
  title_ = std::make_shared<UILabel>(CGRectZero);
  title_->setFont(getDefaultFontWithSize(m.titleFont));
  title_->setTextColor(UIColor::colorWithWhite(0.2, 1));
  time_ = std::make_shared<UILabel>(CGRectZero);
  time_->setFont(getDefaultFontWithSize(m.timeFont));
  time_->setTextColor(UIColor::colorWithRGB255(179, 179, 179));
  time_->setTextAlignment(NSTextAlignmentRight);
  summary_ = std::make_shared<UILabel>(CGRectZero);
  summary_->setFont(getDefaultFontWithSize(m.summaryFont));
  summary_->setTextColor(UIColor::colorWithWhite(0.6, 1));
  summary_->setNumberOfLines(1);
  for (const auto& label : {title_, time_, summary_}) contentView().addSubview(label);
}

void GroupCheckMaskTableViewCell::setGroupCheckInfo(const std::shared_ptr<GroupCheckInfo>& info) {
  info_ = info;
  picture_->setGroupHeadPicViewWithPicImage(UIImage::imageNamed(kPicture));
  title_->setText(kTitle);
  // A null record still replaces the stored one and sets the title, but the time and summary texts
  // are left as they were.
  if (!info) return;
  time_->setText(GroupAPI::getTimeByGroupTimeForm(Json(info->applyTime)));
  // Kinds without a summary of their own keep the line they had.
  switch (info->groupCheckType) {
    // State 1 reads as agreed and -1 as refused; other values, 0 included, read as still under
    // review.
    case 1:
      summary_->setText(info->checkState == 1    ? "同意让您加入小组"
                        : info->checkState == -1 ? "拒绝让您加入小组"
                                                 : "审核中...");
      break;
    case 0: summary_->setText(stringWithFormat("%@ 申请加入 %@", info->applyPersonName, info->groupName)); break;
    case -1: summary_->setText(stringWithFormat("退出 %@", info->groupName)); break;
    default: break;
  }
  setNeedsLayout();
}

void GroupCheckMaskTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  picture_->setGroupHeadPicViewWithPicImage(UIImage::imageNamed(kPicture));
  title_->setText("");
  time_->setText("");
}

void GroupCheckMaskTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const GroupCheckMaskMeasures m = groupCheckMaskMeasures();
  const CGRect area = contentView().bounds();
  const CGFloat width = area.size.width, height = area.size.height;
  const CGFloat edge = Device::isIphone6OrLater() ? 19 : 13;
  picture_->setFrame(CGRectMake(m.pictureX, (height - m.picture) / 2, m.picture, m.picture));
  const CGFloat titleLine = title_->font()->lineHeight(), timeLine = time_->font()->lineHeight();
  const CGFloat summaryLine = summary_->font()->lineHeight();
  const CGFloat timeWidth = time_->text().empty() ? 0 : time_->sizeThatFits(CGSizeMake(width, timeLine)).width;
  time_->setFrame(CGRectMake(width - m.margin - timeWidth, edge, timeWidth, timeLine));
  // The title ends one margin before the time, or at the right margin when there is no time. On a
  // smaller phone with a width of 320 and a time 60 wide, the time starts at 250 and the title
  // ends at 240, so it is 175 wide; without a time it is 245 wide. The max with 0 keeps a narrow
  // row from giving a negative width.
  const CGFloat titleEnd = time_->text().empty() ? width - m.margin : width - m.margin - timeWidth - m.margin;
  title_->setFrame(CGRectMake(m.textX, edge, std::max<CGFloat>(0, titleEnd - m.textX), titleLine));
  summary_->setFrame(CGRectMake(m.textX, height - edge - summaryLine, std::max<CGFloat>(0, width - m.margin - m.textX),
                                summaryLine));
}
