/*
 * Builds the row's views once, then refills them from each play record handed over. The
 * constructor fixes the frames of the two stacked pictures, setContent() fills the labels and asks
 * for a layout, and layoutSubviews() spreads the labels over the width left beside the cover.
 */
#include "app/openclass/screens/VideoHistoryCell.h"

#include <algorithm>

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/openclass/screens/VideoRowParts.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Format.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

VideoHistoryCell::VideoHistoryCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  const UIColor background = UIColor::colorWithRGB255(230, 233, 237);
  setBackgroundColor(background);
  contentView().setBackgroundColor(background);
  // The placeholder is a view of its own beneath the cover, so it shows through while the cover
  // has no picture.
  coverBack_ = std::make_shared<UIImageView>(CGRectMake(10, 10, 110, 62));
  if (auto picture = VideoRowParts::coverPlaceholder()) coverBack_->setImage(picture);
  contentView().addSubview(coverBack_);
  coverView_ = VideoRowParts::framedCover(CGRectMake(10, 10, 110, 62));
  contentView().addSubview(coverView_);
  nameLabel_ = VideoRowParts::label(contentView(), 14, UIColor::colorWithRGB255(51, 51, 51));
  nameLabel_->setNumberOfLines(0);
  lectureLabel_ = VideoRowParts::label(contentView(), 12, UIColor::colorWithRGB255(102, 102, 102));
  timeLabel_ = VideoRowParts::label(contentView(), 12, UIColor::colorWithRGB255(102, 102, 102));
}

std::string VideoHistoryCell::formatTimeOfSeconds(int64_t seconds) {
  seconds = std::max<int64_t>(0, seconds);
  // For 3725 seconds, 3725 % 3600 / 60 gives 2 minutes and 3725 % 60 gives 5 seconds, so the text
  // reads "观看至1时02分05秒".
  const std::string minutes = stringWithFormat("%02d", seconds % 3600 / 60);
  const std::string rest = stringWithFormat("%02d", seconds % 60);
  if (seconds < 3600) return stringWithFormat("观看至%@分%@秒", minutes, rest);
  return stringWithFormat("观看至%@时%@分%@秒", stringWithFormat("%d", seconds / 3600), minutes, rest);
}

void VideoHistoryCell::setContent(const std::any& content) {
  const auto* record = std::any_cast<std::shared_ptr<recentPlayInfo>>(&content);
  if (!record || !*record) return;
  const recentPlayInfo& entry = **record;
  nameLabel_->setText(entry.m_series_name.empty() ? entry.m_video_name : entry.m_series_name);
  // The record counts lectures from 0, so 0 is shown as "第1讲".
  lectureLabel_->setText(stringWithFormat("第%d讲", entry.m_current_play + 1));
  timeLabel_->setText(formatTimeOfSeconds(entry.m_current_playtime));
  // Emptied first, or a reused row would keep the former record's cover when the new one has no
  // address.
  coverView_->setImage(nullptr);
  if (!entry.m_remote_cover_url.empty()) setImageWithURL(*coverView_, entry.m_remote_cover_url);
  setNeedsLayout();
}

void VideoHistoryCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = contentView().bounds().size.width;
  // The text starts 5 points right of the cover, which ends at 10 + 110 = 120. The width stops at
  // 0 in a narrower row.
  nameLabel_->setFrame(CGRectMake(125, 10, std::max<CGFloat>(0, width - 125), 35));
  lectureLabel_->setFrame(CGRectMake(125, 47, std::max<CGFloat>(0, width - 125), 15));
  timeLabel_->setFrame(CGRectMake(125, 62, std::max<CGFloat>(0, width - 125), 15));
}
