#pragma once

#include <memory>

#include "platform/ui/UITableViewCell.h"

class Chapter;
class UILabel;

// A chapter row of the older teacher screens: the number and the title, on light
// grey for a chapter heading. The progress it keeps is not drawn.
class TeacherCourseCell : public UITableViewCell {
 public:
  TeacherCourseCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  // A missing chapter leaves the row as it is.
  void setChapter(std::shared_ptr<Chapter> chapter, float progress);
  void layoutSubviews() override;

  const std::shared_ptr<Chapter>& chapter() const { return chapter_; }
  float progress() const { return progress_; }
  UILabel& numberLabel() const { return *number_; }
  UILabel& titleLabel() const { return *title_; }

 private:
  std::shared_ptr<Chapter> chapter_;
  float progress_ = 0;
  std::shared_ptr<UILabel> number_;
  std::shared_ptr<UILabel> title_;
};
