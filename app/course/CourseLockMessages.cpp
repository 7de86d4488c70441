/*
 * Chooses the lock text by status in a fixed order: time first, then close, with any other status
 * falling through to the gate text. Only the time branch looks at the screen, through a small
 * table.
 */
#include "app/course/CourseLockMessages.h"

#include "app/course/records/Chapter.h"
#include "app/course/service/CourseApi.h"

namespace course_lock_messages_detail {

// One row per screen: what a "time" point without a begin time shows after the prefix.
struct CourseLockRow {
  CourseLockMessages::Screen screen;
  const char* missingTime;
};

constexpr CourseLockRow kCourseLockRows[] = {
    {CourseLockMessages::Screen::StudentHome, CourseLockMessages::kUnknownOpeningTime},
    {CourseLockMessages::Screen::ChapterStudy, ""},
};

const char* courseLockMissingTime(CourseLockMessages::Screen screen) {
  for (const CourseLockRow& row : kCourseLockRows)
    if (row.screen == screen) return row.missingTime;
  // A screen without a row adds nothing after the prefix, the same result as ChapterStudy's empty
  // text.
  return "";
}

}  // namespace course_lock_messages_detail

std::string CourseLockMessages::forChapter(const Chapter& chapter, Screen screen) {
  if (chapter.status == Chapter::kStatusTime) {
    // Tested before any formatting, so on StudentHome the result is the prefix followed by "XXXX".
    if (chapter.beginTime.empty())
      return std::string(kOpeningTimePrefix) + course_lock_messages_detail::courseLockMissingTime(screen);
    return std::string(kOpeningTimePrefix) + CourseApi::getTimeByTimeForm(Json(chapter.beginTime));
  }
  if (chapter.status == Chapter::kStatusClose) return kClosedText;
  return kGateText;
}
