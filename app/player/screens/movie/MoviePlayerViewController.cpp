/*
 * Runs one playback session from building the views to saving the place on leaving. viewDidLoad
 * creates the parts and picks a starting episode, the first viewDidAppear chooses how the list
 * arrives, and playVideoByURL loads an address; after that the player's notifications and the
 * refresh clock move things on. These paths share request_.currVideoInfo and its index, which must
 * match the list for advancing to work, and autoPlayNext_, which decides whether an ended episode
 * leads to the next. Notification handlers and queued work hold the screen weakly, so they do
 * nothing once it is gone.
 */
#include "app/player/screens/movie/MoviePlayerViewController.h"

#include "app/player/screens/bar/MediaTopBar.h"

#include <algorithm>

#include "app/academic/data/records/seriesInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/player/data/CoursePlayTimes.h"
#include "app/player/screens/movie/MoviePlayerEpisodes.h"
#include "app/player/screens/movie/MoviePlayerHistory.h"
#include "platform/core/MainQueueReply.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/widgets/Guarded.h"
#include "platform/core/DispatchQueue.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"

namespace {

// The slider's maximum before a duration has arrived.
constexpr float kPlayerUnknownMaximum = 100;

Json playerEventExtras(const std::shared_ptr<videoInfo>& video) {
  return Json{{"seriesId", video ? video->m_series_id : ""}, {"videoId", video ? video->m_video_id : ""}};
}

}  // namespace

MoviePlayerViewController::MoviePlayerViewController(MoviePlayerRequest request) : request_(std::move(request)) {
  request_.videoListData.reserve(50);
}

