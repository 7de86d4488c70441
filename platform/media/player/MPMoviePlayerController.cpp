/*
 * Turns the player's calls into backend calls, and the backend's reports into state and
 * notifications. prepareToPlay makes and opens the backend, the private client overrides take its
 * reports, and closeBackend lets it go on stop, end, failure, a new address or destruction.
 * Between backends the player answers from its own fields. Observers may call back into the player
 * while a notification is posted, so fields are brought up to date before posting.
 */
#include "platform/media/player/MPMoviePlayerController.h"

#include <algorithm>
#include <utility>

#include "platform/core/RunLoop.h"
#include "platform/media/AVAudioSession.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIView.h"

namespace {

// An empty factory stands for GStreamer; prepareToPlay makes that choice at each load.
MoviePlayerBackendFactory& moviePlayerFactory() {
  static MoviePlayerBackendFactory factory;
  return factory;
}

UIViewContentMode contentModeOf(MPMovieScalingMode mode) {
  switch (mode) {
    case MPMovieScalingModeNone: return UIViewContentModeCenter;
    case MPMovieScalingModeAspectFit: return UIViewContentModeScaleAspectFit;
    case MPMovieScalingModeAspectFill: return UIViewContentModeScaleAspectFill;
    case MPMovieScalingModeFill: return UIViewContentModeScaleToFill;
  }
  // Reached only by a value outside the enumerators.
  return UIViewContentModeScaleAspectFit;
}

}  // namespace

std::shared_ptr<MPMoviePlayerController> MPMoviePlayerController::create(std::string contentURL) {
  auto player = std::make_shared<MPMoviePlayerController>(std::move(contentURL));
  // Needs weak_from_this, which is empty until a shared_ptr owns the player, so the constructor
  // cannot do this.
  player->observeInterruptions();
  return player;
}

MPMoviePlayerController::MPMoviePlayerController(std::string contentURL)
    : url_(std::move(contentURL)), view_(std::make_shared<UIView>()), picture_(std::make_shared<UIImageView>()) {
  view_->setBackgroundColor(UIColor::blackColor());
  view_->setClipsToBounds(true);
  picture_->setFrame(view_->bounds());
  picture_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  picture_->setContentMode(contentModeOf(scalingMode_));
  view_->addSubview(picture_);
}

MPMoviePlayerController::~MPMoviePlayerController() {
  NSNotificationCenter::defaultCenter().removeObserver(interruptionObserver_);
  // The backend is freed in a later turn and holds a reference to this player, so it must be
  // closed before the player goes.
  closeBackend();
}

// Read when a backend is made: a loaded player keeps the one it has, and its next load uses the
// new factory.
void MPMoviePlayerController::setBackendFactory(MoviePlayerBackendFactory factory) {
  moviePlayerFactory() = std::move(factory);
}

void MPMoviePlayerController::resetBackendFactory() { moviePlayerFactory() = nullptr; }

void MPMoviePlayerController::observeInterruptions() {
  // Weak, so that the observer does not keep the player alive.
  std::weak_ptr<MPMoviePlayerController> weak = weak_from_this();
  interruptionObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      AVAudioSessionInterruptionNotification, nullptr, [weak](const NSNotification& n) {
        auto self = weak.lock();
        if (!self) return;
        if (n.userInfo.value(AVAudioSessionInterruptionTypeKey, 0) == AVAudioSessionInterruptionTypeBegan) {
          self->interruptionBegan();
        } else {
          self->interruptionEnded();
        }
      });
}

void MPMoviePlayerController::setContentURL(std::string url) {
  // Unlike stop, this posts no finish notification for the movie it drops.
  closeBackend();
  prepared_ = false;
  finished_ = false;
  endTime_ = -1;
  url_ = std::move(url);
  setLoadState(MPMovieLoadStateUnknown);
  setPlaybackState(MPMoviePlaybackStateStopped);
}

void MPMoviePlayerController::prepareToPlay() {
  // Does nothing when already loaded, which lets play call it each time.
  if (url_.empty() || backend_) return;
  const MoviePlayerBackendFactory& factory = moviePlayerFactory();
  backend_ = factory ? factory(*this) : makeGstMoviePlayerBackend(*this);
  finished_ = false;
  endTime_ = -1;
  duration_ = 0;
  // Set directly, so a new load begins without a load state notification.
  loadState_ = MPMovieLoadStateUnknown;
  backend_->open(url_, std::max(0.0, initialTime_));
  // rate_ outlives backends, so a new one has to be told of any rate but 1.
  if (rate_ != 1) backend_->setRate(rate_);
}

