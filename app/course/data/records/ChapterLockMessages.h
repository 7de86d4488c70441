#pragma once

#include <optional>
#include <string>

class Chapter;

// The messages of a locked knowledge point. Each course screen words them its own
// way, so the texts stand in one table, a row per screen and lock status; a screen
// that words a status the same as another still has its own row.
class ChapterLockMessages {
 public:
  enum class Screen {
    StudentHome,   // the student's course home
    ChapterStudy,  // the chapter study pager
  };

  static constexpr const char* kOpensAtPrefix = "该章节的开放时间是";
  static constexpr const char* kClosedText = "该章节为关闭状态，请等待老师开放";
  static constexpr const char* kTaskFirstText = "需完成之前闯关任务点，该章节才可解锁";
  static constexpr const char* kUnknownOpeningTime = "XXXX";

  // The screen's message for the point. A begin time (milliseconds since 1970) is
  // written "yyyy-MM-dd HH:mm" in the device's time zone, nothing for 0; a "time"
  // point without a begin time says nothing in chapter study and "XXXX" in place
  // of the time on the student home.
  static std::optional<std::string> message(Screen screen, const Chapter* point);
};
