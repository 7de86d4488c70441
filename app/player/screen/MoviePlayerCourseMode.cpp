// The video player's course mode: the reports to chapter study; the in-video
// quizzes and the subtitles; the line, definition and speed lists.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/academic/records/videoInfo.h"
#include "app/player/screen/TestPageJudgmentView.h"
#include "app/player/screen/TestPageMultipleSelectingView.h"
#include "app/player/screen/TestPageSingleSelectingView.h"
#include "app/course/pages/verificationInfo.h"
#include "app/course/play/MoviePlayTimeInfo.h"
#include "app/course/records/VerificationModel.h"
#include "app/course/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/player/screen/MoviePlayerViewController.h"
#include "app/player/screen/PlayerCdnLists.h"
#include "app/player/screen/PlayerCourseReports.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/AppHome.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSTimer.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/media/player/SRTSubtitleOverlay.h"
#include "platform/net/HttpDownload.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr double kCourseSubtitleTimeout = 20;
// A refresh may miss a second when the clock stutters; wider jumps are seeks.
constexpr int64_t kCourseQuizWindow = 3;

std::string courseText(const Json& value) { return JsonValues::text(value).value_or(""); }

bool courseFileHasText(const std::string& path) {
  std::error_code ec;
  // On an error file_size returns the largest possible value, which passes the > 0 test, so the
  // closing !ec is what turns a failed query into false.
  return !path.empty() && std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 && !ec;
}

bool courseFileIsUtf8(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file counts as unusable, the same as one with invalid bytes.
  return !text.empty() && Strings::isValidUtf8(text);
}

}  // namespace

// --- reports, the retry alert and the captcha page ---

int64_t MoviePlayerViewController::coursePlaybackSeconds() const {
  // The cast drops the fraction, so 12.9 seconds gives 12.
  return moviePlayer_ ? static_cast<int64_t>(moviePlayer_->currentPlaybackTime()) : 0;
}

// Connects the report helper to this screen through callbacks that hold the screen weakly; the
// screen owns reports_, so strong pointers would form a cycle and keep both alive. For a screen
// that is gone the getters answer with default course settings, 0 seconds and quitting as true.
// moviePlayer_ is handed over here, so it has to exist before this runs.
void MoviePlayerViewController::makeCourseReports() {
  const std::weak_ptr<MoviePlayerViewController> weak = self();
  PlayerCourseReports::Host host;
  host.screen = weak;
  host.player = moviePlayer_;
  // The callback returns a reference, so the fallback must outlive the call, which a static object
  // does. The written return type matters too: without it the lambda would return a copy.
  host.course = [weak]() -> const MoviePlayerCourseMode& {
    static const MoviePlayerCourseMode none;
    const auto screen = weak.lock();
    return screen ? screen->request_.course : none;
  };
  host.sliderSecond = [weak]() -> int64_t {
    const auto screen = weak.lock();
    return screen ? static_cast<int64_t>(screen->controlView_->progressSlider()->value()) : 0;
  };
  host.watched = [weak]() -> int64_t {
    const auto screen = weak.lock();
    return screen ? screen->havePlayTime_ : 0;
  };
  host.pauseOrPlay = guardedBy(weak, &MoviePlayerViewController::playerPauseOrPlay);
  host.buffering = guardedBy(weak, [](MoviePlayerViewController& screen, bool shown) {
    screen.bufferingSpinner_->setHidden(!shown);
    if (shown) {
      screen.bufferingSpinner_->startAnimating();
    } else {
      screen.bufferingSpinner_->stopAnimating();
    }
  });
  host.leave = guardedBy(weak, [](MoviePlayerViewController& screen) {
    screen.autoPlayNext_ = false;
    screen.goBack();
  });
  host.quitting = [weak] {
    const auto screen = weak.lock();
    return !screen || screen->quitDataNetWork_;
  };
  // True picks up the loading chain at the subtitles, false at the episode step after them;
  // neither asks for the quizzes again.
  host.resume = guardedBy(weak, [](MoviePlayerViewController& screen, bool afterQuizzes) {
    screen.loadingView_->setHidden(false);
    if (afterQuizzes) {
      screen.loadSubTitlesData();
    } else {
      screen.continueListStep();
    }
  });
  reports_ = std::make_shared<PlayerCourseReports>(std::move(host));
  reports_->observeCourseNotifications();
}

