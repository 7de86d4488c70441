#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/academic/records/videoInfo.h"
#include "app/course/data/records/CdnInfo.h"
#include "platform/core/Json.h"

// What chapter study sets on the video player for a course video, beside the list
// of that one episode.
struct MoviePlayerCourseMode {
  // Seeking beyond what was watched is refused, and new content plays at 1x.
  bool isCanDrag = false;
  // The video's report parameters, passed on unchanged under "videoSubmitInfo".
  Json submitInfo;
  bool needSubmitControlLog = false;
  std::vector<CdnInfo> playCdnArray;  // the first one is what the video starts with
  std::vector<std::string> lineArray;  // line labels offered
  std::vector<std::string> pxArray;    // definition labels offered
  std::string subTitlesMID;            // the media id of the subtitles
  std::string testPageURL;             // the address of the in-video quizzes
};

// The request chapter study opens the player with by name: one course video.
struct CourseVideoPlayRequest {
  static constexpr const char* kScreen = "CourseMoviePlayerViewController";
  std::shared_ptr<videoInfo> video;
  MoviePlayerCourseMode course;
  Json toJson() const;
};

// The notifications between chapter study and the player in course mode.
struct CourseVideoNotifications {
  // Player to the selected card page: a report {"currentTime", "isDrag",
  // "videoSubmitInfo", "submitAgain"} as the object.
  static constexpr const char* kSubmitProgress = "submitVeldoVideoProgress";
  // Card page to player after three failed reports: the report to send again.
  static constexpr const char* kShowSubmitFailedAlert = "showSubmitFailedAlert";
  // Card page to player: whether a resent report went through (a boolean object).
  static constexpr const char* kSubmitAgainResult = "submitAgainResult";
  // Card page to player: a captcha demand under "verifyCodeData".
  static constexpr const char* kVerifyCodePresent = "VerifyCodePresentViewController";
  // Report kinds ("isDrag").
  static constexpr int kPeriodic = 0;
  static constexpr int kSeek = 1;
  static constexpr int kPaused = 2;
  static constexpr int kPlaying = 3;
  static constexpr int kStopped = 4;
};

// What chapter study asks of a presented course player.
class CourseVideoPlayer {
 public:
  virtual ~CourseVideoPlayer() = default;
  // Whole seconds of the play position.
  virtual int64_t coursePlaybackSeconds() const = 0;
  virtual void playerPauseOrPlay(bool play) = 0;
  virtual void worksToDoBeforeGoback() = 0;
};
