#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class Clazz;
class UIImageView;
class UILabel;

// The receiver of a tap on a class tile.
class StudentClazzViewDelegate {
 public:
  virtual ~StudentClazzViewDelegate() = default;
  virtual void didTapStudentClazzItem(const std::shared_ptr<Clazz>& clazz) = 0;
};

// The tile of one class in the course list: the course cover, its title and a
// line with the teacher and the providing school. A tap reports the class shown
// (none before the first fill).
class StudentClazzView : public UIView {
 public:
  static constexpr const char* kPlaceholderImage = "Course.bundle/course_center_course_bg.png";
  static constexpr CGFloat kCoverHeight = 88;

  explicit StudentClazzView(CGRect frame);

  void updateWithData(std::shared_ptr<Clazz> clazz);
  // The cover address asked for a course cover link: "/origin/" becomes the size
  // of twice the tile's whole width by 176 pixels.
  std::string coverAddress(const std::string& imageUrl) const;
  // "creator(school)", or whichever of the two is not empty.
  static std::string nameLine(const std::string& creator, const std::string& school);
  void tapped();

  std::shared_ptr<StudentClazzViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<StudentClazzViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<Clazz>& clazzData() const { return clazzData_; }
  UIImageView& coverView() const { return *cover_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  UIView& progressRow() const { return *progressRow_; }
  // The address the cover was last asked with ("" for the placeholder).
  const std::string& coverRequested() const { return coverRequested_; }

 private:
  std::shared_ptr<Clazz> clazzData_;
  std::weak_ptr<StudentClazzViewDelegate> delegate_;
  std::shared_ptr<UIView> container_;
  std::shared_ptr<UIImageView> cover_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UIView> progressRow_;
  std::string coverRequested_;
};
