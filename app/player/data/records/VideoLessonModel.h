#pragma once

#include <cstdint>
#include <string>

// One open-class lesson as the open-class catalogue lists it.
class VideoLessonModel {
 public:
  std::string lessonID;
  std::string lessonName;
  int64_t lessonCount = 0;  // number of lectures
  std::string lessonScore;
  std::string termsStartTime;
  std::string termsEndTime;
  std::string lessonDescription;
  std::string lessonTeacherName;
  std::string lessonTeacherDescription;
  std::string lessonSchool;
  std::string coverImageURL;
  double progress = 0.0;
  bool extended = false;  // view state: the row shows its introduction panel
  int64_t tag = 1;        // view state: 1 course introduction, 2 lecturer's
  bool needUpdateProgress = true;

  bool isExtended() const { return extended; }
};
