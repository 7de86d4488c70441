/*
 * Plays the episodes of one source through a single streaming player while their list is loaded
 * page by page. Loading the view restores the stored episode and position and asks for that
 * episode's page; the reply goes through pageArrived to loadSucceeded, which starts playback,
 * plays an episode that waited for its page, or only lets the list grow. From then on player
 * notifications, a one-second timer, buttons and media keys drive the screen. They share
 * currPlayIndex_, currVideoInfo_ and autoPlayNext_, which must be set before playCurrentAddress
 * runs. Closing goes through worksToDoBeforeGoback, which stops the player and then stores the
 * position.
 */
#include "app/player/screens/audio/AudioPlayerViewController.h"

#include <algorithm>
#include <cmath>

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/player/data/AudioEpisodeSource.h"
#include "app/player/screens/bar/MediaPauseOverlay.h"
#include "app/player/screens/bar/MediaTopBar.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/player/screens/movie/MoviePlayerHistory.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/widgets/Guarded.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Strings.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/media/player/MPNowPlayingInfoCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

// Also the top edge of the episode panel, which fills the space between the top bar and the
// control bar.
constexpr CGFloat kAudioTopBarHeight = 65;
// The slider's maximum before a duration has arrived.
constexpr float kAudioUnknownMaximum = 100;

}  // namespace

AudioPlayerViewController::AudioPlayerViewController() = default;

// Covers a screen destroyed without worksToDoBeforeGoback. After that method the observer list is
// empty and the timer null, so nothing is left to do here.
AudioPlayerViewController::~AudioPlayerViewController() {
  for (auto token : observers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  if (timer_) timer_->invalidate();
}

void AudioPlayerViewController::setRssSiteInfo(std::shared_ptr<::rssSiteInfo> site) { site_ = std::move(site); }

unsigned AudioPlayerViewController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskLandscapeRight;
}

UIInterfaceOrientation AudioPlayerViewController::preferredInterfaceOrientationForPresentation() const {
  return UIInterfaceOrientationLandscapeRight;
}

// --- building ---

void AudioPlayerViewController::viewDidLoad() {
  // Later steps dereference site_ without a check, so a screen that was given no source gets an
  // empty one.
  if (!site_) site_ = std::make_shared<::rssSiteInfo>();
  view()->setBackgroundColor(UIColor::blackColor());
  moviePlayer_ = MPMoviePlayerController::create();
  moviePlayer_->setControlStyle(MPMovieControlStyleNone);
  moviePlayer_->setScalingMode(MPMovieScalingModeAspectFit);
  moviePlayer_->setMovieSourceType(MPMovieSourceTypeStreaming);
  moviePlayer_->setFullscreen(false);
  const CGRect bounds = view()->bounds();
  // The player's view joins the view tree with no area: only its sound is wanted, and the picture
  // from buildScreen fills the screen instead.
  moviePlayer_->view()->setFrame(CGRectMake(bounds.size.width / 2, bounds.size.height / 2, 0, 0));
  view()->addSubview(moviePlayer_->view());
  autoPlayNext_ = true;
  firstStepInPlayingStatus_ = true;
  // Needs moviePlayer_ to exist, because the observers are registered for notifications of that
  // one object.
  observePlayer();
  // The playback category is what lets the sound go on with the screen locked or the app in the
  // background, given the matching background mode.
  AVAudioSession::sharedInstance().setCategory(AVAudioSessionCategoryPlayback);
  AVAudioSession::sharedInstance().setActive(true, AVAudioSessionSetActiveOptionNotifyOthersOnDeactivation);
  buildScreen();
  // Must come before loadPage: it sets the episode index and, through startAt, the page that is
  // requested first.
  readPlayRecord();
  pages_.isGetPrePage = false;
  // Set before the request goes out, so that playIndex does not ask for a second page while this
  // one is on its way.
  list_->setLoadingData(true);
  showSpinner(true);
  loadPage(pages_.currentPage);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
}