MoviePlayerViewController::~MoviePlayerViewController() {
  // worksToDoBeforeGoback empties this list itself; the loop matters for a screen destroyed
  // without that call.
  for (auto token : observers_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

unsigned MoviePlayerViewController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskLandscapeRight;
}

UIInterfaceOrientation MoviePlayerViewController::preferredInterfaceOrientationForPresentation() const {
  return UIInterfaceOrientationLandscapeRight;
}

// --- building ---

void MoviePlayerViewController::viewDidLoad() {
  view()->setBackgroundColor(UIColor::blackColor());
  clock_ = std::make_unique<PlayerRefreshClock>(guardedBy(std::weak_ptr<MoviePlayerViewController>(self()),
                                                          &MoviePlayerViewController::refreshControlView));
  // The picture and its full-size tap area are added first, so the top bar added later lies above
  // them and gets its own touches.
  buildPicture();
  waits_ = std::make_unique<PlayerWaitViews>(*view(), guardedBy(std::weak_ptr<MoviePlayerViewController>(self()), &MoviePlayerViewController::goPlayOrPause));
  buildTopBar();
  controlView_ = MediaPlayerControlView::addTo(*view(), self());
  makeSidePanel();
  // The course parts stay null in other modes, so each use needs courseMode() or a null check
  // before it.
  if (courseMode()) {
    makeCdnLists();
    makeCourseReports();
    makeQuizzes();
    makeSubtitles();
  }
  waits_->showLoading(true);
  // An episode set by the caller wins over the history. One from the history is a separate object
  // that is not in the list; findVideoPlayIndex later swaps it for the list's episode with the
  // same id.
  if (!request_.currVideoInfo) request_.currVideoInfo = MoviePlayerHistory::getRecentPlayInfor(request_);
  quitDataNetWork_ = false;
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
}

void MoviePlayerViewController::buildPicture() {
  moviePlayer_ = MPMoviePlayerController::create();
  moviePlayer_->setControlStyle(MPMovieControlStyleNone);
  moviePlayer_->setScalingMode(MPMovieScalingModeAspectFit);
  moviePlayer_->setMovieSourceType(MPMovieSourceTypeStreaming);
  moviePlayer_->setFullscreen(true);
  auto picture = moviePlayer_->view();
  picture->setFrame(view()->bounds());
  picture->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(picture);
  autoPlayNext_ = true;
  firstStepInPlayingStatus_ = true;
  observeNotifications();

  auto tap = std::make_shared<UIControl>(view()->bounds());
  tap->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tap->setBackgroundColor(UIColor::clearColor());
  tap->addTarget([this](UIControl&, UIEvent*) { singleTouch(); }, UIControlEventTouchUpInside);
  tapArea_ = tap;
  view()->addSubview(tapArea_);
}

void MoviePlayerViewController::observeNotifications() {
  auto& center = NSNotificationCenter::defaultCenter();
  std::weak_ptr<MoviePlayerViewController> weak = self();
  // The notification centre keeps these callbacks, so they hold the screen weakly; a strong
  // pointer would keep it alive and its destructor would never remove them.
  auto on = [&](const char* name, const void* object, std::function<void(MoviePlayerViewController&, const NSNotification&)> act) {
    observers_.push_back(center.addObserverForName(name, object, [weak, act](const NSNotification& n) {
      if (auto screen = weak.lock()) act(*screen, n);
    }));
  };
  // The player's address filters the first four, so another player's notifications don't arrive
  // here, and moviePlayer_ must exist by now. The pause request below is accepted from any sender.
  const void* player = moviePlayer_.get();
  on(MPMovieDurationAvailableNotification, player, [](auto& s, auto&) { s.durationAvailable(); });
  on(MPMoviePlayerLoadStateDidChangeNotification, player, [](auto& s, auto&) { s.loadStateChanged(); });
  on(MPMoviePlayerPlaybackStateDidChangeNotification, player, [](auto& s, auto&) { s.playbackStateChanged(); });
  on(MPMoviePlayerPlaybackDidFinishNotification, player, [](auto& s, auto& n) { s.playbackFinished(n); });
  on(kMediaShouldNotPlay, nullptr, [](auto& s, auto&) { s.playerPauseOrPlay(false); });
}

void MoviePlayerViewController::buildTopBar() {
  const CGFloat width = view()->bounds().size.width;
  topBar_ = MediaTopBar::create(width, 64, 65, [this] { goBack(); });
  titleLabel_ = topBar_->titleLabel();
  // This title lasts only until playVideoByURL puts the episode's name in its place.
  if (request_.seriesInfor)
    titleLabel_->setText(request_.seriesInfor->m_video_name);
  else if (request_.rssSiteInfo)
    titleLabel_->setText(request_.rssSiteInfo->siteName);
  else if (request_.openClassInfo)
    titleLabel_->setText(request_.openClassInfo->lessonName);
  view()->addSubview(topBar_);
}

void MoviePlayerViewController::makeSidePanel() {
  std::weak_ptr<MoviePlayerViewController> weak = self();
  PlayerSidePanel::Host host;
  host.episodes.videos = [weak]() -> const std::vector<std::shared_ptr<videoInfo>>& {
    // The callback returns a reference, so it needs an empty vector that outlives the call when
    // the screen is gone.
    static const std::vector<std::shared_ptr<videoInfo>> none;
    const auto screen = weak.lock();
    return screen ? screen->request_.videoListData : none;
  };
  host.episodes.current = [weak] {
    const auto screen = weak.lock();
    return screen ? screen->request_.currVideoInfo : nullptr;
  };
  host.episodes.play = guardedBy(weak, &MoviePlayerViewController::playEpisode);
  host.hideControls = guardedBy(weak, [](MoviePlayerViewController& screen) { screen.fadeControls(false, 0.3); });
  sidePanel_ = std::make_shared<PlayerSidePanel>(std::move(host));
  sidePanel_->buildMenu(*view(), courseMode(), request_.canDownload);
  sidePanel_->buildSidePanel(*view(), request_.courseIntroduce, request_.canDownload);
}

void MoviePlayerViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // The playback category keeps the sound on when the device is switched to silent.
  AVAudioSession::sharedInstance().setCategory(AVAudioSessionCategoryPlayback);
  AVAudioSession::sharedInstance().setActive(true, AVAudioSessionSetActiveOptionNotifyOthersOnDeactivation);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
}

void MoviePlayerViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  // The view appears again when a screen presented over it closes; without this flag the list step
  // would run again and restart the video.
  if (!isFirstComeIn_) return;
  isFirstComeIn_ = false;
  // Course mode fetches no list here: it begins with the test page when there is an address for
  // it, else with the subtitles.
  if (courseMode()) {
    if (!request_.course.testPageURL.empty()) {
      quizzes_->loadTestPageData(request_.course.testPageURL);
    } else {
      subtitles_->loadSubTitlesData();
    }
  } else if (request_.hasGetVideoListAlready) {
    playVideoAndSetBtnState();
  } else {
    getDataInfo();
  }
}

