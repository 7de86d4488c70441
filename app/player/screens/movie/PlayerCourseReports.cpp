/*
 * Turns playback states into progress notifications and handles what comes back: a failed report
 * or a captcha demand. Incoming notifications are moved to the main queue before they touch the
 * screen. A failed report is stored, offered for retry in an alert, posted again unchanged, and
 * its result ends the buffering. A captcha page is built at once but presented after a delay, and
 * processVerify later resumes the player, telling it whether the captcha came from the quizzes.
 */
#include "app/player/screens/movie/PlayerCourseReports.h"

#include <utility>

#include "app/course/data/verificationInfo.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/records/CourseScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/ui/UIViewController.h"

namespace {

constexpr double kCourseCaptchaDelay = 1.0;

}  // namespace

PlayerCourseReports::PlayerCourseReports(Host host) : host_(std::move(host)) {}

PlayerCourseReports::~PlayerCourseReports() { close(); }

// Call it once, on an object already owned by a shared_ptr: without an owner the weak pointer is
// empty and no handler runs, and a second call would handle each notification twice.
void PlayerCourseReports::observeCourseNotifications() {
  auto& center = NSNotificationCenter::defaultCenter();
  const std::weak_ptr<PlayerCourseReports> weak = weak_from_this();
  const auto on = [&](const char* name, std::function<void(PlayerCourseReports&, const NSNotification&)> act) {
    observers_.push_back(center.addObserverForName(name, nullptr, [weak, act](const NSNotification& n) {
      // Chapter study posts from its report threads: the screen work runs here.
      DispatchQueue::main().async([weak, act, n] {
        // The object may go while the block waits in the queue; locking here skips the handler
        // then, and otherwise keeps the object alive during the call.
        if (auto reports = weak.lock()) act(*reports, n);
      });
    }));
  };
  on(CourseVideoNotifications::kVerifyCodePresent, [](auto& s, const NSNotification& n) {
    if (const Json* demand = DictionaryValues::member(n.userInfo, "verifyCodeData")) s.verifyCodeShow(*demand);
  });
  on(CourseVideoNotifications::kShowSubmitFailedAlert,
     [](auto& s, const NSNotification& n) { s.showSubmitFailedAlertView(n.userInfo); });
  on(CourseVideoNotifications::kSubmitAgainResult,
     [](auto& s, const NSNotification& n) { s.submitAgainFailedOrSuccess(!n.userInfo.is_null()); });
}

// Can run more than once, as the tokens are cleared; the destructor calls it too. Blocks already
// queued still run while the object lives.
void PlayerCourseReports::close() {
  for (auto token : observers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  observers_.clear();
}

// Posts one report with the position in whole seconds, so 75.9 becomes "75". A seek sends a range
// instead: from 30 to 75 it is "30-75". It is dropped when the target is not positive or lies past
// the watched part, as with 75 when 60 is watched.
void PlayerCourseReports::postNotificationWithDragType(int kind) {
  const auto player = host_.player.lock();
  if (!player) return;
  std::string currentTime = stringWithFormat("%d", static_cast<int>(player->currentPlaybackTime()));
  if (kind == CourseVideoNotifications::kSeek) {
    const int64_t value = host_.sliderSecond();
    if (value <= 0 || value > host_.watched()) return;
    currentTime = stringWithFormat("%ld-%ld", startChangeProgressValue_, value);
  }
  Json report = {{"currentTime", currentTime}, {"isDrag", kind}, {"submitAgain", false}};
  const Json& submitInfo = host_.course().submitInfo;
  if (!submitInfo.is_null()) report["videoSubmitInfo"] = submitInfo;
  NSNotificationCenter::defaultCenter().postNotificationName(CourseVideoNotifications::kSubmitProgress, nullptr,
                                                             report);
}

void PlayerCourseReports::reportPlaybackState(MPMoviePlaybackState state) {
  switch (state) {
    case MPMoviePlaybackStatePlaying:
      postNotificationWithDragType(CourseVideoNotifications::kPlaying);
      break;
    case MPMoviePlaybackStatePaused:
      postNotificationWithDragType(CourseVideoNotifications::kPaused);
      break;
    // A stop posts two reports, the pause first.
    case MPMoviePlaybackStateStopped:
      postNotificationWithDragType(CourseVideoNotifications::kPaused);
      postNotificationWithDragType(CourseVideoNotifications::kStopped);
      break;
    case MPMoviePlaybackStateSeekingForward:
    case MPMoviePlaybackStateSeekingBackward:
      postNotificationWithDragType(CourseVideoNotifications::kSeek);
      break;
    default:
      break;
  }
}

void PlayerCourseReports::showSubmitFailedAlertView(const Json& report) {
  againSubmitInfo_ = report;  // the latest failed report is the one sent again
  const auto player = host_.player.lock();
  if (player && player->playbackState() == MPMoviePlaybackStatePlaying) host_.pauseOrPlay(false);
  // With an alert already up no second one is made; its retry sends the report stored above.
  if (submitAlert_) return;
  submitAlert_ = UIAlertView::create("", kSubmitFailedMessage, std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                     std::string(kCancelTitle), {kRetryTitle});
  submitAlert_->show();
}

// Button 0 leaves the player; the other one posts the stored report again, with buffering on until
// submitAgainFailedOrSuccess turns it off. The pointer is reset first so that a new failure can
// show a new alert. `alert` must not be used after that, since the reset may destroy it.
void PlayerCourseReports::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != submitAlert_.get()) return;
  submitAlert_.reset();
  if (buttonIndex == 0) {
    host_.leave();
    return;
  }
  host_.buffering(true);
  NSNotificationCenter::defaultCenter().postNotificationName(CourseVideoNotifications::kSubmitProgress, nullptr,
                                                             againSubmitInfo_);
}

