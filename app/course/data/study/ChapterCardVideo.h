#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/data/records/CdnInfo.h"
#include "app/player/data/records/CourseVideoPlay.h"
#include "platform/core/Json.h"

// The video of a card page, worked out with no page: the play dictionary of the
// page's "video" event, the player's request for it (resumed where the page or the
// play list last was) and the progress reports to the course service, which run off
// the main thread and hand each step of their answer back to the page.
namespace ChapterCardVideo {

constexpr int kFailuresBeforeAlert = 3;

// What the report threads share with the page.
struct Reports {
  std::atomic<int32_t> failedNum{0};
  std::atomic<bool> timerCanWork{false};
  std::atomic<int> answered{0};
};

// What a report does to its page, on the main thread.
struct ReportSteps {
  // The player's state of the report ("isDrag") holds or frees the periodic reports.
  std::function<void(int code)> pauseOrOpenTimer;
  // The page's completion script of an accepted report.
  std::function<void(const std::string& script)> postJsString;
};

std::vector<CdnInfo> cdnLinesOf(const Json& info, int64_t nowSeconds);
// The play dictionary of a page's "video" event (nothing: no play address).
std::optional<Json> playDictionaryWithUserInfo(const Json& info, int64_t nowSeconds);
// The player's request for a play dictionary; the play list's later position of the
// same video wins, and a position within the last 10 s starts over.
CourseVideoPlayRequest playRequest(const Json& playDictionary);
// Sends one report, off the main thread; `onMain` hands each step to the main thread.
// Three failures in a row (also of reports not sent) ask the learner to send again.
void sendReport(ReportSteps page, std::shared_ptr<Reports> reports, Json report, std::string clazzId,
                std::string userId, const std::function<void(std::function<void()>)>& onMain);

}  // namespace ChapterCardVideo
