#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class Chapter;
class UIButton;
class UIImageView;
class UILabel;

// One row of the teacher's chapter directory: a top chapter (number on a badge, grey
// background) or a section (its number, title and the publishing-status button that
// opens the section's publishing page), with the tree's vertical line through every
// row and a bottom line that spans the row above a top chapter and is inset by 15
// otherwise.
class DirTeaTableViewCell : public UITableViewCell {
 public:
  using PublishAction = std::function<void(const std::shared_ptr<Chapter>&)>;

  static constexpr const char* kBadgeImage = "Course.bundle/chapter_index_new.png";
  static constexpr const char* kOpenImage = "Course.bundle/teacher_status_open.png";
  static constexpr const char* kTimeImage = "Course.bundle/teacher_status_time.png";
  static constexpr const char* kCloseImage = "Course.bundle/teacher_status_lock.png";
  static constexpr const char* kTaskImage = "Course.bundle/teacher_status_task.png";
  static constexpr CGFloat kRowHeight = 50;

  DirTeaTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  static std::shared_ptr<DirTeaTableViewCell> initWithStyle(UITableViewCellStyle style,
                                                            const std::string& reuseIdentifier);

  // Fills the row; `nextLevel` is true when the row below is a top chapter.
  void setChapter(const std::shared_ptr<Chapter>& chapter, PublishAction block, bool nextLevel);
  // The status button's action: the publish action with the row's chapter.
  void btnPressed();
  // The picture of a section's status button for a publishing status.
  static const char* statusImageName(const std::string& status);

  void layoutSubviews() override;

  const std::shared_ptr<Chapter>& chapter() const { return chapter_; }
  bool level() const { return level_; }
  const std::string& buttonImageName() const { return buttonImageName_; }
  UIImageView& leftImgView() const { return *leftImgView_; }
  UILabel& indexLabel() const { return *indexLabel_; }
  UILabel& chapterIndexLabel() const { return *chapterIndexLabel_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UIButton& myBtn() const { return *myBtn_; }
  UIView& bottomLineView() const { return *bottomLineView_; }
  UIView& lineView() const { return *lineView_; }

 private:
  std::shared_ptr<UIImageView> leftImgView_;
  std::shared_ptr<UILabel> indexLabel_;
  std::shared_ptr<UILabel> chapterIndexLabel_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIButton> myBtn_;
  std::shared_ptr<UIView> bottomLineView_;
  std::shared_ptr<UIView> lineView_;
  PublishAction block_;
  std::shared_ptr<Chapter> chapter_;
  bool level_ = false;
  std::string buttonImageName_;
};
