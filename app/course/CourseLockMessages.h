#pragma once

#include <string>

class Chapter;

// Why a knowledge point is locked, in the words of the screen that says it: one
// table of the course screens' lock texts by status ("time", "close", any other),
// so each screen's own wording stays in one place.
class CourseLockMessages {
 public:
  enum class Screen {
    StudentHome,   // the student's course home
    ChapterStudy,  // the chapter study pager
  };
  static constexpr const char* kOpeningTimePrefix = "该章节的开放时间是";
  static constexpr const char* kUnknownOpeningTime = "XXXX";
  static constexpr const char* kClosedText = "该章节为关闭状态，请等待老师开放";
  static constexpr const char* kGateText = "需完成之前闯关任务点，该章节才可解锁";

  // The text for the point on that screen. A "time" point shows its opening time
  // ("yyyy-MM-dd HH:mm", empty for 0); on the student home a point without any
  // begin time says "XXXX" in its place.
  static std::string forChapter(const Chapter& chapter, Screen screen);
};
