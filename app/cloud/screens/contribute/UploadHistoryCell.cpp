/*
 * Lays out one history row in two lines, the title above and the author with the date below, and
 * fills it from an ItemToUpload.
 */
#include "app/cloud/screens/contribute/UploadHistoryCell.h"

#include "app/cloud/screens/CloudRows.h"
#include "app/cloud/data/contribute/ItemToUpload.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Format.h"
#include "platform/ui/UILabel.h"

UploadHistoryCell::UploadHistoryCell(const std::string& reuseIdentifier, CGFloat width)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  name_ = CloudRows::label(CGRectMake(10, 6, width - 20, 20), 14, 0.2);
  author_ = CloudRows::label(CGRectMake(10, 27, width - 100, 16), 12, 0.5);
  // The date ends 10 points from the right edge: at width 320 the author takes 10 to 230 and the
  // date 230 to 310.
  date_ = CloudRows::label(CGRectMake(width - 90, 27, 80, 16), 12, 0.5);
  date_->setTextAlignment(NSTextAlignmentRight);
  for (const auto& view : {name_, author_, date_}) contentView().addSubview(view);
}

void UploadHistoryCell::bindItem(const ItemToUpload& item) {
  name_->setText(item.name);
  author_->setText(stringWithFormat(kAuthorFormat, item.author.empty() ? std::string(kUnknownAuthor) : item.author));
  // The time is divided by 1000, from milliseconds to seconds, before it is formatted.
  date_->setText(DateFormatter::format(item.uploadTime / 1000, "MM/dd"));
}
