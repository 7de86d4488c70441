#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UILabel;

// What the student's course home shows in place of its chapters once the course
// is in review mode: on grey, a white box with "《title》" and the review text,
// wrapped to the width, over a hairline.
class StudentReviewNotice : public UIView {
 public:
  static constexpr const char* kText =
      "课程已开启“复习模式”，您可在“消息”页进入课程群聊接收教师发布的消息；您还可以在pc端复习课程内容";

  static std::shared_ptr<StudentReviewNotice> create(CGRect frame, const std::string& courseTitle);
  explicit StudentReviewNotice(CGRect frame);

  UILabel* label() const { return label_.get(); }

 private:
  void build(const std::string& courseTitle);

  std::shared_ptr<UILabel> label_;
};