void MoviePlayerViewController::progressStartChange() {
  if (reports_) reports_->markDragStart(static_cast<int64_t>(controlView_->progressSlider()->value()));
}

// Last step of the course loading chain: loadTestPageData leads to loadSubTitlesData, which leads
// here. Missing or failed subtitles still end up here, so they do not hold up the video. A captcha
// demand halts the chain, and host.resume is the way back in.
void MoviePlayerViewController::continueListStep() {
  if (request_.hasGetVideoListAlready) {
    playVideoAndSetBtnState();
  } else {
    getDataInfo();
  }
}

// --- quizzes and subtitles ---

void MoviePlayerViewController::loadTestPageData() {
  // The request runs on a global queue, so its block gets a copy of the address and touches no
  // member of the screen. The reply locks the weak pointer again, because the screen can be gone
  // or quitting by the time the answer is there.
  std::weak_ptr<MoviePlayerViewController> weak = self();
  const std::string url = request_.course.testPageURL;
  using Quizzes = std::vector<std::pair<std::string, TestDataModel>>;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url] {
        auto answer = CourseApi::getTestPageInfo(url);
        std::vector<std::pair<std::string, TestDataModel>> quizzes;
        // Stays null unless the answer is a captcha demand, and the reply tells the two outcomes
        // apart by that. An answer of any other kind leaves the quizzes empty too, and loading
        // goes on without them.
        Json demand;
        if (auto* list = std::get_if<Json>(&answer)) {
          for (size_t i = 0; i < list->size(); ++i) {
            const Json& element = (*list)[i];
            if (!element.is_object()) continue;
            const Json* start = DictionaryValues::member(element, "startTime");
            // The question number is the index in the answer plus one, so skipped elements leave
            // gaps: with a non-object at index 1, the items at 0 and 2 get the numbers 1 and 3. A
            // missing start time is kept as empty text, which courseRefresh passes over.
            quizzes.emplace_back(stringWithFormat("%@", start ? courseText(*start) : std::string()),
                                 TestDataModel::fromItem(element, static_cast<int64_t>(i) + 1));
          }
        } else if (auto* captcha = std::get_if<CaptchaDemand>(&answer); captcha && *captcha) {
          demand = {{"verify_png_path", (*captcha)->verify_png_path},
                    {"unlock_form_path", (*captcha)->unlock_form_path},
                    {"unlock_form_ucodename", (*captcha)->unlock_form_ucodename}};
        }
        return std::make_pair(std::move(quizzes), std::move(demand));
      },
      [weak](std::pair<Quizzes, Json> loaded) {
        const Quizzes& quizzes = loaded.first;
        const Json& demand = loaded.second;
        auto screen = weak.lock();
        if (!screen || screen->quitDataNetWork_) return;
        if (!demand.is_null()) {
          screen->reports_->presentCaptcha(demand, true, true);
          return;
        }
        // Stored before the next step, because loadSubTitlesData can go straight on to playback,
        // whose refresh reads this list.
        screen->testPageDataArray_ = quizzes;
        screen->loadSubTitlesData();
      });
}

// Loading and playback both build the path from the media id, so they meet at the same file
// without passing it along: the id 12 gives 12.srt in the temporary directory. An empty id, or a
// name that SafePath::component does not accept, gives an empty path, which both take to mean no
// subtitles.
std::string MoviePlayerViewController::subtitleFilePath(const std::string& mediaId) {
  const auto name = SafePath::component(stringWithFormat("%@.srt", mediaId));
  if (mediaId.empty() || !name) return "";
  return AppHome::tmpPath() + "/" + *name;
}

