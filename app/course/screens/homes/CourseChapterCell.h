#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UITableViewCell.h"

class Chapter;
class Clazz;
class ClazzProgress;
class StudentClazzProgressView;
class UIButton;
class UIImageView;
class UILabel;

// The receiver of a row's request to unlock its knowledge point by hand.
class refreshChapterStateDelegate {
 public:
  virtual ~refreshChapterStateDelegate() = default;
  virtual void refreshChapterStatus(const std::shared_ptr<Chapter>& chapter) { (void)chapter; }
};

// One row of a course's chapter list: a chapter heading (number badge, title on
// grey) or a knowledge point (number, title, the state icon with the count of
// unfinished task points, the marker of the current point and its refresh button),
// with the timeline line on the left; a second pass gives a visitor's look.
class CourseChapterCell : public UITableViewCell {
 public:
  static constexpr const char* kLayoutName = "CourseChapterCell";
  static constexpr const char* kLockImage = "Course.bundle/myclass_chapter_lock_new.png";
  static constexpr const char* kFinishedImage = "Course.bundle/myclass_chapter_finished_new.png";
  static constexpr const char* kUnlockedImage = "Course.bundle/myclass_chapter_unlocked_new.png";
  static constexpr const char* kNoneImage = "Course.bundle/myclass_chapter_none_new.png";
  static constexpr const char* kCannotEnterImage = "Course.bundle/myclass_chapter_cannotenter.png";
  static constexpr const char* kRefreshImage = "Course.bundle/Course_refresh_courseState.png";
  static constexpr const char* kZeroBarImage = "TeacherCourseImage.bundle/Teacher_Course_Zero.png";

  // The row as its layout makes it (the elements below), with the refresh button.
  static std::shared_ptr<CourseChapterCell> loadFromLayout(const std::string& reuseIdentifier);
  explicit CourseChapterCell(const std::string& reuseIdentifier);

  void setChapter(const std::shared_ptr<Chapter>& chapter, const std::shared_ptr<Clazz>& clazz, bool locked,
                  const std::shared_ptr<ClazzProgress>& progress, bool current, int64_t index);
  void reSetCellInBrowseModel(const Chapter& chapter, const std::vector<std::shared_ptr<Chapter>>& dataArr);
  void setChapterProgerss(float progress);

  void setDelegate(std::weak_ptr<refreshChapterStateDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<refreshChapterStateDelegate> delegate() const { return delegate_.lock(); }
  const std::shared_ptr<Chapter>& chapter() const { return chapter_; }
  // The refresh button's action.
  void refreshStateBtnPressed();

  UIView& indexButton() const { return *indexButton_; }
  UILabel& indexLabel() const { return *indexLabel_; }
  UILabel& chapterIndexStringLabel() const { return *chapterIndexStringLabel_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UIImageView& spliterImageView() const { return *spliterImageView_; }
  UIImageView& lockImage() const { return *lockImage_; }
  UILabel& taskCountLabel() const { return *taskCountLabel_; }
  UIView& currSelect() const { return *currSelect_; }
  UIButton& refreshStateBtn() const { return *refreshStateBtn_; }
  StudentClazzProgressView* clazzProgressView() const { return clazzProgressView_.get(); }
  UIImageView* zeroClazzProgressView() const { return zeroClazzProgressView_.get(); }
  UILabel* percentLabel() const { return percentLabel_.get(); }
  // The image name the state icon shows ("" for none).
  const std::string& lockImageName() const { return lockImageName_; }

 private:
  void setLockImageNamed(const std::string& name);
  void placeProgressViews();

  std::shared_ptr<UIView> indexButton_;
  std::shared_ptr<UILabel> indexLabel_;
  std::shared_ptr<UILabel> chapterIndexStringLabel_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIImageView> spliterImageView_;
  std::shared_ptr<UIImageView> lockImage_;
  std::shared_ptr<UILabel> taskCountLabel_;
  std::shared_ptr<UIView> currSelect_;
  std::shared_ptr<UIButton> refreshStateBtn_;
  std::shared_ptr<StudentClazzProgressView> clazzProgressView_;
  std::shared_ptr<UIImageView> zeroClazzProgressView_;
  std::shared_ptr<UILabel> percentLabel_;
  std::shared_ptr<Chapter> chapter_;
  std::weak_ptr<refreshChapterStateDelegate> delegate_;
  std::string lockImageName_;
};