// --- the list step ---

void MoviePlayerViewController::getDataInfo() {
  std::weak_ptr<MoviePlayerViewController> weak = self();
  // The worker gets its own copy, because request_ may change on the main thread during the fetch.
  // Episodes the copy points to are still shared.
  MoviePlayerRequest sources = request_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [sources = std::move(sources)]() -> MoviePlayerEpisodes::List { return MoviePlayerEpisodes::fetch(sources); },
      [weak](MoviePlayerEpisodes::List list) mutable {
        auto screen = weak.lock();
        if (!screen) return;
        // An empty list is the sign of failure, so a source that has no episodes shows the failure
        // message too.
        if (list.videos.empty()) {
          screen->getListDataFailed();
        } else {
          MoviePlayerEpisodes::getListDataSucceed(screen->request_, std::move(list));
          screen->playVideoAndSetBtnState();
        }
      });
}

void MoviePlayerViewController::getListDataFailed() {
  waits_->showLoading(false);
  if (!quitDataNetWork_) UIAlertView::create("", kListFailedMessage, {}, "OK")->show();
  // An episode from the caller or the history is still tried without a list; when it ends,
  // playNextVideoFile finds the list empty and does nothing.
  if (request_.currVideoInfo) startCurrentEpisode();
}

void MoviePlayerViewController::playVideoAndSetBtnState() {
  sidePanel_->setMenuButtonsEnabled(true);
  if (!courseMode()) sidePanel_->setIntroduction(request_.courseIntroduce);
  // A list that arrives after the user has left is stored in the request, but must not start the
  // player again.
  if (quitDataNetWork_) return;
  auto& list = request_.videoListData;
  // A caller's empty list has no episode to start: it ends like a failed list.
  if (list.empty()) {
    sidePanel_->setMenuButtonsEnabled(false);
    getListDataFailed();
    return;
  }
  // On a match the current episode becomes the list's own object, so later changes to its index
  // and position land in the list. Without one, playback starts at the first episode.
  if (!MoviePlayerEpisodes::findVideoPlayIndex(request_, request_.currVideoInfo)) {
    request_.currVideoInfo = list.front();
    request_.currVideoInfo->index = 0;
  }
  // Here the course position and the furthest second reached come from the list's first entry,
  // whichever episode is current.
  if (courseMode()) {
    request_.currVideoInfo->m_current_playtime = list.front()->m_current_playtime;
    request_.currVideoInfo->m_dragTime = list.front()->m_dragTime;
  } else {
    sidePanel_->showEpisodes(list, request_.currVideoInfo->index);
  }
  havePlayTime_ = request_.currVideoInfo->m_dragTime;
  startCurrentEpisode();
}

// --- playback ---

void MoviePlayerViewController::startCurrentEpisode() {
  // Needs a current episode; both callers make sure of one.
  const std::string url = MoviePlayerEpisodes::getPlayURL(*request_.currVideoInfo);
  clock_->initNSTimer();
  // Stays off until the new episode has playable data, so an end notification that comes earlier
  // doesn't skip to the next one.
  autoPlayNext_ = false;
  playVideoByURL(url);
}