// The order of the addSubview calls is the stacking order: picture, spinner, pause layer, top bar,
// control bar, episode panel. The pause layer covers the whole view, so the bars have to be added
// after it to stay usable while paused.
void AudioPlayerViewController::buildScreen() {
  const CGRect bounds = view()->bounds();
  const unsigned centred = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                           UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;
  auto picture = std::make_shared<UIImageView>(UIImage::imageNamed("audioBackground.png"));
  picture->setFrame(CGRectMake((bounds.size.width - 480) / 2, (bounds.size.height - 232) / 2, 480, 232));
  picture->setAutoresizingMask(centred);
  view()->addSubview(picture);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
  spinner_->setCenter(CGPointMake(bounds.size.width / 2, bounds.size.height / 2 - 40));
  spinner_->setAutoresizingMask(centred);
  spinner_->setHidden(true);
  view()->addSubview(spinner_);

  playOverlay_ = MediaPauseOverlay::create(bounds, [this] { goPlayOrPause(); });
  view()->addSubview(playOverlay_);

  topBar_ = MediaTopBar::create(bounds.size.width, kAudioTopBarHeight, 80, [this] { goBack(); });
  titleLabel_ = topBar_->titleLabel();
  titleLabel_->setText(site_->siteName);
  view()->addSubview(topBar_);

  controlView_ = MediaPlayerControlView::addTo(*view(), self());
  // The list stores these functions and this screen owns the list, so a strong pointer in them
  // would form a cycle and keep both alive.
  std::weak_ptr<AudioPlayerViewController> weak = self();
  AudioEpisodeList::Host host;
  host.currentIndex = [weak] {
    auto screen = weak.lock();
    return screen ? screen->currPlayIndex_ : int64_t{0};
  };
  host.loadPage = guardedBy(weak, &AudioPlayerViewController::loadPage);
  host.choose = guardedBy(weak, &AudioPlayerViewController::playChosen);
  const CGFloat height = bounds.size.height - kAudioTopBarHeight - MediaPlayerControlView::kHeight;
  list_ = AudioEpisodeList::create(CGRectMake(0, kAudioTopBarHeight, bounds.size.width, height), pages_, std::move(host));
  topBar_->addSubview(list_->listButton());
  view()->addSubview(list_->panel());
}

// Each handler locks the weak pointer first, which keeps the screen alive until the handler
// returns. The tokens are kept because the observers can only be removed through them.
void AudioPlayerViewController::observePlayer() {
  auto& center = NSNotificationCenter::defaultCenter();
  std::weak_ptr<AudioPlayerViewController> weak = self();
  auto on = [&](const char* name, std::function<void(AudioPlayerViewController&, const NSNotification&)> act) {
    observers_.push_back(center.addObserverForName(name, moviePlayer_.get(), [weak, act](const NSNotification& n) {
      if (auto screen = weak.lock()) act(*screen, n);
    }));
  };
  on(MPMovieDurationAvailableNotification, [](auto& s, auto&) { s.durationAvailable(); });
  on(MPMoviePlayerLoadStateDidChangeNotification, [](auto& s, auto&) { s.loadStateChanged(); });
  on(MPMoviePlayerPlaybackStateDidChangeNotification, [](auto& s, auto&) { s.playbackStateChanged(); });
  on(MPMoviePlayerPlaybackDidFinishNotification, [](auto& s, auto& n) { s.playbackFinished(n); });
}

void AudioPlayerViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
  // Remote control events are delivered along the responder chain, so the screen takes first
  // responder each time it appears.
  becomeFirstResponder();
}

void AudioPlayerViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
}

// --- the play record ---

void AudioPlayerViewController::readPlayRecord() {
  // The record stays in the store while the player is open: closing replaces it,
  // so a player that never closes keeps the last resume point.
  if (const auto row = site_->siteUUID.empty() ? nullptr : MoviePlayerHistory::newestRow(site_->siteUUID)) {
    // Negative stored values are raised to 0, for the index as for the seconds.
    currPlayIndex_ = std::max<int64_t>(row->m_current_play, 0);
    currentPlaytime_ = std::max<int64_t>(row->m_current_playtime, 0);
  }
  // Runs without a record too; the index is then still 0 and loading begins with the first
  // episode.
  pages_.startAt(currPlayIndex_);
}

void AudioPlayerViewController::writePlayRecord() {
  // Without an episode that was started there is nothing to store, and an older record stays as it
  // is.
  if (!currVideoInfo_ || site_->siteUUID.empty()) return;
  recentPlayInfo entry = MoviePlayerHistory::rowOf(*currVideoInfo_);
  entry.m_current_playtime = static_cast<int32_t>(currentPlaytime_);
  entry.m_series_id = site_->siteUUID;
  entry.m_current_play = static_cast<int32_t>(currPlayIndex_);
  MoviePlayerHistory::saveRow(entry);
}

