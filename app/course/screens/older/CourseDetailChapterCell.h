#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/UITableViewCell.h"

class Chapter;
class ClazzProgress;
class UIImageView;
class UILabel;

// A row of the older course home's chapter page: the number and title of a
// chapter heading (55 high) or of a knowledge point (50 high), a lock on a locked
// point, the count of its unfinished task points, and a green edge on the current
// point.
class CourseDetailChapterCell : public UITableViewCell {
 public:
  static constexpr const char* kIdentifier = "chapterCell";
  static constexpr const char* kLockImage = "Course.bundle/chapter_lock.png";
  static constexpr CGFloat kHeadingHeight = 55;
  static constexpr CGFloat kPointHeight = 50;

  CourseDetailChapterCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  // `progress` may be none (before the first progress answer).
  void setChapter(const std::shared_ptr<Chapter>& chapter, bool locked, const ClazzProgress* progress,
                  bool isCurrent, int64_t index);
  void layoutSubviews() override;

  bool isCurrent() const { return current_; }
  bool showsLock() const;
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& countLabel() const { return *countLabel_; }

 private:
  std::shared_ptr<UIView> currentMark_;
  std::shared_ptr<UILabel> indexLabel_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> countLabel_;
  std::shared_ptr<UIImageView> lockView_;
  bool heading_ = false;
  bool current_ = false;
};