void MoviePlayerViewController::playVideoByURL(const std::string& url) {
  // The address needs at least one character before "://": with "http" the position is 4 and
  // passes, while 0 or no match returns with the title and the player left as they were.
  const auto colon = url.find("://");
  if (url.empty() || colon == std::string::npos || colon == 0) return;
  const auto& current = request_.currVideoInfo;
  VAVirOdezEd events;
  // At most one event is logged per start, and the first source that is set decides it: a request
  // with both a series and a subscription counts as the series.
  if (request_.seriesInfor)
    events.logEventWithAppid("xueshuziyuan", "playVideo", "在线播放视频", playerEventExtras(current));
  else if (request_.openClassInfo)
    events.logEventWithAppid("gongkaike", "playVideo", "播放公开课视频", playerEventExtras(current));
  else if (request_.rssSiteInfo)
    events.logEventWithAppid("shipin", "playVideo", "播放订阅视频", playerEventExtras(current));
  else if (request_.videoSource == MoviePlayerRequest::kResourceVideo || courseMode())
    events.logEventWithAppid("webapp", "playVideo", "播放webapp视频", playerEventExtras(current));
  titleLabel_->setText(current->m_video_name);
  moviePlayer_->stop();
  moviePlayer_->setContentURL(url);
  // The start position takes effect when playback begins, so it is set after the address and
  // before prepareToPlay.
  moviePlayer_->setInitialPlaybackTime(static_cast<double>(current->m_current_playtime));
  // Course mode leaves the actual start to courseStartPlayback and skips the two calls at the end.
  if (courseMode()) {
    courseStartPlayback(url);
    return;
  }
  moviePlayer_->prepareToPlay();
  moviePlayer_->play();
}

void MoviePlayerViewController::durationAvailable() {
  controlView_->progressSlider()->setMaximumValue(static_cast<float>(moviePlayer_->duration()));
}

void MoviePlayerViewController::loadStateChanged() {
  // The state is a set of bits. Stalled in any mix means buffering; otherwise playable (1) and
  // playthrough (2) must both be set, so 3 goes on and 1 alone keeps waiting.
  const unsigned state = moviePlayer_->loadState();
  if (state & MPMovieLoadStateStalled) {
    waits_->bufferUnlessLoading();
    return;
  }
  if (state != (MPMovieLoadStatePlayable | MPMovieLoadStatePlaythroughOK)) return;
  const auto& current = request_.currVideoInfo;
  // Seeks to the saved place once. Without the flag, each recovery from a stall would throw the
  // viewer back to where the session started.
  if (firstStepInPlayingStatus_ && current && current->m_current_playtime > 0) {
    int64_t place = current->m_current_playtime;
    if (courseMode()) place = CoursePlayTimes::storedSecond(*current, place);
    moviePlayer_->setCurrentPlaybackTime(static_cast<double>(place));
  }
  firstStepInPlayingStatus_ = false;
  // The player tells "playing" as soon as it is asked to play; the episode really
  // plays once it can play through.
  if (moviePlayer_->playbackState() == MPMoviePlaybackStatePlaying && moviePlayer_->playableDuration() > 0)
    autoPlayNext_ = true;
  waits_->setBuffering(false);
  // The bars fade out by themselves only the first time the video can play through; afterwards
  // taps decide.
  if (isShouldHiddenBackView_) {
    isShouldHiddenBackView_ = false;
    fadeControls(false, 0.5);
  }
}

void MoviePlayerViewController::playbackStateChanged() {
  // reports_ is null outside course mode.
  if (reports_) reports_->reportPlaybackState(moviePlayer_->playbackState());
  switch (moviePlayer_->playbackState()) {
    case MPMoviePlaybackStatePlaying:
      // Data may arrive before or after the playing state, so both this handler and
      // loadStateChanged turn advancing back on, each only with something playable.
      if (moviePlayer_->playableDuration() > 0) autoPlayNext_ = true;
      waits_->showLoading(false);
      waits_->setBuffering(false);
      break;
    case MPMoviePlaybackStateSeekingForward:
    case MPMoviePlaybackStateSeekingBackward:
      waits_->bufferUnlessLoading();
      break;
    default:
      break;
  }
}

