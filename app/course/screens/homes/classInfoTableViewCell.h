#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class Clazz;
class UIButton;
class UIImageView;
class UILabel;

// The owner of the teacher course home's class rows, told of taps by row kind.
class classInfoCellDelegate {
 public:
  virtual ~classInfoCellDelegate() = default;
  virtual void addClassForTheCourse() {}
  virtual void showAllClass() {}
  virtual void gotoGroupChat(const std::shared_ptr<Clazz>& clazz) { (void)clazz; }
};

// One row of the teacher course home's class section: the hint that the course
// has no students yet (kind 0), a class with its chat's unread count and newest
// message time (kind 1), or all classes with their number (kind 2).
class classInfoTableViewCell : public UITableViewCell {
 public:
  enum CellType : int { kNoClass = 0, kOneClass = 1, kAllClasses = 2 };
  static constexpr const char* kNoClassText = "暂无学生，点此可添加学生";
  static constexpr const char* kAllClassesText = "全部班级";
  static constexpr const char* kTalkImage = "TeacherCourseImage.bundle/Teacher_Course_talk.png";
  static constexpr const char* kNextImage = "TeacherCourseImage.bundle/Teacher_Course_gotoNextPic.png";

  classInfoTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  static std::shared_ptr<classInfoTableViewCell> create(const std::string& reuseIdentifier);

  void setCellType(int type);
  int cellType() const { return cellType_; }
  void setClazz(std::shared_ptr<Clazz> clazz);
  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  void setTimeInfo(int64_t milliseconds);
  int64_t timeInfo() const { return timeInfo_; }
  void setClazzCount(int64_t count);
  void setDelegate(std::weak_ptr<classInfoCellDelegate> delegate) { delegate_ = std::move(delegate); }
  // The unread count: red with its digits, or nothing for 0 and less.
  void setMsgCount(int64_t count);

  // The relative time of a newest message at `milliseconds` seen at `nowSeconds`.
  static std::string timeText(int64_t milliseconds, double nowSeconds);

  void layoutSubviews() override;
  // A tap on the row or on its right button.
  void rowTapped();

  UILabel& noClassLabel() const { return *noClassLabel_; }
  UIImageView& chatIcon() const { return *chatIcon_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  UILabel& unreadLabel() const { return *unreadLabel_; }
  UILabel& timeLabel() const { return *timeLabel_; }
  UIButton& rightButton() const { return *rightButton_; }

 private:
  int cellType_ = kNoClass;
  std::shared_ptr<Clazz> clazz_;
  int64_t timeInfo_ = 0;
  int64_t clazzCount_ = 0;
  std::weak_ptr<classInfoCellDelegate> delegate_;
  std::shared_ptr<UILabel> noClassLabel_;
  std::shared_ptr<UIImageView> chatIcon_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UILabel> unreadLabel_;
  std::shared_ptr<UILabel> timeLabel_;
  std::shared_ptr<UIButton> rightButton_;
  std::shared_ptr<UIView> bottomLine_;
};
