/*
 * Plays decoded sound by the clock. Position is the start frame plus the time elapsed since play,
 * and two main-loop timers act on it: a repeating tick writes the frames that have fallen due, and
 * an end timer writes the rest and finishes. Pausing folds the elapsed time back into the start
 * frame, so resuming or seeking only needs a new start time. One mutex guards the playback state;
 * methods ending in Locked expect it held, and delegates are called with it released.
 */
#include "platform/media/AVAudioPlayer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioFileReader.h"

namespace av_audio_player {

// Fills the caller's error, if one was given, and returns null so that a factory can fail in one
// statement.
std::shared_ptr<AVAudioPlayer> refuse(AVAudioError* error, AVAudioErrorCode code, std::string text) {
  if (error) *error = AVAudioError{code, std::move(text)};
  return nullptr;
}

std::optional<PcmAudio> decode(std::string_view bytes, AVAudioError* error) {
  std::string why;
  std::optional<PcmAudio> sound = AudioFileReader::decode(bytes, &why);
  if (!sound) {
    // The leading bytes decide the blame: a recognised format that fails to decode is broken,
    // anything else is unsupported.
    const bool known = AudioFileReader::sniff(bytes) != AudioFileType::Unknown;
    refuse(error, known ? AVAudioErrorCode::BrokenFile : AVAudioErrorCode::UnsupportedFormat, why);
  }
  return sound;
}

}  // namespace av_audio_player

std::shared_ptr<AVAudioPlayer> AVAudioPlayer::create(const std::string& path, AVAudioError* error) {
  struct stat st {};
  // Checked separately so that a missing file is told apart from one that exists but cannot be
  // read.
  if (::stat(path.c_str(), &st) != 0) return av_audio_player::refuse(error, AVAudioErrorCode::FileNotFound, "no file " + path);
  std::string why;
  const std::optional<std::string> bytes = AudioFileReader::readFile(path, &why);
  if (!bytes) return av_audio_player::refuse(error, AVAudioErrorCode::BrokenFile, why);
  std::optional<PcmAudio> sound = av_audio_player::decode(*bytes, error);
  if (!sound) return nullptr;
  return std::make_shared<AVAudioPlayer>(path, std::move(*sound));
}

std::shared_ptr<AVAudioPlayer> AVAudioPlayer::createWithData(std::string_view bytes, AVAudioError* error) {
  std::optional<PcmAudio> sound = av_audio_player::decode(bytes, error);
  if (!sound) return nullptr;
  return std::make_shared<AVAudioPlayer>(std::string(), std::move(*sound));
}

AVAudioPlayer::AVAudioPlayer(std::string path, PcmAudio sound) : path_(std::move(path)), sound_(std::move(sound)) {}

AVAudioPlayer::~AVAudioPlayer() {
  tickToken_.cancel();
  endToken_.cancel();
}

bool AVAudioPlayer::prepareToPlay() {
  std::lock_guard lock(mutex_);
  // An output that is already open is kept, which makes repeated calls cheap and lets play call
  // this every time.
  if (output_) return true;
  std::string error;
  output_ = AudioDevice::current()->openOutput(AudioStreamFormat{sound_.sampleRate, sound_.channels}, &error);
  if (!output_) Log::warning("no sound output: " + error);
  return output_ != nullptr;
}

bool AVAudioPlayer::play() {
  // Called before the lock is taken, since prepareToPlay locks the same non-recursive mutex.
  if (!prepareToPlay()) return false;
  std::lock_guard lock(mutex_);
  if (playing_) return true;
  const uint64_t total = sound_.frameCount();
  // A position left at the very end, by a seek for instance, starts over from the beginning.
  if (startFrame_ >= total) startFrame_ = 0;
  playing_ = true;
  startTime_ = Clock::nowSeconds();
  written_ = startFrame_;
  scheduleLocked();
  return true;
}

void AVAudioPlayer::scheduleLocked() {
  // The timers hold weak references, so a pending one neither keeps a dropped player alive nor
  // touches a destroyed one.
  std::weak_ptr<AVAudioPlayer> weak = weak_from_this();
  tickToken_ = RunLoop::main().performAfter(
      kTickInterval, [weak] { if (auto self = weak.lock()) self->tick(); }, NSRunLoopCommonModes);
  // 44100 frames at 22050 Hz, started from frame 11025, leave 33075 frames, or 1.5 s. The end is
  // set from startTime_, so late ticks don't push it back.
  const double left = static_cast<double>(sound_.frameCount() - startFrame_) / sound_.sampleRate;
  endToken_ = RunLoop::main().performAt(
      startTime_ + left, [weak] { if (auto self = weak.lock()) self->reachEnd(); }, NSRunLoopCommonModes);
}

// Paused, the position is startFrame_ itself. Playing, it advances with the clock, never backwards
// past startFrame_ and never beyond the last frame.
uint64_t AVAudioPlayer::positionLocked(double now) const {
  if (!playing_) return startFrame_;
  const double elapsed = std::max(0.0, now - startTime_);
  const auto frames = static_cast<uint64_t>(std::llround(elapsed * sound_.sampleRate));
  return std::min<uint64_t>(startFrame_ + frames, sound_.frameCount());
}

