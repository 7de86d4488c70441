/*
 * Draws one finished download as a name on the left and its size on the right. The constructor
 * builds both labels once, setContent() refills them whenever the row gets a record, and
 * layoutSubviews() places them from the row's current width.
 */
#include "app/player/screens/downloads/VideoDownloadDoneCell.h"

#include <cstdio>

#include "app/academic/data/records/videoInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UILabel.h"

VideoDownloadDoneCell::VideoDownloadDoneCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  titleLabel_ = std::make_shared<UILabel>(CGRectZero);
  titleLabel_->setFont(getDefaultFontWithSize(12));
  titleLabel_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  sizeLabel_ = std::make_shared<UILabel>(CGRectZero);
  sizeLabel_->setFont(getDefaultFontWithSize(12));
  sizeLabel_->setTextColor(UIColor::colorWithRGB255(178, 178, 178));
  sizeLabel_->setTextAlignment(NSTextAlignmentRight);
  sizeLabel_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(titleLabel_);
  contentView().addSubview(sizeLabel_);
}

void VideoDownloadDoneCell::setContent(const videoInfo& video) {
  titleLabel_->setText(video.m_video_name);
  char size[32];
  // Bytes over 1048576 (1024 * 1024): 157286400 prints as "150.0M".
  std::snprintf(size, sizeof size, "%.1fM", static_cast<double>(video.m_total_size) / 1048576.0);
  sizeLabel_->setText(size);
}

void VideoDownloadDoneCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect box = contentView().bounds();
  // The fixed margins keep the labels apart: in a row 320 wide the name spans 10 to 240 and the
  // size 250 to 310.
  titleLabel_->setFrame(CGRectMake(10, 4, box.size.width - 10 - 80, box.size.height - 8));
  sizeLabel_->setFrame(CGRectMake(box.size.width - 70, (box.size.height - 15) / 2, 60, 15));
}