void MPMoviePlayerController::play() {
  if (url_.empty()) return;
  // An ended or failed movie has no backend left, so the call below loads it afresh from the
  // initial time.
  if (finished_) {
    finished_ = false;
    endTime_ = -1;
  }
  prepareToPlay();
  backend_->play();
  // During a seek the visible state stays seeking; only the state that backendSeekFinished will
  // restore changes.
  if (pendingSeek_ >= 0) {
    stateBeforeSeek_ = MPMoviePlaybackStatePlaying;
  } else {
    setPlaybackState(MPMoviePlaybackStatePlaying);
  }
}

void MPMoviePlayerController::pause() {
  if (!backend_) return;
  backend_->pause();
  if (pendingSeek_ >= 0) {
    stateBeforeSeek_ = MPMoviePlaybackStatePaused;
  } else {
    setPlaybackState(MPMoviePlaybackStatePaused);
  }
}

void MPMoviePlayerController::stop() {
  // Read before closeBackend clears it: a stop with nothing loaded posts no finish.
  const bool loaded = backend_ != nullptr;
  closeBackend();
  prepared_ = false;
  setLoadState(MPMovieLoadStateUnknown);
  setPlaybackState(MPMoviePlaybackStateStopped);
  if (loaded) finish(MPMovieFinishReasonUserExited);
}

// A seek under way reports its target, so the time does not fall back to the old place until the
// backend arrives. After that comes the place where the movie ended, then the live position.
double MPMoviePlayerController::currentPlaybackTime() const {
  if (pendingSeek_ >= 0) return pendingSeek_;
  if (endTime_ >= 0) return endTime_;
  return backend_ ? backend_->position() : 0;
}

void MPMoviePlayerController::setCurrentPlaybackTime(double seconds) {
  if (!backend_) return;
  seconds = std::max(0.0, seconds);
  // Taken before pendingSeek_ changes. When seeks overlap it is the earlier target: playing at 10,
  // a seek to 50 and then to 30 counts as backward.
  const double from = currentPlaybackTime();
  // Only the first of overlapping seeks saves the state; a later one would save a seeking state,
  // and the player would return to that.
  if (pendingSeek_ < 0) stateBeforeSeek_ = playbackState_;
  pendingSeek_ = seconds;
  backend_->seek(seconds);
  setPlaybackState(seconds >= from ? MPMoviePlaybackStateSeekingForward : MPMoviePlaybackStateSeekingBackward);
}

double MPMoviePlayerController::playableDuration() const {
  if (endTime_ >= 0) return duration_;
  return backend_ ? backend_->playableDuration() : 0;
}

float MPMoviePlayerController::currentPlaybackRate() const {
  return playbackState_ == MPMoviePlaybackStatePlaying ? rate_ : 0.0f;
}

void MPMoviePlayerController::setCurrentPlaybackRate(float rate) {
  // rate_ is left as it was: after rate 2 and then 0, play goes on at 2.
  if (rate <= 0) {
    pause();
    return;
  }
  rate_ = rate;
  if (backend_) backend_->setRate(rate);
  // During a seek this makes playing the state to come back to.
  if (playbackState_ != MPMoviePlaybackStatePlaying) play();
}

void MPMoviePlayerController::setScalingMode(MPMovieScalingMode mode) {
  scalingMode_ = mode;
  picture_->setContentMode(contentModeOf(mode));
}

std::shared_ptr<UIView> MPMoviePlayerController::view() const { return view_; }

std::optional<NSError> MPMoviePlayerController::errorOfFinishNotification(const NSNotification& notification) {
  const Json& info = notification.userInfo;
  // A notification without userInfo carries JSON null, so the shape is tested before any key is
  // read.
  if (!info.is_object() || !info.contains("error") || !info["error"].is_object()) return std::nullopt;
  const Json& e = info["error"];
  NSError error;
  error.domain = e.value("domain", std::string());
  error.code = e.value("code", 0);
  error.localizedDescription = e.value("localizedDescription", std::string());
  return error;
}

