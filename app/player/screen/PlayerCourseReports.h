#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/course/data/VerificationCodePage.h"
#include "app/player/records/CourseVideoPlay.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/ui/UIAlertView.h"

class UIViewController;
class VerificationModel;

// The course player's talk with chapter study: each play event becomes a progress
// report; a report chapter study could not send asks once whether to send it again
// (the latest failed one), or to leave; a captcha demand pauses the picture and
// shows the captcha page over the player, and its close resumes the step that was
// asked. The player lends its picture, slider and the steps it resumes through a
// `Host`.
class PlayerCourseReports : public UIAlertViewDelegate,
                            public VerificationCodeGoBackDelegate,
                            public std::enable_shared_from_this<PlayerCourseReports> {
 public:
  static constexpr const char* kSubmitFailedMessage = "网络不稳定，请检查网络连接。";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kRetryTitle = "重试";

  struct Host {
    // The screen the captcha page is presented on, and its picture.
    std::weak_ptr<UIViewController> screen;
    std::weak_ptr<MPMoviePlayerController> player;
    std::function<const MoviePlayerCourseMode&()> course;
    // Where the slider stands, and the furthest second watched.
    std::function<int64_t()> sliderSecond;
    std::function<int64_t()> watched;
    std::function<void(bool play)> pauseOrPlay;
    std::function<void(bool shown)> buffering;
    // The player is left (whether it is being left already).
    std::function<void()> leave;
    std::function<bool()> quitting;
    // The captcha page closed: the step goes on (after the quizzes' address asked
    // for it: with the subtitles).
    std::function<void(bool afterQuizzes)> resume;
  };

  explicit PlayerCourseReports(Host host);
  ~PlayerCourseReports() override;

  void observeCourseNotifications();
  // The player leaves: chapter study's notifications are no longer heard.
  void close();

  // A drag of the slider began at `second`.
  void markDragStart(int64_t second) { startChangeProgressValue_ = second; }
  void postNotificationWithDragType(int kind);
  // The picture's new state as its reports: playing 3, paused 2, stopped 2 and 4,
  // seeking 1.
  void reportPlaybackState(MPMoviePlaybackState state);
  void showSubmitFailedAlertView(const Json& report);
  void submitAgainFailedOrSuccess(bool hasResult);
  void verifyCodeShow(const Json& demand);
  // The captcha page of `demand` a moment later, unless one is shown; with
  // `withDelegate` its close resumes through processVerify.
  void presentCaptcha(const Json& demand, bool withDelegate, bool fromQuizData);
  void processVerify();
  // The demand of a captcha page as the service gave it.
  static Json demandOf(const VerificationModel& captcha);

  void VerificationCodeGoBackBtnPressed() override { processVerify(); }
  void VerificationCodeSuccessGoBack() override { processVerify(); }
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  const std::shared_ptr<UIAlertView>& submitAlert() const { return submitAlert_; }

 private:
  Host host_;
  Json againSubmitInfo_;
  std::shared_ptr<UIAlertView> submitAlert_;
  int64_t startChangeProgressValue_ = 0;
  bool testPageVerAppear_ = false;
  std::vector<NSNotificationCenter::ObserverToken> observers_;
};