bool AVAudioPlayer::writeDueLocked(double now) {
  const uint64_t due = positionLocked(now);
  if (due <= written_ || !output_) return true;
  const auto channels = static_cast<size_t>(sound_.channels);
  // Frames are counted per channel group while samples are interleaved: frame 100 of a stereo
  // sound begins at sample 200.
  const bool ok = output_->write(sound_.samples.data() + written_ * channels, static_cast<size_t>(due - written_));
  written_ = due;
  return ok;
}

void AVAudioPlayer::tick() {
  bool ok = true;
  {
    std::lock_guard lock(mutex_);
    if (!playing_) return;
    ok = writeDueLocked(Clock::nowSeconds());
    if (ok) {
      std::weak_ptr<AVAudioPlayer> weak = weak_from_this();
      // Each tick books the next one, so the chain stops by itself once playback has stopped or a
      // write has failed.
      tickToken_ = RunLoop::main().performAfter(
          kTickInterval, [weak] { if (auto self = weak.lock()) self->tick(); }, NSRunLoopCommonModes);
      return;
    }
    pauseLocked();
    startFrame_ = 0;
    output_.reset();
  }
  const AVAudioError error{AVAudioErrorCode::DeviceUnavailable, "sound output failed"};
  // The lock is gone by now, so the delegate may call back into the player. It is fetched again
  // for the second call because the first may have replaced it.
  if (auto delegate = delegateNow()) delegate->audioPlayerDecodeErrorDidOccur(*this, error);
  if (auto delegate = delegateNow()) delegate->audioPlayerDidFinishPlaying(*this, false);
}

void AVAudioPlayer::reachEnd() {
  bool ok = true;
  {
    std::lock_guard lock(mutex_);
    // A pause or stop may have come first; then there is no end to report.
    if (!playing_) return;
    // The end is due by the clock now; the last frames go out whole.
    ok = !output_ || output_->write(sound_.samples.data() + written_ * static_cast<size_t>(sound_.channels),
                                    static_cast<size_t>(sound_.frameCount() - written_));
    playing_ = false;
    tickToken_.cancel();
    // All state is back at the beginning before the delegate hears of it, so a play from the
    // callback starts the sound afresh.
    endToken_.cancel();
    startFrame_ = 0;
    written_ = 0;
    output_.reset();  // what was written plays out
  }
  if (auto delegate = delegateNow()) delegate->audioPlayerDidFinishPlaying(*this, ok);
}

void AVAudioPlayer::pauseLocked() {
  if (!playing_) return;
  const double now = Clock::nowSeconds();
  writeDueLocked(now);
  // Must come before playing_ is cleared, because positionLocked stops counting elapsed time once
  // it is false.
  startFrame_ = positionLocked(now);
  playing_ = false;
  tickToken_.cancel();
  endToken_.cancel();
  // Sound queued but not yet heard is dropped, so the pause takes effect at once.
  if (output_) output_->discardQueued();
}

void AVAudioPlayer::pause() {
  std::lock_guard lock(mutex_);
  pauseLocked();
}

void AVAudioPlayer::stop() {
  std::lock_guard lock(mutex_);
  pauseLocked();
  output_.reset();
}

bool AVAudioPlayer::isPlaying() const {
  std::lock_guard lock(mutex_);
  return playing_;
}

double AVAudioPlayer::currentTime() const {
  std::lock_guard lock(mutex_);
  if (!playing_) return static_cast<double>(startFrame_) / sound_.sampleRate;
  // Computed in seconds rather than whole frames, and held at the duration if the end timer runs
  // late.
  const double elapsed = std::max(0.0, Clock::nowSeconds() - startTime_);
  return std::min(static_cast<double>(startFrame_) / sound_.sampleRate + elapsed, sound_.duration());
}

void AVAudioPlayer::setCurrentTime(double seconds) {
  std::lock_guard lock(mutex_);
  const bool wasPlaying = playing_;
  // Stops the old timers and discards queued sound from the old position; the new position then
  // replaces the one pause has just stored.
  pauseLocked();
  const double clamped = std::clamp(seconds, 0.0, sound_.duration());
  startFrame_ = static_cast<uint64_t>(std::llround(clamped * sound_.sampleRate));
  if (wasPlaying && startFrame_ < sound_.frameCount()) {
    playing_ = true;
    startTime_ = Clock::nowSeconds();
    // Without this the next tick would measure what is due against the old position.
    written_ = startFrame_;
    scheduleLocked();
  }
}

void AVAudioPlayer::setDelegate(std::weak_ptr<AVAudioPlayerDelegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

std::shared_ptr<AVAudioPlayerDelegate> AVAudioPlayer::delegateNow() const {
  std::lock_guard lock(mutex_);
  // Returns a strong reference, so the delegate survives the call made on it after the lock is
  // released.
  return delegate_.lock();
}