// --- loading pages ---

void AudioPlayerViewController::loadPage(int64_t page) {
  std::weak_ptr<AudioPlayerViewController> weak = self();
  // Copied so that the work on the background queue uses only its own id and page number and never
  // touches the screen's members.
  const std::string siteUUID = site_->siteUUID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [siteUUID, page] { return AudioEpisodeSource::getScribeAudioItems(siteUUID, page); },
      [weak, page](auto reply) mutable {
        if (auto screen = weak.lock()) screen->pageArrived(page, std::move(reply));
      });
}

// An absent reply means that the request failed; a reply without episodes means that the source
// has nothing on that page. The two differ only while no episode is loaded.
void AudioPlayerViewController::pageArrived(int64_t page, std::optional<AudioEpisodeSource::Page> reply) {
  // A reply that arrives after closing is dropped, otherwise it could start playback again.
  if (quitDataNetWork_) return;
  // The page count is taken only while it is still 0; later replies do not change it.
  if (reply && pages_.totalPages == 0) pages_.totalPages = reply->pageCount;
  if (!reply || reply->episodes.empty()) {
    // A resume point past the end of a source that became shorter: start again at
    // its first page.
    if (pages_.episodes().empty() && page > 1 && reply) {
      // For example, a resume point on page 4 of a source that now has 2 pages gets an empty reply
      // and goes back to episode 0 at second 0. Because of the test page > 1 this cannot loop: an
      // empty page 1 ends in loadFailed.
      currPlayIndex_ = 0;
      currentPlaytime_ = 0;
      pages_.restartAtPage(1);
      loadPage(1);
      return;
    }
    loadFailed();
    return;
  }
  pages_.merge(page, std::move(reply->episodes));
  loadSucceeded();
}

// Called after a page with at least one episode was merged. The list is refreshed in every case;
// after that a waiting episode takes precedence over the first start of the player.
void AudioPlayerViewController::loadSucceeded() {
  // Before the first start there is no scroll position to keep, since scrollToRowOf below places
  // the list.
  const bool scrollBack = hasInitPlayer_ && pages_.isGetPrePage;
  if (scrollBack) pages_.isGetPrePage = false;
  list_->pageLoaded(scrollBack);
  // Once every page is loaded the number of episodes is known; it is stored only if the source had
  // no count yet.
  if (pages_.allLoaded() && site_->siteChildCount == 0) {
    site_->siteChildCount = static_cast<int64_t>(pages_.episodes().size());
    rssSqlite().updateSiteChildCountInTableCollections(*site_);
  }
  if (pendingPlayIndex_ && pages_.isLoaded(*pendingPlayIndex_)) {
    const int64_t index = *pendingPlayIndex_;
    // Cleared before the call, so the request is used up once. playIndex now finds the episode
    // loaded and goes straight to playing it.
    pendingPlayIndex_.reset();
    playIndex(index);
    return;
  }
  if (!hasInitPlayer_) {
    // A stored episode the source no longer has: the first loaded one.
    if (!pages_.isLoaded(currPlayIndex_)) {
      // front() is valid here because pageArrived never merges an empty page before calling this
      // method.
      currPlayIndex_ = pages_.episodes().front()->index;
      // The stored position belonged to the missing episode and must not be applied to another
      // one.
      currentPlaytime_ = 0;
    }
    currVideoInfo_ = pages_.videoInfoOfIndex(currPlayIndex_);
    showSpinner(true);
    autoPlayNext_ = false;
    if (!timer_) {
      std::weak_ptr<AudioPlayerViewController> weak = self();
      timer_ = NSTimer::scheduledTimerWithTimeInterval(1.0, true, [weak](NSTimer&) {
        if (auto screen = weak.lock()) screen->refreshControlView();
      });
    }
    playCurrentAddress();
    // From here on further pages only extend the list, and closing may take the position from the
    // player.
    hasInitPlayer_ = true;
    pages_.isGetPrePage = false;
    list_->scrollToRowOf(currPlayIndex_, UITableViewScrollPositionMiddle);
  }
}