void MoviePlayerViewController::playbackFinished(const NSNotification& notification) {
  switch (MPMoviePlayerController::reasonOfFinishNotification(notification)) {
    case MPMovieFinishReasonPlaybackError: {
      autoPlayNext_ = false;
      const auto error = MPMoviePlayerController::errorOfFinishNotification(notification);
      std::weak_ptr<MoviePlayerViewController> weak = self();
      // The error is copied out now, because the notification is only borrowed for this call while
      // the alert is shown later.
      const std::string description = error ? error->localizedDescription : "";
      const bool hasError = error.has_value();
      DispatchQueue::main().async([weak, description, hasError] {
        auto screen = weak.lock();
        if (!screen) return;
        screen->waits_->showLoading(false);
        if (hasError) UIAlertView::create("Error", description, {}, "OK")->show();
      });
      break;
    }
    case MPMovieFinishReasonPlaybackEnded:
      // The end counts only within the last half second: with a duration of 600 the position must
      // be 599.5 or more. A stream that ends sooner, or has no duration, leaves the player open.
      if (courseMode()) {
        // A course video played to its end closes the player.
        if (moviePlayer_->duration() > 0 && moviePlayer_->currentPlaybackTime() >= moviePlayer_->duration() - 0.5) {
          autoPlayNext_ = false;
          std::weak_ptr<MoviePlayerViewController> weak = self();
          DispatchQueue::main().async([weak] {
            if (auto screen = weak.lock()) screen->goBack();
          });
        }
        break;
      }
      if (autoPlayNext_) {
        // Queued rather than called directly, so the player finishes its notification before it is
        // stopped and given a new address.
        std::weak_ptr<MoviePlayerViewController> weak = self();
        DispatchQueue::main().async([weak] {
          if (auto screen = weak.lock()) screen->playNextVideoFile();
        });
      }
      break;
    case MPMovieFinishReasonUserExited:
      break;
  }
}

void MoviePlayerViewController::playNextVideoFile() {
  const auto& list = request_.videoListData;
  if (list.empty() || quitDataNetWork_) return;
  // The list wraps around: after index 4 of 5 episodes, next is 5 and becomes 0. A list of one
  // plays its episode again.
  int64_t next = request_.currVideoInfo->index + 1;
  if (next >= static_cast<int64_t>(list.size())) next = 0;
  if (!courseMode()) sidePanel_->markPlaying(next);
  request_.currVideoInfo = list[static_cast<size_t>(next)];
  // The index is written on the episode itself, since the next advance counts from it.
  request_.currVideoInfo->index = next;
  const std::string url = MoviePlayerEpisodes::getPlayURL(*request_.currVideoInfo);
  autoPlayNext_ = false;
  waits_->bufferUnlessLoading();
  playVideoByURL(url);
}

void MoviePlayerViewController::refreshControlView() {
  // While paused or seeking, the slider is left where it is instead of being pulled to the
  // player's time.
  if (moviePlayer_->playbackState() != MPMoviePlaybackStatePlaying) return;
  const auto t = static_cast<int64_t>(moviePlayer_->currentPlaybackTime());
  // havePlayTime_ is the furthest second reached. With 120 reached, second 60 is not new and
  // leaves it at 120; second 121 is new and raises it.
  const bool newContent = t >= havePlayTime_;
  havePlayTime_ = std::max(havePlayTime_, t);
  currentMoviePlayTime_ = t;
  auto& slider = *controlView_->progressSlider();
  slider.setValue(static_cast<float>(t));
  // Second 0 and times past the slider's maximum leave the labels unchanged.
  if (t > 0 && t <= static_cast<int64_t>(slider.maximumValue())) controlView_->showTimes(t, static_cast<int64_t>(slider.maximumValue()));
  if (courseMode()) courseRefresh(t, newContent);
}

// --- controls ---

void MoviePlayerViewController::goPlayOrPause() {
  // Pausing by hand turns advancing off; resuming turns it on again through playbackStateChanged.
  // In states other than playing and paused the tap changes nothing else.
  autoPlayNext_ = false;
  const auto state = moviePlayer_->playbackState();
  if (state == MPMoviePlaybackStatePlaying) {
    playerPauseOrPlay(false);
  } else if (state == MPMoviePlaybackStatePaused) {
    playerPauseOrPlay(true);
  }
}

void MoviePlayerViewController::playerPauseOrPlay(bool play) {
  if (play) {
    moviePlayer_->play();
  } else {
    moviePlayer_->pause();
  }
  // The overlay and the button follow the request, not the player's state, so a pause asked for by
  // notification updates them as well.
  waits_->playOverlay()->setHidden(play);
  controlView_->playButton()->setImage(
      UIImage::imageNamed(play ? MediaPlayerControlView::kPauseImage : MediaPlayerControlView::kPlayImage),
      UIControlStateNormal);
}

