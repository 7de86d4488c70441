#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/course/data/records/Course.h"
#include "app/course/data/records/Teacher.h"
#include "platform/core/Json.h"

// A teaching class, with its course and teacher (empty records when made).
class Clazz {
 public:
  static constexpr int64_t kFreeStudy = 1;
  static constexpr int64_t kSequentialStudy = 2;

  std::string ID;
  std::string name;
  std::string endDate;
  std::shared_ptr<Course> course = std::make_shared<Course>();
  std::shared_ptr<Teacher> teacher = std::make_shared<Teacher>();
  int64_t studyMode = 0;  // 0 when the service gave no mode
  int64_t jobfinishcount = 0;
  std::string bbsid;
  std::string chatID;
  std::string workOrExamUrl;
  int64_t isretire = 0;
  std::string isthirdaq;  // "1": the class offers questions and answers
  bool isSelected = false;
  int64_t noticeTime = 0;
  int64_t unReadMsgCount = 0;

  // "自由学习" is free study, "顺序学习" sequential study; any other text leaves
  // the mode as it is.
  void setStudyModeString(const std::string& mode);

  // The descriptor a course chat and a course's message stream are opened with: this
  // class with `course`, for its teacher or for a student.
  Json chatCourseDescriptor(const Course& course, bool isTeacher) const;
};
