// The video player's course mode: the reports to chapter study; the in-video
// quizzes and the subtitles; the line, definition and speed lists.

#include <algorithm>

#include "app/academic/data/records/videoInfo.h"
#include "app/player/data/CoursePlayTimes.h"
#include "app/player/screens/movie/MoviePlayerEpisodes.h"
#include "app/player/screens/movie/MoviePlayerViewController.h"
#include "app/player/screens/movie/PlayerCdnLists.h"
#include "app/player/screens/movie/PlayerCourseReports.h"
#include "app/widgets/Guarded.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/ui/UIImage.h"

// --- reports, the retry alert and the captcha page ---

int64_t MoviePlayerViewController::coursePlaybackSeconds() const {
  // Whole seconds, cut rather than rounded: 12.9 gives 12. Before there is a player the answer is
  // 0.
  return moviePlayer_ ? static_cast<int64_t>(moviePlayer_->currentPlaybackTime()) : 0;
}

// Connects reports_ to the screen through callbacks. They hold the screen weakly because the
// screen owns reports_: a strong pointer here would close a cycle and neither would be freed. The
// player is handed over as it is now, so moviePlayer_ has to be set before this call.
void MoviePlayerViewController::makeCourseReports() {
  const std::weak_ptr<MoviePlayerViewController> weak = self();
  PlayerCourseReports::Host host;
  host.screen = weak;
  host.player = moviePlayer_;
  // Returns a reference, so a destroyed screen needs an object that outlives the call: the static
  // empty mode. Otherwise the reference points into the screen and is good only as long as the
  // screen lives.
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
  host.buffering = guardedBy(weak, [](MoviePlayerViewController& screen, bool shown) { screen.waits_->setBuffering(shown); });
  host.leave = guardedBy(weak, [](MoviePlayerViewController& screen) {
    screen.autoPlayNext_ = false;
    screen.goBack();
  });
  host.quitting = [weak] {
    const auto screen = weak.lock();
    return !screen || screen->quitDataNetWork_;
  };
  // Picks up the opening sequence where it was interrupted. After the quizzes the subtitles come
  // next, and their done callback leads on to continueListStep(); otherwise that step runs at
  // once.
  host.resume = guardedBy(weak, [](MoviePlayerViewController& screen, bool afterQuizzes) {
    screen.waits_->showLoading(true);
    if (afterQuizzes) {
      screen.subtitles_->loadSubTitlesData();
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

// The last step before playback: a list that is already there plays at once, otherwise
// getDataInfo() takes over.
void MoviePlayerViewController::continueListStep() {
  if (request_.hasGetVideoListAlready) {
    playVideoAndSetBtnState();
  } else {
    getDataInfo();
  }
}

// --- quizzes and subtitles ---

void MoviePlayerViewController::makeQuizzes() {
  const std::weak_ptr<MoviePlayerViewController> weak = self();
  PlayerQuizzes::Host host;
  host.pauseOrPlay = guardedBy(weak, &MoviePlayerViewController::playerPauseOrPlay);
  host.leave = guardedBy(weak, &MoviePlayerViewController::goBack);
  host.quitting = [weak] {
    const auto screen = weak.lock();
    return !screen || screen->quitDataNetWork_;
  };
  // reports_ is used unchecked, so makeCourseReports() has to have run before a captcha demand
  // arrives.
  host.captcha = guardedBy(weak, [](MoviePlayerViewController& screen, const Json& demand) {
    screen.reports_->presentCaptcha(demand, true, true);
  });
  // Loaded quizzes lead to the subtitles, which lead to the list step; subtitles_ must exist by
  // then.
  host.loaded = guardedBy(weak, [](MoviePlayerViewController& screen) { screen.subtitles_->loadSubTitlesData(); });
  quizzes_ = std::make_shared<PlayerQuizzes>(std::move(host), view()->sharedView());
}

void MoviePlayerViewController::makeSubtitles() {
  const std::weak_ptr<MoviePlayerViewController> weak = self();
  PlayerSubtitles::Host host;
  host.mediaId = [weak] {
    const auto screen = weak.lock();
    return screen ? screen->request_.course.subTitlesMID : std::string();
  };
  host.quitting = [weak] {
    const auto screen = weak.lock();
    return !screen || screen->quitDataNetWork_;
  };
  host.captcha = guardedBy(weak, [](MoviePlayerViewController& screen, const Json& demand) {
    screen.reports_->presentCaptcha(demand, true, false);
  });
  // Runs the list step whether or not subtitles were fetched, so that a video without them still
  // plays. Only a successful fetch reloads the line lists, and only if they were made.
  host.done = guardedBy(weak, [](MoviePlayerViewController& screen, bool fetched) {
    screen.continueListStep();
    if (fetched && screen.cdnLists_) screen.cdnLists_->reloadLists();
  });
  subtitles_ = std::make_shared<PlayerSubtitles>(std::move(host));
}

// Sets the start position before preparing the player, so that loading begins there, and leaves
// play() to a callback given to subtitles_. currVideoInfo, moviePlayer_ and subtitles_ are used
// unchecked and must be set.
void MoviePlayerViewController::courseStartPlayback(const std::string&) {
  const auto& current = request_.currVideoInfo;
  moviePlayer_->setInitialPlaybackTime(static_cast<double>(CoursePlayTimes::startSecond(*current)));
  moviePlayer_->prepareToPlay();
  const auto play = [weak = std::weak_ptr<MoviePlayerViewController>(self())] {
    auto screen = weak.lock();
    // The screen may have gone or begun to quit since the callback was made; playback must not
    // start then.
    if (!screen || screen->quitDataNetWork_) return;
    screen->moviePlayer_->play();
    // After a line or definition switch the chosen speed holds again.
    if (screen->cdnLists_ && screen->cdnLists_->curSpeedIndex() != 0)
      screen->moviePlayer_->setCurrentPlaybackRate(kSpeeds[screen->cdnLists_->curSpeedIndex()].rate);
  };
  subtitles_->showOver(moviePlayer_, play);
}

void MoviePlayerViewController::courseRefresh(int64_t seconds, bool newContent) {
  // New content under the seek restriction plays at normal speed.
  if (cdnLists_) cdnLists_->holdNormalSpeed(request_.course.isCanDrag && newContent, clock_->period() == kSpeeds[0].period);

  quizzes_->showQuizzesUpTo(seconds);
}

// --- lines, definitions and speeds ---

void MoviePlayerViewController::makeCdnLists() {
  const std::weak_ptr<MoviePlayerViewController> weak = self();
  PlayerCdnLists::Host host;
  host.course = [weak]() -> const MoviePlayerCourseMode& {
    static const MoviePlayerCourseMode none;
    const auto screen = weak.lock();
    return screen ? screen->request_.course : none;
  };
  host.storePlayTime = guardedBy(weak, [](MoviePlayerViewController& screen) {
    if (screen.request_.currVideoInfo)
      CoursePlayTimes::storeCoursePlayTime(*screen.request_.currVideoInfo, screen.currentMoviePlayTime_);
  });
  host.switchTo = [weak](const CdnInfo& chosen) {
    const auto screen = weak.lock();
    return screen && screen->switchToCdn(chosen);
  };
  host.speed = guardedBy(weak, &MoviePlayerViewController::ResetMoviePlayerSpeed);
  cdnLists_ = std::make_shared<PlayerCdnLists>(std::move(host));
  cdnLists_->createCdnListView(*view(), *topBar_, *titleLabel_);
}

// A row outside kSpeeds is ignored. The clock's period and the player's rate come from the same
// row and change together, so neither is left at another speed's value.
void MoviePlayerViewController::ResetMoviePlayerSpeed(int64_t row) {
  if (row < 0 || row >= static_cast<int64_t>(std::size(kSpeeds))) return;
  clock_->ResetNSTimer(kSpeeds[row].period);
  moviePlayer_->setCurrentPlaybackRate(kSpeeds[row].rate);
}

bool MoviePlayerViewController::switchToCdn(const CdnInfo& chosen) {
  auto& current = request_.currVideoInfo;
  // No episode, or the line already in use: nothing is restarted.
  if (!current || chosen.cdnUrl == current->m_m3u8_url) return false;
  current->m_m3u8_url = chosen.cdnUrl;
  // Read before playVideoByURL() below gives the player other content; the position on the old
  // line would be lost after that. 83.7 seconds are kept as 83.
  current->m_current_playtime = static_cast<int64_t>(moviePlayer_->currentPlaybackTime());
  // Built after m_m3u8_url is replaced, since getPlayURL() reads that field.
  const std::string url = MoviePlayerEpisodes::getPlayURL(*current);
  autoPlayNext_ = false;
  firstStepInPlayingStatus_ = true;
  controlView_->showNewEpisode();
  waits_->setBuffering(true);
  playVideoByURL(url);
  waits_->playOverlay()->setHidden(true);
  return true;
}
