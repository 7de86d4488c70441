#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/RunLoop.h"
#include "platform/media/AVAudioError.h"
#include "platform/media/PcmAudio.h"

class AudioOutputStream;
class AVAudioPlayer;

// Told on the main thread.
class AVAudioPlayerDelegate {
 public:
  virtual ~AVAudioPlayerDelegate() = default;
  // The sound played to its end (successfully), or the output failed on the way.
  virtual void audioPlayerDidFinishPlaying(AVAudioPlayer&, bool successfully) { (void)successfully; }
  virtual void audioPlayerDecodeErrorDidOccur(AVAudioPlayer&, const AVAudioError&) {}
};

// Plays a WAV, AIFF or AMR file through the current AudioDevice. The file is
// decoded whole when the player is made (voice clips and short sounds). Every
// kTickInterval (main run loop, common modes) it hands the device the frames the
// clock says are due, and it ends on the clock: a 2-second sound tells
// did-finish 2 seconds after play, pauses left out.
class AVAudioPlayer : public std::enable_shared_from_this<AVAudioPlayer> {
 public:
  // Nothing (and the error) when the file is missing, of another kind or broken.
  static std::shared_ptr<AVAudioPlayer> create(const std::string& path, AVAudioError* error = nullptr);
  static std::shared_ptr<AVAudioPlayer> createWithData(std::string_view bytes, AVAudioError* error = nullptr);
  ~AVAudioPlayer();
  AVAudioPlayer(const AVAudioPlayer&) = delete;
  AVAudioPlayer& operator=(const AVAudioPlayer&) = delete;

  // Opens the output; false when the device has none.
  bool prepareToPlay();
  bool play();
  // Keeps the position; play goes on from there.
  void pause();
  // Like pause, and lets the output go. The position stays, as after pause.
  void stop();

  bool isPlaying() const;
  // Seconds into the sound; back to 0 after it played to its end.
  double currentTime() const;
  void setCurrentTime(double seconds);
  double duration() const { return sound_.duration(); }
  int numberOfChannels() const { return sound_.channels; }
  const std::string& url() const { return path_; }

  void setDelegate(std::weak_ptr<AVAudioPlayerDelegate> delegate);

  static constexpr double kTickInterval = 0.05;

  AVAudioPlayer(std::string path, PcmAudio sound);  // use create

 private:
  uint64_t positionLocked(double now) const;  // in frames
  bool writeDueLocked(double now);
  void scheduleLocked();
  void tick();
  void reachEnd();
  void pauseLocked();
  std::shared_ptr<AVAudioPlayerDelegate> delegateNow() const;

  const std::string path_;
  const PcmAudio sound_;
  mutable std::mutex mutex_;
  std::weak_ptr<AVAudioPlayerDelegate> delegate_;
  std::unique_ptr<AudioOutputStream> output_;
  bool playing_ = false;
  uint64_t startFrame_ = 0;  // the position when play started
  double startTime_ = 0;
  uint64_t written_ = 0;  // frames handed to the output
  PerformToken tickToken_;
  PerformToken endToken_;
};