void MoviePlayerViewController::loadSubTitlesData() {
  const std::string mediaId = request_.course.subTitlesMID;
  const std::string path = subtitleFilePath(mediaId);
  // A file that already has content is used again without a new request. Its text is not looked at
  // here; courseStartPlayback tests the encoding before opening it.
  if (mediaId.empty() || path.empty() || courseFileHasText(path)) {
    continueListStep();
    return;
  }
  std::weak_ptr<MoviePlayerViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [mediaId] { return CourseApi::getMovieSubTitleInfo(mediaId); },
      [weak, path](auto answer) {
        auto screen = weak.lock();
        if (!screen || screen->quitDataNetWork_) return;
        if (auto* captcha = std::get_if<CaptchaDemand>(&answer); captcha && *captcha) {
          screen->reports_->presentCaptcha({{"verify_png_path", (*captcha)->verify_png_path},
                                  {"unlock_form_path", (*captcha)->unlock_form_path},
                                  {"unlock_form_ucodename", (*captcha)->unlock_form_ucodename}},
                                 true, false);
          return;
        }
        const auto* address = std::get_if<std::string>(&answer);
        // Without an address there is nothing to download, and the video goes on without new
        // subtitles.
        if (!address || address->empty()) {
          screen->continueListStep();
          return;
        }
        HttpRequest request(*address);
        request.setTimeout(kCourseSubtitleTimeout);
        HttpDownload download(request, path);
        download.setAllowsResume(false);
        // screen is a strong pointer at this point; captured in the download's callback it would
        // keep the screen alive as long as that callback exists, so a weak copy goes in.
        std::weak_ptr<MoviePlayerViewController> again = screen;
        // Only a whole answer (200) becomes the file; anything else leaves none.
        screen->requestArray_.push_back(download.startAsync([again](HttpResponse response) {
          auto living = again.lock();
          if (!living) return;
          if (response.succeeded()) {
            living->requestDidFinish();
          } else {
            living->requestDidFailed();
          }
        }));
      });
}

// Success and failure both continue the chain; success also reloads the line lists if they have
// been made.
void MoviePlayerViewController::requestDidFinish() {
  continueListStep();
  if (cdnLists_) cdnLists_->reloadLists();
}

void MoviePlayerViewController::requestDidFailed() { continueListStep(); }

// Sets the start second, prepares the player and then plays, at once or after the subtitle file
// has been opened. request_.currVideoInfo and moviePlayer_ are used without a null check, so both
// must be set before the call.
void MoviePlayerViewController::courseStartPlayback(const std::string&) {
  const auto& current = request_.currVideoInfo;
  auto& times = MoviePlayTimeInfo::sharedMovieTimeInfo();
  if (!current->m_series_id.empty() && !current->m_video_id.empty()) {
    int64_t start = current->m_current_playtime;
    // Once a record exists its second replaces m_current_playtime, so changing the position on the
    // episode alone has no effect. With "120" in the record and 0 in the episode, play starts at
    // 120; to move the start, storeCoursePlayTime has to update the record first.
    if (Json* record = times.playTimeInfo() ? times.recordOf(current->m_series_id, current->m_video_id) : nullptr) {
      start = Strings::integerValue(record->value(MoviePlayTimeInfo::kCurrentPlayTimeKey, ""));
    } else {
      // The new record is also what storeCoursePlayTime later writes to, since that method adds
      // none itself.
      times.addInfoData(MoviePlayTimeInfo::record(current->m_series_id, current->m_video_id,
                                                  static_cast<long>(current->m_current_playtime)));
    }
    moviePlayer_->setInitialPlaybackTime(static_cast<double>(start));
  }
  moviePlayer_->prepareToPlay();
  // Can run later from a subtitle callback, hence the weak pointer and the second look at
  // quitDataNetWork_.
  const auto play = [weak = std::weak_ptr<MoviePlayerViewController>(self())] {
    auto screen = weak.lock();
    if (!screen || screen->quitDataNetWork_) return;
    screen->moviePlayer_->play();
    // After a line or definition switch the chosen speed holds again.
    if (screen->cdnLists_ && screen->cdnLists_->curSpeedIndex() != 0)
      screen->moviePlayer_->setCurrentPlaybackRate(kSpeeds[screen->cdnLists_->curSpeedIndex()].rate);
  };
  const std::string path = subtitleFilePath(request_.course.subTitlesMID);
  if (!path.empty() && courseFileIsUtf8(path)) {
    // The assignment below drops the old overlay, so this is the last chance to hide it.
    if (subtitles_) subtitles_->hideSubtitles();
    subtitles_ = std::make_unique<SRTSubtitleOverlay>(moviePlayer_);
    std::weak_ptr<MoviePlayerViewController> weak = self();
    // Both outcomes call play(): a file that cannot be opened costs the subtitles, not the video.
    subtitles_->openSRTFileAtPath(
        path,
        [weak, play] {
          auto screen = weak.lock();
          if (!screen) return;
          screen->subtitles_->showSubtitles();
          play();
        },
        [play](const std::string&) { play(); });
    return;
  }
  play();
}