// The waiting episode is forgotten, so a page loaded later by a pull does not suddenly start it.
// The alert appears only while the list is empty; a failed pull beside loaded pages shows none.
void AudioPlayerViewController::loadFailed() {
  list_->pageFailed();
  pendingPlayIndex_.reset();
  if (pages_.episodes().empty()) {
    showSpinner(false);
    UIAlertView::create("", kListFailedMessage, {}, "OK")->show();
  }
}

// --- playing ---

void AudioPlayerViewController::playCurrentAddress() {
  if (!currVideoInfo_) return;
  const std::string url = GlobalEncoder::URLEscapedAddress(currVideoInfo_->m_m3u8_url);
  VAVirOdezEd().logEventWithAppid("youshengduwu", "playAudio", "在线播放音频",
                                  Json{{"seriesId", currVideoInfo_->m_series_id}, {"audioId", currVideoInfo_->m_video_id}});
  // The old address is stopped first. Callers clear autoPlayNext_ beforehand, so that an end
  // reported for the old episode is not taken as a reason to move on to the next.
  moviePlayer_->stop();
  moviePlayer_->setContentURL(url);
  moviePlayer_->prepareToPlay();
  moviePlayer_->play();
  publishNowPlaying();
}

// Reads currPlayIndex_ and currVideoInfo_, so both must already name the new episode. The source
// name is the title and the episode number the album title: index 4 gives "第5集".
void AudioPlayerViewController::publishNowPlaying() {
  auto& center = MPNowPlayingInfoCenter::defaultCenter();
  center.setNowPlayingInfo(Json());
  center.setNowPlayingInfo(Json{{MPMediaItemPropertyTitle, site_->siteName},
                                {MPMediaItemPropertyAlbumTitle, AudioEpisodeList::episodeTitle(currPlayIndex_)},
                                {MPMediaItemPropertyArtist, currVideoInfo_ ? currVideoInfo_->m_key_speaker : ""}});
}

void AudioPlayerViewController::showSpinner(bool shown) {
  spinner_->setHidden(!shown);
  if (shown)
    spinner_->startAnimating();
  else
    spinner_->stopAnimating();
}

void AudioPlayerViewController::durationAvailable() {
  // The slider runs in seconds, so its value can be used directly as a playback position.
  controlView_->progressSlider()->setMaximumValue(static_cast<float>(moviePlayer_->duration()));
}

void AudioPlayerViewController::loadStateChanged() {
  if (moviePlayer_->loadState() != MPMovieLoadStatePlayable) return;
  // Ends the background time that was requested when the previous episode finished or a media key
  // was pressed; the new audio has now arrived.
  backgroundTask_.endBackGroundTask();
  // The stored position is applied only here because a seek needs loaded media. With a stored 125
  // the first episode jumps to 02:05; the flag is then cleared, so following episodes start at
  // their beginning.
  if (firstStepInPlayingStatus_ && currentPlaytime_ > 0) moviePlayer_->setCurrentPlaybackTime(static_cast<double>(currentPlaytime_));
  firstStepInPlayingStatus_ = false;
}

void AudioPlayerViewController::playbackStateChanged() {
  switch (moviePlayer_->playbackState()) {
    case MPMoviePlaybackStatePlaying:
      // Playback is really running, so the next end counts as a natural one and may start the
      // following episode.
      autoPlayNext_ = true;
      showSpinner(false);
      break;
    case MPMoviePlaybackStateSeekingForward:
    case MPMoviePlaybackStateSeekingBackward:
      showSpinner(true);
      break;
    default:
      break;
  }
}

