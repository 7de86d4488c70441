#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/NSNotificationCenter.h"
#include "platform/media/player/MoviePlayerBackend.h"
#include "platform/ui/NSURLRequest.h"

class UIImageView;
class UIView;

enum MPMovieLoadState : unsigned {
  MPMovieLoadStateUnknown = 0,
  MPMovieLoadStatePlayable = 1,
  MPMovieLoadStatePlaythroughOK = 2,
  MPMovieLoadStateStalled = 4,
};

enum MPMoviePlaybackState {
  MPMoviePlaybackStateStopped,
  MPMoviePlaybackStatePlaying,
  MPMoviePlaybackStatePaused,
  MPMoviePlaybackStateInterrupted,
  MPMoviePlaybackStateSeekingForward,
  MPMoviePlaybackStateSeekingBackward,
};

enum MPMovieFinishReason {
  MPMovieFinishReasonPlaybackEnded,
  MPMovieFinishReasonPlaybackError,
  MPMovieFinishReasonUserExited,
};

enum MPMovieControlStyle { MPMovieControlStyleNone, MPMovieControlStyleEmbedded, MPMovieControlStyleFullscreen };
enum MPMovieScalingMode { MPMovieScalingModeNone, MPMovieScalingModeAspectFit, MPMovieScalingModeAspectFill, MPMovieScalingModeFill };
enum MPMovieSourceType { MPMovieSourceTypeUnknown, MPMovieSourceTypeFile, MPMovieSourceTypeStreaming };

// Posted on the main thread with the player as object.
inline constexpr const char* MPMovieDurationAvailableNotification = "MPMovieDurationAvailableNotification";
inline constexpr const char* MPMoviePlayerLoadStateDidChangeNotification = "MPMoviePlayerLoadStateDidChangeNotification";
inline constexpr const char* MPMoviePlayerPlaybackStateDidChangeNotification =
    "MPMoviePlayerPlaybackStateDidChangeNotification";
// userInfo: the reason (a number) and, for an error, "error" ({domain, code, localizedDescription}).
inline constexpr const char* MPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
inline constexpr const char* MPMoviePlayerPlaybackDidFinishReasonUserInfoKey =
    "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

// Plays a movie or a sound from an address into its view and the current
// AudioDevice. It shows no controls of its own. Main thread only.
//
// Playback states: play, pause and stop move between playing, paused and stopped;
// a seek passes through seeking forward or backward and comes back to the state
// before it; a sound interruption (AVAudioSession) turns playing into interrupted
// until it ends. Stop lets the movie go (finished, reason user exited, when it was
// loaded); the next play loads it again from the initial time.
class MPMoviePlayerController : public std::enable_shared_from_this<MPMoviePlayerController>,
                                private MoviePlayerBackendClient {
 public:
  static std::shared_ptr<MPMoviePlayerController> create(std::string contentURL = "");
  ~MPMoviePlayerController() override;
  MPMoviePlayerController(const MPMoviePlayerController&) = delete;
  MPMoviePlayerController& operator=(const MPMoviePlayerController&) = delete;

  // A new address stops what plays; "" leaves the player empty.
  void setContentURL(std::string url);
  const std::string& contentURL() const { return url_; }

  void prepareToPlay();
  bool isPreparedToPlay() const { return prepared_; }
  void play();
  void pause();
  void stop();

  double currentPlaybackTime() const;
  // A seek, while a movie is loaded (else nothing).
  void setCurrentPlaybackTime(double seconds);
  double initialPlaybackTime() const { return initialTime_; }
  void setInitialPlaybackTime(double seconds) { initialTime_ = seconds; }
  double playableDuration() const;
  double duration() const { return duration_; }
  // 0 while not playing; setting 0 pauses, a positive rate plays at it.
  float currentPlaybackRate() const;
  void setCurrentPlaybackRate(float rate);

  unsigned loadState() const { return loadState_; }
  MPMoviePlaybackState playbackState() const { return playbackState_; }

  void setControlStyle(MPMovieControlStyle style) { controlStyle_ = style; }
  MPMovieControlStyle controlStyle() const { return controlStyle_; }
  void setScalingMode(MPMovieScalingMode mode);
  MPMovieScalingMode scalingMode() const { return scalingMode_; }
  void setMovieSourceType(MPMovieSourceType type) { sourceType_ = type; }
  MPMovieSourceType movieSourceType() const { return sourceType_; }
  void setFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
  bool isFullscreen() const { return fullscreen_; }

  // The picture: black, with the newest frame drawn in it by the scaling mode.
  std::shared_ptr<UIView> view() const;

  // The error of a finished notification, when it carries one.
  static std::optional<NSError> errorOfFinishNotification(const NSNotification& notification);
  static MPMovieFinishReason reasonOfFinishNotification(const NSNotification& notification);

  // Where new players get their backend: GStreamer unless set (tests install a fake).
  static void setBackendFactory(MoviePlayerBackendFactory factory);
  static void resetBackendFactory();

  explicit MPMoviePlayerController(std::string contentURL);  // use create

 private:
  void backendDurationAvailable(double seconds) override;
  void backendLoadStateChanged(unsigned loadState) override;
  void backendSeekFinished() override;
  void backendPlaybackEnded() override;
  void backendFailed(const NSError& error) override;
  void backendFrame(PixelBuffer picture) override;

  void observeInterruptions();
  void interruptionBegan();
  void interruptionEnded();
  void setPlaybackState(MPMoviePlaybackState state);
  void setLoadState(unsigned state);
  void finish(MPMovieFinishReason reason, const NSError* error = nullptr);
  void closeBackend();
  void post(const char* name, Json userInfo = nullptr);

  std::string url_;
  std::unique_ptr<MoviePlayerBackend> backend_;
  std::shared_ptr<UIView> view_;
  std::shared_ptr<UIImageView> picture_;
  NSNotificationCenter::ObserverToken interruptionObserver_;
  bool prepared_ = false;
  bool finished_ = false;  // ended or failed: nothing plays until a new load
  double initialTime_ = 0;
  double duration_ = 0;
  double endTime_ = -1;       // where the movie ended, while it stays there
  double pendingSeek_ = -1;   // the place of a seek under way
  float rate_ = 1;
  unsigned loadState_ = MPMovieLoadStateUnknown;
  MPMoviePlaybackState playbackState_ = MPMoviePlaybackStateStopped;
  MPMoviePlaybackState stateBeforeSeek_ = MPMoviePlaybackStateStopped;
  MPMovieControlStyle controlStyle_ = MPMovieControlStyleEmbedded;
  MPMovieScalingMode scalingMode_ = MPMovieScalingModeAspectFit;
  MPMovieSourceType sourceType_ = MPMovieSourceTypeUnknown;
  bool fullscreen_ = false;
};