void MoviePlayerViewController::storeCoursePlayTime() {
  const auto& current = request_.currVideoInfo;
  if (!current) return;
  // Without a record for this episode the position is dropped silently. The second goes in as
  // text, which courseStartPlayback turns back into a number.
  if (Json* record = MoviePlayTimeInfo::sharedMovieTimeInfo().recordOf(current->m_series_id, current->m_video_id))
    (*record)[MoviePlayTimeInfo::kCurrentPlayTimeKey] = stringWithFormat("%ld", currentMoviePlayTime_);
}

void MoviePlayerViewController::courseRefresh(int64_t seconds, bool newContent) {
  // New content under the seek restriction plays at normal speed.
  if (cdnLists_) cdnLists_->holdNormalSpeed(request_.course.isCanDrag && newContent, timerPeriod_ == kSpeeds[0].period);

  // Each quiz whose second lies in (the second met last, now] shows once.
  int64_t from = seconds - 1;
  if (lastQuizSecond_ >= 0 && lastQuizSecond_ <= seconds && seconds - lastQuizSecond_ <= kCourseQuizWindow)
    from = lastQuizSecond_;
  // A second refresh within the same second then finds from equal to seconds, an empty range, so
  // nothing shows twice.
  lastQuizSecond_ = seconds;
  for (const auto& [start, quiz] : testPageDataArray_) {
    const int64_t second = Strings::integerValue(start);
    // curTestID_ holds just the quiz shown last, which keeps that one from coming up again when
    // the viewer seeks back over its second.
    if (start.empty() || second <= from || second > seconds || quiz.questionID == curTestID_) continue;
    std::shared_ptr<TestPageView> quizView;
    if (quiz.questionType == "单选题") {
      quizView = TestPageSingleSelectingView::initWithFrame(view()->bounds());
    } else if (quiz.questionType == "多选题") {
      quizView = TestPageMultipleSelectingView::initWithFrame(view()->bounds());
    } else if (quiz.questionType == "判断题") {
      quizView = TestPageJudgmentView::initWithFrame(view()->bounds());
    } else {
      // An unknown kind is passed over before curTestID_ changes or the video pauses, so playback
      // simply runs on.
      continue;
    }
    curTestID_ = quiz.questionID;
    // The video stays paused behind the quiz until CorrectAnswerSelected takes the view away and
    // plays on.
    playerPauseOrPlay(false);
    quizView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    quizView->setDelegate(std::static_pointer_cast<testPageDelegate>(self()));
    quizView->setData(quiz);
    view()->addSubview(quizView);
  }
}

