#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class Notice;
class UIImageView;
class UILabel;

// The row of a class notice: the sender's avatar and name, the time at the right,
// the title and the text below. Its height comes from the same measures.
class CourseNoticeCell : public UITableViewCell {
 public:
  CourseNoticeCell(UITableViewCellStyle style, CGFloat cellWidth, const std::string& reuseIdentifier);
  static std::shared_ptr<CourseNoticeCell> create(UITableViewCellStyle style, CGFloat cellWidth,
                                                  const std::string& reuseIdentifier);

  void setData(const Notice& notice);
  // 49, plus the title's height at 18 and 10, plus the text's height at 16 and 10
  // (each in the width less 20, for what the notice has).
  static CGFloat getNoticeCellHeight(const Notice& notice, CGFloat cellWidth);

  UILabel& creatorLabel() const { return *creatorLabel_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& timeLabel() const { return *timeLabel_; }
  UILabel& contentLabel() const { return *contentLabel_; }

 private:
  std::shared_ptr<UILabel> creatorLabel_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> timeLabel_;
  std::shared_ptr<UILabel> contentLabel_;
  std::shared_ptr<UIImageView> avatarImage_;
  CGFloat cellWidth_;
};