MPMovieFinishReason MPMoviePlayerController::reasonOfFinishNotification(const NSNotification& notification) {
  const Json& info = notification.userInfo;
  if (!info.is_object()) return MPMovieFinishReasonPlaybackEnded;
  return static_cast<MPMovieFinishReason>(
      info.value(MPMoviePlayerPlaybackDidFinishReasonUserInfoKey, static_cast<int>(MPMovieFinishReasonPlaybackEnded)));
}

void MPMoviePlayerController::backendDurationAvailable(double seconds) {
  duration_ = seconds;
  post(MPMovieDurationAvailableNotification);
}

void MPMoviePlayerController::backendLoadStateChanged(unsigned loadState) {
  // Set before the notification, so its observers already find the player prepared. Losing the
  // playable flag later does not clear it.
  if (loadState & MPMovieLoadStatePlayable) prepared_ = true;
  setLoadState(loadState);
}

void MPMoviePlayerController::backendSeekFinished() {
  if (pendingSeek_ < 0) return;
  pendingSeek_ = -1;
  setPlaybackState(stateBeforeSeek_);
}

void MPMoviePlayerController::backendPlaybackEnded() {
  // Read while the backend still exists. The larger value wins: duration 60 and position 60.2 give
  // 60.2.
  const double end = std::max(duration_, backend_ ? backend_->position() : 0.0);
  closeBackend();
  finished_ = true;
  prepared_ = false;
  endTime_ = end;
  setPlaybackState(MPMoviePlaybackStateStopped);
  finish(MPMovieFinishReasonPlaybackEnded);
}

void MPMoviePlayerController::backendFailed(const NSError& error) {
  // Copied, because the backend is closed and observers run before the error is used.
  const NSError kept = error;
  closeBackend();
  finished_ = true;
  prepared_ = false;
  setPlaybackState(MPMoviePlaybackStateStopped);
  finish(MPMovieFinishReasonPlaybackError, &kept);
}

void MPMoviePlayerController::backendFrame(PixelBuffer picture) {
  picture_->setImage(UIImage::imageWithPixels(std::move(picture)));
}

void MPMoviePlayerController::interruptionBegan() {
  // Only a playing movie is interrupted, so one the user had paused is not started when the
  // interruption ends.
  if (!backend_ || playbackState_ != MPMoviePlaybackStatePlaying) return;
  // Goes to the backend directly, as pause() would set the state to paused and interruptionEnded
  // would not resume.
  backend_->pause();
  setPlaybackState(MPMoviePlaybackStateInterrupted);
}

void MPMoviePlayerController::interruptionEnded() {
  // A pause or stop made during the interruption has changed the state, and it stands.
  if (!backend_ || playbackState_ != MPMoviePlaybackStateInterrupted) return;
  backend_->play();
  setPlaybackState(MPMoviePlaybackStatePlaying);
}

void MPMoviePlayerController::setPlaybackState(MPMoviePlaybackState state) {
  // Setting the same state again posts nothing.
  if (state == playbackState_) return;
  playbackState_ = state;
  post(MPMoviePlayerPlaybackStateDidChangeNotification);
}

void MPMoviePlayerController::setLoadState(unsigned state) {
  if (state == loadState_) return;
  loadState_ = state;
  post(MPMoviePlayerLoadStateDidChangeNotification);
}

void MPMoviePlayerController::finish(MPMovieFinishReason reason, const NSError* error) {
  Json info = Json::object();
  info[MPMoviePlayerPlaybackDidFinishReasonUserInfoKey] = static_cast<int>(reason);
  if (error) {
    info["error"] = Json{{"domain", error->domain},
                         {"code", error->code},
                         {"localizedDescription", error->localizedDescription}};
  }
  post(MPMoviePlayerPlaybackDidFinishNotification, std::move(info));
}

void MPMoviePlayerController::closeBackend() {
  // A closed backend reports no finished seek; left set, this would hold currentPlaybackTime at
  // the old target.
  pendingSeek_ = -1;
  if (!backend_) return;
  backend_->close();
  // A call of the backend may be on the stack (an observer of its notification stops
  // the player): closed, it calls no more, and it is freed in a later turn.
  std::shared_ptr<MoviePlayerBackend> retired(std::move(backend_));
  // The empty call does its work by owning the backend: releasing it drops the last reference.
  RunLoop::main().post([retired] {}, NSRunLoopCommonModes);
}

void MPMoviePlayerController::post(const char* name, Json userInfo) {
  NSNotificationCenter::defaultCenter().postNotificationName(name, this, userInfo);
}