void MoviePlayerViewController::progressChanging() {
  auto& slider = *controlView_->progressSlider();
  if (courseMode()) {
    quizzes_->forgetShown();
    // With isCanDrag set, the slider can't go past the furthest second reached: at 120 reached, a
    // drag to 200 returns to 120 and the labels stay as they are. Dragging back is free.
    if (request_.course.isCanDrag && slider.value() > static_cast<float>(havePlayTime_)) {
      slider.setValue(static_cast<float>(havePlayTime_));
      return;
    }
  }
  // This maximum means no duration has arrived, so there is no total to show.
  if (slider.maximumValue() == kPlayerUnknownMaximum) return;
  controlView_->showTimes(static_cast<int64_t>(slider.value()), static_cast<int64_t>(slider.maximumValue()));
}

void MoviePlayerViewController::progressChanged() {
  const float value = controlView_->progressSlider()->value();
  // The player seeks only here; progressChanging moves just the slider and the labels. A value of
  // 0 is ignored.
  if (value > 0) moviePlayer_->setCurrentPlaybackTime(value);
}

void MoviePlayerViewController::playEpisode(int64_t row) {
  auto& list = request_.videoListData;
  // The row is used unchecked, so it must be a valid index of the current list.
  request_.currVideoInfo = list[static_cast<size_t>(row)];
  request_.currVideoInfo->index = row;
  const std::string url = MoviePlayerEpisodes::getPlayURL(*request_.currVideoInfo);
  autoPlayNext_ = false;
  // With the flag off, loadStateChanged won't seek for this episode; its saved position still goes
  // in as the initial playback time.
  firstStepInPlayingStatus_ = false;
  controlView_->showNewEpisode();
  waits_->bufferUnlessLoading();
  playVideoByURL(url);
  // The previous episode may have been paused, with the overlay still showing.
  waits_->playOverlay()->setHidden(true);
}

// --- showing and hiding ---

void MoviePlayerViewController::fadeControls(bool show, double duration) {
  // Set at once rather than when the animation ends, so a tap during the fade reverses it.
  hidden_ = !show;
  const CGFloat alpha = show ? 1 : 0;
  UIView::animateWithDuration(duration, [this, alpha] {
    sidePanel_->menu()->setAlpha(alpha);
    topBar_->setAlpha(alpha);
    controlView_->setAlpha(alpha);
  });
}

void MoviePlayerViewController::singleTouch() {
  // While the side panel is shown, the tap goes to the panel and the bars keep their state.
  if (sidePanel_->shown()) {
    sidePanel_->showMenuAnimation(false, true);
    return;
  }
  fadeControls(hidden_, 0.5);
}

// --- leaving ---

void MoviePlayerViewController::goBack() {
  // The place is saved and the player taken down before the screen is dismissed.
  worksToDoBeforeGoback();
  dismissViewControllerAnimated(true);
}

void MoviePlayerViewController::worksToDoBeforeGoback() {
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
  quitDataNetWork_ = true;
  if (moviePlayer_) {
    // Read before the player is cleared below and before the history is saved, which stores this
    // value. A time of 0, as when nothing has loaded yet, keeps the earlier position.
    const auto t = static_cast<int64_t>(moviePlayer_->currentPlaybackTime());
    if (t > 0 && request_.currVideoInfo) request_.currVideoInfo->m_current_playtime = t;
  }
  if (courseMode()) {
    // Takes the last second the refresh saw during playback, not the time just read from the
    // player.
    if (request_.currVideoInfo) CoursePlayTimes::storeCoursePlayTime(*request_.currVideoInfo, currentMoviePlayTime_);
    subtitles_->hideSubtitles();
    if (reports_) reports_->close();
  }
  // Every mode leaves its place in the play history (a course video under its own list's key).
  if (request_.currVideoInfo) MoviePlayerHistory::saveRecentPlayInfor(request_, *request_.currVideoInfo);
  // Keeps an end notification caused by the stop below from queuing the next episode; one already
  // queued is turned away by quitDataNetWork_.
  autoPlayNext_ = false;
  if (moviePlayer_) {
    moviePlayer_->view()->removeFromSuperview();
    moviePlayer_->setContentURL("");
    moviePlayer_->stop();
  }
  for (auto token : observers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  // Cleared so that the destructor doesn't remove the same tokens again.
  observers_.clear();
  if (clock_) clock_->stop();
  if (sidePanel_) sidePanel_->close();
}