// Removes all quiz views of the given kind and resumes the video. A name that belongs to none of
// the three kinds returns early, so it neither removes a view nor starts playback.
void MoviePlayerViewController::CorrectAnswerSelected(const std::string& kind) {
  if (kind != TestPageSingleSelectingView::kKindName && kind != TestPageMultipleSelectingView::kKindName &&
      kind != TestPageJudgmentView::kKindName)
    return;
  // const auto makes a copy of the list, so removing a view inside the loop does not change what
  // is being walked.
  const auto subviews = view()->subviews();
  for (const auto& subview : subviews) {
    auto* quiz = dynamic_cast<TestPageView*>(subview.get());
    if (quiz && kind == quiz->kind().name) subview->removeFromSuperview();
  }
  playerPauseOrPlay(true);
}

void MoviePlayerViewController::goBackButtonClicked() { goBack(); }

// --- lines, definitions and speeds ---

void MoviePlayerViewController::makeCdnLists() {
  // The callbacks hold the screen weakly for the same reason as in makeCourseReports. topBar_ and
  // titleLabel_ are dereferenced at the end, so the bar must be built before this runs.
  const std::weak_ptr<MoviePlayerViewController> weak = self();
  PlayerCdnLists::Host host;
  host.course = [weak]() -> const MoviePlayerCourseMode& {
    static const MoviePlayerCourseMode none;
    const auto screen = weak.lock();
    return screen ? screen->request_.course : none;
  };
  host.storePlayTime = guardedBy(weak, &MoviePlayerViewController::storeCoursePlayTime);
  // False means that no switch took place: the screen is gone, there is no current episode, or the
  // chosen address is the one already set.
  host.switchTo = [weak](const CdnInfo& chosen) {
    const auto screen = weak.lock();
    return screen && screen->switchToCdn(chosen);
  };
  host.speed = guardedBy(weak, &MoviePlayerViewController::ResetMoviePlayerSpeed);
  cdnLists_ = std::make_shared<PlayerCdnLists>(std::move(host));
  cdnLists_->createCdnListView(*view(), *topBar_, *titleLabel_);
}

// Changes the timer period and the playback rate together. courseRefresh compares timerPeriod_
// with the period of row 0 to learn whether normal speed is on, so setting the rate alone would
// mislead it. Rows outside kSpeeds are ignored.
void MoviePlayerViewController::ResetMoviePlayerSpeed(int64_t row) {
  if (row < 0 || row >= static_cast<int64_t>(std::size(kSpeeds))) return;
  ResetNSTimer(kSpeeds[row].period);
  moviePlayer_->setCurrentPlaybackRate(kSpeeds[row].rate);
}

// Points the current episode at the chosen address and starts it afresh, with the controls put
// back to their opening state.
bool MoviePlayerViewController::switchToCdn(const CdnInfo& chosen) {
  auto& current = request_.currVideoInfo;
  if (!current || chosen.cdnUrl == current->m_m3u8_url) return false;
  current->m_m3u8_url = chosen.cdnUrl;
  // Read before playVideoByURL hands the player new content, while its time still belongs to the
  // old line.
  current->m_current_playtime = static_cast<int64_t>(moviePlayer_->currentPlaybackTime());
  const std::string url = getPlayURL(*current);
  autoPlayNext_ = false;
  firstStepInPlayingStatus_ = true;
  // Only the display goes back to zero; the position itself was saved on the episode above.
  controlView_->progressSlider()->setValue(0);
  controlView_->currTimeLable()->setText("00:00");
  controlView_->maxTimeLable()->setText("00:00");
  controlView_->playButton()->setImage(UIImage::imageNamed(MediaPlayerControlView::kPauseImage), UIControlStateNormal);
  bufferingSpinner_->setHidden(false);
  bufferingSpinner_->startAnimating();
  playVideoByURL(url);
  playOverlay_->setHidden(true);
  return true;
}