// Buffering ends in either case. Play goes on only if the notification carried a userInfo and the
// player is paused, so a stopped one is not started.
void PlayerCourseReports::submitAgainFailedOrSuccess(bool hasResult) {
  host_.buffering(false);
  // The outcome itself is not examined: a failed resend plays on as well.
  const auto player = host_.player.lock();
  if (hasResult && player && player->playbackState() == MPMoviePlaybackStatePaused) host_.pauseOrPlay(true);
}

void PlayerCourseReports::verifyCodeShow(const Json& demand) {
  host_.pauseOrPlay(false);
  presentCaptcha(demand, false, false);
}

// Gives up if a captcha page is already presented. A demand that is not an object yields empty
// texts, and the page is still made.
void PlayerCourseReports::presentCaptcha(const Json& demand, bool withDelegate, bool fromQuizData) {
  const auto screen = host_.screen.lock();
  if (!screen) return;
  if (UIViewController* shown = screen->presentedViewController()) {
    if (ScreenMakers::nameOf(*shown) == VerificationCodeRequest::kScreen) return;
  }
  // The service's demand as it came: only its picture and its form are read.
  VerificationCodeRequest request;
  const auto text = [&demand](const char* key) { return demand.is_object() ? demand.value(key, "") : ""; };
  request.demand.verify_png_path = text("verify_png_path");
  request.demand.unlock_form_path = text("unlock_form_path");
  request.demand.unlock_form_ucodename = text("unlock_form_ucodename");
  auto page = ScreenMakers::make(request);
  if (withDelegate) {
    if (auto* captcha = dynamic_cast<VerificationCodePage*>(page.get()))
      captcha->setGoBackDelegate(std::static_pointer_cast<VerificationCodeGoBackDelegate>(shared_from_this()));
  }
  const std::weak_ptr<PlayerCourseReports> weak = weak_from_this();
  DispatchQueue::main().asyncAfter(kCourseCaptchaDelay, [weak, page, fromQuizData] {
    const auto reports = weak.lock();
    const auto screen = reports ? reports->host_.screen.lock() : nullptr;
    // Checked again because things may have changed during the delay: the player may be quitting,
    // or another page may be up. Of two demands within that second, the later one normally stops
    // here.
    if (!screen || screen->presentedViewController() || reports->host_.quitting()) return;
    verificationInfo::sharedVerificationInfo().setHidden(true);
    screen->presentViewController(page, true, [weak, fromQuizData] {
      if (auto living = weak.lock(); living && fromQuizData) living->testPageVerAppear_ = true;
    });
    // Set at once as well, so the page's close always knows where it came from.
    if (fromQuizData) reports->testPageVerAppear_ = true;
  });
}

// The flag is cleared before resuming, so it counts for one captcha only.
void PlayerCourseReports::processVerify() {
  const bool afterQuizzes = testPageVerAppear_;
  testPageVerAppear_ = false;
  host_.resume(afterQuizzes);
}

// Writes the same three keys that presentCaptcha reads, so the result can be passed to it.
Json PlayerCourseReports::demandOf(const VerificationModel& captcha) {
  return {{"verify_png_path", captcha.verify_png_path},
          {"unlock_form_path", captcha.unlock_form_path},
          {"unlock_form_ucodename", captcha.unlock_form_ucodename}};
}
