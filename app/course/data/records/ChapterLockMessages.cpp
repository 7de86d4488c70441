/*
 * Picks the text shown for a locked knowledge point by scanning a constant table from top to
 * bottom. The first row that fits both the screen and the point's status decides the result,
 * either a fixed text or a prefix followed by the formatted begin time.
 */
#include "app/course/data/records/ChapterLockMessages.h"

#include <cstdint>

#include "app/course/data/records/Chapter.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Strings.h"

namespace {

struct ChapterLockRow {
  ChapterLockMessages::Screen screen;
  const char* status;       // nullptr: any other status, and no point
  const char* text;         // nullptr: the opening time
  const char* withoutTime;  // after the prefix when the point has no begin time; nullptr: no message
};

// Row order matters: a nullptr status matches everything, so that row has to come last for its
// screen, or it would hide the rows below it.
constexpr ChapterLockRow kChapterLockRows[] = {
    {ChapterLockMessages::Screen::StudentHome, Chapter::kStatusTime, nullptr, ChapterLockMessages::kUnknownOpeningTime},
    {ChapterLockMessages::Screen::StudentHome, Chapter::kStatusClose, ChapterLockMessages::kClosedText, nullptr},
    {ChapterLockMessages::Screen::StudentHome, nullptr, ChapterLockMessages::kTaskFirstText, nullptr},
    {ChapterLockMessages::Screen::ChapterStudy, Chapter::kStatusTime, nullptr, nullptr},
    {ChapterLockMessages::Screen::ChapterStudy, Chapter::kStatusClose, ChapterLockMessages::kClosedText, nullptr},
    {ChapterLockMessages::Screen::ChapterStudy, nullptr, ChapterLockMessages::kTaskFirstText, nullptr},
};

}  // namespace

std::optional<std::string> ChapterLockMessages::message(Screen screen, const Chapter* point) {
  for (const ChapterLockRow& row : kChapterLockRows) {
    if (row.screen != screen) continue;
    if (row.status && (!point || point->status != row.status)) continue;
    if (row.text) return std::string(row.text);
    // A point surely exists here, because the rows without a text all name a status, and those are
    // skipped for a null point. A new row without a text must name one too.
    if (point->beginTime.empty()) {
      if (!row.withoutTime) return std::nullopt;
      return std::string(kOpensAtPrefix) + row.withoutTime;
    }
    const int64_t millis = Strings::integerValue(point->beginTime);
    if (millis == 0) return std::string(kOpensAtPrefix);
    // The formatter is given seconds, so 90000 milliseconds become 90.0.
    return kOpensAtPrefix + DateFormatter::format(static_cast<double>(millis) / 1000.0, "yyyy-MM-dd HH:mm");
  }
  return std::nullopt;
}