void AudioPlayerViewController::playbackFinished(const NSNotification& notification) {
  std::weak_ptr<AudioPlayerViewController> weak = self();
  switch (MPMoviePlayerController::reasonOfFinishNotification(notification)) {
    case MPMovieFinishReasonPlaybackEnded:
      // False while an episode is being exchanged, after a pause or an error, and while closing;
      // an end reported then starts nothing.
      if (!autoPlayNext_) return;
      // Between two episodes no sound plays, and a hidden app could be suspended in that gap. The
      // background time bridges it until loadStateChanged ends it.
      backgroundTask_.beginBackGroundTask();
      // Queued, so the player finishes delivering its notification before it is stopped and given
      // a new address.
      DispatchQueue::main().async([weak] {
        if (auto screen = weak.lock()) screen->playNextAudioFile();
      });
      break;
    case MPMovieFinishReasonPlaybackError: {
      autoPlayNext_ = false;
      // No alert is raised while the app is in the background; playback just stays ended.
      if (UIApplication::sharedApplication().applicationState() == UIApplicationStateBackground) return;
      const auto error = MPMoviePlayerController::errorOfFinishNotification(notification);
      // Copied to a string now, because the queued block runs after the notification is gone.
      const std::string description = error ? error->localizedDescription : "";
      DispatchQueue::main().async([weak, description] {
        auto screen = weak.lock();
        if (!screen || screen->quitDataNetWork_) return;
        screen->showSpinner(false);
        UIAlertView::create("", description, {}, "OK")->show();
      });
      break;
    }
    case MPMovieFinishReasonUserExited:
      break;
  }
}

std::string AudioPlayerViewController::formatTimeOfSeconds(int64_t seconds) {
  return MediaPlayerControlView::formatTimeOfSeconds(seconds);
}

void AudioPlayerViewController::showTimes(int64_t elapsed, int64_t total) { controlView_->showTimes(elapsed, total); }

void AudioPlayerViewController::setPlayImage(const char* image) {
  controlView_->playButton()->setImage(UIImage::imageNamed(image), UIControlStateNormal);
}

// The timer calls this every second. It leaves slider and labels alone unless the player is
// playing, so a paused position stays as shown.
void AudioPlayerViewController::refreshControlView() {
  if (moviePlayer_->playbackState() != MPMoviePlaybackStatePlaying) return;
  const auto t = static_cast<int64_t>(moviePlayer_->currentPlaybackTime());
  auto& slider = *controlView_->progressSlider();
  slider.setValue(static_cast<float>(t));
  const auto maximum = static_cast<int64_t>(slider.maximumValue());
  // The labels wait for a fitting duration: with the initial maximum of 100 and a position of 130
  // seconds they keep their old text until the real duration arrives.
  if (t > 0 && t <= maximum) showTimes(t, maximum);
}

// The new state follows from what the player reports, not from a flag of this screen. A stopped
// player has its address loaded again; states such as seeking change nothing on screen.
void AudioPlayerViewController::goPlayOrPause() {
  // Stays false until playbackStateChanged reports playing again.
  autoPlayNext_ = false;
  switch (moviePlayer_->playbackState()) {
    case MPMoviePlaybackStatePlaying:
      moviePlayer_->pause();
      playOverlay_->setHidden(false);
      setPlayImage(MediaPlayerControlView::kPlayImage);
      break;
    case MPMoviePlaybackStatePaused:
      moviePlayer_->play();
      playOverlay_->setHidden(true);
      setPlayImage(MediaPlayerControlView::kPauseImage);
      break;
    case MPMoviePlaybackStateStopped:
      playOverlay_->setHidden(true);
      showSpinner(true);
      playCurrentAddress();
      setPlayImage(MediaPlayerControlView::kPauseImage);
      break;
    default:
      break;
  }
}

void AudioPlayerViewController::progressChanging() {
  const auto& slider = *controlView_->progressSlider();
  // While the maximum is still the initial 100 the total is unknown, so dragging shows no times.
  if (static_cast<int64_t>(slider.maximumValue()) == static_cast<int64_t>(kAudioUnknownMaximum)) return;
  // Only the labels follow the finger; at 90 of 300 they read 01:30 and 05:00. The seek itself
  // waits for progressChanged.
  showTimes(static_cast<int64_t>(slider.value()), static_cast<int64_t>(slider.maximumValue()));
}

void AudioPlayerViewController::progressChanged() {
  const float value = controlView_->progressSlider()->value();
  if (value > 0) moviePlayer_->setCurrentPlaybackTime(value);
}

