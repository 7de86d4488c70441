#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"

class UIImageView;
class teacherFuncBtnView;

// The table header of the teacher's course home: the course cover (the placeholder
// at once, the course's picture once downloaded, fitted to the width by 172) over one
// row of five square function buttons (directory, homework, exams, discussion,
// notices) and a grey band. Each button calls its action in `Actions`.
class TeacherHomeHeader : public UIView {
 public:
  static constexpr CGFloat kCoverHeight = 172;
  static constexpr CGFloat kGap = 12;
  static constexpr const char* kCoverPlaceholder = "Course.bundle/course_center_course_bg.png";

  struct Actions {
    std::function<void()> openDirectory;
    std::function<void()> openHomework;
    std::function<void()> openExams;
    std::function<void()> openDiscussion;
    std::function<void()> openNotices;
  };

  // `coverUrl` "": the placeholder stays.
  static std::shared_ptr<TeacherHomeHeader> create(CGFloat width, const std::string& coverUrl, Actions actions);
  explicit TeacherHomeHeader(CGRect frame);

  // The band's colour, also the class section's footer.
  static UIColor band() { return UIColor::colorWithRGB255(234, 233, 238); }
  const std::vector<std::shared_ptr<teacherFuncBtnView>>& functionButtons() const { return functionButtons_; }

 private:
  void build(Actions actions);
  void fetchCover(const std::string& url);

  std::shared_ptr<UIImageView> cover_;
  std::vector<std::shared_ptr<teacherFuncBtnView>> functionButtons_;
};
