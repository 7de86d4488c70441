/*
 * Declares a table row that finds its labels by tag instead of holding pointers to them. The
 * table's owner needs getNoticeListCellHeight for the row height, then setData for the content.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class Notice;
class UILabel;

// One row of the class notices: the title over the sender and the time.
class CourseNoticeListCell : public UITableViewCell {
 public:
  static constexpr int64_t kTitleTag = 201;
  static constexpr int64_t kSenderTag = 202;
  static constexpr int64_t kTimeTag = 203;

  CourseNoticeListCell(UITableViewCellStyle style, double cellWidth, const std::string& reuseIdentifier);
  static std::shared_ptr<CourseNoticeListCell> initWithStyle(UITableViewCellStyle style, double cellWidth,
                                                             const std::string& reuseIdentifier) {
    return std::make_shared<CourseNoticeListCell>(style, cellWidth, reuseIdentifier);
  }

  void setData(const Notice& notice);
  // Static, so a height can be had before a cell exists; pass the same cellWidth as to the
  // constructor, or the title wraps differently from what was measured.
  static double getNoticeListCellHeight(const Notice& notice, double cellWidth);

  void layoutSubviews() override;

  double cellWidth() const { return cellWidth_; }
  UILabel& titleLabel() const;
  UILabel& senderLabel() const;
  UILabel& timeLabel() const;

 private:
  UILabel* labelWithTag(int64_t tag) const;
  // Fixed at construction; layout uses it rather than the current bounds.
  double cellWidth_ = 0;
};