void AudioPlayerViewController::remoteControlReceivedWithEvent(UIEvent* event) {
  if (!event || event->type() != UIEventTypeRemoteControl) return;
  // Asks for background time first, since a key may come while the app is hidden and the next
  // episode has to load.
  backgroundTask_.beginBackGroundTask();
  switch (event->subtype()) {
    // All three keys toggle; goPlayOrPause decides by the player's state whether that means play
    // or pause.
    case UIEventSubtypeRemoteControlPlay:
    case UIEventSubtypeRemoteControlPause:
    case UIEventSubtypeRemoteControlTogglePlayPause:
      goPlayOrPause();
      break;
    case UIEventSubtypeRemoteControlNextTrack:
      playNextAudioFile();
      break;
    case UIEventSubtypeRemoteControlPreviousTrack:
      playPreviousAudioFile();
      break;
    default:
      break;
  }
}

// Unlike playIndex, this expects an index that is already loaded and does not ask for a page.
void AudioPlayerViewController::playChosen(int64_t index) {
  currVideoInfo_ = pages_.videoInfoOfIndex(index);
  autoPlayNext_ = false;
  currPlayIndex_ = index;
  // A tapped episode starts at its beginning, even if the tap comes before the stored position was
  // applied to the first one.
  firstStepInPlayingStatus_ = false;
  controlView_->progressSlider()->setValue(0);
  controlView_->currTimeLable()->setText("00:00");
  controlView_->maxTimeLable()->setText("00:00");
  setPlayImage(MediaPlayerControlView::kPauseImage);
  showSpinner(true);
  playCurrentAddress();
  playOverlay_->setHidden(true);
}

// The index may lie outside the loaded pages; playIndex then fetches its page first.
void AudioPlayerViewController::playNextAudioFile() { playIndex(pages_.nextIndex(currPlayIndex_)); }

void AudioPlayerViewController::playPreviousAudioFile() {
  playIndex(AudioEpisodePages::previousIndex(currPlayIndex_));
}

// Plays a loaded episode at once. For any other it requests the page, leaves the index in
// pendingPlayIndex_, and is called again by loadSucceeded.
void AudioPlayerViewController::playIndex(int64_t index) {
  if (quitDataNetWork_ || pages_.episodes().empty()) return;
  if (!pages_.isLoaded(index)) {
    // Its page first: next to the loaded range it joins it, else the list starts
    // again at that page.
    if (list_->isLoadingData()) return;
    const int64_t page = AudioEpisodePages::pageOfIndex(index);
    // With pages 3 to 5 loaded, page 2 or 6 extends the range, while page 9 would leave a gap and
    // therefore restarts the list at 9.
    if (page != pages_.startPage - 1 && page != pages_.endPage + 1) {
      pages_.restartAtPage(page);
      // The restarted range no longer holds every page, so the list must be able to ask for more.
      list_->setHasLoadAllData(false);
      list_->reload();
    }
    pendingPlayIndex_ = index;
    list_->setLoadingData(true);
    showSpinner(true);
    loadPage(page);
    return;
  }
  list_->markCurrent(index);
  currVideoInfo_ = pages_.videoInfoOfIndex(index);
  showSpinner(true);
  autoPlayNext_ = false;
  // Set before playCurrentAddress, which publishes the episode number from it.
  currPlayIndex_ = index;
  playCurrentAddress();
}

// --- leaving ---

void AudioPlayerViewController::goBack() {
  // The position has to be read and stored while the player still exists, so this precedes the
  // dismissal.
  worksToDoBeforeGoback();
  dismissViewControllerAnimated(true);
}

void AudioPlayerViewController::worksToDoBeforeGoback() {
  // Runs once: a second call would read the position of a stopped player and overwrite the stored
  // one.
  if (closed_) return;
  closed_ = true;
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
  // From here late page replies, queued error alerts and playIndex do nothing.
  quitDataNetWork_ = true;
  if (moviePlayer_) {
    // Read before stop(), which gives up the position. If playback was never started, the value
    // from the play record is kept.
    const auto t = static_cast<int64_t>(moviePlayer_->currentPlaybackTime());
    if (hasInitPlayer_ && t >= 0) currentPlaytime_ = t;
  }
  // The stop below must not count as the end of an episode and queue the next one.
  autoPlayNext_ = false;
  if (moviePlayer_) {
    moviePlayer_->view()->removeFromSuperview();
    moviePlayer_->stop();
  }
  for (auto token : observers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  observers_.clear();
  if (timer_) timer_->invalidate();
  timer_.reset();
  backgroundTask_.endBackGroundTask();
  // Comes last, as it stores the currentPlaytime_ taken above.
  writePlayRecord();
}
